#include "formats/map/file_types.h"

#include <algorithm>

#include "core/paths.h"
#include "core/text_scan.h"

std::vector<std::string_view> file_type_t::Extensions() const {
    std::vector<std::string_view> extensions;
    for (std::string_view rest = extension_list; !rest.empty();)
        extensions.push_back(NextField(rest, ';'));
    return extensions;
}

std::string file_type_t::Filter() const {
    std::string filter = display_text;
    char separator = '\0';
    for (const std::string_view extension : Extensions()) {
        filter.append(1, separator).append("*.").append(extension);
        separator = ';';
    }
    return filter + '\0';
}

const file_type_t* file_type_t::FindSaver() const {
    return FindSaverById(id);
}

const file_type_t* FindSaverById(std::string_view id) {
    for (const file_type_t& type : g_FileTypes) {
        if (type.saver && EqualsNoCase(type.id, id))
            return &type;
    }
    return nullptr;
}

const file_type_t* FindNativeSaver() {
    for (const file_type_t& type : g_FileTypes) {
        if (type.saver && type.native)
            return &type;
    }
    return nullptr;
}

found_loader_t FindLoaderForFile(std::string_view data, std::string_view path) {
    const auto is_ours = [wanted = PathExtension(path)](std::string_view extension) {
        return EqualsNoCase(extension, wanted);
    };
    for (const file_type_t& type : g_FileTypes) {
        if (!type.loader || std::ranges::none_of(type.Extensions(), is_ours))
            continue;
        if (std::unique_ptr<CMapLoader> loader = type.loader(); loader->Probe(data))
            return {std::move(loader), type.FindSaver(), type.wtr};
    }
    return {};
}
