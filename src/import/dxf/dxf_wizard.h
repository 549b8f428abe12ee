// All that the user chooses for the import of a drawing. The lists of types depend on the options and on each other:
// a change only marks them stale, and they start again from the default types when they are next asked for.
#pragma once

#include <array>
#include <string>

#include "formats/map/map_loader.h"
#include "import/dxf/dxf_blocks.h"
#include "import/import_coords.h"
#include "import/import_target.h"

struct type_set_t;

enum class dxf_blocks_mode_t { kPoints, kObjects, kChosen };
enum class dxf_closed_mode_t { kPolylines, kPolygons, kChosen };
enum dxf_tab_t { kDxfBlocksTab, kDxfPolylinesTab, kDxfClosedTab, kDxfTextsTab, kDxfTabCount };

struct dxf_line_choice_t {
    bool as_polyline = true;  // Else a polygon.
    uint16_t type = 0;
};

using dxf_line_types_t = std::map<dxf_line_style_t, dxf_line_choice_t>;

struct dxf_text_types_t {
    using by_text_t = std::map<std::string, uint16_t>;

    by_text_t by_text;                             // Decoded, but not transliterated.
    std::vector<by_text_t::value_type*> in_order;  // Of their first use.
};

class CDxfWizard {
public:
    struct options_t {
        bool blocks = true;
        dxf_blocks_mode_t blocks_mode = dxf_blocks_mode_t::kPoints;
        dxf_closed_mode_t closed_mode = dxf_closed_mode_t::kPolylines;
        bool polylines = true;
    };
    struct default_types_t {
        uint16_t block = 0;
        uint16_t polyline = 0;
        uint16_t closed_polyline = 0;
        uint16_t polygon = 0;
        uint16_t text = 0;
    };

    CDxfWizard(const dxf_drawing_t& drawing, const type_set_t& type_set);

    const dxf_drawing_t& Drawing() const { return drawing_; }
    const type_set_t& TypeSet() const { return *type_set_; }
    const options_t& Options() const { return options_; }
    const default_types_t& Defaults() const { return defaults_; }
    const label_coding_t& Coding() const { return coding_; }
    bool HasDxfImportKinds() const { return options_.blocks || options_.polylines || texts; }
    bool HasTab(dxf_tab_t tab) const;
    bool IsStale(dxf_tab_t tab) const { return stale_tabs_[tab]; }

    void SetTypeSet(const type_set_t& type_set);
    void SetBlocks(bool on);
    void SetBlocksMode(dxf_blocks_mode_t mode);
    // Without polylines, blocks can only be points.
    void SetPolylines(bool on);
    void SetClosedMode(dxf_closed_mode_t mode);
    void SetOem(bool oem);
    void SetTransliteration(const translit_table_t* table) { coding_.SetTable(table); }

    // These five are up to date when they return. The caller may change the types in the lists.
    const std::vector<dxf_import_item_t>& GetItems();
    std::span<dxf_block_choice_t> BlockChoices();  // By block.
    dxf_line_types_t& PolylineTypes();
    dxf_line_types_t& ClosedTypes();
    dxf_text_types_t& TextTypes();

    // What changes its kind takes the default type of the new one.
    void SetBlockAsPoint(size_t block, bool as_point);
    void SetAsPolyline(dxf_line_choice_t& closed, bool as_polyline) const;

    // These set a default type and give it to all the rows of its kind.
    void ResetBlockTypes(uint16_t type);
    void ResetPolylineTypes(uint16_t type);
    void ResetClosedTypes(bool of_polylines, uint16_t type);
    void ResetTextTypes(uint16_t type);

    bool texts = true;
    bool block_name_as_comment = false;
    import_coords_t coords;
    std::vector<uint8_t> levels;  // In rising order.

private:
    // The items change, and with them all the lists that are made of them.
    void InvalidateItems();
    void InvalidateAll();
    bool TakeStale(dxf_tab_t tab) { return std::exchange(stale_tabs_[tab], false); }
    dxf_line_types_t ListStyles(dxf_item_kind_t kind, dxf_line_choice_t choice);

    const dxf_drawing_t& drawing_;
    const type_set_t* type_set_;
    options_t options_;
    default_types_t defaults_;
    bool closed_start_as_polylines_ = false;
    label_coding_t coding_;

    std::array<bool, kDxfTabCount> stale_tabs_ = {true, true, true, true};
    std::optional<std::vector<dxf_import_item_t>> items_;
    std::vector<dxf_block_choice_t> block_choices_;
    dxf_line_types_t polyline_types_;
    dxf_line_types_t closed_types_;
    dxf_text_types_t text_types_;
};

// Shows the pages, which fill the wizard in; kLoaded when the user finishes them. The Windows side implements it.
load_result_t RunDxfWizard(CDxfWizard& wizard, const std::string& path);
