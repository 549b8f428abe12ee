#include "import/dxf/dxf_loader.h"

#include "core/drawing_defaults.h"
#include "core/map.h"
#include "import/dxf/dxf_sections.h"
#include "import/dxf/dxf_wizard.h"

namespace {

class converter_t {
public:
    converter_t(CDxfWizard& wizard, map_t& map, file_ref_t& source_file)
        : wizard_(wizard), drawing_(wizard.Drawing()), map_(map), source_file_(source_file) {}

    void Convert(const dxf_import_item_t& item) {
        if (item.kind == dxf_item_kind_t::kBlockPoint) {
            ConvertInsertPoint(item);
        } else if (item.kind == dxf_item_kind_t::kText) {
            if (wizard_.texts)
                ConvertText(item);
        } else if (wizard_.Options().polylines) {
            const bool closed = item.kind == dxf_item_kind_t::kClosed;
            ConvertPolyline(item, (closed ? wizard_.ClosedTypes() : wizard_.PolylineTypes()).at(item.style));
        }
    }

private:
    // The model space has no name.
    rgn_t& CreateImportObject(const dxf_entity_t& entity, rgn_kind_t kind, uint16_t type, size_t named_block) {
        rgn_t& object = map_.NewRgn(kind);
        object.SetType(*map_.type_set, type, kind);
        object.source_file = &source_file_;
        object.source_start = entity.start;
        object.source_end = entity.end;
        if (wizard_.block_name_as_comment)
            object.comment = drawing_.blocks[named_block].name;
        return object;
    }

    void PlaceOnLevels(rgn_t& object, point_t point) const {
        object.origins.resize(wizard_.levels.size());
        for (size_t i = 0; i < wizard_.levels.size(); ++i)
            object.origins[i] = {.point = point, .level = wizard_.levels[i], .source_pos = object.source_start};
    }

    void ConvertInsertPoint(const dxf_import_item_t& item) {
        const dxf_insert_t& insert = *item.entity->As<dxf_insert_t>();
        const uint16_t type = wizard_.BlockChoices()[insert.block].type;
        PlaceOnLevels(CreateImportObject(*item.entity, kPoint, type, insert.block),
                      item.transform.Apply(insert.point.ToPoint()));
    }

    void ConvertText(const dxf_import_item_t& item) {
        const dxf_text_t& text = *item.entity->As<dxf_text_t>();
        std::string label = wizard_.Coding().Decode(text.text);
        const uint16_t type = wizard_.TextTypes().by_text.at(label);
        rgn_t& object = CreateImportObject(*item.entity, kPoint, type, item.entity->owner);
        object.label = wizard_.Coding().Transliterate(std::move(label));
        PlaceOnLevels(object, item.transform.Apply(text.point.ToPoint()));
    }

    // Empty for the kinds that make no object.
    std::vector<point_t> Outline(const dxf_import_item_t& item, bool repeat_first_if_closed) const {
        std::vector<point_t> points;
        const auto add = [&](const auto& corners, bool closed) {
            const bool repeat = closed && repeat_first_if_closed;
            points.reserve(std::size(corners) + repeat);
            for (const point_t corner : corners)
                points.push_back(item.transform.Apply(corner));
            if (repeat)
                points.push_back(points.front());
        };
        if (const auto* line = item.entity->As<dxf_line_t>())
            add(std::array{line->start.ToPoint(), line->end.ToPoint()}, false);
        else if (const auto* polyline = item.entity->As<dxf_lwpolyline_t>())
            add(polyline->vertices.In(drawing_.vertices), polyline->flags & kDxfClosed);
        else if (const auto* solid = item.entity->As<dxf_solid_t>())
            add(std::array{solid->corners[0].ToPoint(), solid->corners[1].ToPoint(), solid->corners[3].ToPoint(),
                           solid->corners[2].ToPoint()},
                true);
        return points;
    }

    void ConvertPolyline(const dxf_import_item_t& item, dxf_line_choice_t choice) {
        std::vector<point_t> points = Outline(item, choice.as_polyline);
        if (points.empty())
            return;
        rgn_t& object = CreateImportObject(*item.entity, choice.as_polyline ? kPolyline : kPolygon, choice.type,
                                           item.entity->owner);
        object.elements.resize(wizard_.levels.size());
        object.elements[0].points = std::move(points);
        for (size_t i = 0; i < wizard_.levels.size(); ++i) {
            rgn_element_t& element = object.elements[i];
            if (i > 0)
                element.points = object.elements[0].points;
            element.level = wizard_.levels[i];
            element.source_pos = object.source_start;
        }
    }

    CDxfWizard& wizard_;
    const dxf_drawing_t& drawing_;
    map_t& map_;
    file_ref_t& source_file_;
};

}  // namespace

// The binary form begins with a sentence, which is no group code.
bool CDxfLoader::Probe(std::string_view data) const {
    return dxf_cursor_t(data).StartsWithSection();
}

load_result_t CDxfLoader::Load(std::string_view data, const std::string& path, map_t& map) {
    dxf_drawing_t drawing;
    if (const load_result_t result = ReadDxfDrawing(data, drawing); result != load_result_t::kLoaded)
        return result;
    SetStatusText("Converting...");
    SetProgress(0);
    CDxfWizard wizard(drawing, GetDefaultTypeSet());
    if (const load_result_t result = RunDxfWizard(wizard, path); result != load_result_t::kLoaded)
        return result;
    return ConvertDxfDrawing(wizard, path, map);
}

load_result_t ConvertDxfDrawing(CDxfWizard& wizard, const std::string& path, map_t& map) {
    if (wizard.levels.empty()) {
        LogWarning("No levels to import selected.");
        return load_result_t::kFailed;
    }
    map.type_set = &wizard.TypeSet();
    map.header_end = wizard.Drawing().header_size;
    TakeDocumentLevels(map);

    converter_t converter(wizard, map, map.source_files.emplace_back(path, false));
    const std::vector<dxf_import_item_t>& items = wizard.GetItems();
    for (size_t i = 0; i < items.size() && !g_CancelFlag; ++i) {
        converter.Convert(items[i]);
        kLoaderProgress.Tick(i, items.size());
    }
    if (g_CancelFlag || !ConvertImportedPoints(wizard.coords, map))
        return load_result_t::kInterrupted;
    SetProgress(kLoaderProgress.to);
    return load_result_t::kLoaded;
}
