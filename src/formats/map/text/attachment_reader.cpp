#include "formats/map/text/attachment_reader.h"

#include "core/message_boxes.h"
#include "formats/map/load_map_file.h"
#include "formats/map/text/text_format.h"

namespace {

constexpr size_t kMaxNameLength = 260;

// The ",dx,dy" after an image's name, in degrees.
std::optional<point_t> ParseImageOffset(std::string_view text) {
    // A reader of its own: these numbers say nothing about the precision of the map's points.
    CRealReader reals;
    if (!SkipChar(text, ','))
        return std::nullopt;
    SkipBlanks(text);
    const std::optional<float> dx = reals.ParseReal(text);
    SkipComma(text);
    const std::optional<float> dy = reals.ParseReal(text);
    return dx && dy ? std::optional(point_t{*dx, *dy}) : std::nullopt;
}

}  // namespace

bool IsAttachmentLine(std::string_view line) {
    return SkipChar(line, ';') && (SkipKeyword(line, kImageAttachment) || SkipKeyword(line, kFileAttachment)) &&
           line.starts_with('"');
}

std::string WithoutAttachmentLines(std::string_view text) {
    std::string kept;
    while (!text.empty()) {
        if (const std::string_view line = NextLine(text); !IsAttachmentLine(line))
            kept += line;
    }
    return kept;
}

void LoadAttachment(const text_line_t& line, map_t& attached) {
    std::string_view rest = line.text;
    NextField(rest, '"');
    if (rest.find('"') > kMaxNameLength)
        return LogWarningAt(line.offset, "Unexpected format of attachment definition.");
    const std::string path(NextField(rest, '"'));

    LogMessage("%s", "");
    LogMessage("Loading attached file '%s'...", path.c_str());
    map_t loaded;
    if (LoadMapFile(path, loaded).result != load_result_t::kLoaded) {
        return ShowErrorBox("Can't load the attached file\n%s\n\nPlease see menu 'File | Message Log' for details.",
                            path.c_str());
    }
    if (const auto offset = ParseImageOffset(rest); offset && MatchKeyword(line.After(";"), kImageAttachment)) {
        for (image_t& image : loaded.images)
            image.MoveBy(*offset);
    }
    if (attached.IsEmpty())
        attached.Swap(loaded);
    else
        attached.Merge(loaded);
    LogMessage("%s", "");
}
