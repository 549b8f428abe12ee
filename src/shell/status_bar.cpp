#include "shell/status_bar.h"

#include <commctrl.h>

#include <array>
#include <bitset>
#include <mutex>

#include "core/host.h"
#include "core/log.h"
#include "core/numeric.h"
#include "core/units.h"
#include "platform/win/handle.h"
#include "resources/string_ids.h"
#include "shell/app.h"
#include "shell/scale_box.h"
#include "shell/shared_gdi.h"
#include "shell/view/detail_levels.h"
#include "shell/view/scale_bar.h"

namespace {

constexpr int kStatusBarId = 101;
constexpr size_t kMaxTextLength = 63;

enum part_t {
    kTextPart,
    kProgressPart,
    kPercentPart,
    kFirstGap,
    kScalePart,
    kLevelPart,
    kSecondGap,
    kPositionPart,
    kPartCount,
    // The scale box is written like a part.
    kScaleBoxText = kPartCount,
    kFieldCount,
};

// For a font whose characters are kNominalCharWidth wide. The progress bar has a pixel for each percent in any font.
constexpr int kPartWidths[kPartCount] = {100, 108, 40, 20, 70, 55, 20, 155};
constexpr int kNominalCharWidth = 5;

// Other threads only write here and ask the main thread to show it. If their messages carried the values, a late one
// would overwrite what the main thread has shown since.
struct fields_t {
    std::array<std::string, kFieldCount> texts;
    std::bitset<kFieldCount> changed;
};

std::mutex g_FieldsLock;
fields_t g_Fields;
std::atomic<int> g_Percent = 0;

void SetPart(int part, WPARAM style, LPARAM content) {
    SendMessageA(g_StatusBar, SB_SETTEXTA, part | style, content);
}

void ShowChangedFields() {
    std::unique_lock lock(g_FieldsLock);
    const fields_t fields = g_Fields;
    g_Fields.changed.reset();
    lock.unlock();

    for (int part = 0; part < kPartCount; ++part) {
        if (fields.changed[part])
            SetPart(part, 0, reinterpret_cast<LPARAM>(fields.texts[part].c_str()));
    }
    if (fields.changed[kPercentPart])
        SetPart(kProgressPart, SBT_OWNERDRAW, g_Percent);
    if (fields.changed[kScaleBoxText])
        SetWindowTextA(g_ScaleBox, fields.texts[kScaleBoxText].c_str());
}

void SendStatusBarMessage(part_t part, std::string_view text) {
    text = text.substr(0, kMaxTextLength);
    std::unique_lock lock(g_FieldsLock);
    // The user types into the scale box, so its last text tells nothing about what it shows.
    if (g_Fields.texts[part] == text && part != kScaleBoxText)
        return;
    g_Fields.texts[part] = text;
    g_Fields.changed.set(part);
    lock.unlock();

    if (IsMainThread())
        ShowChangedFields();
    else
        PostToMainThread(ShowChangedFields);
}

int AverageCharWidth() {
    const window_dc_t dc(g_StatusBar);
    const selected_object_t font(dc, reinterpret_cast<HFONT>(SendMessageA(g_StatusBar, WM_GETFONT, 0, 0)));
    TEXTMETRICA metrics = {.tmAveCharWidth = kNominalCharWidth};
    GetTextMetricsA(dc, &metrics);
    return metrics.tmAveCharWidth;
}

}  // namespace

bool CreateStatusBar() {
    g_StatusBar = CreateStatusWindowA(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | SBARS_SIZEGRIP | SBARS_TOOLTIPS, "",
                                      g_MainWindow, kStatusBarId);
    if (!g_StatusBar)
        return false;

    const int char_width = AverageCharWidth();
    int right_edges[kPartCount];
    for (int part = 0, edge = 0; part < kPartCount; ++part) {
        edge += part == kProgressPart ? kPartWidths[part] : kPartWidths[part] * char_width / kNominalCharWidth;
        right_edges[part] = edge;
    }
    SendMessageA(g_StatusBar, SB_SETPARTS, kPartCount, reinterpret_cast<LPARAM>(right_edges));
    for (const int gap : {kFirstGap, kSecondGap})
        SetPart(gap, SBT_NOBORDERS, reinterpret_cast<LPARAM>(""));

    g_Fields = {};
    SetStatusText(GetResString(IDS_NO_FILES));
    return true;
}

bool DrawProgressPart(const DRAWITEMSTRUCT& item) {
    constexpr LONG kMargin = 2;
    const auto percent = static_cast<LONG>(item.itemData);
    if (percent == 0)
        return false;
    const RECT& part = item.rcItem;
    const RECT bar = {part.left + kMargin, part.top + kMargin, part.left + kMargin + percent, part.bottom - kMargin};
    FillRect(item.hDC, &bar, g_ProgressBrush);
    return true;
}

void SetStatusText(const char* text) {
    SendStatusBarMessage(kTextPart, text);
}

void SetProgress(int percent) {
    percent = std::clamp(percent, 0, 100);
    if (g_Percent == percent)
        return;
    g_Percent = percent;
    SendStatusBarMessage(kPercentPart, Format("% 3d%%", percent));
}

void ResetProgress() {
    g_Percent = 0;
    SendStatusBarMessage(kPercentPart, "");
}

void SetStatusReady() {
    ResetProgress();
    SetStatusText(GetResString(GetLogWarningCount() > 0 ? IDS_READY_WITH_WARNINGS : IDS_READY));
}

void ShowCursorPosition(point_t position) {
    SendStatusBarMessage(kPositionPart, FormatPosition(position));
}

void ShowViewScale(float scale) {
    // The scale bar counts as a centimetre of the screen.
    constexpr float kCentimetresPerMetre = 100;
    SendStatusBarMessage(kScalePart,
                         Format("1 : %d", FloorFloatToInt(scale * kMetricScaleBarPx * kCentimetresPerMetre)));
    SendStatusBarMessage(kLevelPart, FormatLevelStatus(scale));
    SendStatusBarMessage(kScaleBoxText, FormatScaleBarText(scale));
}

void ClearStatusBar() {
    SetStatusText(GetResString(IDS_NO_FILES));
    ResetProgress();
    for (const part_t part : {kScalePart, kLevelPart, kPositionPart, kScaleBoxText})
        SendStatusBarMessage(part, "");
}
