#include "support/test_host.h"

#include "core/host.h"
#include "formats/map/compiler/compiler_export.h"
#include "platform/language.h"
#include "platform/memory.h"
#include "platform/settings.h"
#include "support/allocation_budget.h"

namespace {

template <typename T>
T ReadSetting(const char* name, T default_value) {
    const auto found = g_TestHost.settings.find(name);
    const T* value = found == g_TestHost.settings.end() ? nullptr : std::get_if<T>(&found->second);
    return value ? *value : default_value;
}

}  // namespace

const char* GetResString(int id) {
    switch (id) {
#define STRING(name, id, text) \
    case id:                   \
        return text;
#include "resources/string_table.inc"
#undef STRING
        default: return "";
    }
}

void SetStatusText(const char*) {}
void ResetProgress() {}
void SetStatusReady() {}

void SetProgress(int percent) {
    if (g_TestHost.on_progress)
        g_TestHost.on_progress(percent);
}

bool ShowMessageBox(box_kind_t, const std::string& text) {
    // The box of a program whose memory ran out comes up all the same.
    const allocation_pause_t pause;
    g_TestHost.boxes.push_back(text);
    g_TestHost.boxes_in_report_room += g_TestHost.report_rooms > 0;
    return g_TestHost.answer_yes;
}

void ShowLogDialog() {
    ++g_TestHost.log_dialogs;
}

void RunCompilerDialog(const compiler_job_t& job) {
    g_TestHost.compiler_commands.push_back(job.CommandLine("compiler"));
}

std::optional<std::string> ShowSaveFileDialog(const char*, std::string_view, std::string) {
    return g_TestHost.save_path;
}

text_size_t MeasureLabelText(label_font_t, std::string_view text) {
    return {5 * text.size(), 12};
}

void RedrawMap() {
    ++g_TestHost.redraws;
    if (g_TestHost.on_redraw)
        g_TestHost.on_redraw();
}

void InvalidateMapView() {}
void ShowViewScale(float) {}
void FireOnScaleChange() {}
void FireOnPositionChange() {}
void UpdateCommandUI() {}
void RebuildLevelsMenu() {}
void AddRecentFile(const std::string&) {}

void RedrawChangedLevels() {
    RedrawMap();
}

void RunOnMainThread(const std::function<void()>& task) {
    task();
}

// In a test a crash must show.
bool RunCrashGuarded(const std::function<void()>& work) {
    work();
    return true;
}

uint32_t UserLanguage() {
    return 0x0419;
}

std::string LanguageName(uint32_t language) {
    return Format("Language %04X", language);
}

uint64_t FreeMemory() {
    return g_TestHost.free_memory;
}

int ReadSettingInt(const char* name, int default_value) {
    return ReadSetting(name, default_value);
}

std::string ReadSettingString(const char* name, const char* default_value, size_t buffer_size) {
    std::string text = ReadSetting<std::string>(name, default_value);
    return text.size() < buffer_size ? text : default_value;
}

void WriteSettingInt(const char* name, int value) {
    g_TestHost.settings[name] = value;
}

void WriteSettingString(const char* name, const std::string& value) {
    g_TestHost.settings[name] = value;
}
