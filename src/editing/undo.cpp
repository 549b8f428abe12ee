#include "editing/undo.h"

#include <algorithm>
#include <ranges>

#include "core/document.h"
#include "core/host.h"
#include "core/message_boxes.h"
#include "editing/object_action.h"
#include "platform/memory.h"
#include "resources/string_ids.h"
#include "shell/view/view_transform.h"

namespace {

int g_UndoGroupDepth = 0;

// One step of the history: an action with the selection and the modified flag to which its Undo returns.
class CSaveStateWrapperAction : public CEditAction {
public:
    CSaveStateWrapperAction(std::unique_ptr<CEditAction> inner, selection_t selection, bool was_modified)
        : inner_(std::move(inner)), selection_(std::move(selection)), was_modified_(was_modified) {}

    std::string GetName() const override { return inner_->GetName(); }
    bool Execute() override { return inner_->Execute(); }

    void Undo() override {
        inner_->Undo();
        g_Selection = selection_;
        g_MapModified = was_modified_;
    }

    void Redo() override {
        selection_ = g_Selection;
        was_modified_ = g_MapModified;
        inner_->Redo();
    }

private:
    std::unique_ptr<CEditAction> inner_;
    selection_t selection_;
    bool was_modified_;
};

// The document goes on in the copy and the backup keeps the old objects, untouched, so that the pointers of earlier
// actions and selections are good again after Undo.
class CBackupAction : public CEditAction {
public:
    explicit CBackupAction(std::unique_ptr<CEditAction> inner) : inner_(std::move(inner)) {}

    std::string GetName() const override { return inner_->GetName(); }
    bool ReportsOwnErrors() const override { return inner_->ReportsOwnErrors(); }

    bool Execute() override {
        SetStatusText(GetResString(IDS_MAKING_BACKUP));
        backup_.CopyFrom(g_Map);
        SetStatusReady();
        // The selection that Undo, or a failure, returns to must name the old objects, whatever the action selects.
        selection_t selection = g_Selection;
        const auto finish = [&](bool done) {
            if (!done)
                g_Map.Swap(backup_);
            g_Selection = std::move(selection);
            return done;
        };
        g_Map.Swap(backup_);
        try {
            return finish(inner_->Execute());
        } catch (...) {
            finish(false);
            throw;
        }
    }

    void Undo() override {
        g_Map.Swap(backup_);
        inner_->Undo();
    }

    void Redo() override {
        g_Map.Swap(backup_);
        g_Selection.clear();
    }

private:
    std::unique_ptr<CEditAction> inner_;
    map_t backup_;
};

// Marks where an open group begins in the undo list.
class CBookmarkAction : public CEditAction {
public:
    explicit CBookmarkAction(int depth) : depth_(depth) {}

    std::string GetName() const override { return "------"; }
    bool Execute() override { return true; }
    void Undo() override {}
    int GetBookmarkId() const override { return depth_; }

private:
    int depth_;
};

// The actions of a closed group, which have all been executed.
class CCombinedAction : public CEditAction {
public:
    CCombinedAction(std::string name, action_list_t members) : name_(std::move(name)), members_(std::move(members)) {}

    std::string GetName() const override { return name_; }
    bool Execute() override { return true; }

    void Undo() override {
        for (const auto& member : std::views::reverse(members_))
            member->Undo();
    }

    void Redo() override {
        for (const auto& member : members_)
            member->Redo();
    }

    void RewindSelection(selection_t& selection) const override {
        for (const auto& member : std::views::reverse(members_))
            member->RewindSelection(selection);
    }

private:
    std::string name_;
    action_list_t members_;
};

bool HasRoomForBackup() {
    const std::lock_guard lock(g_MapLock);
    return g_Map.EstimateMemory() < FreeMemory();
}

bool MayClearHistoryFor(const CEditAction& action) {
    return !CanUndo() || AskYesNo(
                             "Please be aware that the action cannot be undone later:\n '%s'.\n\n"
                             "Do you want to continue?\n(Press YES to apply the action or NO to cancel it.)",
                             action.GetName().c_str());
}

// Hardly an action leaves the routing nodes' reference counts right; they are counted again when next needed.
bool Execute(CEditAction& action) {
    const std::lock_guard lock(g_MapLock);
    const rect_t box = g_Map.bbox;
    const bool done = action.Execute();
    if (!IsInUndoGroup())
        FinishPolygonOrder();
    KeepViewInPlace(box);
    g_Map.routing_dirty = true;
    return done;
}

void MoveLastAction(action_list_t& from, action_list_t& to, void (CEditAction::*operation)()) {
    const std::lock_guard lock(g_MapLock);
    to.push_back(std::move(from.back()));
    from.pop_back();
    (*to.back().*operation)();
    FinishPolygonOrder();
    g_Map.routing_dirty = true;
}

// `later` are the steps that have been executed since, and are about to be added too.
void AddHistoryStep(std::unique_ptr<CEditAction> action, bool was_modified,
                    std::span<const std::unique_ptr<CEditAction>> later = {}) {
    selection_t selection = g_Selection;
    for (const auto& step : std::views::reverse(later))
        step->RewindSelection(selection);
    action->RewindSelection(selection);
    g_UndoList.push_back(
        std::make_unique<CSaveStateWrapperAction>(std::move(action), std::move(selection), was_modified));
}

void BeginUndoGroup() {
    PerformAction<CBookmarkAction>(++g_UndoGroupDepth);
}

// Takes the innermost group's actions, and its bookmark, off the undo list.
action_list_t TakeGroupMembers() {
    const auto bookmark =
        std::ranges::find(g_UndoList.rbegin(), g_UndoList.rend(), g_UndoGroupDepth, &CEditAction::GetBookmarkId);
    if (bookmark == g_UndoList.rend())
        return {};
    action_list_t members(std::move_iterator(bookmark.base()), std::move_iterator(g_UndoList.end()));
    g_UndoList.erase(bookmark.base() - 1, g_UndoList.end());
    return members;
}

std::unique_ptr<CEditAction> Combine(std::string name, action_list_t members) {
    return std::make_unique<CCombinedAction>(std::move(name), std::move(members));
}

void EndUndoGroup(std::string name, bool was_modified) {
    action_list_t steps = TakeGroupMembers();
    --g_UndoGroupDepth;
    const auto is_counted = [](const auto& action) { return action->GetBookmarkId() != kNotCountedInGroup; };
    if (std::ranges::count_if(steps, is_counted) >= 2) {
        auto combined = Combine(std::move(name), std::exchange(steps, {}));
        steps.push_back(std::move(combined));
    }

    for (auto& step : steps) {
        if (!IsInUndoGroup()) {
            // Undoing a later step leaves the earlier ones in the map.
            AddHistoryStep(std::move(step), std::exchange(was_modified, true),
                           {&step + 1, steps.data() + steps.size()});
        } else if (is_counted(step)) {
            // No selection is kept here: a group for each selected object would copy it as often.
            g_UndoList.push_back(std::move(step));
        } else {
            // For the outer group it is an action like any other.
            const std::string step_name = step->GetName();
            action_list_t alone;
            alone.push_back(std::move(step));
            g_UndoList.push_back(Combine(step_name, std::move(alone)));
        }
    }
    if (!IsInUndoGroup()) {
        FinishPolygonOrder();
        UpdateCommandUI();
    }
}

}  // namespace

bool PerformAction(std::unique_ptr<CEditAction> action) {
    const bool whole_map = action->GetUndoMode() == umNeedsBackup;
    if (whole_map && HasRoomForBackup())
        action = std::make_unique<CBackupAction>(std::move(action));
    const bool undoable = action->GetUndoMode() == umUndoable;
    if (!undoable && !MayClearHistoryFor(*action))
        return false;

    if (!Execute(*action)) {
        if (!action->ReportsOwnErrors())
            ShowErrorBox("The action failed:\n %s.", action->GetName().c_str());
        return false;
    }

    const bool was_modified = std::exchange(g_MapModified, true);
    g_RedoList.clear();
    if (!undoable)
        g_UndoList.clear();
    else if (IsInUndoGroup())
        g_UndoList.push_back(std::move(action));
    else
        AddHistoryStep(std::move(action), was_modified);
    // What was selected now lies in the backup.
    if (whole_map)
        g_Selection.clear();
    if (!IsInUndoGroup())
        UpdateCommandUI();
    return true;
}

void UndoLastAction() {
    if (CanUndo())
        MoveLastAction(g_UndoList, g_RedoList, &CEditAction::Undo);
}

void RedoLastAction() {
    if (!CanRedo())
        return;
    MoveLastAction(g_RedoList, g_UndoList, &CEditAction::Redo);
    g_MapModified = true;
}

void ClearUndoRedo() {
    g_UndoList.clear();
    g_RedoList.clear();
}

bool IsInUndoGroup() {
    return g_UndoGroupDepth > 0;
}

undo_group_t::undo_group_t(std::string name) : name_(std::move(name)), was_modified_(g_MapModified) {
    BeginUndoGroup();
}

undo_group_t::~undo_group_t() noexcept(false) {
    EndUndoGroup(std::move(name_), was_modified_);
}
