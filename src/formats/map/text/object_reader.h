// Reads the sections of a text map that hold its points, polylines and polygons.
#pragma once

#include <string>
#include <vector>

#include "core/map.h"
#include "formats/map/text/address_reader.h"
#include "formats/map/text/routing_reader.h"
#include "formats/map/text/text_line.h"

class CObjectReader {
public:
    CObjectReader(map_t& map, CRealReader& reals, CAddressReader& addresses, CRoutingReader& routing)
        : map_(map), reals_(reals), addresses_(addresses), routing_(routing) {}

    // Appends the object to which the keys apply until FinishObject.
    rgn_t& NewObject(rgn_kind_t kind, bool city_section);
    void ReadKey(const text_line_t& line);
    void FinishObject(int32_t end_offset, const address_names_t& default_address);

private:
    // Each answers whether the key is one of its own.
    bool ReadGeometryKey(const text_line_t& line);
    bool ReadAppearanceKey(const text_line_t& line);
    bool ReadAddressKey(const text_line_t& line);

    void ReadData(const text_line_t& line);
    void ReadOrigin(const text_line_t& line);
    void AddOrigin(const text_line_t& line, int level);
    bool IsTopLevel(int level) const { return static_cast<size_t>(level) + 1 == map_.levels.size(); }
    bool HasLevel(int level) const;
    void ReadType(const text_line_t& line);
    void ReadSubtype(const text_line_t& line);
    void SetType(const text_line_t& line, uint32_t code);
    void NameCityAfterLabel();
    void ResolveAddress(const address_names_t& defaults);

    map_t& map_;
    CRealReader& reals_;
    CAddressReader& addresses_;
    CRoutingReader& routing_;

    rgn_t* object_ = nullptr;
    bool city_section_ = false;
    std::string_view label_;
    address_names_t address_;
    // These gather what the object then gets in one allocation of the right size.
    std::vector<rgn_element_t> slots_;
    std::string extra_text_;
};
