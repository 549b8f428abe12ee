#include "shell/dialogs/wizard.h"

#include <gtest/gtest.h>

#include <thread>

#include "resources/options_ids.h"
#include "shell/dialogs/picture.h"
#include "support/win/dialog_user.h"

namespace {

// Writes down what happens to it: "A" when it is shown, "A>" when it is left forward, "A<" backward.
class CTracedPage : public CWizardPage {
public:
    CTracedPage(std::string name, std::string& trace) : CWizardPage(IDD_OPTIONS_GENERAL), name_(name), trace_(trace) {}

    using CWizardPage::EnableNext;
    bool skipped = false;
    bool may_leave = true;

private:
    bool IsSkipped() const override { return skipped; }
    void OnActivate() override { trace_ += name_ + ' '; }
    void OnBack() override { trace_ += name_ + "< "; }
    bool OnNext() override {
        trace_ += name_ + "> ";
        return may_leave;
    }

    std::string name_;
    std::string& trace_;
};

void Press(HWND wizard, int button) {
    PropSheet_PressButton(wizard, button);
    for (MSG message; PeekMessageA(&message, wizard, PSM_PRESSBUTTON, PSM_PRESSBUTTON, PM_REMOVE);)
        DispatchMessageA(&message);
}

TEST(Wizard, WalksItsPagesOnAnotherThread) {
    std::string trace;
    CTracedPage first("A", trace), second("B", trace), last("C", trace);
    second.skipped = true;
    std::thread([&] {
        WhenDialogShows([&](HWND wizard) {
            EXPECT_EQ(control_t(wizard).Text(), "Импорт");
            first.EnableNext(false);
            Press(wizard, PSBTN_NEXT);
            first.EnableNext(true);
            for (const int button : {PSBTN_NEXT, PSBTN_BACK, PSBTN_NEXT})
                Press(wizard, button);
            last.may_leave = false;
            Press(wizard, PSBTN_FINISH);
            last.may_leave = true;
            Press(wizard, PSBTN_FINISH);
        });
        EXPECT_EQ(RunWizard("Импорт", {&first, &second, &last}), wizard_result_t::kFinished);
    }).join();
    EXPECT_EQ(trace, "A A> C C< A A> C C> C> ");

    WhenDialogShows([](HWND wizard) { Press(wizard, PSBTN_CANCEL); });
    EXPECT_EQ(RunWizard("Импорт", {&first, &last}), wizard_result_t::kCancelled);
}

TEST(Wizard, BannerFillsItsControlAlsoOnAThreadWithoutCom) {
    std::thread([] {
        const unique_handle_t<HWND, DestroyWindow> control(
            CreateWindowA(WC_STATICA, "", WS_POPUP, 0, 0, 90, 200, nullptr, nullptr, nullptr, nullptr));
        EXPECT_FALSE(ShowPictureResource(control, 1));
        const bitmap_t banner = ShowPictureResource(control, kBannerWizard);
        ASSERT_TRUE(banner);
        const memory_dc_t dc(CreateCompatibleDC(nullptr));
        const selected_object_t selected(dc, banner);
        for (const auto [x, y] : {POINT{0, 0}, POINT{89, 199}}) {
            EXPECT_NE(GetPixel(dc, x, y), CLR_INVALID);
            EXPECT_NE(GetPixel(dc, x, y), RGB(0, 0, 0));
        }
    }).join();
}

}  // namespace
