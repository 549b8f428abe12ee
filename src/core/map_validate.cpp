#include <climits>

#include "core/label_text.h"
#include "core/map.h"
#include "core/types/type_set.h"
#include "formats/map/map_loader.h"
#include "geometry/predicates.h"
#include "resources/string_ids.h"

namespace {

constexpr double kMinLineLength = 5e-6;
constexpr double kMinRingArea = 2e-11;
constexpr size_t kMaxPortablePoints = 16384;
constexpr uint16_t kWesternCodePage = 1252;
// In degrees, on each side of a map that is a single point.
constexpr float kSinglePointMargin = 0.0002f;

void ValidateLine(rgn_element_t& line) {
    if (line.measure == 0)
        line.measure = PolylineLength(line.points);
    if (line.measure < kMinLineLength) {
        LogWarningAt(line.source_pos, "Polyline element has zero length. It will be ignored.");
        line.deleted = true;
    }
    if (line.points.size() < 2) {
        LogWarningAt(line.source_pos,
                     "Polyline element has just %d distinguishable point(s). The element will be ignored.",
                     static_cast<int>(line.points.size()));
        line.deleted = true;
    }
}

void ValidateRing(rgn_element_t& ring) {
    while (ring.points.size() > 2 && ring.points.back() == ring.points.front()) {
        LogWarningAt(ring.source_pos, "First and last points of polygon are equal. The last point will be ignored.");
        ring.points.pop_back();
    }
    if (ring.node_refs.size() > ring.points.size())
        ring.node_refs.resize(ring.points.size());
    if (ring.points.size() <= 2) {
        LogWarningAt(ring.source_pos,
                     "Polygon element has just %d distinguishable point(s). The element will be ignored.",
                     static_cast<int>(ring.points.size()));
        ring.deleted = true;
    }
    if (ring.measure <= 0)
        ring.measure = PolygonArea(ring.points);
    if (ring.measure < kMinRingArea) {
        LogWarningAt(ring.source_pos, "Polygon element has zero area. It will be ignored.");
        ring.deleted = true;
    }
}

}  // namespace

bool IsDegenerateLine(std::span<const point_t> points) {
    return points.size() < 2 || PolylineLength(points) < kMinLineLength;
}

namespace {

class validator_t {
public:
    explicit validator_t(map_t& map) : map_(map), zoom_used_(map.zooms.size()) {}

    void ValidateObject(rgn_t& object, rgn_kind_t kind) {
        if (!object.GetType()) {
            object.type_record = &map_.type_set->Generic();
            if (!object.IsGpsItem())
                LogWarningAt(object.source_start, "Type is not defined for object.");
        }
        ValidateElements(object, kind);
        for (rgn_origin_t& origin : object.origins) {
            if (!origin.deleted)
                ValidateOrigin(object, origin);
        }
        map_.bbox.ExtendByRect(object.bbox);

        if (object.CountElements() == 0 && object.origins.empty()) {
            LogWarningAt(object.source_start, "Object does not contain any point. The object will be ignored.");
            object.SetFlag(kRgnDeleted);
            ++map_.objects[kind].dropped;
        }
        ValidateTexts(object);
        object.RefreshLabel();
        // A road keeps the id that a save gives it in its extra record. It gets the record here, where running out
        // fails the load, and not in a save at the edge of memory.
        if (kind == kPolyline && !object.IsGpsItem() && object.HasRGNodes())
            object.GetExtra();
    }

    void CheckZooms() const {
        const std::vector<int32_t>& zooms = map_.zooms;
        if (zooms.empty()) {
            if (!map_.no_header)
                LogWarning("Zoom levels are not defined.");
            return;
        }
        const int last = static_cast<int>(zooms.size()) - 1;
        for (int i = 0; i < last; ++i) {
            if (!zoom_used_[i])
                LogWarning("Zoom level %d is empty.", i);
            if (zooms[i] >= zooms[i + 1])
                LogWarning("Zoom%d >= Zoom%d.", i, i + 1);
        }
        if (zoom_used_[last])
            LogWarning("Zoom level %d is not empty.", last);
    }

    void CheckPrecision() const {
        if (map_.precision > map_.MaxDecimals()) {
            LogWarning(
                "Input file defines some or all points with excessive precision. "
                "Significant digits will be truncated to %d.",
                map_.MaxDecimals());
        }
    }

private:
    void ValidateElements(rgn_t& object, rgn_kind_t kind) {
        float area = 0;
        int outer_rings = 0;
        for (rgn_element_t& element : object.elements) {
            if (element.deleted)
                continue;
            if (!object.IsGpsItem())
                map_.type_set->RoundPoints(map_.levels, element.level, element);
            map_.max_points = std::max(map_.max_points, element.points.size());
            element.bbox.ExtendByRect(BoundsOf(element.points));

            if (kind == kPolyline && !object.IsTrack())
                ValidateLine(element);
            if (kind == kPolygon) {
                ValidateRing(element);
                area += element.hole ? -element.measure : element.measure;
                outer_rings += !element.hole;
            }
            // A dropped element must not keep the map's box from showing that nothing was loaded.
            if (!element.deleted)
                object.bbox.ExtendByRect(element.bbox);
            if (element.points.size() > kMaxPortablePoints) {
                LogWarningAt(element.source_pos,
                             "Object' element has %d point(s). "
                             "Under MS Windows 98/ME, only at most 16384 points may be rendered.",
                             static_cast<int>(element.points.size()));
            }
            MarkZoomsUsed(element.level, object.end_level);
            if (IsAboveMap(element.level))
                LogWarningAt(element.source_pos, "Object' element has incorrect level %d", element.level);
        }
        if (!object.elements.empty())
            object.area = area / static_cast<float>(1 + outer_rings);
    }

    void ValidateOrigin(rgn_t& object, rgn_origin_t& origin) {
        if (!object.IsGpsItem())
            map_.type_set->RoundPoint(map_.levels, origin.level, origin.point);
        object.bbox.ExtendByPoint(origin.point);
        MarkZoomsUsed(origin.level, object.end_level);
        if (IsAboveMap(origin.level))
            LogWarningAt(origin.source_pos, "Object' origin has incorrect level %d.", origin.level);
    }

    void ValidateTexts(const rgn_t& object) {
        map_header_t& header = map_.header;
        if (header.LblCoding == kLabelCoding6Bit && map_.type_set == &g_GarminTypeSet &&
            !IsLabel6BitCodable(object.label)) {
            header.LblCoding = kLabelCoding8Bit;
            header.CodePage = kWesternCodePage;
            LogWarningAt(object.source_start,
                         "Label contains symbols not allowed for Garmin's 6-bit coding: %s. "
                         "The coding schema is switched to 8-bit coding",
                         object.label.CStr());
        }
        if (object.extra && !IsValidPhone(object.extra->phone))
            LogWarningAt(object.source_start, "Phone number contains incorrect symbols: %s",
                         object.extra->phone.CStr());
    }

    void MarkZoomsUsed(size_t level, size_t end_level) {
        const size_t last = end_level == 0 ? level : end_level;
        for (; level <= last && level < zoom_used_.size(); ++level)
            zoom_used_[level] = true;
    }

    // On the empty top level, or beyond it.
    bool IsAboveMap(size_t level) const { return !map_.levels.empty() && level >= map_.levels.size() - 1; }

    map_t& map_;
    std::vector<bool> zoom_used_;
};

}  // namespace

int map_t::MaxDecimals() const {
    const int bits = levels.empty() ? INT_MAX : levels[0].bits;
    return bits <= 24 ? 5 : bits <= 26 ? 6 : INT_MAX;
}

bool map_t::Validate(progress_range_t progress) {
    SetStatusText(GetResString(IDS_ANALYSING));
    SetProgress(progress.from);
    validator_t validator(*this);
    const int total = CountCreated();
    int done = 0;
    for (const rgn_kind_t kind : kAllKinds) {
        for (rgn_t& object : objects[kind]) {
            if (g_CancelFlag)
                return false;
            if (!object.IsDeleted())
                validator.ValidateObject(object, kind);
            progress.Tick(++done, total);
        }
    }
    SortRgnListByArea(objects[kPolygon]);

    ExtendBoxByAttachments();
    for (const height_map_t& heights : height_maps)
        height_range.Extend(heights.Range());
    validator.CheckZooms();
    if (bbox.IsPoint())
        bbox = bbox.Inflated(kSinglePointMargin, kSinglePointMargin);
    validator.CheckPrecision();
    x_scale = XScaleAt(bbox.Center().y);
    SetStatusReady();
    return true;
}

load_result_t map_t::Load(std::string_view data, const std::string& path, CMapLoader& loader) {
    Clear();
    SetStatusText(GetResString(IDS_LOADING));
    SetProgress(0);
    if (const load_result_t result = loader.Load(data, path, *this); result != load_result_t::kLoaded)
        return result;
    return Validate(kValidationProgress) ? load_result_t::kLoaded : load_result_t::kInterrupted;
}
