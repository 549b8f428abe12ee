// What the engine asks of whoever runs it. The program implements these functions in shell/; the engine's tests
// record the calls. All of them may be called from any thread.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/format.h"

// A text of the string table (resources/string_ids.h), valid for the life of the program; "" for an unknown id.
const char* GetResString(int id);

// The status bar. A repeated value costs nothing.
void SetStatusText(const char* text);
void SetProgress(int percent);
void ResetProgress();
void SetStatusReady();

enum class box_kind_t { kError, kWarning, kInfo, kYesNo };

// True when the user answers Yes. The engine calls it through core/message_boxes.h.
bool ShowMessageBox(box_kind_t kind, const std::string& text);

// While it lives, the room kept in hand for the box that says memory ran out is free: for the box, and for its text,
// which is made first. Scopes nest.
class report_room_t {
public:
    report_room_t();
    report_room_t(const report_room_t&) = delete;
    report_room_t& operator=(const report_room_t&) = delete;
    ~report_room_t();

private:
    int64_t kept_ = 0;  // For whoever runs the engine.
};
void ShowLogDialog();

// The filter is a description and its patterns, each ended by a NUL. The dialog opens on `path` with the default
// extension (which has no point, and may be null); nothing when the user cancels.
std::optional<std::string> ShowSaveFileDialog(const char* default_extension, std::string_view filter, std::string path);

enum class label_font_t : uint8_t;

struct text_size_t {
    size_t width = 0;
    size_t height = 0;
};

// In pixels. Cheap enough to call for every object of a load.
text_size_t MeasureLabelText(label_font_t font, std::string_view text);

// Renders the map anew.
void RedrawMap();
// Repaints the view from the last rendering.
void InvalidateMapView();
// Shows the scale and its level on the status bar and in the scale box.
void ShowViewScale(float scale);
// Tell an automation client that the view has changed. Main thread only.
void FireOnScaleChange();
void FireOnPositionChange();
// Derives the state of the menu items and toolbar buttons again.
void UpdateCommandUI();
void RebuildLevelsMenu();
// After a change of the map's levels or bounds: brings the level shown, its menu and the view up to date.
void RedrawChangedLevels();
void AddRecentFile(const std::string& path);

// Returns when the main thread has run the task, and throws what it threw. The caller must not hold g_MapLock.
void RunOnMainThread(const std::function<void()>& task);

// Runs the work. When that crashes, it is abandoned without its destructors, a report is logged and the answer is
// false. Calls may nest.
bool RunCrashGuarded(const std::function<void()>& work);
