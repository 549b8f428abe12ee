#include "import/dxf/dxf_wizard.h"

#include "core/types/type_set.h"

CDxfWizard::CDxfWizard(const dxf_drawing_t& drawing, const type_set_t& type_set)
    : drawing_(drawing), type_set_(&type_set), block_choices_(drawing.blocks.size()) {
    options_.blocks = drawing.has_entities || drawing.blocks.size() > 1;
    coords.source_bounds = drawing.Bounds();
}

bool CDxfWizard::HasTab(dxf_tab_t tab) const {
    switch (tab) {
        case kDxfBlocksTab: return options_.blocks && options_.blocks_mode != dxf_blocks_mode_t::kObjects;
        case kDxfPolylinesTab: return options_.polylines;
        case kDxfClosedTab: return options_.polylines && options_.closed_mode != dxf_closed_mode_t::kPolylines;
        default: return texts;
    }
}

void CDxfWizard::InvalidateItems() {
    items_.reset();
    stale_tabs_[kDxfPolylinesTab] = stale_tabs_[kDxfClosedTab] = stale_tabs_[kDxfTextsTab] = true;
}

void CDxfWizard::InvalidateAll() {
    InvalidateItems();
    stale_tabs_[kDxfBlocksTab] = true;
}

void CDxfWizard::SetTypeSet(const type_set_t& type_set) {
    type_set_ = &type_set;
    defaults_ = {};
    closed_start_as_polylines_ = false;
    InvalidateAll();
}

void CDxfWizard::SetBlocks(bool on) {
    options_.blocks = on;
    InvalidateAll();
}

void CDxfWizard::SetBlocksMode(dxf_blocks_mode_t mode) {
    options_.blocks_mode = mode;
    InvalidateAll();
}

void CDxfWizard::SetPolylines(bool on) {
    options_.polylines = on;
    if (!on && options_.blocks_mode != dxf_blocks_mode_t::kPoints)
        SetBlocksMode(dxf_blocks_mode_t::kPoints);
}

void CDxfWizard::SetClosedMode(dxf_closed_mode_t mode) {
    options_.closed_mode = mode;
    InvalidateItems();
}

void CDxfWizard::SetOem(bool oem) {
    coding_.SetOem(oem);
    stale_tabs_[kDxfTextsTab] = true;
}

const std::vector<dxf_import_item_t>& CDxfWizard::GetItems() {
    if (!items_) {
        items_ = GetDxfItems(drawing_, options_.blocks ? BlockChoices() : std::span<dxf_block_choice_t>(),
                             options_.closed_mode == dxf_closed_mode_t::kPolylines);
    }
    return *items_;
}

std::span<dxf_block_choice_t> CDxfWizard::BlockChoices() {
    if (TakeStale(kDxfBlocksTab)) {
        for (dxf_block_choice_t& choice : block_choices_) {
            if (options_.blocks_mode != dxf_blocks_mode_t::kChosen)
                choice.as_point = options_.blocks_mode == dxf_blocks_mode_t::kPoints;
            choice.type = defaults_.block;
        }
    }
    return block_choices_;
}

dxf_line_types_t CDxfWizard::ListStyles(dxf_item_kind_t kind, dxf_line_choice_t choice) {
    dxf_line_types_t types;
    for (const dxf_import_item_t& item : GetItems()) {
        if (item.kind == kind)
            types.try_emplace(item.style, choice);
    }
    return types;
}

dxf_line_types_t& CDxfWizard::PolylineTypes() {
    if (TakeStale(kDxfPolylinesTab))
        polyline_types_ = ListStyles(dxf_item_kind_t::kPolyline, {true, defaults_.polyline});
    return polyline_types_;
}

dxf_line_types_t& CDxfWizard::ClosedTypes() {
    if (TakeStale(kDxfClosedTab)) {
        const bool as_polyline = closed_start_as_polylines_ && options_.closed_mode != dxf_closed_mode_t::kPolygons;
        closed_types_ = ListStyles(dxf_item_kind_t::kClosed,
                                   {as_polyline, as_polyline ? defaults_.closed_polyline : defaults_.polygon});
    }
    return closed_types_;
}

dxf_text_types_t& CDxfWizard::TextTypes() {
    if (TakeStale(kDxfTextsTab)) {
        text_types_ = {};
        for (const dxf_import_item_t& item : GetItems()) {
            if (item.kind != dxf_item_kind_t::kText)
                continue;
            const auto [entry, is_new] =
                text_types_.by_text.try_emplace(coding_.Decode(item.entity->As<dxf_text_t>()->text), defaults_.text);
            if (is_new)
                text_types_.in_order.push_back(&*entry);
        }
    }
    return text_types_;
}

void CDxfWizard::SetBlockAsPoint(size_t block, bool as_point) {
    dxf_block_choice_t& choice = BlockChoices()[block];
    if (choice.as_point != as_point) {
        choice = {as_point, defaults_.block};
        InvalidateItems();
    }
}

void CDxfWizard::SetAsPolyline(dxf_line_choice_t& closed, bool as_polyline) const {
    if (closed.as_polyline != as_polyline)
        closed = {as_polyline, as_polyline ? defaults_.closed_polyline : defaults_.polygon};
}

void CDxfWizard::ResetBlockTypes(uint16_t type) {
    defaults_.block = type;
    for (dxf_block_choice_t& choice : BlockChoices())
        choice.type = type;
}

void CDxfWizard::ResetPolylineTypes(uint16_t type) {
    defaults_.polyline = type;
    for (auto& [style, choice] : PolylineTypes())
        choice.type = type;
}

void CDxfWizard::ResetClosedTypes(bool of_polylines, uint16_t type) {
    for (auto& [style, choice] : ClosedTypes()) {
        if (choice.as_polyline == of_polylines)
            choice.type = type;
    }
    (of_polylines ? defaults_.closed_polyline : defaults_.polygon) = type;
    if (of_polylines)
        closed_start_as_polylines_ = !type_set_->FindType(type, kPolyline).generic;
}

void CDxfWizard::ResetTextTypes(uint16_t type) {
    defaults_.text = type;
    for (auto& [text, code] : TextTypes().by_text)
        code = type;
}
