#include "shell/view/win/floating_dialog.h"

#include <gtest/gtest.h>

#include "resources/tool_windows_ids.h"

TEST(FloatingDialog, EnterAndEscLeaveItUp) {
    const HWND parent = CreateWindowExA(0, "STATIC", "", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 300, nullptr,
                                        nullptr, nullptr, nullptr);
    {
        CFloatingDialog dialog(IDD_TRANSFORM_SHIFT, {"FloatingTestX", "FloatingTestY"});
        ASSERT_TRUE(dialog.CreateModeless(parent));
        // The keys come after a click on a radio button, which takes the focus.
        for (const WPARAM key : {VK_RETURN, VK_ESCAPE}) {
            dialog.Show();
            SetFocus(GetDlgItem(dialog.Window(), IDC_PAIR_FIRST));
            MSG message = {.hwnd = GetFocus(), .message = WM_KEYDOWN, .wParam = key};
            EXPECT_TRUE(IsFloatingWindowMessage(message)) << key;
            EXPECT_TRUE(IsWindowVisible(dialog.Window())) << key;
        }
    }
    DestroyWindow(parent);
}
