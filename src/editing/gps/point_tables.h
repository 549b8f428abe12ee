// The lists of the points of a track and of a route. The object must stay as it is while its table lives.
#pragma once

#include "core/ole_date.h"
#include "editing/gps/text_table.h"
#include "editing/gps/track_statistics.h"

// Has only the columns for which some point has a value.
class CTrackPointTable : public CTextTable {
public:
    explicit CTrackPointTable(const rgn_t& track);
    size_t RowCount() const override { return points_.size(); }

private:
    struct leg_t {
        double metres;
        double course;
    };

    std::string FieldText(size_t row, int field) const override;
    std::optional<double> Value(size_t row, int field) const;
    const track_point_info_t& DataAt(size_t row) const;
    // These three are about the way to the next point.
    std::optional<leg_t> Leg(size_t row) const;
    std::optional<double> LegSeconds(size_t row) const;
    std::optional<double> Speed(size_t row) const;
    std::string TimeText(double utc, bool with_fraction) const;

    std::span<const point_t> points_;
    std::span<const track_point_info_t> data_;
    double x_scale_;
    time_zone_t zone_;
};

class CRoutePointTable : public CTextTable {
public:
    explicit CRoutePointTable(const rgn_t& route);
    size_t RowCount() const override { return points_.size(); }
    // Null for a point that is only shape.
    rgn_t* WaypointAt(size_t row) const { return row < waypoints_.size() ? waypoints_[row] : nullptr; }

private:
    std::string FieldText(size_t row, int field) const override;
    // 0 for the last point.
    float LegMetres(size_t row) const;

    std::span<const point_t> points_;
    std::span<rgn_t* const> waypoints_;
    std::vector<float> distances_;  // From the start, in metres.
};
