#include "core/data_files.h"

#include "core/program_folder.h"
#include "core/text_scan.h"
#include "platform/files.h"

std::vector<data_file_t> ReadDataFiles(std::string_view keyword) {
    std::vector<data_file_t> files;
    const std::optional<std::string> folder = ProgramFolder();
    if (!folder)
        return files;
    for (const std::string& path : ListFiles(*folder, "dat")) {
        const mapped_file_t file(path);
        if (MatchKeyword(file.Bytes(), keyword))
            files.push_back({path, std::string(file.Bytes())});
    }
    return files;
}

std::optional<std::string_view> NextDataLine(std::string_view& text) {
    while (!text.empty()) {
        const std::string_view line = TrimRight(NextLine(text));
        if (!line.empty() && line.front() != ';')
            return line;
    }
    return std::nullopt;
}
