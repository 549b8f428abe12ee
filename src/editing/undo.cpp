#include "editing/undo.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <ranges>

#include "core/document.h"
#include "core/host.h"
#include "core/message_boxes.h"
#include "core/out_of_memory.h"
#include "editing/object_action.h"
#include "editing/restriction_keeper.h"
#include "platform/memory.h"
#include "resources/string_ids.h"
#include "shell/view/view_transform.h"

namespace {

int g_UndoGroupDepth = 0;
// Of the actions that have been done, but for the bookmarks of groups; and of the times the history was emptied.
uint64_t g_DoneActions = 0;
uint64_t g_EmptiedHistories = 0;
uint64_t g_HistoryChanges = 0;

// One step of the history: an action with the selection and the modified flag to which its Undo returns.
class CSaveStateWrapperAction : public CEditAction {
public:
    // Empty, with room for a selection of that size: Hold then needs no memory.
    explicit CSaveStateWrapperAction(size_t selection_size) : was_modified_(false) {
        selection_.reserve(selection_size);
    }

    // `later` are the steps that have been executed since, and are about to be added too.
    void Hold(std::unique_ptr<CEditAction> inner, bool was_modified,
              std::span<const std::unique_ptr<CEditAction>> later = {}) {
        selection_.assign(g_Selection.begin(), g_Selection.end());
        for (const auto& step : std::views::reverse(later))
            step->RewindSelection(selection_);
        inner->RewindSelection(selection_);
        inner_ = std::move(inner);
        was_modified_ = was_modified;
    }

    bool IsHolding() const { return inner_ != nullptr; }

    std::string GetName() const override { return inner_->GetName(); }
    bool Execute() override { return inner_->Execute(); }

    // The selections are copied first: running out of memory for one then leaves the step where it was.
    void Undo() override {
        selection_t selection = selection_;
        inner_->Undo();
        g_Selection = std::move(selection);
        g_MapModified = was_modified_;
    }

    void Redo() override {
        selection_t selection = g_Selection;
        const bool was_modified = g_MapModified;
        inner_->Redo();
        selection_ = std::move(selection);
        was_modified_ = was_modified;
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
    // The copy has been taken of the map as it is.
    CBackupAction(std::unique_ptr<CEditAction> inner, std::unique_ptr<map_t> copy)
        : inner_(std::move(inner)), backup_(std::move(copy)) {}

    std::string GetName() const override { return inner_->GetName(); }
    bool ReportsOwnErrors() const override { return inner_->ReportsOwnErrors(); }

    bool Execute() override {
        // The selection that Undo, or a failure, returns to must name the old objects, whatever the action selects.
        selection_before_ = g_Selection;
        selection_t selection = g_Selection;
        const auto finish = [&](bool done) {
            if (!done)
                g_Map.Swap(*backup_);
            g_Selection = std::move(selection);
            return done;
        };
        g_Map.Swap(*backup_);
        try {
            return finish(inner_->Execute());
        } catch (...) {
            finish(false);
            throw;
        }
    }

    // The selection comes back with the objects that it names: for a history step its wrapper then sets its own, but
    // a group that fails is undone without one.
    void Undo() override {
        g_Map.Swap(*backup_);
        inner_->Undo();
        std::swap(g_Selection, selection_before_);
    }

    void Redo() override {
        g_Map.Swap(*backup_);
        std::swap(g_Selection, selection_before_);
        g_Selection.clear();
    }

private:
    std::unique_ptr<CEditAction> inner_;
    std::unique_ptr<map_t> backup_;
    selection_t selection_before_;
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

    void Take(action_list_t members) { members_ = std::move(members); }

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

// What a whole-map action may build beside the map and its backup: a share of the map, and some room in any case.
constexpr uint64_t kActionRoomShare = 8;
constexpr uint64_t kLeastActionRoom = 8 << 20;
// The room is held in pieces, as a fragmented address space has them, and as the action will ask for it.
constexpr size_t kRoomPiece = 1 << 20;

// Holds memory while it lives. Throws when there is not as much.
class room_t {
public:
    explicit room_t(uint64_t size) {
        pieces_.reserve(static_cast<size_t>(size / kRoomPiece + 1));
        for (uint64_t held = 0; held < size; held += kRoomPiece)
            pieces_.push_back(std::make_unique_for_overwrite<char[]>(kRoomPiece));
    }

private:
    std::vector<std::unique_ptr<char[]>> pieces_;
};

uint64_t ActionRoom(uint64_t map_size) {
    return std::max(map_size / kActionRoomShare, kLeastActionRoom);
}

uint64_t MapSize() {
    const std::lock_guard lock(g_MapLock);
    return g_Map.EstimateMemory();
}

// Weighed before the copy is tried: a map plainly larger than the free memory is not copied in vain. The sum of the
// free memory is more than one block can have, so it only answers no for certain.
bool HasRoomForBackup(uint64_t size) {
    return size < FreeMemory();
}

// A copy of the map as it is, with room left for the action beside it; null when memory runs out for either. The
// copy is really taken, as no sum of free memory tells whether it fits into a fragmented address space.
std::unique_ptr<map_t> TakeBackup(uint64_t size) {
    const std::lock_guard lock(g_MapLock);
    if (!HasRoomForBackup(size))
        return nullptr;
    SetStatusText(GetResString(IDS_MAKING_BACKUP));
    std::unique_ptr<map_t> copy;
    try {
        const room_t room(ActionRoom(size));
        copy = std::make_unique<map_t>();
        copy->CopyFrom(g_Map);
    } catch (const std::bad_alloc&) {
        // What was copied is gone again.
        copy.reset();
    }
    SetStatusReady();
    return copy;
}

// The action has failed, and its failure is what the command tells: emptying the history is no work done.
void ForgetHistoryOfChangedMap() {
    const uint64_t changes = g_HistoryChanges;
    ClearUndoRedo();
    g_HistoryChanges = changes;
    g_MapModified = true;
    try {
        RedrawMap();
    } catch (const std::bad_alloc&) {
        // The picture is drawn at the next change.
    }
    UpdateCommandUI();
}

bool MayClearHistoryFor(const CEditAction& action) {
    return !CanUndo() || AskYesNo(
                             "Please be aware that the action cannot be undone later:\n '%s'.\n\n"
                             "Do you want to continue?\n(Press YES to apply the action or NO to cancel it.)",
                             action.GetName().c_str());
}

// Hardly an action leaves the routing nodes' reference counts right; they are counted again when next needed.
// Also when the action throws: what it left of the map is whole.
bool Execute(CEditAction& action) {
    const std::lock_guard lock(g_MapLock);
    const rect_t box = g_Map.bbox;
    const auto finish = [&] {
        if (!IsInUndoGroup())
            FinishPolygonOrder();
        KeepViewInPlace(box);
        g_Map.routing_dirty = true;
    };
    try {
        const bool done = action.Execute();
        finish();
        return done;
    } catch (...) {
        finish();
        throw;
    }
}

// The step moves once it has been undone or redone: when that runs out of memory, it stays where it was.
void MoveLastAction(action_list_t& from, action_list_t& to, void (CEditAction::*operation)()) {
    const std::lock_guard lock(g_MapLock);
    MakeRoomForOneMore(to);
    try {
        (*from.back().*operation)();
    } catch (...) {
        FinishPolygonOrder();
        g_Map.routing_dirty = true;
        throw;
    }
    to.push_back(std::move(from.back()));
    from.pop_back();
    ++g_HistoryChanges;
    FinishPolygonOrder();
    g_Map.routing_dirty = true;
}

void BeginUndoGroup() {
    auto bookmark = std::make_unique<CBookmarkAction>(g_UndoGroupDepth + 1);
    MakeRoomForOneMore(g_UndoList);
    ++g_UndoGroupDepth;
    try {
        PerformAction(std::move(bookmark));
    } catch (...) {
        --g_UndoGroupDepth;
        throw;
    }
}

// Undoes what the innermost group has done so far, and takes it off the list with its bookmark.
void AbandonUndoGroup(bool was_modified) noexcept {
    const std::lock_guard lock(g_MapLock);
    while (!g_UndoList.empty()) {
        const std::unique_ptr<CEditAction> step = std::move(g_UndoList.back());
        g_UndoList.pop_back();
        if (step->GetBookmarkId() == g_UndoGroupDepth)
            break;
        try {
            step->Undo();
            step->RewindSelection(g_Selection);
        } catch (...) {
            // Undoing a step takes no memory that its Execute has not freed again.
        }
    }
    --g_UndoGroupDepth;
    // What the group made and selected is gone again.
    std::erase_if(g_Selection, [](const selection_item_t& item) { return item.object && item.object->IsDeleted(); });
    g_MapModified = was_modified;
    g_Map.routing_dirty = true;
    if (!IsInUndoGroup()) {
        FinishPolygonOrder();
        UpdateCommandUI();
    }
}

// The innermost group's actions, after its bookmark; empty when the list has no bookmark of its depth.
std::span<std::unique_ptr<CEditAction>> GroupMembers() {
    const auto bookmark =
        std::ranges::find(g_UndoList.rbegin(), g_UndoList.rend(), g_UndoGroupDepth, &CEditAction::GetBookmarkId);
    if (bookmark == g_UndoList.rend())
        return {};
    return {bookmark.base(), g_UndoList.end()};
}

// Takes the innermost group's actions, and its bookmark, off the undo list.
action_list_t TakeGroupMembers() {
    const auto members = GroupMembers();
    if (members.empty() && (g_UndoList.empty() || g_UndoList.back()->GetBookmarkId() != g_UndoGroupDepth))
        return {};
    action_list_t taken(std::move_iterator(members.begin()), std::move_iterator(members.end()));
    g_UndoList.erase(g_UndoList.end() - static_cast<ptrdiff_t>(members.size()) - 1, g_UndoList.end());
    return taken;
}

std::unique_ptr<CEditAction> Combine(std::string name, action_list_t members) {
    return std::make_unique<CCombinedAction>(std::move(name), std::move(members));
}

// What needs memory is had before the steps leave the list: running out of it then leaves the group to be undone.
void EndUndoGroup(std::string name, bool was_modified) {
    const auto is_counted = [](const auto& action) { return action->GetBookmarkId() != kNotCountedInGroup; };
    const bool combine = std::ranges::count_if(GroupMembers(), is_counted) >= 2;
    const bool outermost = g_UndoGroupDepth == 1;
    std::vector<std::unique_ptr<CSaveStateWrapperAction>> history_steps;
    if (outermost) {
        history_steps.resize(combine ? 1 : GroupMembers().size());
        for (auto& step : history_steps)
            step = std::make_unique<CSaveStateWrapperAction>(g_Selection.size());
    }
    auto combined = combine ? std::make_unique<CCombinedAction>(name, action_list_t()) : nullptr;
    action_list_t steps = TakeGroupMembers();
    --g_UndoGroupDepth;
    if (combined) {
        combined->Take(std::move(steps));
        steps.clear();
        if (outermost)
            history_steps.front()->Hold(std::move(combined), was_modified);
        else
            g_UndoList.push_back(std::move(combined));
    }

    for (size_t i = 0; i < steps.size(); ++i) {
        auto& step = steps[i];
        if (outermost) {
            // Undoing a later step leaves the earlier ones in the map.
            history_steps[i]->Hold(std::move(step), std::exchange(was_modified, true),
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
    // The list had room for them all.
    for (auto& step : history_steps) {
        if (step->IsHolding())
            g_UndoList.push_back(std::move(step));
    }
    if (!IsInUndoGroup()) {
        FinishPolygonOrder();
        UpdateCommandUI();
    }
}

}  // namespace

bool PerformAction(std::unique_ptr<CEditAction> action) {
    // A group's step is counted by the group.
    const bool outermost = !IsInUndoGroup();
    const int held_restrictions = outermost ? CountHeldRestrictions() : 0;
    const bool whole_map = action->GetUndoMode() == umNeedsBackup;
    // A whole-map action that runs out names the room that it is given, unless it knows its need better.
    std::optional<memory_need_t> need;
    if (whole_map) {
        const uint64_t size = MapSize();
        need.emplace(ActionRoom(size));
        if (std::unique_ptr<map_t> copy = TakeBackup(size))
            action = std::make_unique<CBackupAction>(std::move(action), std::move(copy));
    }
    const bool undoable = action->GetUndoMode() == umUndoable;
    if (!undoable && !MayClearHistoryFor(*action))
        return false;

    // The step of the history is made ready first: an action that is done must not fail to be recorded.
    MakeRoomForOneMore(g_UndoList);
    std::unique_ptr<CSaveStateWrapperAction> step;
    // With room for one more: an action that makes an object selects it.
    if (undoable && !IsInUndoGroup())
        step = std::make_unique<CSaveStateWrapperAction>(g_Selection.size() + 1);
    bool done = false;
    try {
        done = Execute(*action);
    } catch (const std::bad_alloc&) {
        // Without a backup the map may be half changed, which the history cannot go back through.
        if (!undoable && !action->FailsWithoutChange())
            ForgetHistoryOfChangedMap();
        throw;
    }
    if (!done) {
        if (!action->ReportsOwnErrors())
            ShowErrorBox("The action failed:\n %s.", action->GetName().c_str());
        return false;
    }

    const bool was_modified = std::exchange(g_MapModified, true);
    if (action->GetBookmarkId() <= 0)
        ++g_DoneActions;
    ++g_HistoryChanges;
    g_RedoList.clear();
    if (!undoable) {
        ClearUndoRedo();
    } else if (step) {
        step->Hold(std::move(action), was_modified);
        g_UndoList.push_back(std::move(step));
    } else {
        g_UndoList.push_back(std::move(action));
    }
    // What was selected now lies in the backup.
    if (whole_map)
        g_Selection.clear();
    if (outermost) {
        UpdateCommandUI();
        ReportRestrictionsGone(held_restrictions);
    }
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
    ++g_EmptiedHistories;
    ++g_HistoryChanges;
    g_UndoList.clear();
    g_RedoList.clear();
}

bool IsInUndoGroup() {
    return g_UndoGroupDepth > 0;
}

uint64_t HistoryChanges() {
    return g_HistoryChanges;
}

undo_group_t::undo_group_t(std::string name)
    : name_(std::move(name)),
      was_modified_(g_MapModified),
      outermost_(!IsInUndoGroup()),
      exceptions_(std::uncaught_exceptions()),
      held_restrictions_(outermost_ ? CountHeldRestrictions() : 0) {
    if (outermost_)
        selection_ = g_Selection;
    redo_list_ = std::move(g_RedoList);
    g_RedoList.clear();
    try {
        BeginUndoGroup();
    } catch (...) {
        g_RedoList = std::move(redo_list_);
        throw;
    }
}

undo_group_t::~undo_group_t() noexcept(false) {
    if (std::uncaught_exceptions() > exceptions_) {
        // The command fails whole: the map and the history are as they were before it.
        Abandon();
        return;
    }
    const int depth = g_UndoGroupDepth;
    try {
        EndUndoGroup(name_, was_modified_);
    } catch (...) {
        // It ran out before the steps left the list.
        if (g_UndoGroupDepth == depth)
            Abandon();
        throw;
    }
    if (!IsInUndoGroup())
        ReportRestrictionsGone(held_restrictions_);
}

void undo_group_t::Abandon() noexcept {
    AbandonUndoGroup(was_modified_);
    g_RedoList = std::move(redo_list_);
    if (outermost_)
        g_Selection = std::move(selection_);
}

void PerformAsOneStep(const std::string& name, const std::function<void()>& work) {
    const uint64_t done = g_DoneActions;
    const uint64_t emptied = g_EmptiedHistories;
    const bool was_modified = g_MapModified;
    action_list_t redo_list = std::move(g_RedoList);
    g_RedoList.clear();
    // Unless an action that cannot be undone has left its changes in the map.
    const auto keep_history = [&] {
        if (g_EmptiedHistories != emptied)
            return;
        g_RedoList = std::move(redo_list);
        g_MapModified = was_modified;
    };
    try {
        {
            const undo_group_t step(name);
            work();
        }
        // An empty group still marks the map modified and empties the redo list.
        if (g_DoneActions == done)
            keep_history();
    } catch (...) {
        // What was done has been undone.
        keep_history();
        throw;
    }
}
