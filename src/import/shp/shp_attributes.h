// What a shape file's table can give an object besides its type and label: a comment, an end level, an address and the
// parameters of a road.
#pragma once

#include <array>
#include <map>
#include <span>
#include <string>

#include "core/map.h"
#include "import/import_target.h"
#include "import/shp/dbf_file.h"

enum shp_attribute_t {
    kShpComment,
    kShpEndLevel,
    kShpNumber,
    kShpStreet,
    kShpCity,
    kShpRegion,
    kShpCountry,
    kShpZip,
    kShpPhone,
    // The rest is for polylines.
    kShpHasDirection,
    kShpSpeedLimit,
    kShpRouteClass,
    kShpOneWay,
    kShpToll,
    kShpFirstDenied,
    kShpAttributeCount = kShpFirstDenied + route_param_t::kAccessCount,
};

struct shp_attribute_info_t {
    const char* name;
    std::array<std::string_view, 2> default_fields;
};

// Those that objects of the kind can have, by shp_attribute_t.
std::span<const shp_attribute_info_t> ShpAttributesOf(rgn_kind_t kind);

// The table's field for each attribute, or kNoField.
struct shp_bindings_t : std::array<int, kShpAttributeCount> {
    shp_bindings_t() { fill(kNoField); }
};

// By the fields' customary names; of two fields for one attribute the later holds.
shp_bindings_t BindDefaultFields(const CDbfFile& table, rgn_kind_t kind);

// Makes the map's address items as the records name them.
class shp_attr_reader_t {
public:
    shp_attr_reader_t(const CDbfFile& table, const shp_bindings_t& bindings, const label_coding_t& coding, map_t& map)
        : table_(table), bindings_(bindings), coding_(coding), map_(map) {}

    // Decoded and transliterated.
    std::string FieldText(uint32_t record, int field) const;
    void ApplyShpAttributes(uint32_t record, rgn_t& object);

private:
    std::string ReadText(uint32_t record, int attribute) const { return FieldText(record, bindings_[attribute]); }
    uint32_t ReadInt(uint32_t record, int attribute) const;
    void ApplyAddress(uint32_t record, rgn_t& object);
    void ApplyRouting(uint32_t record, rgn_t& road) const;
    city_t* FindOrAddCity(uint32_t record);
    zip_t* FindOrAddZip(uint32_t record);

    const CDbfFile& table_;
    const shp_bindings_t& bindings_;
    const label_coding_t& coding_;
    map_t& map_;

    std::map<std::string, country_t*> countries_;
    std::map<std::pair<country_t*, std::string>, region_t*> regions_;
    std::map<std::pair<region_t*, std::string>, city_t*> cities_;
    std::map<std::string, zip_t*> zips_;
};
