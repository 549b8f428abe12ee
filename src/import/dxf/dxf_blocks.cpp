#include "import/dxf/dxf_blocks.h"

#include <deque>
#include <new>

#include "core/log.h"
#include "import/dxf/dxf_pairs.h"

namespace {

// A few dozen blocks that each insert the next twice stand for more entities than any memory holds.
constexpr size_t kMaxPlacedEntities = 10'000'000;

// A block whose entities are still to be listed, and what they take from its insert.
struct dxf_insert_frame_t {
    const dxf_block_t* block;
    affine_t transform;
    dxf_line_style_t style;
};

affine_t InsertMatrix(const dxf_block_t& block, const dxf_insert_t& insert) {
    constexpr double kRadiansPerDegree = 0.017453293005625408;  // kPiFloat / 180.
    const double cosine = std::cos(insert.rotation * kRadiansPerDegree);
    const double sine = std::sin(insert.rotation * kRadiansPerDegree);
    const dxf_point_t x_axis{cosine * insert.scale.x, sine * insert.scale.x};
    const dxf_point_t y_axis{-sine * insert.scale.y, cosine * insert.scale.y};
    const dxf_point_t origin{insert.point.x - x_axis.x * block.base.x - y_axis.x * block.base.y,
                             insert.point.y - x_axis.y * block.base.x - y_axis.y * block.base.y};
    const point_t x = x_axis.ToPoint(), y = y_axis.ToPoint(), shift = origin.ToPoint();
    return {x.x, y.x, x.y, y.y, shift.x, shift.y};
}

void AddInsertedBounds(const dxf_block_t& block, const dxf_insert_t& insert, dxf_bounds_t& bounds) {
    if (!block.bounds)
        return;
    const affine_t transform = InsertMatrix(block, insert);
    for (const float x : {block.bounds->x0, block.bounds->x1}) {
        for (const float y : {block.bounds->y0, block.bounds->y1})
            bounds.Add(transform.Apply({x, y}));
    }
}

bool IsClosed(const dxf_entity_t& entity) {
    if (const auto* line = entity.As<dxf_lwpolyline_t>())
        return line->flags & kDxfClosed;
    if (const auto* spline = entity.As<dxf_spline_t>())
        return spline->flags & kDxfClosed;
    return entity.As<dxf_solid_t>();
}

dxf_line_style_t InheritFromInsert(const dxf_entity_t& entity, dxf_line_style_t insert, const dxf_tables_t& tables) {
    return {entity.line_type == tables.by_block ? insert.line_type : entity.line_type,
            entity.color == kDxfColorByBlock ? insert.color : entity.color};
}

dxf_line_style_t InheritFromLayer(dxf_line_style_t style, const dxf_layer_t& layer, const dxf_tables_t& tables) {
    return {style.line_type == tables.by_layer ? layer.line_type : style.line_type,
            style.color == kDxfColorByLayer ? layer.color : style.color};
}

}  // namespace

void CheckBlockRefs(const dxf_drawing_t& drawing, std::span<dxf_block_t> blocks) {
    for (dxf_block_t& block : blocks) {
        for (dxf_entity_t& entity : block.entities) {
            auto* insert = std::get_if<dxf_insert_t>(&entity.shape);
            if (!insert)
                continue;
            const auto found = drawing.block_index.find(insert->block_name);
            if (found == drawing.block_index.end())
                FailDxf(kNoSourcePos, "Reference to the unknown block %s.", std::string(insert->block_name).c_str());
            insert->block = found->second;
        }
    }
}

void LinkBlockInserts(dxf_drawing_t& drawing) {
    for (const dxf_block_t& block : drawing.blocks) {
        for (const dxf_entity_t& entity : block.entities) {
            if (const auto* insert = entity.As<dxf_insert_t>())
                drawing.blocks[insert->block].references.push_back(&entity);
        }
    }
}

void ExpandDxfBlocks(dxf_drawing_t& drawing) {
    // A block's bounds are final when those of all its inserts have been added.
    std::vector<size_t> pending(drawing.blocks.size());
    for (const dxf_block_t& block : drawing.blocks) {
        for (const dxf_entity_t* insert : block.references)
            ++pending[insert->owner];
    }
    std::vector<size_t> ready;
    for (size_t i = 0; i < pending.size(); ++i) {
        if (pending[i] == 0)
            ready.push_back(i);
    }
    for (size_t next = 0; next < ready.size(); ++next) {
        const dxf_block_t& block = drawing.blocks[ready[next]];
        for (const dxf_entity_t* insert : block.references) {
            AddInsertedBounds(block, *insert->As<dxf_insert_t>(), drawing.blocks[insert->owner].bounds);
            if (--pending[insert->owner] == 0)
                ready.push_back(insert->owner);
        }
    }
    if (ready.size() != drawing.blocks.size())
        FailDxf(kNoSourcePos, "BLOCK-INSERT loop.");
}

std::vector<dxf_import_item_t> GetDxfItems(const dxf_drawing_t& drawing, std::span<const dxf_block_choice_t> choices,
                                           bool closed_as_polylines) {
    using enum dxf_item_kind_t;
    const dxf_tables_t& tables = drawing.tables;
    const dxf_block_t& model_space = drawing.blocks[kDxfModelSpace];
    std::vector<dxf_import_item_t> items;
    items.reserve(model_space.entities.size());
    size_t placed = 0;
    std::deque<dxf_insert_frame_t> frames{{&model_space, {}, {tables.by_layer, kDxfColorByLayer}}};
    for (; !frames.empty(); frames.pop_front()) {
        const dxf_insert_frame_t& frame = frames.front();
        for (const dxf_entity_t& entity : frame.block->entities) {
            const auto* insert = entity.As<dxf_insert_t>();
            if (!entity.visible || (insert && choices.empty()))
                continue;
            const dxf_line_style_t style = InheritFromInsert(entity, frame.style, tables);
            if (insert && choices[insert->block].as_point) {
                items.push_back({kBlockPoint, &entity, frame.transform, {}});
            } else if (insert) {
                const dxf_block_t& block = drawing.blocks[insert->block];
                placed += block.entities.size();
                if (placed > kMaxPlacedEntities)
                    throw std::bad_alloc();
                frames.push_back({&block, frame.transform.Compose(InsertMatrix(block, *insert)), style});
            } else if (entity.As<dxf_text_t>()) {
                items.push_back({kText, &entity, frame.transform, {}});
            } else {
                items.push_back({!closed_as_polylines && IsClosed(entity) ? kClosed : kPolyline, &entity,
                                 frame.transform, InheritFromLayer(style, *entity.layer, tables)});
            }
        }
    }
    return items;
}
