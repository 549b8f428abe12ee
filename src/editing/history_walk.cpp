#include "editing/history_walk.h"

#include <exception>

#include "core/document.h"
#include "core/host.h"
#include "core/message_boxes.h"
#include "core/out_of_memory.h"
#include "editing/undo.h"
#include "shell/view/view_transform.h"

namespace {

// The steps are done.
void ShowSteps(const point_t& centre, const rect_t& bounds, const char* outcome) {
    ShowDoneWork(
        [&] {
            // The view's position counts from the corner of the map's box, which may have moved.
            if (g_Map.bbox != bounds) {
                UpdateViewTransform();
                CenterViewOn(centre);
            }
            RedrawChangedLevels();
            UpdateCommandUI();
        },
        outcome);
}

void WalkHistory(void (*step)(), int count, const char* outcome) {
    const point_t centre = GetVisibleMapRect().Center();
    const rect_t bounds = g_Map.bbox;
    int done = 0;
    std::exception_ptr failure;
    try {
        for (; done < count; ++done)
            step();
    } catch (const std::bad_alloc&) {
        failure = std::current_exception();
    }
    if (done > 0)
        ShowSteps(centre, bounds, outcome);
    if (failure)
        std::rethrow_exception(failure);
}

}  // namespace

void UndoSteps(int count) {
    WalkHistory(UndoLastAction, count, "What was undone stays undone.");
}

void RedoSteps(int count) {
    WalkHistory(RedoLastAction, count, "What was redone stays redone.");
}

void ShowDoneWork(const std::function<void()>& show, const char* outcome) {
    try {
        show();
    } catch (const COutOfMemory& error) {
        try {
            const report_room_t room;
            ShowErrorBox(
                "Not enough free memory to draw the map:\n %0.3f MB are requested.\n %0.3f MB are free (but may be "
                "highly fragmented).\n\n%s",
                error.RequestedMegabytes(), error.FreeMegabytes(), outcome);
        } catch (const COutOfMemory&) {
            // Not even that can be said; the map is drawn afresh at the next change.
        }
    }
}

void ShowDoneCommand() {
    ShowDoneWork([] { throw; },
                 CanUndo() ? "The command is done: Undo takes it back." : "The command is done, and cannot be undone.");
}
