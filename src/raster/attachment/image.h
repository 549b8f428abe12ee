// A raster image attached to a map: a scan, or the composite in which two overlapping images are blended.
// Copies share the pixels.
#pragma once

#include <cstdint>
#include <list>
#include <memory>
#include <vector>

#include "core/coordinates.h"
#include "core/file_ref.h"

class CAdaptWarping;
class CImageBuffer;
struct progress_range_t;

// A picture as its file has it, and how it lies on the map.
struct image_source_t {
    std::shared_ptr<const CImageBuffer> picture;
    std::shared_ptr<const CAdaptWarping> warping;
    rect_t bounds;  // Of the calibrated corners.
};

// The two images that a composite blends. They are named by id, not by address, so that the link holds in every copy
// of the map.
struct image_link_t {
    uint32_t first = 0;
    uint32_t second = 0;
};

struct image_t : file_ref_t {
    image_t();

    rect_t bounds;   // The outer edges of the rectified picture.
    point_t offset;  // By which the user has moved the image, in degrees.
    image_source_t source;
    // The rectified picture, north up, and its halves down to the first with a side below 20 pixels.
    std::vector<std::shared_ptr<const CImageBuffer>> pyramid;
    // A composite: it is neither hit nor saved, and nothing is painted where its picture cannot be drawn.
    bool no_fill = false;
    uint32_t id;  // Its copies have the same, and no other image.
    image_link_t link;

    std::unique_ptr<file_ref_t> Detach() override;
    void Restore(std::unique_ptr<file_ref_t> detached) override;

    // Shifts the bounds and the offset.
    void MoveBy(point_t degrees);
    // Makes the bounds and the pyramid from the source. False when g_CancelFlag interrupted it.
    bool Rectify(progress_range_t progress);
    // Replaces the pyramid by the picture and its halves.
    void FillPyramid(std::shared_ptr<const CImageBuffer> picture);
};

// In drawing order: the images that are not removed, less the composites of which a source is not shown.
std::vector<const image_t*> ShownImages(const std::list<image_t>& images);

// Moves the scans of `from` to the end of `into`, each followed by its composites with the images shown before it,
// but for the composites that blend a composite. When memory runs out, `into` is as it was.
void MergeImageLists(std::list<image_t>& into, std::list<image_t>& from);
