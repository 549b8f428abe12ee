// What all readers of waypoint, track and route files have in common.
#pragma once

#include <optional>

#include "formats/gpsdata/gps_items.h"
#include "formats/map/map_loader.h"

// One file on its way into a private map, of which it becomes the source.
class gps_reader_t {
public:
    gps_reader_t(std::string_view data, const std::string& path, map_t& map);

    std::string_view Data() const { return data_; }
    map_t& Map() const { return map_; }
    const fstring& Path() const { return file_.path; }
    // Of a piece of the file's own bytes.
    size_t OffsetOf(std::string_view piece) const { return piece.data() - data_.data(); }

    gps_source_t Source(size_t start, size_t end) const;
    gps_source_t SourceOf(std::string_view piece) const {
        return Source(OffsetOf(piece), OffsetOf(piece) + piece.size());
    }
    // The first record that is noted marks the end of the file's header.
    void NoteRecordAt(size_t offset);
    void ReportProgress(size_t offset) const;

    // Calls read(line, its number from 1) for each line, which has its line end. False when interrupted.
    bool ForEachLine(const std::function<bool(std::string_view, int)>& read) const;

private:
    std::string_view data_;
    map_t& map_;
    file_ref_t& file_;
};

class CGpsLoader : public CMapLoader {
public:
    load_result_t Load(std::string_view data, const std::string& path, map_t& map) final;

protected:
    virtual load_result_t Read(gps_reader_t& reader) = 0;
};

// Gives a new item its label and comment.
rgn_t& Name(rgn_t& item, std::string_view name, std::string_view description = {});

// Nothing for numbers that no map could be drawn with: files hold doubles, and damaged ones hold any bits.
std::optional<point_t> GpsPosition(double latitude, double longitude);
std::optional<float> GpsMeasure(double value);
