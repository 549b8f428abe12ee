#include <gtest/gtest.h>

#include "core/document.h"
#include "core/log.h"
#include "core/options.h"
#include "core/progress.h"
#include "core/types/type_set.h"
#include "core/units.h"
#include "editing/undo.h"
#include "formats/map/text/text_format.h"
#include "support/chosen_tests.h"
#include "support/test_host.h"

namespace {

// The engine's state is global; no test may inherit another's.
class CFreshEngine : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override {
        g_TestHost = {};
        g_CancelFlag = false;
        LoadStartupOptions();
        LoadUnitSettings();
        ClearLog();
        ClearUndoRedo();
        g_Selection.clear();
        g_DocumentPath.clear();
        g_DocumentFormat = nullptr;
        g_Map.Clear();
        g_MapModified = false;
        g_WtrDataLoaded = false;
        g_TxtPoiSections = true;
    }
};

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    InitTypeSets();
    testing::UnitTest::GetInstance()->listeners().Append(std::make_unique<CFreshEngine>().release());
    return RunChosenTests(argc, argv);
}
