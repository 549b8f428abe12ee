#include "formats/map/file_choices.h"

#include <algorithm>
#include <map>
#include <set>

#include "core/paths.h"

using namespace std::string_view_literals;

namespace {

template <typename Predicate>
std::vector<const file_type_t*> FormatsWhere(Predicate wanted) {
    std::vector<const file_type_t*> formats;
    for (const file_type_t& type : g_FileTypes) {
        if (wanted(type))
            formats.push_back(&type);
    }
    return formats;
}

std::string JoinFilters(const std::vector<const file_type_t*>& formats) {
    std::string filter;
    for (const file_type_t* format : formats)
        filter += format->Filter();
    return filter;
}

std::string JoinPatterns(const std::set<std::string_view>& extensions, const char* separator) {
    std::string patterns;
    for (const std::string_view extension : extensions)
        patterns.append(patterns.empty() ? "" : separator).append("*.").append(extension);
    return patterns;
}

}  // namespace

std::string OpenDialogFilter() {
    auto formats = FormatsWhere([](const file_type_t& type) { return type.loader && !type.in_menu; });
    std::ranges::stable_partition(formats, &file_type_t::native);
    std::set<std::string_view> extensions;
    for (const file_type_t* format : formats) {
        for (const std::string_view extension : format->Extensions())
            extensions.insert(extension);
    }
    std::string filter = "All supported files (" + JoinPatterns(extensions, ",") + ')' + '\0';
    filter += JoinPatterns(extensions, ";") + '\0';
    return filter.append(JoinFilters(formats)).append("All files (*.*)\0*.*\0"sv);
}

std::vector<std::string> SplitMultiSelection(const char* buffer) {
    const std::string first = buffer;
    // The root of a drive comes with its separator.
    const std::string folder = first.ends_with('\\') ? first : first + '\\';
    std::vector<std::string> paths;
    for (std::string_view name = buffer + first.size() + 1; !name.empty(); name = name.data() + name.size() + 1)
        paths.push_back(folder + std::string(name));
    if (paths.empty())
        paths.push_back(first);
    return paths;
}

save_as_choices_t SaveAsChoices(const map_t& map, const std::string& path, const file_type_t* format) {
    save_as_choices_t choices;
    const bool keeps_format = format && !format->in_menu;
    const file_type_t* current = keeps_format ? format : FindNativeSaver();
    if (current)
        choices.default_extension = current->Extensions().front();
    choices.path = keeps_format || path.empty() ? path : WithExtension(path, choices.default_extension);
    choices.formats = FormatsWhere([&](const file_type_t& type) {
        return type.saver && !type.in_menu && (&type == current || type.saver()->CanSave(map));
    });
    choices.filter = JoinFilters(choices.formats);
    if (const auto found = std::ranges::find(choices.formats, current); found != choices.formats.end())
        choices.filter_index = static_cast<int>(found - choices.formats.begin()) + 1;
    return choices;
}

std::vector<const file_type_t*> ImportFormats() {
    return FormatsWhere([](const file_type_t& type) { return type.loader && type.in_menu; });
}

std::vector<const file_type_t*> ExportFormats() {
    return FormatsWhere([](const file_type_t& type) { return type.saver && type.in_menu; });
}

std::vector<export_menu_item_t> ExportMenuGroup(bool wtr) {
    std::map<std::string_view, export_menu_item_t> by_id;
    int command = kFirstExportCommand;
    for (const file_type_t* format : ExportFormats()) {
        if (format->wtr == wtr)
            by_id[format->id] = {format->display_text, command, false};
        ++command;
    }
    std::vector<export_menu_item_t> items;
    std::string_view last_vendor;
    for (auto [id, item] : by_id) {
        const std::string_view vendor = id.substr(0, id.find('-'));
        item.separator_before = !items.empty() && vendor != last_vendor;
        items.push_back(item);
        last_vendor = vendor;
    }
    return items;
}
