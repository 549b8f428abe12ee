#include "editing/undo.h"

#include <algorithm>
#include <exception>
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

    // Takes no memory; Redo takes a new snapshot anyway.
    void Undo() override {
        inner_->Undo();
        g_Selection.swap(selection_);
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
    explicit CCombinedAction(std::string name) : name_(std::move(name)) {}
    // Cannot fail: so the members are never lost between the list and this.
    void TakeMembers(action_list_t& members) noexcept { members_.swap(members); }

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

// When the operation runs out of memory before it changes anything, the action goes back where it was.
void MoveLastAction(action_list_t& from, action_list_t& to, void (CEditAction::*operation)()) {
    const std::lock_guard lock(g_MapLock);
    to.push_back(std::move(from.back()));
    from.pop_back();
    try {
        (*to.back().*operation)();
    } catch (...) {
        from.push_back(std::move(to.back()));
        to.pop_back();
        throw;
    }
    FinishPolygonOrder();
    g_Map.routing_dirty = true;
}

// Room for one more, so that a push that follows cannot fail.
void ReserveOneMore(action_list_t& list) {
    if (list.size() == list.capacity())
        list.reserve(2 * list.size() + 1);
}

// `later` are the steps that have been executed since, and are about to be added too. When this throws, the action
// has not been taken.
void AddHistoryStep(std::unique_ptr<CEditAction>&& action, bool was_modified,
                    std::span<const std::unique_ptr<CEditAction>> later = {}) {
    selection_t selection = g_Selection;
    for (const auto& step : std::views::reverse(later))
        step->RewindSelection(selection);
    action->RewindSelection(selection);
    ReserveOneMore(g_UndoList);
    g_UndoList.push_back(
        std::make_unique<CSaveStateWrapperAction>(std::move(action), std::move(selection), was_modified));
}

void BeginUndoGroup() {
    auto bookmark = std::make_unique<CBookmarkAction>(g_UndoGroupDepth + 1);
    ReserveOneMore(g_UndoList);
    ++g_UndoGroupDepth;
    PerformAction(std::move(bookmark));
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

// Undoes the steps that the innermost group has executed, newest first, and takes them and its bookmark off the list.
// It takes no memory, so that it serves when memory has run out.
void RollBackGroup() noexcept {
    while (!g_UndoList.empty() && g_UndoList.back()->GetBookmarkId() != g_UndoGroupDepth) {
        g_UndoList.back()->Undo();
        g_UndoList.pop_back();
    }
    if (!g_UndoList.empty())
        g_UndoList.pop_back();
    --g_UndoGroupDepth;
}

// Nothing of the group stays half recorded when memory runs out: it is all undone, and the history is as before it.
void RecordGroupSteps(action_list_t& steps, std::string name, bool was_modified) {
    const auto is_counted = [](const auto& action) { return action->GetBookmarkId() != kNotCountedInGroup; };
    if (std::ranges::count_if(steps, is_counted) >= 2) {
        auto combined = std::make_unique<CCombinedAction>(std::move(name));
        action_list_t one;
        one.reserve(1);
        combined->TakeMembers(steps);
        one.push_back(std::move(combined));
        steps.swap(one);
    }

    for (auto& step : steps) {
        if (!IsInUndoGroup()) {
            // Undoing a later step leaves the earlier ones in the map.
            AddHistoryStep(std::move(step), std::exchange(was_modified, true),
                           {&step + 1, steps.data() + steps.size()});
        } else if (is_counted(step)) {
            // No selection is kept here: a group for each selected object would copy it as often.
            ReserveOneMore(g_UndoList);
            g_UndoList.push_back(std::move(step));
        } else {
            // For the outer group it is an action like any other.
            auto alone = std::make_unique<CCombinedAction>(step->GetName());
            action_list_t member;
            member.reserve(1);
            ReserveOneMore(g_UndoList);
            member.push_back(std::move(step));
            alone->TakeMembers(member);
            g_UndoList.push_back(std::move(alone));
        }
    }
}

void EndUndoGroup(std::string name, bool was_modified) {
    action_list_t steps;
    try {
        steps = TakeGroupMembers();
    } catch (...) {
        RollBackGroup();
        throw;
    }
    // Where the bookmark was, when there was one.
    const size_t kept = g_UndoList.size();
    --g_UndoGroupDepth;
    try {
        RecordGroupSteps(steps, std::move(name), was_modified);
    } catch (...) {
        // Each step is either still here, or recorded whole; the later ones are here.
        for (auto& step : std::views::reverse(steps)) {
            if (step)
                step->Undo();
        }
        while (g_UndoList.size() > kept) {
            g_UndoList.back()->Undo();
            g_UndoList.pop_back();
        }
        throw;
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

undo_group_t::undo_group_t(std::string name)
    : name_(std::move(name)), was_modified_(g_MapModified), exceptions_(std::uncaught_exceptions()) {
    // Performing the bookmark empties the redo list; a group that fails gives it back.
    redo_.swap(g_RedoList);
    try {
        BeginUndoGroup();
    } catch (...) {
        g_RedoList.swap(redo_);
        throw;
    }
}

undo_group_t::~undo_group_t() noexcept(false) {
    const auto give_back = [&] {
        g_RedoList.swap(redo_);
        g_MapModified = was_modified_;
    };
    if (std::uncaught_exceptions() > exceptions_) {
        RollBackGroup();
        give_back();
        return;
    }
    try {
        EndUndoGroup(std::move(name_), was_modified_);
    } catch (...) {
        give_back();
        throw;
    }
}
