#include "raster/ozi/ozi_map_loader.h"

#include "core/log.h"
#include "core/map.h"
#include "core/paths.h"
#include "core/text_scan.h"
#include "platform/files.h"
#include "raster/codecs/image_formats.h"
#include "raster/ozi/calibration.h"
#include "raster/ozi/platform_decoders.h"
#include "resources/string_ids.h"

namespace {

constexpr progress_range_t kDecodingProgress{2, 14};
constexpr progress_range_t kRectifyingProgress{15, 100};

// A calibration names its picture by the path on its author's machine; the two usually travel in one folder.
std::optional<std::string> FindPictureFile(const std::string& named, const std::string& calibration_path) {
    LogMessage("Loading map image '%s'...", named.c_str());
    if (mapped_file_t(named).WasOpened())
        return named;
    LogMessage("Failed to open '%s'.", named.c_str());
    std::string beside = JoinPath(PathFolder(calibration_path), PathFileName(named));
    LogMessage("Trying '%s'...", beside.c_str());
    if (mapped_file_t(beside).WasOpened())
        return beside;
    LogWarning("Can't open map image: %s.", named.c_str());
    return std::nullopt;
}

std::shared_ptr<const CImageBuffer> DecodePicture(const std::string& path) {
    decoded_picture_t decoded = LoadImageWithOwnDecoders(path, kDecodingProgress);
    if (decoded.unsupported)
        decoded.picture = LoadImageWithPlatformDecoders(path);
    if (g_CancelFlag)
        return nullptr;
    if (!decoded.picture && decoded.unsupported)
        LogWarning("Failed to render image file: '%s'.", path.c_str());
    else if (!decoded.picture)
        LogWarning("Failed to load image file: '%s'.", path.c_str());
    else if (decoded.picture->Width() <= 1 || decoded.picture->Height() <= 1)
        LogWarning("Image should have dimensions > 1 pixel.");
    else
        return decoded.picture;
    return nullptr;
}

bool LoadScan(std::string_view text, const std::string& path, image_t& image) {
    const std::optional<calibration_t> calibration = ReadCalibration(text);
    const auto warping = std::make_shared<CAdaptWarping>();
    if (!calibration || !warping->Fit(calibration->projection, calibration->pixels, calibration->positions))
        return false;
    SetProgress(1);
    const std::optional<std::string> picture_path = FindPictureFile(calibration->image_path, path);
    image.source = {picture_path ? DecodePicture(*picture_path) : nullptr, warping, BoundsOf(calibration->positions)};
    if (!image.source.picture)
        return false;

    SetStatusText(GetResString(IDS_RECTIFYING));
    LogMessage("Performing image rectification...");
    image.path = path;
    return image.Rectify(kRectifyingProgress);
}

}  // namespace

bool COziMapLoader::Probe(std::string_view data) const {
    return MatchKeyword(data, kOziMapSignature) || MatchKeyword(data, "User Map Calibration File Version");
}

load_result_t COziMapLoader::Load(std::string_view data, const std::string& path, map_t& map) {
    SetProgress(0);
    image_t image;
    if (!LoadScan(data, path, image))
        return g_CancelFlag ? load_result_t::kInterrupted : load_result_t::kFailed;
    map.images.push_back(std::move(image));
    map.no_header = true;
    map.header_end = static_cast<int32_t>(data.size());
    return load_result_t::kLoaded;
}
