#include "editing/create_actions.h"

#include "core/document.h"
#include "core/host.h"
#include "core/out_of_memory.h"
#include "core/types/type_set.h"
#include "editing/object_action.h"
#include "editing/undo.h"

namespace {

class CNewObjectAction : public CEditAction {
public:
    // The object joins the map and the selection once it is whole.
    bool Execute() final {
        rgn_draft_t draft;
        draft->kind = kind_;
        draft->type_record = &g_Map.type_set->Generic();
        draft->SetFlag(kRgnModified);
        Fill(*draft);
        MakeRoomForOneMore(g_Selection);
        created_ = &g_Map.Join(draft);
        RefreshObject(*created_);
        g_Selection.push_back({.object = created_});
        return true;
    }
    void Undo() final { SetObjectDeleted(*created_, true); }
    void Redo() final { SetObjectDeleted(*created_, false); }

protected:
    explicit CNewObjectAction(rgn_kind_t kind) : kind_(kind) {}
    virtual void Fill(rgn_t& object) = 0;

    const rgn_kind_t kind_;

private:
    rgn_t* created_ = nullptr;
};

class CCreateObjectAction : public CNewObjectAction {
public:
    CCreateObjectAction(std::vector<point_t> points, rgn_kind_t kind, int level)
        : CNewObjectAction(kind), points_(std::move(points)), level_(static_cast<uint8_t>(level)) {}

    std::string GetName() const override {
        constexpr const char* kNames[kKindCount] = {"create point", "create polyline", "create polygon"};
        return kNames[kind_];
    }

private:
    void Fill(rgn_t& object) override {
        if (kind_ == kPoint)
            object.origins.push_back({.point = points_.front(), .level = level_});
        else
            object.elements.push_back({.points = std::move(points_), .level = level_});
    }

    std::vector<point_t> points_;
    uint8_t level_;
};

class CConvertWaypointOrTrackAction : public CNewObjectAction {
public:
    CConvertWaypointOrTrackAction(std::set<int> levels, const rgn_t& proxy, rgn_kind_t kind)
        : CNewObjectAction(kind), levels_(std::move(levels)), proxy_(proxy) {}

    std::string GetName() const override {
        return ObjectActionName(proxy_.IsTrack() ? "convert track" : "convert waypoint", proxy_);
    }

private:
    void Fill(rgn_t& object) override {
        object.label = proxy_.label;
        object.comment = proxy_.comment;
        if (proxy_.IsWaypoint() && kind_ == kPoint) {
            object.type_record = proxy_.GetType();
            object.type_code = proxy_.type_code;
        }
        for (const int level : levels_)
            CopyToLevel(object, static_cast<uint8_t>(level));
    }

    void CopyToLevel(rgn_t& object, uint8_t level) const {
        for (const rgn_element_t& element : proxy_.elements) {
            if (element.deleted)
                continue;
            rgn_element_t& copy = object.elements.push_back({.points = element.points, .level = level});
            g_Map.type_set->RoundPoints(g_Map.levels, level, copy);
        }
        for (const rgn_origin_t& origin : proxy_.origins) {
            if (origin.deleted)
                continue;
            rgn_origin_t& copy = object.origins.push_back({.point = origin.point, .level = level});
            g_Map.type_set->RoundPoint(g_Map.levels, level, copy.point);
        }
    }

    std::set<int> levels_;
    const rgn_t& proxy_;
};

}  // namespace

void CreateObject(std::vector<point_t> points, rgn_kind_t kind, int level) {
    PerformAction<CCreateObjectAction>(std::move(points), kind, level);
    RedrawMap();
}

bool ConvertWaypointOrTrack(const std::set<int>& levels, const rgn_t& proxy, rgn_kind_t kind) {
    return PerformAction<CConvertWaypointOrTrackAction>(levels, proxy, kind);
}
