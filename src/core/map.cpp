#include "core/map.h"

#include <algorithm>

bool map_t::IsEmpty() const {
    return std::ranges::all_of(objects, &rgn_list_t::empty) && images.empty() && height_maps.empty();
}

bool map_t::HasText() const {
    for (const rgn_t* object = first_created; object; object = object->next_created) {
        if (!object->label.IsEmpty() || !object->comment.IsEmpty())
            return true;
    }
    return false;
}

uint64_t map_t::EstimateMemory() const {
    constexpr size_t kObjectBytes = 84;
    constexpr size_t kExtraBytes = 52;
    constexpr size_t kElementBytes = 48;
    constexpr size_t kOriginBytes = 16;
    uint64_t bytes = 0;
    ForEachLiveObject([&](const rgn_t& object) {
        bytes += kObjectBytes + object.label.Length() + object.comment.Length() + object.origins.size() * kOriginBytes;
        if (object.extra)
            bytes += kExtraBytes + object.extra->extra_text.Length();
        for (const rgn_element_t& element : object.elements)
            bytes += kElementBytes + element.points.size() * sizeof(point_t);
    });
    return bytes;
}

rgn_t& map_t::NewRgn(rgn_kind_t kind) {
    rgn_draft_t draft;
    draft->kind = kind;
    return Join(draft);
}

rgn_t& map_t::Join(rgn_draft_t& draft) noexcept {
    rgn_list_t& list = objects[draft->kind];
    list.splice(list.end(), draft.item_);
    rgn_t& object = list.back();
    object.position = std::prev(list.end());
    ++list.created;
    (last_created ? last_created->next_created : first_created) = &object;
    last_created = &object;
    return object;
}

int map_t::CountCreated() const {
    return objects[kPoint].created + objects[kPolyline].created + objects[kPolygon].created;
}

void map_t::ExtendBoxByAttachments() {
    for (const image_t& image : images)
        bbox.ExtendByRect(image.bounds);
    for (const height_map_t& heights : height_maps)
        bbox.ExtendByRect(heights.PictureBounds());
}

float AreaForOrder(const rgn_t& polygon) {
    return std::isnan(polygon.area) ? 0 : polygon.area;
}

void SortRgnListByArea(rgn_list_t& list) noexcept {
    // The list's own sort would chase pointers all over the heap for every comparison; it serves when there is no
    // room for the faster one, as it takes no memory.
    std::vector<std::pair<float, rgn_list_t::iterator>> order;
    try {
        order.reserve(list.size());
    } catch (const std::bad_alloc&) {
        list.sort([](const rgn_t& a, const rgn_t& b) { return AreaForOrder(a) > AreaForOrder(b); });
        return;
    }
    for (auto object = list.begin(); object != list.end(); ++object)
        order.emplace_back(AreaForOrder(*object), object);
    std::ranges::stable_sort(order, [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& [area, object] : order)
        list.splice(list.end(), list, object);
}
