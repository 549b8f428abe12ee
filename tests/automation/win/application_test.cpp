#include "automation/application.h"

#include <gtest/gtest.h>
#include <olectl.h>

#include "automation/class_factory.h"
#include "automation/win/event_log.h"

namespace {

TEST(ComApplication, ServesOneSinkAtATime) {
    event_log_t first, second;
    const auto application = CreateComRoot();
    const auto point = FindEvents(application);
    DWORD cookie = 1;
    EXPECT_EQ(point->Unadvise(0), CONNECT_E_NOCONNECTION);
    EXPECT_EQ(point->Advise(nullptr, &cookie), E_POINTER);
    EXPECT_EQ(point->Advise(&first, &cookie), S_OK);
    EXPECT_EQ(point->Advise(&second, &cookie), CONNECT_E_ADVISELIMIT);
    EXPECT_EQ(point->Unadvise(cookie + 1), CONNECT_E_NOCONNECTION);
    FireOnFileLoaded();

    EXPECT_EQ(point->Unadvise(cookie), S_OK);
    EXPECT_EQ(first.references, 0u);
    EXPECT_EQ(point->Advise(&second, &cookie), S_OK);
    FireOnFileLoadFailed();
    EXPECT_EQ(first.events, "loaded;");
    EXPECT_EQ(second.events, "failed;");
}

TEST(ComApplication, EnumeratesItsConnectionOnce) {
    event_log_t log;
    const auto point = FindEvents(CreateComRoot());
    DWORD cookie;
    point->Advise(&log, &cookie);
    for (int round = 0; round < 2; ++round) {
        com_ptr_t<IEnumConnections> connections;
        ASSERT_EQ(point->EnumConnections(connections.Receive()), S_OK);
        CONNECTDATA connection;
        ASSERT_EQ(connections->Next(1, &connection, nullptr), S_OK);
        EXPECT_EQ(connection.pUnk, &log);
        EXPECT_EQ(connection.pUnk->Release(), 1u);
        EXPECT_EQ(connections->Next(1, &connection, nullptr), S_FALSE);
    }
}

TEST(ComApplication, TheNewestObjectKeepsItsEventsWhenAnOlderOneEnds) {
    event_log_t log;
    auto older = CreateComRoot();
    auto newest = CreateComRoot();
    DWORD cookie;
    FindEvents(newest)->Advise(&log, &cookie);
    older.Close();
    FireOnFileLoaded();
    newest.Close();
    FireOnFileLoaded();
    EXPECT_EQ(log.events, "loaded;");
    EXPECT_EQ(log.references, 0u);
}

TEST(ComClassFactory, LeavesNoObjectWhenItRefuses) {
    static event_log_t log;
    const auto factory = MakeComObject<IClassFactory, CComClassFactory>([] {
        auto application = CreateComRoot();
        DWORD cookie;
        FindEvents(application)->Advise(&log, &cookie);
        return application;
    });
    void* object = &log;
    EXPECT_EQ(factory->CreateInstance(&log, __uuidof(IUnknown), &object), CLASS_E_NOAGGREGATION);
    EXPECT_EQ(factory->CreateInstance(nullptr, __uuidof(IView), &object), E_NOINTERFACE);
    EXPECT_EQ(object, nullptr);
    EXPECT_EQ(log.references, 0u);
}

}  // namespace
