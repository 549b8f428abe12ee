// All that the user chooses for the import of a shape file, and the help that the wizard gives with it.
#pragma once

#include "formats/map/map_loader.h"
#include "import/import_coords.h"
#include "import/shp/shp_attributes.h"

// In the order of the wizard's tabs.
enum class shp_type_mode_t { kFromList, kFromField, kFromFieldValue };

struct shp_import_t {
    using value_types_t = std::map<std::string, uint16_t, std::less<>>;

    shp_import_t(const CDbfFile& attributes, rgn_kind_t object_kind) : table(attributes), kind(object_kind) {}

    // Forgets the types that were chosen from the old set.
    void SetTypeSet(const type_set_t& set);
    bool IsShpTypeChosen() const;
    // Gives every value of the type field the default type. Returns them in the order of their first use.
    std::vector<value_types_t::value_type*> ResetValueTypes();
    const rgn_type_t& DefaultValueType() const;
    // A record beyond the table has empty fields.
    uint16_t TypeOf(uint32_t record) const;

    const CDbfFile& table;
    const rgn_kind_t kind;

    const type_set_t* type_set = &g_NullTypeSet;
    shp_type_mode_t type_mode = shp_type_mode_t::kFromList;
    std::optional<uint16_t> listed_type;
    int type_field = kNoField;
    value_types_t value_types;
    // What the values that have none yet are given; null for the set's generic record.
    const rgn_type_t* default_value_type = nullptr;

    int label_field = kNoField;
    label_coding_t coding;
    shp_bindings_t bindings;

    import_coords_t coords;
    std::vector<uint8_t> levels;  // In rising order.
};

// The first live records, which the wizard shows.
std::vector<uint32_t> PreviewRecords(const CDbfFile& table);
std::string PreviewText(const shp_import_t& import, uint32_t record, int field);
// The first field that has letters in those records, and no fewer than digits; else kNoField.
int GuessLabelField(const CDbfFile& table);

// Shows the pages, which fill the record in; kLoaded when the user finishes them. The Windows side implements it.
load_result_t RunShpImportWizard(shp_import_t& import, const std::string& path);
