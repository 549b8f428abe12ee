#include "devices/gps/nmea_sentences.h"

#include <functional>
#include <numeric>

#include "core/ole_date.h"
#include "core/text_scan.h"
#include "core/units.h"

namespace {

constexpr size_t kMinSentenceSize = 9;
constexpr size_t kChecksumTailSize = 5;  // "*69\r\n".
constexpr size_t kLatitudeDigits = 2;
constexpr size_t kLongitudeDigits = 3;
constexpr size_t kDateDigits = 6;
constexpr int kCentury = 2000;

// The name is field 0. A field beyond the last is empty.
struct sentence_t {
    std::string_view text;

    std::string_view operator[](int index) const {
        std::string_view rest = text;
        for (; index > 0; --index)
            NextField(rest, ',');
        return NextField(rest, ',');
    }
    bool Begins(int index, char letter) const { return (*this)[index].starts_with(letter); }
    void Read(int index, std::optional<float>& target, float factor = 1) const {
        if (const std::optional<float> value = ParseFloat((*this)[index]))
            target = *value * factor;
    }
    // The next field has the unit.
    void ReadLength(int index, std::optional<float>& target) const {
        Read(index, target, Begins(index + 1, 'M') ? 1 : kMetresPerFoot);
    }
    // Degrees and minutes; the next field has the hemisphere.
    std::optional<double> Coordinate(int index, size_t degree_digits, char negative_letter) const {
        const std::string_view field = (*this)[index];
        if (field.size() < degree_digits)
            return std::nullopt;
        const double degrees = ParseUInt(field.substr(0, degree_digits)).value_or(0) +
                               ParseDouble(field.substr(degree_digits)).value_or(0) / 60;
        return Begins(index + 1, negative_letter) ? -degrees : degrees;
    }
    void ReadPosition(int index, gps_fix_t& fix) const {
        const std::optional<double> latitude = Coordinate(index, kLatitudeDigits, 'S');
        const std::optional<double> longitude = Coordinate(index + 2, kLongitudeDigits, 'W');
        if (latitude && longitude)
            fix.SetPosition(*longitude, *latitude);
    }
};

// "ddmmyy" and "hhmmss.ss".
std::optional<double> ParseTime(std::string_view date, std::string_view time) {
    if (date.size() < kDateDigits || time.size() < kDateDigits)
        return std::nullopt;
    const auto pair = [](std::string_view digits, size_t index) {
        return static_cast<int>(ParseUInt(digits.substr(2 * index, 2)).value_or(0));
    };
    std::optional<double> result = ToOleDate(
        {kCentury + pair(date, 2), pair(date, 1), pair(date, 0), pair(time, 0), pair(time, 1), pair(time, 2)});
    if (const std::string_view fraction = time.substr(kDateDigits); result && fraction.starts_with('.'))
        *result += ParseDouble(std::string_view('0' + std::string(fraction))).value_or(0) / kSecondsPerDay;
    return result;
}

void ParseRmc(const sentence_t& fields, gps_fix_t& fix) {
    if (!fields.Begins(2, 'A'))
        return;
    fields.ReadPosition(3, fix);
    fields.Read(7, fix.speed, kKmPerNauticalMile);
    fields.Read(8, fix.heading);
    fields.Read(10, fix.magnetic_variation, fields.Begins(11, 'E') ? 1.f : -1.f);
    if (const std::optional<double> time = ParseTime(fields[9], fields[1]))
        fix.time = time;
}

fix_kind_t QualityToKind(char quality) {
    using enum fix_kind_t;
    constexpr fix_kind_t kKinds[] = {kInvalid,  k3D,        k3DDifferential, kPrecise,   kRtk,
                                     kFloatRtk, kEstimated, kManual,         kSimulation};
    const auto index = static_cast<size_t>(quality - '0');
    return index < std::size(kKinds) ? kKinds[index] : kUnknown;
}

void ParseGga(const sentence_t& fields, gps_fix_t& fix) {
    fields.ReadPosition(2, fix);
    if (const std::string_view quality = fields[6]; !quality.empty()) {
        fix.kind = QualityToKind(quality.front());
        if (fix.kind == fix_kind_t::kInvalid) {
            fix.position.reset();
            fix.horizontal_error.reset();
            fix.vertical_error.reset();
        }
    }
    if (const std::optional<uint32_t> satellites = ParseUInt(fields[7]))
        fix.satellites = satellites;
    fields.ReadLength(9, fix.altitude);
    fields.ReadLength(11, fix.geoid_separation);
}

void ParseFields(const sentence_t& fields, gps_fix_t& fix) {
    const std::string_view name = fields[0];
    if (name == "GPRMC") {
        ParseRmc(fields, fix);
    } else if (name == "GPGGA") {
        ParseGga(fields, fix);
    } else if (name == "GPGLL" && fields.Begins(6, 'A')) {
        fields.ReadPosition(1, fix);
    } else if (name == "HCHDG") {
        fields.Read(1, fix.heading);
    } else if (name == "PGRMZ") {
        fields.Read(1, fix.altitude, fields.Begins(2, 'f') ? kMetresPerFoot : 1);
    } else if (name == "PGRME") {
        fields.ReadLength(1, fix.horizontal_error);
        fields.ReadLength(3, fix.vertical_error);
    }
}

uint8_t NmeaChecksum(std::string_view text) {
    return static_cast<uint8_t>(std::accumulate(text.begin(), text.end(), 0, std::bit_xor()));
}

// The line is given without its '$'. One without a checksum is trusted.
void ParseLine(std::string_view line, gps_fix_t& fix) {
    if (line.size() >= kChecksumTailSize && line[line.size() - kChecksumTailSize] == '*') {
        const std::string_view tail = line.substr(line.size() - kChecksumTailSize);
        line.remove_suffix(kChecksumTailSize);
        if (ParseHex(tail.substr(1, 2)) != NmeaChecksum(line))
            return;
    }
    ParseFields({TrimRight(line)}, fix);
}

}  // namespace

bool ParseNmeaSentence(std::string_view lines, gps_fix_t& fix) {
    bool found = false;
    while (lines.size() >= kMinSentenceSize) {
        std::string_view line = NextLine(lines);
        if (SkipChar(line, '$')) {
            found = true;
            ParseLine(line, fix);
        }
    }
    return found;
}
