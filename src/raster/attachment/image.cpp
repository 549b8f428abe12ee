#include "raster/attachment/image.h"

#include <atomic>
#include <set>
#include <utility>

#include "raster/image/image_buffer.h"

namespace {

constexpr int kMinHalvedSide = 20;

std::atomic<uint32_t> g_LastImageId = 0;

}  // namespace

image_t::image_t() : file_ref_t({}, /*is_referenced=*/true), id(++g_LastImageId) {}

std::unique_ptr<file_ref_t> image_t::Detach() {
    // The room for the content comes first: once it moves, nothing may fail.
    static_assert(std::is_nothrow_move_assignable_v<image_t>);
    auto content = std::make_unique<image_t>();
    *content = std::exchange(*this, image_t());
    return content;
}

void image_t::Restore(std::unique_ptr<file_ref_t> detached) {
    *this = std::move(static_cast<image_t&>(*detached));
}

void image_t::MoveBy(point_t degrees) {
    bounds = {bounds.x0 + degrees.x, bounds.y0 + degrees.y, bounds.x1 + degrees.x, bounds.y1 + degrees.y};
    offset = {offset.x + degrees.x, offset.y + degrees.y};
}

void image_t::FillPyramid(std::shared_ptr<const CImageBuffer> picture) {
    pyramid = {picture};
    while (picture->Width() >= kMinHalvedSide && picture->Height() >= kMinHalvedSide) {
        const auto half =
            std::make_shared<CImageBuffer>(picture->Width() / 2, picture->Height() / 2, picture->Format());
        picture->StretchCopyTo(*half, half->Extent());
        picture = pyramid.emplace_back(half);
    }
}

std::vector<const image_t*> ShownImages(const std::list<image_t>& images) {
    // A composite stands behind its sources, so one pass settles composites of composites too.
    std::vector<const image_t*> shown;
    std::set<uint32_t> shown_ids;
    for (const image_t& image : images) {
        const bool lacks_source =
            image.no_fill && !(shown_ids.contains(image.link.first) && shown_ids.contains(image.link.second));
        if (image.removed || lacks_source)
            continue;
        shown.push_back(&image);
        shown_ids.insert(image.id);
    }
    return shown;
}
