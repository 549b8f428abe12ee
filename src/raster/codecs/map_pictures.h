// Renderings of the map for the exporters, at the view's scale. The Windows side implements them, and takes g_MapLock.
#pragma once

#include <optional>

#include "raster/codecs/image_codec.h"

// So many of the frame's rows, from its row `top` down, in colour. They are the same pixels however the frame is cut
// into bands. Null when the system has no room for such a bitmap.
std::unique_ptr<CImageBuffer> RenderMapBand(map_t& map, const export_frame_t& frame, int top, int rows,
                                            progress_range_t progress);

// The bytes of an enhanced metafile. Nothing when it cannot be begun, no bytes when it cannot be completed.
std::optional<std::string> RenderMapMetafile(map_t& map, const export_frame_t& frame, progress_range_t progress);
