// A DXF drawing as it was read. Its texts are views of the file, which must outlive it.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <span>
#include <string_view>
#include <variant>
#include <vector>

#include "core/coordinates.h"

// Colours are indexes into the format's palette, but for these two.
constexpr int kDxfColorByBlock = 0;
constexpr int kDxfColorByLayer = 256;

// A run of records in one of the drawing's shared stores, which spare each entity an allocation of its own.
struct dxf_run_t {
    size_t first = 0;
    size_t count = 0;

    template <typename Record>
    Record& Append(std::vector<Record>& store) {
        if (count++ == 0)
            first = store.size();
        return store.emplace_back();
    }
    template <typename Record>
    std::span<const Record> In(const std::vector<Record>& store) const {
        return std::span(store).subspan(first, count);
    }
};

// HEADER, CLASSES and OBJECTS. The import checks these and uses none.

struct dxf_header_value_t {
    int code = 0;
    std::string_view value;
};

struct dxf_header_var_t {
    std::string_view name;
    dxf_run_t values;
};

struct dxf_class_t {
    std::string_view record_name;
    std::string_view class_name;
    uint32_t proxy_capabilities = 0;
    uint32_t instance_count = 0;
    bool is_entity = false;
};

struct dxf_dictionary_item_t {
    std::string_view name;
    uint64_t handle = 0;
};

struct dxf_dictionary_t {
    uint64_t handle = 0;
    std::vector<dxf_dictionary_item_t> items;
};

struct dxf_mlinestyle_element_t {
    std::string_view line_type;
    double offset = 0;
    int color = kDxfColorByBlock;
};

struct dxf_mlinestyle_t {
    uint64_t handle = 0;
    std::string_view name;
    std::string_view description;
    uint32_t flags = 0;
    int fill_color = kDxfColorByLayer;
    double start_angle = 90;
    double end_angle = 90;
    std::vector<dxf_mlinestyle_element_t> elements;
};

// TABLES

struct dxf_block_record_t {
    uint64_t handle = 0;
    std::string_view name;
};

struct dxf_ltype_element_t {
    bool gap = false;
    uint32_t length = 0;
};

// The lengths are the whole parts of the file's.
struct dxf_ltype_t {
    uint64_t handle = 0;
    std::string_view name;
    std::string_view description;
    uint32_t flags = 0;
    uint32_t pattern_length = 0;
    std::vector<dxf_ltype_element_t> elements;
};

struct dxf_layer_t {
    uint64_t handle = 0;
    std::string_view name;
    uint32_t flags = 0;
    std::string_view line_type_name;
    const dxf_ltype_t* line_type = nullptr;
    int color = 0;
    int16_t line_width = 0;
};

struct less_no_case_t {
    bool operator()(std::string_view a, std::string_view b) const;
};

// Of two entries with one name, the later is found.
struct dxf_tables_t {
    std::vector<dxf_block_record_t> block_records;
    std::vector<dxf_layer_t> layers;
    std::vector<dxf_ltype_t> line_types;
    std::map<std::string_view, size_t> layer_index;
    std::map<std::string_view, size_t, less_no_case_t> line_type_index;
    const dxf_ltype_t* by_block = nullptr;
    const dxf_ltype_t* by_layer = nullptr;

    // Null for an unknown name.
    const dxf_layer_t* FindLayer(std::string_view name) const;
    const dxf_ltype_t* FindLineType(std::string_view name) const;
};

// BLOCKS and ENTITIES

struct dxf_point_t {
    double x = 0;
    double y = 0;

    point_t ToPoint() const { return {static_cast<float>(x), static_cast<float>(y)}; }
};

struct dxf_circle_t {
    dxf_point_t center;
    double radius = 0;
};

struct dxf_arc_t : dxf_circle_t {
    double start_angle = 0;
    double end_angle = 0;
};

struct dxf_ellipse_t {
    dxf_point_t center;
    dxf_point_t major_axis;  // From the centre.
    double ratio = 0;
    double start_param = 0;
    double end_param = 2 * kPiFloat;
};

// Places one copy of its block, whatever its columns and rows say.
struct dxf_insert_t {
    std::string_view block_name;
    size_t block = 0;
    dxf_point_t point;
    dxf_point_t scale = {1, 1};
    double rotation = 0;  // Degrees.
    uint32_t columns = 1;
    uint32_t rows = 1;
    dxf_point_t spacing;
};

struct dxf_line_t {
    dxf_point_t start;
    dxf_point_t end;
};

// In the flags of a polyline or a spline.
constexpr uint32_t kDxfClosed = 1;

// The widths and bulges of its vertices are checked, but not kept.
struct dxf_lwpolyline_t {
    uint32_t declared_vertices = 0;
    uint32_t flags = 0;
    double width = 0;
    dxf_run_t vertices;
};

// A SOLID or a TRACE. Its outline runs through the corners in the order 0, 1, 3, 2.
struct dxf_solid_t {
    dxf_point_t corners[4];
};

struct dxf_spline_knot_t {
    double value = 0;
    double weight = 1;
};

struct dxf_spline_t {
    uint32_t flags = 0;
    uint32_t degree = 0;
    uint32_t declared_knots = 0;
    uint32_t declared_control_points = 0;
    uint32_t declared_fit_points = 0;
    bool has_weights = false;
    double knot_tolerance = 1e-7;
    double control_point_tolerance = 1e-7;
    double fit_tolerance = 1e-10;
    dxf_run_t knots;
    dxf_run_t control_points;
    dxf_run_t fit_points;
};

// A TEXT or an MTEXT, with its formatting codes left in.
struct dxf_text_t {
    dxf_point_t point;
    std::string_view text;
};

// The first is for all the kinds of which only the common groups are read.
using dxf_shape_t = std::variant<std::monostate, dxf_arc_t, dxf_circle_t, dxf_ellipse_t, dxf_insert_t, dxf_line_t,
                                 dxf_lwpolyline_t, dxf_point_t, dxf_solid_t, dxf_spline_t, dxf_text_t>;

// Nothing until something is added. The empty rect_t will not do: it lies in the range of drawing units.
struct dxf_bounds_t : std::optional<rect_t> {
    void Add(point_t point) {
        if (has_value())
            value().ExtendByPoint(point);
        else
            emplace(rect_t{point.x, point.y, point.x, point.y});
    }
    void Add(const dxf_point_t& point) { Add(point.ToPoint()); }
};

struct dxf_entity_t {
    uint64_t handle = 0;
    const dxf_layer_t* layer = nullptr;
    const dxf_ltype_t* line_type = nullptr;
    double line_type_scale = 1;
    int16_t color = kDxfColorByLayer;
    int16_t line_weight = 0;
    bool visible = true;
    int32_t start = 0;  // Its bytes in the file.
    int32_t end = 0;
    size_t owner = 0;  // The index of its block.
    dxf_shape_t shape;

    template <typename Shape>
    const Shape* As() const {
        return std::get_if<Shape>(&shape);
    }
};

struct dxf_block_t {
    uint64_t handle = 0;
    std::string_view name;
    std::string_view description;
    uint32_t flags = 0;
    dxf_point_t base;
    dxf_bounds_t bounds;  // With those of the blocks that it inserts, once the drawing is read.
    std::deque<dxf_entity_t> entities;
    std::vector<const dxf_entity_t*> references;  // The inserts that name it.
};

// The block of the ENTITIES section.
constexpr size_t kDxfModelSpace = 0;

struct dxf_drawing_t {
    dxf_drawing_t() = default;
    // Its records point at each other.
    dxf_drawing_t(const dxf_drawing_t&) = delete;

    int32_t header_size = 0;
    std::vector<dxf_header_var_t> header_vars;
    std::vector<dxf_header_value_t> header_values;
    std::vector<dxf_class_t> classes;
    dxf_tables_t tables;
    std::vector<dxf_dictionary_t> dictionaries;
    std::vector<dxf_mlinestyle_t> mline_styles;

    std::vector<dxf_block_t> blocks = std::vector<dxf_block_t>(1);
    std::map<std::string_view, size_t> block_index;
    bool has_entities = false;
    // The bulk of a large drawing, so no more precise than the map: the time of a load goes by the memory it touches.
    std::vector<point_t> vertices;
    std::vector<dxf_spline_knot_t> knots;
    std::vector<dxf_point_t> control_points;
    std::vector<dxf_point_t> fit_points;

    // Empty when nothing in the drawing has a place.
    rect_t Bounds() const { return blocks[kDxfModelSpace].bounds.value_or(rect_t()); }
};
