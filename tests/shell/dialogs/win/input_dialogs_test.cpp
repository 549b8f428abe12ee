#include "shell/dialogs/input_dialogs.h"

#include <gtest/gtest.h>

#include "editing/win/clipboard.h"
#include "resources/common_dialogs_ids.h"
#include "shell/dialogs/controls.h"
#include "support/win/dialog_user.h"

namespace {

control_t Item(HWND dialog, int id) {
    return control_t(GetDlgItem(dialog, id));
}

// True when the dialog would take that text.
bool Type(HWND dialog, int id, const std::string& text) {
    Item(dialog, id).SelectAllText();
    Item(dialog, id).SendPointer(EM_REPLACESEL, FALSE, text.c_str());
    return Item(dialog, IDOK).IsEnabled();
}

void Press(HWND dialog, int id) {
    SendMessageA(dialog, WM_COMMAND, id, 0);
}

TEST(InputDialogs, NumberIsTakenOnlyWhenItIsOfTheRightKind) {
    int value = 3;
    WhenDialogShows([](HWND dialog) {
        EXPECT_EQ(Item(dialog, IDC_INPUT_NUMBER).Text(), "3");
        EXPECT_FALSE(Item(dialog, IDOK).IsEnabled());
        for (const char* text : {"-1", "", "2x", "99999999999"})
            EXPECT_FALSE(Type(dialog, IDC_INPUT_NUMBER, text)) << text;
        Press(dialog, IDOK);
        EXPECT_TRUE(Type(dialog, IDC_INPUT_NUMBER, "7"));
        Press(dialog, IDCANCEL);
    });
    EXPECT_FALSE(ShowInputNumberDialog(nullptr, value, "Распространить все элементы до уровня:", false));
    EXPECT_EQ(value, 3);

    WhenDialogShows([](HWND dialog) {
        EXPECT_TRUE(Type(dialog, IDC_INPUT_NUMBER, "-12"));
        Press(dialog, IDOK);
    });
    EXPECT_TRUE(ShowInputNumberDialog(nullptr, value, "Number:", true));
    EXPECT_EQ(value, -12);
}

TEST(InputDialogs, TextHasNoLengthLimit) {
    for (const bool multi_line : {false, true}) {
        const std::string typed = (multi_line ? "Первая\r\n" : "") + std::string(40000, 'я');
        fstring text = "old";
        WhenDialogShows([&](HWND dialog) {
            EXPECT_EQ(control_t(dialog).Text(), "Надпись");
            EXPECT_TRUE(Type(dialog, IDC_EDITED_TEXT, typed));
            Press(dialog, IDOK);
        });
        EXPECT_TRUE(ShowEditTextDialog(nullptr, text, "Надпись", multi_line));
        EXPECT_TRUE(text == typed);
    }
}

TEST(InputDialogs, RectangleMustHaveAnArea) {
    rect_t rect{37, 55, 38, 56};
    WhenDialogShows([](HWND dialog) {
        EXPECT_FALSE(Type(dialog, IDC_BOUNDS_WEST, "38"));
        EXPECT_TRUE(Type(dialog, IDC_BOUNDS_WEST, "W1.5"));
        EXPECT_FALSE(Type(dialog, IDC_BOUNDS_NORTH, "54"));
        EXPECT_FALSE(Type(dialog, IDC_BOUNDS_NORTH, "57 and more"));
        EXPECT_TRUE(Type(dialog, IDC_BOUNDS_NORTH, "57"));
        Press(dialog, IDOK);
    });
    EXPECT_TRUE(ShowRectBoundsDialog(nullptr, rect));
    EXPECT_EQ(rect, (rect_t{-1.5f, 55, 38, 57}));
}

TEST(InputDialogs, VertexMustLieOnTheEarth) {
    point_t point{37, 55};
    WhenDialogShows([](HWND dialog) {
        EXPECT_FALSE(Type(dialog, IDC_VERTEX_LATITUDE, "95"));
        EXPECT_FALSE(Item(dialog, IDC_VERTEX_COPY).IsEnabled());
        EXPECT_TRUE(Type(dialog, IDC_VERTEX_LATITUDE, "S90"));
        EXPECT_FALSE(Type(dialog, IDC_VERTEX_LONGITUDE, std::string(50, '9')));
        EXPECT_TRUE(Type(dialog, IDC_VERTEX_LONGITUDE, "W37.5"));
        Press(dialog, IDOK);
    });
    EXPECT_TRUE(ShowVertexCoordsDialog(nullptr, point));
    EXPECT_EQ(point, (point_t{-37.5f, -90}));
}

TEST(InputDialogs, VertexTravelsThroughTheClipboard) {
    RegisterClipboardFormats();
    point_t source{37.5f, -55.25f};
    WhenDialogShows([](HWND dialog) {
        EXPECT_FALSE(Item(dialog, IDC_VERTEX_PASTE).IsEnabled());
        Press(dialog, IDC_VERTEX_COPY);
        EXPECT_FALSE(Type(dialog, IDC_VERTEX_LATITUDE, "north"));
        EXPECT_FALSE(Item(dialog, IDC_VERTEX_COPY).IsEnabled());
        Press(dialog, IDCANCEL);
    });
    EXPECT_FALSE(ShowVertexCoordsDialog(nullptr, source));

    point_t target;
    WhenDialogShows([](HWND dialog) {
        EXPECT_TRUE(Item(dialog, IDC_VERTEX_PASTE).IsEnabled());
        Press(dialog, IDC_VERTEX_PASTE);
        EXPECT_FALSE(Item(dialog, IDC_VERTEX_PASTE).IsEnabled());
        Press(dialog, IDOK);
    });
    EXPECT_TRUE(ShowVertexCoordsDialog(nullptr, target));
    EXPECT_EQ(target, source);
}

}  // namespace
