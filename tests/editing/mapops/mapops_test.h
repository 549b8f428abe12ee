// What the tests of the whole-map operations share: a document made by hand, and what to ask about it.
#pragma once

#include <gtest/gtest.h>

#include "core/document.h"
#include "core/options.h"
#include "editing/undo.h"
#include "support/built_maps.h"
#include "support/test_host.h"
#include "support/test_maps.h"

using points_t = std::vector<point_t>;
using texts_t = std::vector<std::string>;

class CMapOperationTest : public testing::Test {
protected:
    CMapOperationTest() {
        g_OptionSnapToGrid = false;
        g_Map = MapWithLevels({24, 22, 20, 18});
    }

    // After building the document.
    static void RefreshAll() {
        g_Map.ForEachLiveObject([](rgn_t& object) { object.Refresh(g_Map, false); });
    }

    static void Select(const std::vector<rgn_t*>& objects) {
        g_Selection.clear();
        for (rgn_t* object : objects)
            g_Selection.push_back({object});
    }

    static rgn_t& Newest() { return *LiveObjects(g_Map).back(); }

    // Of the live elements and origins, for each live object: "0 2" is one object on two levels.
    static texts_t Levels() {
        texts_t objects;
        for (const rgn_t* object : LiveObjects(g_Map)) {
            std::string& levels = objects.emplace_back();
            const auto add = [&](const auto& pieces) {
                for (const auto& piece : pieces) {
                    if (!piece.deleted)
                        levels += (levels.empty() ? "" : " ") + std::to_string(piece.level);
                }
            };
            add(object->elements);
            add(object->origins);
        }
        return objects;
    }

    // The nodes of the first turn restriction that a saved copy of the document has.
    static std::string SavedTurn() {
        map_t copy;
        copy.CopyFrom(g_Map);
        const std::string text = SaveToText(copy);
        const size_t start = text.find("TraffPoints=");
        return start == text.npos ? "" : text.substr(start, text.find('\r', start) - start);
    }

    static rgn_t& TownRoad(int road_id) {
        return *std::ranges::find_if(g_Map.objects[kPolyline], [&](const rgn_t& road) {
            return !road.IsDeleted() && road.ExtraOrDefault().road_id == road_id;
        });
    }

    static constexpr char kTownTurn[] = "TraffPoints=1,2,5";
};
