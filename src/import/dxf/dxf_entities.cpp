// The sections with geometry: BLOCKS and ENTITIES. Only flat drawings are accepted.
#include <cmath>

#include "core/log.h"
#include "core/progress.h"
#include "import/dxf/dxf_sections.h"

namespace {

// The codes of a point's X, Y and Z are this far apart.
constexpr int kAxisStep = 10;
// Begins a record within an entity, such as the columns of an MTEXT, whose groups reuse the codes of the entity's own.
constexpr int kEmbeddedObject = 101;

void RequireFlat(const dxf_pair_t& pair, const char* error, double neutral = 0) {
    if (pair.Real(error) != neutral)
        FailDxf(pair.value_offset, "3d dxf files are not supported.");
}

// The messages for the three groups of a point.
struct point_errors_t {
    const char* x;
    const char* y;
    const char* z;
};

#define POINT_ERRORS(before, after)                                                       \
    point_errors_t {                                                                      \
        "Can't recognize " before "X" after ".", "Can't recognize " before "Y" after ".", \
            "Can't recognize " before "Z" after "."                                       \
    }

// Takes the group if it belongs to the point whose X has that code.
template <typename Point>
void TakePoint(const dxf_pair_t& pair, int x_code, Point& point, const point_errors_t& errors) {
    using number_t = decltype(point.x);
    if (pair.code == x_code)
        point.x = static_cast<number_t>(pair.Real(errors.x));
    else if (pair.code == x_code + kAxisStep)
        point.y = static_cast<number_t>(pair.Real(errors.y));
    else if (pair.code == x_code + 2 * kAxisStep)
        RequireFlat(pair, errors.z);
}

// The record of the run that the group adds to.
template <typename Record>
Record& LastOf(const dxf_run_t& run, std::vector<Record>& store, const dxf_pair_t& pair, const char* error) {
    if (run.count == 0)
        FailDxf(pair.value_offset, "%s", error);
    return store.back();
}

// The same for a list of points, in which each X begins a new one.
template <typename Point>
void TakeListedPoint(const dxf_pair_t& pair, int x_code, dxf_run_t& run, std::vector<Point>& store,
                     const point_errors_t& errors, const char* missing_x) {
    if (pair.code == x_code)
        TakePoint(pair, x_code, run.Append(store), errors);
    else if (pair.code == x_code + kAxisStep || pair.code == x_code + 2 * kAxisStep)
        TakePoint(pair, x_code, LastOf(run, store, pair, missing_x), errors);
}

// Reads one entity. For each kind, Take gets the groups that are not common to all, and Complete checks the whole and
// adds it to the bounds of its block.
class entity_reader_t {
public:
    entity_reader_t(dxf_drawing_t& drawing, size_t owner)
        : drawing_(drawing),
          bounds_(drawing.blocks[owner].bounds),
          entity_(drawing.blocks[owner].entities.emplace_back()) {
        entity_.owner = owner;
        entity_.line_type = drawing.tables.by_layer;
    }

    void Read(dxf_cursor_t& in, const dxf_pair_t& start) {
        entity_.start = start.offset;
        entity_.shape = ShapeNamed(start.value);
        std::visit([&](auto& shape) { ReadShape(in, shape); }, entity_.shape);
    }

private:
    static dxf_shape_t ShapeNamed(std::string_view name) {
        static constexpr std::pair<std::string_view, dxf_shape_t> kKinds[] = {
            {"ARC", dxf_arc_t()},       {"CIRCLE", dxf_circle_t()}, {"ELLIPSE", dxf_ellipse_t()},
            {"INSERT", dxf_insert_t()}, {"LINE", dxf_line_t()},     {"LWPOLYLINE", dxf_lwpolyline_t()},
            {"MTEXT", dxf_text_t()},    {"POINT", dxf_point_t()},   {"SOLID", dxf_solid_t()},
            {"SPLINE", dxf_spline_t()}, {"TEXT", dxf_text_t()},     {"TRACE", dxf_solid_t()},
        };
        for (const auto& [kind_name, shape] : kKinds) {
            if (name == kind_name)
                return shape;
        }
        return {};
    }

    template <typename Shape>
    void ReadShape(dxf_cursor_t& in, Shape& shape) {
        bool embedded = false;
        entity_.end = in.ReadDxfRecord([&](const dxf_pair_t& pair) {
            embedded |= pair.code == kEmbeddedObject;
            if (!TakeCommon(pair) && !embedded)
                Take(pair, shape);
        });
        // Where there is a layer there are tables, and so a line type.
        if (!entity_.layer)
            FailDxf(entity_.end, "Layer not defined for the graphic object.");
        Complete(shape);
    }

    bool TakeCommon(const dxf_pair_t& pair) {
        switch (pair.code) {
            case kDxfHandle: entity_.handle = pair.Handle(); break;
            case kDxfLineType: entity_.line_type = &RequireLineType(drawing_.tables, pair); break;
            case 8: TakeLayer(pair); break;
            case 48: entity_.line_type_scale = pair.Real("Can't recognize line type scale."); break;
            case 60: entity_.visible = pair.UInt("Can't recognize visibility.") == 0; break;
            case kDxfColor: TakeColor(pair); break;
            case 210: RequireFlat(pair, "Can't recognize extrusion X."); break;
            case 220: RequireFlat(pair, "Can't recognize extrusion Y."); break;
            case 230: RequireFlat(pair, "Can't recognize extrusion Z.", 1); break;
            case 370: {
                const uint32_t weight = pair.Magnitude("Can't recognize line weight.");
                entity_.line_weight = static_cast<int16_t>(pair.IsNegative() ? 0 - weight : weight);
                break;
            }
            default: return false;
        }
        return true;
    }

    void TakeLayer(const dxf_pair_t& pair) {
        entity_.layer = drawing_.tables.FindLayer(pair.value);
        if (entity_.layer)
            return;
        const std::string name(pair.value);
        if (drawing_.tables.layers.empty())
            FailDxf(pair.value_offset, "Unknown layer %s.", name.c_str());
        entity_.layer = &drawing_.tables.layers.front();
        LogWarningAt(pair.value_offset, "Unknown layer %s was reset to layer %.*s.", name.c_str(),
                     DXF_TEXT(entity_.layer->name));
    }

    void TakeColor(const dxf_pair_t& pair) {
        if (pair.IsNegative())
            entity_.visible = false;
        const unsigned long color = pair.Magnitude("Can't recognize color.");
        if (color > kDxfColorByLayer)
            LogWarningAt(pair.offset, "Unknown object color %lu.", color);
        entity_.color = static_cast<int16_t>(std::min<unsigned long>(color, kDxfColorByLayer));
    }

    void CheckCount(const dxf_run_t& run, uint32_t declared, const char* error) const {
        if (run.count != declared)
            FailDxf(entity_.end, "%s", error);
    }

    template <typename Point>
    void AddToBounds(std::span<const Point> points) {
        for (const Point& point : points)
            bounds_.Add(point);
    }

    void Take(const dxf_pair_t&, std::monostate) {}
    void Complete(std::monostate) {}

    void Take(const dxf_pair_t& pair, dxf_circle_t& circle) {
        TakePoint(pair, 10, circle.center, POINT_ERRORS("center ", ""));
        if (pair.code == 40) {
            const double radius = pair.Real("Can't recognize radius.");
            if (radius < 0)
                LogWarningAt(pair.value_offset, "Radius can't be negative.");
            circle.radius = std::abs(radius);
        }
    }
    void Take(const dxf_pair_t& pair, dxf_arc_t& arc) {
        switch (pair.code) {
            case 50: arc.start_angle = pair.Real("Can't recognize start angle."); break;
            case 51: arc.end_angle = pair.Real("Can't recognize end angle."); break;
            default: Take(pair, static_cast<dxf_circle_t&>(arc));
        }
    }
    // An arc counts as its full circle.
    void Complete(const dxf_circle_t& circle) {
        for (const double reach : {-circle.radius, circle.radius})
            bounds_.Add(dxf_point_t{circle.center.x + reach, circle.center.y + reach});
    }

    void Take(const dxf_pair_t& pair, dxf_ellipse_t& ellipse) {
        TakePoint(pair, 10, ellipse.center, POINT_ERRORS("center ", ""));
        TakePoint(pair, 11, ellipse.major_axis, POINT_ERRORS("major axis direction ", ""));
        switch (pair.code) {
            case 40: ellipse.ratio = pair.Real("Can't recognize axes ratio."); break;
            case 41: ellipse.start_param = pair.Real("Can't recognize start param."); break;
            case 42: ellipse.end_param = pair.Real("Can't recognize end param."); break;
        }
    }
    void Complete(const dxf_ellipse_t& ellipse) {
        const auto [x, y] = ellipse.major_axis;
        for (const double along : {-1.0, 1.0}) {
            for (const double across : {-ellipse.ratio, ellipse.ratio}) {
                bounds_.Add(
                    dxf_point_t{ellipse.center.x + along * x - across * y, ellipse.center.y + along * y + across * x});
            }
        }
    }

    void Take(const dxf_pair_t& pair, dxf_insert_t& insert) {
        switch (pair.code) {
            case kDxfName: insert.block_name = pair.value; break;
            case 41: insert.scale.x = pair.Real("Can't recognize scale X."); break;
            case 42: insert.scale.y = pair.Real("Can't recognize scale Y."); break;
            // The Z scale multiplies only Z, which is 0 in every drawing that is read at all.
            case 43: pair.Real("Can't recognize scale Z."); break;
            case 44: insert.spacing.x = pair.Real("Can't recognize columns spacing."); break;
            case 45: insert.spacing.y = pair.Real("Can't recognize rows spacing."); break;
            case 50: insert.rotation = pair.Real("Can't recognize rotation."); break;
            case 70: insert.columns = pair.UInt("Can't recognize columns count."); break;
            case 71: insert.rows = pair.UInt("Can't recognize rows count."); break;
            default: TakePoint(pair, 10, insert.point, POINT_ERRORS("insert ", ""));
        }
    }
    // Its block may not have been read yet.
    void Complete(const dxf_insert_t&) {}

    void Take(const dxf_pair_t& pair, dxf_line_t& line) {
        TakePoint(pair, 10, line.start, POINT_ERRORS("start ", ""));
        TakePoint(pair, 11, line.end, POINT_ERRORS("end ", ""));
    }
    void Complete(const dxf_line_t& line) {
        bounds_.Add(line.start);
        bounds_.Add(line.end);
    }

    void Take(const dxf_pair_t& pair, dxf_point_t& point) {
        TakePoint(pair, 10, point, POINT_ERRORS("coordinate ", ""));
    }
    void Complete(const dxf_point_t& point) { bounds_.Add(point); }

    void Take(const dxf_pair_t& pair, dxf_solid_t& solid) {
        TakePoint(pair, 10, solid.corners[0], POINT_ERRORS("coordinate ", "1"));
        TakePoint(pair, 11, solid.corners[1], POINT_ERRORS("coordinate ", "2"));
        TakePoint(pair, 12, solid.corners[2], POINT_ERRORS("coordinate ", "3"));
        TakePoint(pair, 13, solid.corners[3], POINT_ERRORS("coordinate ", "4"));
    }
    void Complete(const dxf_solid_t& solid) { AddToBounds<dxf_point_t>(solid.corners); }

    void Take(const dxf_pair_t& pair, dxf_text_t& text) {
        if (pair.code == 1)
            text.text = pair.value;
        else
            Take(pair, text.point);
    }
    void Complete(const dxf_text_t& text) {
        bounds_.Add(text.point);
        if (text.text.empty()) {
            LogWarningAt(entity_.end, "Empty text can't be visible. It will be ignored.");
            entity_.visible = false;
        }
    }

    void Take(const dxf_pair_t& pair, dxf_lwpolyline_t& line) {
        static constexpr const char* kMissingX = "Waiting for vertex X.";
        const auto check_vertex = [&](const char* error) {
            LastOf(line.vertices, drawing_.vertices, pair, kMissingX);
            pair.Real(error);
        };
        switch (pair.code) {
            case 40: check_vertex("Can't recognize vertex start width."); break;
            case 41: check_vertex("Can't recognize vertex end width."); break;
            case 42: check_vertex("Can't recognize vertex bulge."); break;
            case 43: line.width = pair.Real("Can't recognize line width."); break;
            case kDxfFlags: line.flags = pair.UInt("Can't recognize flags."); break;
            case 90: line.declared_vertices = pair.UInt("Can't recognize vertexes count."); break;
            default:
                TakeListedPoint(pair, 10, line.vertices, drawing_.vertices, POINT_ERRORS("vertex ", ""), kMissingX);
        }
    }
    void Complete(const dxf_lwpolyline_t& line) {
        CheckCount(line.vertices, line.declared_vertices, "Vertexes count doesn't match.");
        if (line.vertices.count >= 2) {
            AddToBounds(line.vertices.In(drawing_.vertices));
        } else {
            LogWarningAt(entity_.end, "Empty LWPOLYLINE - ignored.");
            entity_.visible = false;
        }
    }

    void Take(const dxf_pair_t& pair, dxf_spline_t& spline) {
        TakeListedPoint(pair, 10, spline.control_points, drawing_.control_points, POINT_ERRORS("control point ", ""),
                        "Waiting for control point X.");
        TakeListedPoint(pair, 11, spline.fit_points, drawing_.fit_points, POINT_ERRORS("fit point ", ""),
                        "Waiting for fit point X.");
        dxf_point_t tangent;
        TakePoint(pair, 12, tangent, POINT_ERRORS("start tangent ", ""));
        TakePoint(pair, 13, tangent, POINT_ERRORS("end tangent ", ""));
        switch (pair.code) {
            case 40: spline.knots.Append(drawing_.knots).value = pair.Real("Can't recognize knot value."); break;
            case 41:
                LastOf(spline.knots, drawing_.knots, pair, "Waiting for knot value.").weight =
                    pair.Real("Can't recognize knot weight.");
                spline.has_weights = true;
                break;
            case 42: spline.knot_tolerance = pair.Real("Can't recognize knot tolerance."); break;
            case 43: spline.control_point_tolerance = pair.Real("Can't recognize control points tolerance."); break;
            case 44: spline.fit_tolerance = pair.Real("Can't recognize fit points tolerance."); break;
            case kDxfFlags: spline.flags = pair.UInt("Can't recognize flags."); break;
            case 71: spline.degree = pair.UInt("Can't recognize curve degree."); break;
            case 72: spline.declared_knots = pair.UInt("Can't recognize knots count."); break;
            case 73: spline.declared_control_points = pair.UInt("Can't recognize control points count."); break;
            case 74: spline.declared_fit_points = pair.UInt("Can't recognize fit points count."); break;
        }
    }
    void Complete(const dxf_spline_t& spline) {
        CheckCount(spline.knots, spline.declared_knots, "Knots count doesn't match.");
        CheckCount(spline.control_points, spline.declared_control_points, "Control points count doesn't match.");
        CheckCount(spline.fit_points, spline.declared_fit_points, "Fit points count doesn't match.");
        if (spline.control_points.count >= 2) {
            AddToBounds(spline.control_points.In(drawing_.control_points));
        } else {
            LogWarningAt(entity_.end, "Empty SPLINE - ignored.");
            entity_.visible = false;
        }
    }

    dxf_drawing_t& drawing_;
    dxf_bounds_t& bounds_;
    dxf_entity_t& entity_;
};

void ReadDxfEntity(dxf_cursor_t& in, const dxf_pair_t& start, dxf_drawing_t& drawing, size_t owner) {
    drawing.has_entities = true;
    entity_reader_t(drawing, owner).Read(in, start);
}

// For the last block of the drawing.
void TakeBlockGroup(const dxf_pair_t& pair, dxf_drawing_t& drawing) {
    dxf_block_t& block = drawing.blocks.back();
    switch (pair.code) {
        case kDxfName:
            block.name = pair.value;
            drawing.block_index[block.name] = drawing.blocks.size() - 1;
            break;
        case 4: block.description = pair.value; break;
        case kDxfHandle: block.handle = pair.Handle(); break;
        case kDxfFlags: block.flags = pair.UInt("Can't recognize block's flags."); break;
        default: TakePoint(pair, 10, block.base, POINT_ERRORS("block's base ", ""));
    }
}

}  // namespace

void ReadDxfBlocks(dxf_cursor_t& in, dxf_drawing_t& drawing) {
    drawing.blocks.assign(1, {});
    drawing.block_index.clear();
    bool in_block = false;
    bool after_block = false;  // An ENDBLK has groups of its own.
    for (dxf_pair_t pair = in.ReadDxfPair(); !pair.Starts("ENDSEC"); pair = in.ReadDxfPair()) {
        if (pair.Starts("BLOCK")) {
            drawing.blocks.emplace_back();
            in_block = true;
        } else if (!in_block) {
            if (pair.code == kDxfStart || (pair.code > 0 && !after_block))
                pair.FailUnexpected();
        } else if (pair.Starts("ENDBLK")) {
            if (drawing.blocks.back().name.empty())
                FailDxf(pair.offset, "Block without name.");
            in_block = false;
            after_block = true;
        } else if (pair.code == kDxfStart) {
            ReadDxfEntity(in, pair, drawing, drawing.blocks.size() - 1);
        } else {
            TakeBlockGroup(pair, drawing);
        }
    }
}

void ReadDxfEntities(dxf_cursor_t& in, dxf_drawing_t& drawing) {
    constexpr size_t kEntitiesPerReport = 1024;
    dxf_block_t& model_space = drawing.blocks[kDxfModelSpace] = {};
    for (dxf_pair_t pair = in.ReadDxfPair(); !pair.Starts("ENDSEC"); pair = in.ReadDxfPair()) {
        if (pair.code > 0)
            pair.FailUnexpected();
        if (pair.code == kDxfStart)
            ReadDxfEntity(in, pair, drawing, kDxfModelSpace);
        if (model_space.entities.size() % kEntitiesPerReport == 0)
            progress_range_t().Report(in.Offset(), in.Size());
    }
}
