// Where a new scan overlaps an image of the map, a composite shows both.
#include <unordered_set>

#include "core/numeric.h"
#include "raster/attachment/image.h"
#include "raster/image/image_buffer.h"

namespace {

constexpr uint8_t kHalfAndHalf = 127;

// The pixels of the image's full picture that cover the area.
pixel_rect_t PixelsCovering(const image_t& image, const rect_t& area) {
    const rect_t& bounds = image.bounds;
    const CImageBuffer& picture = *image.pyramid.front();
    const auto column = [&](float x) { return RoundToInt((x - bounds.x0) / bounds.Width() * picture.Width()); };
    const auto row = [&](float y) { return RoundToInt((bounds.y1 - y) / bounds.Height() * picture.Height()); };
    return {column(area.x0), row(area.y1), column(area.x1) - column(area.x0), row(area.y0) - row(area.y1)};
}

void AppendComposite(std::list<image_t>& images, const image_t& added, const image_t& existing) {
    if (added.pyramid.empty() || existing.pyramid.empty())
        return;
    const rect_t overlap = IntersectRects(added.bounds, existing.bounds);
    const pixel_rect_t in_added = PixelsCovering(added, overlap);
    const pixel_rect_t in_existing = PixelsCovering(existing, overlap);
    const pixel_rect_t whole{0, 0, std::max(in_added.width, in_existing.width),
                             std::max(in_added.height, in_existing.height)};
    if (whole.IsEmpty())
        return;

    const auto picture = std::make_shared<CImageBuffer>(whole.width, whole.height, pixel_format_t::kColor);
    added.pyramid.front()->StretchCopyTo(*picture, whole, in_added);
    existing.pyramid.front()->StretchBlendTo(*picture, whole, in_existing, kHalfAndHalf);

    image_t composite;
    composite.bounds = overlap;
    composite.no_fill = true;
    composite.link = {added.id, existing.id};
    composite.FillPyramid(picture);
    images.push_back(std::move(composite));
}

// The ids of the composites that blend a composite. A new scan gets no composite over these: it still blends with
// every scan and every composite of two, so that three scans over one spot show together, while composites over
// composites without end would double the images with each scan added there, until the memory is gone.
std::unordered_set<uint32_t> DeepComposites(const std::list<image_t>& images) {
    std::unordered_set<uint32_t> composites;
    for (const image_t& image : images) {
        if (image.no_fill)
            composites.insert(image.id);
    }
    std::unordered_set<uint32_t> deep;
    for (const image_t& image : images) {
        if (image.no_fill && (composites.contains(image.link.first) || composites.contains(image.link.second)))
            deep.insert(image.id);
    }
    return deep;
}

}  // namespace

void MergeImageLists(std::list<image_t>& into, std::list<image_t>& from) {
    if (into.empty())
        return into.swap(from);
    from.remove_if([](const image_t& image) { return image.no_fill || image.removed; });
    const auto last_before = std::prev(into.end());
    try {
        while (!from.empty()) {
            const std::vector<const image_t*> earlier = ShownImages(into);
            const std::unordered_set<uint32_t> deep = DeepComposites(into);
            const image_t& added = from.front();
            into.splice(into.end(), from, from.begin());
            for (const image_t* existing : earlier) {
                if (existing->bounds.Intersects(added.bounds) && !deep.contains(existing->id))
                    AppendComposite(into, added, *existing);
            }
        }
    } catch (...) {
        // The images that came over go back, the composites made for them with them: `into` is as it was.
        from.splice(from.begin(), into, std::next(last_before), into.end());
        from.remove_if([](const image_t& image) { return image.no_fill; });
        throw;
    }
}
