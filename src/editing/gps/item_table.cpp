#include "editing/gps/item_table.h"

#include <algorithm>

#include "core/document.h"
#include "core/ole_date.h"
#include "core/units.h"
#include "editing/gps/track_statistics.h"

namespace {

using cells_t = std::vector<item_cell_t>;

constexpr size_t kComparedLength = 64;
constexpr const char* kDisplayNames[] = {"symbol & name", "symbol & description", "symbol only", "hide"};

// An absent value sorts as 0.
template <typename Value, typename Formatter>
item_cell_t NumberCell(std::optional<Value> value, Formatter format) {
    if (!value)
        return {"", 0};
    return {format(*value), std::isnan(*value) ? 0.0 : *value};
}

template <auto FormatQuantity>
std::string WithUnit(float value) {
    return FormatQuantity(value).WithUnit();
}

item_cell_t TimeCell(std::optional<double> time, const time_zone_t& zone) {
    return NumberCell(time, [&](double utc) { return zone.LocalText(utc, date_style_t::kShort); });
}

item_cell_t CountCell(size_t count) {
    return {std::to_string(count), static_cast<double>(count)};
}

cells_t WaypointCells(const rgn_t& waypoint, const time_zone_t& zone) {
    const auto& info = GpsInfoOrDefault<waypoint_info_t>(waypoint);
    return {{std::string(waypoint.label)},
            {FormatPosition(waypoint.origins[0].point)},
            NumberCell(info.altitude, WithUnit<FormatAltitude>),
            NumberCell(info.depth, WithUnit<FormatElevation>),
            NumberCell(info.temperature, TemperatureText),
            NumberCell(info.proximity, WithUnit<FormatDistance>),
            {kDisplayNames[static_cast<size_t>(info.display) % std::size(kDisplayNames)]},
            TimeCell(info.time, zone),
            {}};
}

cells_t TrackCells(const rgn_t& track, const time_zone_t& zone) {
    const track_statistics_t figures = MeasureTrack(track);
    return {{std::string(track.label)},
            CountCell(figures.point_count),
            TimeCell(figures.start_time, zone),
            NumberCell(figures.elapsed_seconds, ElapsedTimeText),
            NumberCell(std::optional(figures.length), WithUnit<FormatDistance>),
            NumberCell(std::optional(figures.SquareMetres(g_Map.x_scale)), WithUnit<FormatArea>),
            NumberCell(figures.average_speed, WithUnit<FormatSpeed>),
            {}};
}

cells_t RouteCells(const rgn_t& route, const time_zone_t&) {
    const track_statistics_t figures = MeasureTrack(route);
    return {{std::string(route.label)},
            CountCell(figures.point_count),
            NumberCell(std::optional(figures.length), WithUnit<FormatDistance>),
            {}};
}

constexpr table_column_t kWaypointColumns[] = {
    {0, "Name"},        {1, "Position"},          {2, "Altitude", true},
    {3, "Depth", true}, {4, "Temperature", true}, {5, "Proximity", true},
    {6, "Show"},        {7, "Date and Time"},     {8, ""},
};
constexpr table_column_t kTrackColumns[] = {
    {0, "Name"},         {1, "Points", true}, {2, "Start time"},      {3, "Elapsed time", true},
    {4, "Length", true}, {5, "Area", true},   {6, "Avg Speed", true}, {7, ""},
};
constexpr table_column_t kRouteColumns[] = {{0, "Name"}, {1, "Points", true}, {2, "Length", true}, {3, ""}};

struct item_kind_t {
    rgn_kind_t list;
    bool (rgn_t::*matches)() const;
    cells_t (*cells)(const rgn_t&, const time_zone_t&);
    std::span<const table_column_t> columns;
};

item_kind_t Describe(wtr_kind_t kind) {
    switch (kind) {
        case wtr_kind_t::kWaypoint: return {kPoint, &rgn_t::IsWaypoint, WaypointCells, kWaypointColumns};
        case wtr_kind_t::kTrack: return {kPolyline, &rgn_t::IsTrack, TrackCells, kTrackColumns};
        default: return {kPolyline, &rgn_t::IsRoute, RouteCells, kRouteColumns};
    }
}

bool CellLess(const item_cell_t& a, const item_cell_t& b) {
    if (a.key)
        return a.key < b.key;
    return a.text.compare(0, kComparedLength, b.text, 0, kComparedLength) < 0;
}

}  // namespace

CGpsItemTable::CGpsItemTable(wtr_kind_t kind) {
    const auto [list, matches, cells, columns] = Describe(kind);
    const time_zone_t zone;
    const std::lock_guard lock(g_MapLock);
    for (const rgn_t& object : g_Map.objects[list]) {
        const bool has_place = list == kPoint ? !object.origins.empty() : !object.elements.empty();
        if ((object.*matches)() && !object.IsDeleted() && has_place)
            rows_.push_back({object.identity, cells(object, zone)});
    }
    std::ranges::reverse(rows_);

    for (const table_column_t& column : columns) {
        const bool stays = kind == wtr_kind_t::kRoute || &column == &columns.front() || &column == &columns.back();
        if (stays || std::ranges::any_of(rows_, [&](auto& row) { return !row.cells[column.field].text.empty(); }))
            columns_.push_back(column);
    }
}

void CGpsItemTable::Sort(int column, bool ascending) {
    if (column < 0 || column >= std::ssize(columns_))
        return;
    const int field = columns_[column].field;
    std::ranges::stable_sort(rows_, [=](const item_row_t& a, const item_row_t& b) {
        return ascending ? CellLess(a.cells[field], b.cells[field]) : CellLess(b.cells[field], a.cells[field]);
    });
}

size_t CGpsItemTable::RowOf(uint32_t identity) const {
    return std::ranges::find(rows_, identity, &item_row_t::identity) - rows_.begin();
}

bool CGpsItemTable::OpenObjectAt(size_t row, const std::function<void(rgn_t&)>& open) const {
    const std::lock_guard lock(g_MapLock);
    rgn_t* found = nullptr;
    g_Map.ForEachLiveObject([&](rgn_t& object) {
        if (object.identity == rows_[row].identity)
            found = &object;
    });
    if (found)
        open(*found);
    return found != nullptr;
}
