// Reads the keys of the [IMG ID] section.
#pragma once

#include <optional>

#include "core/map.h"
#include "formats/map/text/address_reader.h"
#include "formats/map/text/text_line.h"
#include "geodesy/datum_shift.h"

class CHeaderReader {
public:
    CHeaderReader(map_t& map, CRealReader& reals) : map_(map), header_(map.header), reals_(reals) {}

    void ReadKey(const text_line_t& line);

    // For the objects that do not name their own.
    const address_names_t& DefaultAddress() const { return default_address_; }
    // Converts the map's points from the header's custom datum; false when it has none.
    bool ShiftToWgs84();

private:
    // Each answers whether the key is one of its own.
    bool ReadDescriptionKey(const text_line_t& line);
    bool ReadLevelKey(const text_line_t& line);
    bool ReadCompilerKey(const text_line_t& line);
    bool ReadCodingKey(const text_line_t& line);
    bool ReadDatumKey(const text_line_t& line);

    void ReadLevelCount(const text_line_t& line);
    void ReadLevelBits(const text_line_t& line, int index);
    void ReadLevelRange(const text_line_t& line, int index);
    void ReadZoom(const text_line_t& line, int index);
    void ReadPreprocess(const text_line_t& line);
    bool AreBitsUsable(uint32_t bits) const;
    bool ParseCustomDatum(const text_line_t& line, std::string_view text);

    map_t& map_;
    map_header_t& header_;
    CRealReader& reals_;
    address_names_t default_address_;
    std::optional<CMolodensky_To_WGS84> datum_;
};
