#include <bitset>

#include "core/log.h"
#include "core/text_scan.h"
#include "geodesy/datums.h"
#include "raster/ozi/calibration.h"

namespace {

constexpr int kImageLine = 3;
constexpr int kDatumLine = 5;
constexpr size_t kMaxImagePathLength = 260;
constexpr size_t kCornerCount = std::tuple_size_v<corners_t>;
constexpr float kMaxDegrees = 360;

constexpr struct {
    std::string_view name;
    projection_t projection;
} kProjections[] = {
    {"Latitude/Longitude", projection_t::kLatitudeLongitude},
    {"Mercator", projection_t::kMercator},
    {"Transverse Mercator", projection_t::kTransverseMercator},
    {"(UTM) Universal Transverse Mercator", projection_t::kTransverseMercator},
    {"(SG) Swedish Grid", projection_t::kTransverseMercator},
    {"(BNG) British National Grid", projection_t::kTransverseMercator},
    {"(IG) Irish Grid", projection_t::kTransverseMercator},
    {"(SUI) Swiss Grid", projection_t::kTransverseMercator},
    {"Lambert Conformal Conic", projection_t::kLambertConic},
    {"Albers Equal Area", projection_t::kAlbersConic},
};

std::string FirstField(std::string_view line) {
    line = TrimRight(line);
    return std::string(NextField(line, ','));
}

std::optional<float> ParsePixel(std::string_view& text) {
    const std::optional<uint32_t> value = ParseUInt(text);
    return value ? std::optional(static_cast<float>(*value)) : std::nullopt;
}

std::optional<float> ParseDegrees(std::string_view& text) {
    const std::optional<float> value = ParseFloat(text);
    return value && std::abs(*value) <= kMaxDegrees ? value : std::nullopt;
}

// The corners that the lines of one keyword have given.
struct corner_lines_t {
    corners_t points;
    std::bitset<kCornerCount> given;

    // "number, x, y".
    bool Read(std::string_view fields, std::optional<float> (*parse)(std::string_view&)) {
        const auto next_value = [&] {
            SkipBlanks(fields);
            SkipChar(fields, ',');
            SkipBlanks(fields);
            return parse(fields);
        };
        SkipBlanks(fields);
        const uint32_t number = ParseUInt(fields).value_or(0);
        const std::optional<float> x = next_value();
        const std::optional<float> y = next_value();
        if (number < 1 || number > kCornerCount || !x || !y)
            return false;
        points[number - 1] = {*x, *y};
        given.set(number - 1);
        return true;
    }
};

class calibration_reader_t {
public:
    void ReadLine(std::string_view line, int number, int32_t offset) {
        if (number == kImageLine) {
            image_path_ = TrimRight(line).substr(0, kMaxImagePathLength);
        } else if (number == kDatumLine) {
            ReadDatum(FirstField(line));
        } else if (SkipKeyword(line, "Map Projection,")) {
            projection_name_ = FirstField(line);
        } else if (SkipKeyword(line, "MMPNUM,")) {
            if (ParseUInt(line) != kCornerCount)
                LogWarningAt(offset, "Unexpected value of MMPNUM. Only 4 is supported.");
        } else if (SkipKeyword(line, "MMPXY,")) {
            if (!pixels_.Read(line, ParsePixel))
                LogWarningAt(offset, "Unexpected format of MMPXY line.");
        } else if (SkipKeyword(line, "MMPLL,")) {
            if (!positions_.Read(line, ParseDegrees))
                LogWarningAt(offset, "Unexpected format of MMPLL line.");
        }
    }

    std::optional<calibration_t> Finish() {
        if (!HasAllCorners())
            return std::nullopt;
        if (datum_ && datum_->to_wgs84) {
            LogMessage("Performing datum conversion to WGS84...");
            for (point_t& position : positions_.points)
                position = datum_->ToWgs84(position);
        }
        LogMessage("Performing projection calculations...");
        for (const auto& [name, projection] : kProjections) {
            if (name == projection_name_)
                return calibration_t{image_path_, projection, pixels_.points, positions_.points};
        }
        LogWarning("The projection '%s' is not supported.", projection_name_.c_str());
        return std::nullopt;
    }

private:
    void ReadDatum(const std::string& name) {
        datum_ = FindDatumByAltName(name);
        if (!datum_)
            LogWarning("Some unsupported datum is used: '%s'. No datum conversion performed.", name.c_str());
    }

    bool HasAllCorners() const {
        if (pixels_.given.all() && positions_.given.all())
            return true;
        if (pixels_.given.any() || positions_.given.any()) {
            LogWarning("Not enough corner points (4 expected in MMPXY and MMPLL).");
        } else {
            LogWarning("No corner points defined (expected in MMPXY and MMPLL lines).");
            LogMessage("Please try to update the .MAP file with newer version of OziExplorer.");
        }
        return false;
    }

    std::string image_path_;
    std::string projection_name_;
    const datum_t* datum_ = nullptr;
    corner_lines_t pixels_;
    corner_lines_t positions_;
};

}  // namespace

std::optional<calibration_t> ReadCalibration(std::string_view text) {
    calibration_reader_t reader;
    int number = 0;
    for (std::string_view rest = text; !rest.empty();) {
        if (g_CancelFlag)
            return std::nullopt;
        const auto offset = static_cast<int32_t>(text.size() - rest.size());
        const std::string_view line = NextLine(rest);
        ++number;
        if (!line.starts_with('\r') && !line.starts_with('\n'))
            reader.ReadLine(line, number, offset);
    }
    return reader.Finish();
}
