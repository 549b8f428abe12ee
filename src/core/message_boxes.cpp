#include "core/message_boxes.h"

#include "core/host.h"

namespace {

constexpr size_t kMaxBoxText = 519;

bool Show(box_kind_t kind, const std::string& text) {
    return ShowMessageBox(kind, text.substr(0, kMaxBoxText));
}

}  // namespace

void ShowErrorBox(const char* format, ...) {
    FORMAT_ARGUMENTS(text, format);
    Show(box_kind_t::kError, text);
}

void ShowWarningBox(const char* format, ...) {
    FORMAT_ARGUMENTS(text, format);
    Show(box_kind_t::kWarning, text);
}

void ShowInfoBox(const char* format, ...) {
    FORMAT_ARGUMENTS(text, format);
    Show(box_kind_t::kInfo, text);
}

bool AskYesNo(const char* format, ...) {
    FORMAT_ARGUMENTS(text, format);
    return Show(box_kind_t::kYesNo, text);
}

void ShowNotImplemented() {
    ShowErrorBox("Sorry, the feature is not implemented.");
}
