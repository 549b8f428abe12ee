#include "support/test_maps.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/text_scan.h"
#include "formats/map/load_map_file.h"
#include "formats/map/text/text_loader.h"
#include "formats/map/text/text_saver.h"
#include "support/test_files.h"

map_t LoadTestMap(const std::string& path) {
    map_t map;
    EXPECT_EQ(LoadMapFile(path, map).result, load_result_t::kLoaded) << path << "\n" << GetLogText();
    return map;
}

map_t LoadSampleMap(std::string_view name) {
    return LoadTestMap(SamplePath(name));
}

map_t MapFromText(std::string_view text) {
    map_t map;
    CTxtLoader loader;
    EXPECT_EQ(map.Load(text, "test.mp", loader), load_result_t::kLoaded) << GetLogText();
    return map;
}

map_t MapOfSections(std::string_view sections) {
    return MapFromText(std::string(kTestHeader).append(sections));
}

std::string SaveToText(map_t& map) {
    CMemoryOutput output;
    EXPECT_TRUE(CTxtSaver().Save(&output, "saved.mp", map));
    return output.Bytes();
}

std::string SavedSections(map_t& map) {
    const std::string saved = SaveToText(map);
    std::string sections;
    for (std::string_view rest = std::string_view(saved).substr(map.header_end); !rest.empty();) {
        if (const std::string_view line = TrimRight(NextLine(rest)); !line.empty())
            sections.append(line).append("\n");
    }
    return sections;
}

std::vector<std::string> TurnsOf(std::string_view text) {
    std::vector<std::string> turns;
    for (std::string_view rest = text; !rest.empty();) {
        const std::string_view line = TrimRight(NextLine(rest));
        if (line.starts_with("TraffPoints="))
            turns.emplace_back(line.substr(line.find('=') + 1));
        else if (line.starts_with("TraffRoads=") && !turns.empty())
            turns.back().append(" ").append(line.substr(line.find('=') + 1));
        else if (line.starts_with("RestrParam=") && !turns.empty())
            turns.back().append(" ").append(line);
    }
    std::ranges::sort(turns);
    return turns;
}

std::vector<rgn_t*> LiveObjects(map_t& map) {
    std::vector<rgn_t*> objects;
    for (rgn_t* object = map.first_created; object; object = object->next_created) {
        if (!object->IsDeleted())
            objects.push_back(object);
    }
    return objects;
}

rgn_t& ObjectLabelled(map_t& map, std::string_view label) {
    for (rgn_t* object : LiveObjects(map)) {
        if (object->label == label)
            return *object;
    }
    throw std::out_of_range("no object is labelled " + std::string(label));
}
