#include "editing/transform/transformation_file.h"

#include "core/file_writer.h"
#include "core/message_boxes.h"
#include "core/text_scan.h"

namespace {

constexpr std::string_view kHeader = "Kelvardin Transformation Data 1.0\r\n";
constexpr std::string_view kOlderHeader = "Kel Vardin Transformation Data 1.0\r\n";

bool SkipHeader(std::string_view& text) {
    for (const std::string_view header : {kHeader, kOlderHeader}) {
        if (text.size() > header.size() && text.starts_with(header)) {
            text.remove_prefix(header.size());
            return true;
        }
    }
    return false;
}

bool ReadCoordinate(std::string_view& text, float& coordinate) {
    SkipBlanks(text);
    const std::optional<float> value = ParseFloat(text);
    if (!value || !std::isfinite(*value))
        return false;
    coordinate = *value;
    return true;
}

void ReadPair(std::string_view& text, control_pair_t& pair) {
    SkipBlanks(text);
    pair.set = ParseUInt(text).value_or(0) != 0 && ReadCoordinate(text, pair.source.x) &&
               ReadCoordinate(text, pair.source.y) && ReadCoordinate(text, pair.target.x) &&
               ReadCoordinate(text, pair.target.y);
}

}  // namespace

bool SaveTransformationData(const std::string& path, const control_pairs_t& pairs) {
    CAtomicFile file(path);
    if (!file.IsOpen()) {
        ShowErrorBox("Can't create file:\n %s", path.c_str());
        return false;
    }
    CFileWriter out(file);
    out.WriteText(kHeader);
    for (const auto& [set, source, target] : pairs) {
        if (set)
            out.Printf("1\t%.5f\t%.5f\t%.5f\t%.5f\r\n", source.x, source.y, target.x, target.y);
        else
            out.WriteText("0\r\n");
    }
    return out.Finish() && CommitOrReport(file);
}

bool LoadTransformationData(const std::string& path, control_pairs_t& pairs) {
    const mapped_file_t file(path);
    if (!file.WasOpened()) {
        ShowErrorBox("Can't open file:\n %s", path.c_str());
        return false;
    }
    if (file.ReadFailed()) {
        ShowErrorBox("Failed to read file: '%s'.", path.c_str());
        return false;
    }
    std::string_view text = file.Bytes();
    if (!SkipHeader(text)) {
        ShowErrorBox("Invalid format of file: '%s'.", path.c_str());
        return false;
    }
    for (control_pair_t& pair : pairs)
        ReadPair(text, pair);
    return true;
}
