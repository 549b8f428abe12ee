#include "editing/element_actions.h"

#include <algorithm>
#include <exception>

#include "core/types/type_set.h"
#include "editing/object_action.h"
#include "editing/restriction_keeper.h"

namespace {

bool& DeletedFlag(rgn_t& object, int index) {
    return object.kind == kPoint ? object.origins[index].deleted : object.elements[index].deleted;
}

int CountLivePieces(const rgn_t& object) {
    return object.CountElements() + object.CountOrigins();
}

// Deletes the element or origin, or brings it back.
void TogglePiece(rgn_t& object, int index) {
    bool& deleted = DeletedFlag(object, index);
    deleted = !deleted;
    RefreshObject(object);
}

// Undo restores the stored points: adding the offset back would not be exact in single precision.
class CMoveObjectAction : public CObjectAction {
public:
    CMoveObjectAction(rgn_t& object, int index, point_t offset)
        : CObjectAction(index == kWholeObject ? "move" : "move element of", object), index_(index), offset_(offset) {}

private:
    bool Prepare() override {
        size_t count = 0;
        ForEachMovedRun([&](std::span<point_t> run) { count += run.size(); });
        points_.reserve(count);
        ForEachMovedRun([this](std::span<point_t> run) {
            for (const point_t point : run)
                points_.push_back({point.x + offset_.x, point.y + offset_.y});
        });
        return true;
    }

    void Exchange() override {
        auto stored = points_.begin();
        ForEachMovedRun([&](std::span<point_t> run) { stored = std::swap_ranges(run.begin(), run.end(), stored); });
        object_.Refresh(g_Map, false);
    }

    template <typename Visit>
    void ForEachMovedRun(Visit visit) {
        if (object_.IsGpsItem())
            return;
        const auto moves = [this](int index, bool deleted) {
            return index_ == kWholeObject ? !deleted : index == index_;
        };
        for (int i = 0; rgn_origin_t & origin : object_.origins) {
            if (moves(i++, origin.deleted))
                visit({&origin.point, 1});
        }
        for (int i = 0; rgn_element_t & element : object_.elements) {
            if (moves(i++, element.deleted))
                visit(element.points);
        }
    }

    int index_;
    point_t offset_;
    std::vector<point_t> points_;
};

class CCopyElementAction : public CObjectAction {
public:
    CCopyElementAction(int level, rgn_t& object, int source)
        : CObjectAction("copy element of", object), level_(static_cast<uint8_t>(level)), source_(source) {}

private:
    bool Prepare() override {
        // The copy is whole before the object has it.
        if (object_.kind == kPoint) {
            copy_ = static_cast<int>(object_.origins.size());
            rgn_origin_t copy{.point = object_.origins[source_].point, .level = level_, .deleted = true};
            g_Map.type_set->RoundPoint(g_Map.levels, level_, copy.point);
            object_.origins.push_back(copy);
        } else {
            copy_ = static_cast<int>(object_.elements.size());
            rgn_element_t copy{.points = object_.elements[source_].points, .level = level_, .deleted = true};
            g_Map.type_set->RoundPoints(g_Map.levels, level_, copy);
            object_.elements.push_back(std::move(copy));
        }
        return true;
    }

    void Exchange() override { TogglePiece(object_, copy_); }

    uint8_t level_;
    int source_;
    int copy_ = 0;
};

class CExtractElementAction : public CObjectAction {
public:
    CExtractElementAction(rgn_t& object, int index) : CObjectAction("extract element", object), index_(index) {}

private:
    bool Prepare() override {
        if (CountLivePieces(object_) <= 1)
            return true;
        if (!IsLivePiece(object_, index_))
            return false;
        restrictions_.Note(object_);
        rgn_draft_t draft = DraftObjectLike(object_, object_.kind);
        if (object_.kind == kPoint) {
            const rgn_origin_t& origin = object_.origins[index_];
            draft->origins.push_back({.point = origin.point, .level = origin.level});
        } else {
            const rgn_element_t& element = object_.elements[index_];
            draft->elements.push_back(
                {.points = element.points, .level = element.level, .node_refs = element.node_refs});
        }
        created_ = &g_Map.Join(draft);
        RefreshObject(*created_);
        return true;
    }

    bool ChangesObject() const override { return created_ != nullptr; }

    void Exchange() override {
        TogglePiece(object_, index_);
        SetObjectDeleted(*created_, !DeletedFlag(object_, index_));
        restrictions_.Exchange();
    }

    void Complete() override { restrictions_.Repoint({&object_, created_}); }

    int index_;
    rgn_t* created_ = nullptr;
    restriction_keeper_t restrictions_;
};

class CDeleteElementAction : public CObjectAction {
public:
    CDeleteElementAction(rgn_t& object, int index) : CObjectAction("delete element of", object), index_(index) {}

private:
    bool Prepare() override { return IsLivePiece(object_, index_); }

    void Exchange() override {
        TogglePiece(object_, index_);
        SetObjectDeleted(object_, CountLivePieces(object_) == 0);
    }

    int index_;
};

// The finest and the coarsest level with a live element.
std::optional<std::pair<uint8_t, uint8_t>> LevelRange(const rgn_t& object) {
    std::optional<std::pair<uint8_t, uint8_t>> range;
    for (const rgn_element_t& element : object.elements) {
        if (element.deleted)
            continue;
        const auto [finest, coarsest] = range.value_or(std::pair(element.level, element.level));
        range = {std::min(finest, element.level), std::max(coarsest, element.level)};
    }
    return range;
}

class CNormalizeRgnAction : public CObjectAction {
public:
    explicit CNormalizeRgnAction(rgn_t& object) : CObjectAction("normalization of", object) {}

private:
    bool Prepare() override {
        const auto range = LevelRange(object_);
        if (!range || range->second <= object_.end_level)
            return false;
        end_level_ = range->second;
        for (int level = range->first + 1; level <= end_level_; ++level) {
            const rgn_element_t* element = object_.FindElement(0, level);
            if (!element || object_.FindElement(1, level))
                return false;
            replaced_.push_back(element - object_.elements.begin());
        }
        return true;
    }

    void Exchange() override {
        std::swap(object_.end_level, end_level_);
        for (const size_t index : replaced_)
            object_.elements[index].deleted = !object_.elements[index].deleted;
        RefreshObject(object_);
    }

    uint8_t end_level_ = 0;
    std::vector<size_t> replaced_;
};

}  // namespace

bool IsLivePiece(const rgn_t& object, int index) {
    const auto is_live = [index](const auto& pieces) {
        return index >= 0 && index < std::ssize(pieces) && !pieces[index].deleted;
    };
    return object.kind == kPoint ? is_live(object.origins) : is_live(object.elements);
}

void MoveObject(rgn_t& object, int index, point_t offset) {
    // When memory runs out for the holes, the move is undone too.
    const element_group_t group("move element");
    PerformAction<CMoveObjectAction>(object, index, offset);
    if (index != kWholeObject)
        element_group_t::RefreshHolesSoon(object);
}

void CopyElement(int level, rgn_t& object, int index) {
    // When memory runs out for the holes, the copy is undone too.
    const element_group_t group("copy element");
    PerformAction<CCopyElementAction>(level, object, index);
    element_group_t::RefreshHolesSoon(object);
}

void DeleteElement(rgn_t& object, int index) {
    const element_group_t group("delete element");
    if (PerformAction<CDeleteElementAction>(object, index))
        element_group_t::RefreshHolesSoon(object);
}

void ExtractElement(rgn_t& object, int index) {
    PerformAction<CExtractElementAction>(object, index);
}

bool CanNormalizeObject(const rgn_t& object) {
    const std::lock_guard lock(g_MapLock);
    const auto range = LevelRange(object);
    return range && range->second != object.end_level;
}

bool NormalizeObject(rgn_t& object) {
    return PerformAction<CNormalizeRgnAction>(object);
}

element_group_t::element_group_t(std::string name) : group_(std::move(name)), exceptions_(std::uncaught_exceptions()) {
    if (!outermost_)
        outermost_ = this;
}

element_group_t::~element_group_t() noexcept(false) {
    if (outermost_ != this)
        return;
    outermost_ = nullptr;
    // A group that fails is undone whole.
    if (std::uncaught_exceptions() > exceptions_)
        return;
    // Each polygon once, in the order in which it was first noted.
    std::vector<rgn_t*> noted = polygons_;
    std::ranges::sort(noted);
    noted.erase(std::ranges::unique(noted).begin(), noted.end());
    std::vector<bool> refreshed(noted.size());
    for (rgn_t* polygon : polygons_) {
        const auto at = std::ranges::lower_bound(noted, polygon) - noted.begin();
        if (!refreshed[at]) {
            refreshed[at] = true;
            RefreshHolesSoon(*polygon);
        }
    }
}

void element_group_t::RefreshHolesSoon(rgn_t& object) {
    if (object.kind != kPolygon || object.IsDeleted())
        return;
    if (!outermost_)
        RefreshHoles(object);
    else if (outermost_->polygons_.empty() || outermost_->polygons_.back() != &object)
        outermost_->polygons_.push_back(&object);
}
