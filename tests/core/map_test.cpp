#include "core/map.h"

#include <gtest/gtest.h>

#include <random>
#include <set>

#include "core/map_merge.h"
#include "support/allocation_budget.h"
#include "support/built_maps.h"

namespace {

struct test_route_t : wtr_base_t {
    test_route_t() : wtr_base_t(wtr_kind_t::kRoute) {}
    std::unique_ptr<wtr_base_t> Clone() const override { return std::make_unique<test_route_t>(*this); }
    std::span<rgn_t*> WaypointRefs() override { return waypoints; }

    std::vector<rgn_t*> waypoints;
};

city_t& AddCity(map_t& map, const char* country, const char* region, const char* city) {
    map.countries.push_back({{country}});
    map.regions.push_back({{region}, "", &map.countries.back()});
    return map.cities.emplace_back(city_t{{city}, &map.regions.back()});
}

// Two roads that meet in `at`, where the turn from the first to the second is forbidden.
rg_node_t& AddJunction(map_t& map, point_t at, bool external) {
    rg_node_t& node = map.CreateRGNode();
    node.external = external;
    rgn_t& from = AddRoad(map, {{at.x - 1, at.y}, at}, {nullptr, &node});
    rgn_t& to = AddRoad(map, {at, {at.x, at.y + 1}}, {&node, nullptr});
    map.AddRestriction(node) = {&node, &from, &to, true, false, "8-20"};
    return node;
}

}  // namespace

TEST(Map, EstimatesTheMemoryOfLiveObjects) {
    map_t map = MapWithLevels();
    AddLine(map, std::vector<point_t>(10)).label = "abc";
    AddPoint(map, {}).SetFlag(kRgnDeleted);
    EXPECT_EQ(map.EstimateMemory(), 215u);
}

TEST(Map, CountsOnlyTheReferencesOfLiveRoads) {
    map_t map = MapWithLevels();
    const rg_node_t& node = AddJunction(map, {}, false);
    map.RefreshRGNodes(false);
    EXPECT_TRUE(node.ref_count == 2 && node.restricted);

    map.first_created->SetFlag(kRgnDeleted);
    map.RefreshRGNodes(false);
    EXPECT_EQ(node.ref_count, 2);
    map.RefreshRGNodes(true);
    EXPECT_TRUE(node.ref_count == 1 && !node.restricted);
}

TEST(Map, RenumbersOnlyRepeatedAndMissingIds) {
    map_t map = MapWithLevels();
    const rg_node_t& unused = map.AddRGNode(5);
    rg_node_t& first = map.AddRGNode(5);
    rg_node_t& second = map.AddRGNode(5);
    map.AddRGNode(9);
    map.SetRoadId(AddLine(map, {}), 7);
    map.SetRoadId(AddLine(map, {}), 7);
    AddRoad(map, {{0, 0}, {1, 1}}, {&first, &second});
    AddLine(map, {});
    map.RefreshRGNodes(true);
    map.RenumberRGNodes();
    map.RenumberRoadIds();

    EXPECT_EQ((std::vector{unused.id, first.id, second.id}), (std::vector{5u, 5u, 10u}));
    std::vector<int> road_ids;
    for (const rgn_t& line : map.objects[kPolyline])
        road_ids.push_back(line.ExtraOrDefault().road_id);
    EXPECT_EQ(road_ids, (std::vector{7, 8, 9, kNoRoadId}));
}

// The rule of the numbering, as a table of the ids handed out would keep it.
template <typename Id>
std::vector<Id> RenumberedAsBefore(const std::vector<std::pair<Id, bool>>& holders, Id max_id, Id missing,
                                   Id (*next)(Id&)) {
    std::set<Id> used;
    std::vector<Id> ids;
    for (auto [id, counts] : holders) {
        while (counts && (id == missing || !used.insert(id).second))
            id = next(max_id);
        ids.push_back(id);
    }
    return ids;
}

// Saving numbers the nodes and the roads at the edge of memory too: it takes none, and gives the ids that it always
// gave. Ids repeat often here, and in the second map the road ids start anew after the last number.
TEST(Map, NumbersNodesAndRoadsWithoutMemoryAsItAlwaysHas) {
    std::mt19937 random(7);
    for (const int32_t max_road_id : {40, INT32_MAX - 3}) {
        map_t map = MapWithLevels();
        std::vector<std::pair<uint32_t, bool>> nodes;
        std::vector<std::pair<int32_t, bool>> roads;
        for (int i = 0; i < 300; ++i) {
            rg_node_t& node = map.AddRGNode(random() % 50 + 1);
            nodes.emplace_back(node.id, random() % 4 != 0);
            rgn_t& line =
                nodes.back().second ? AddRoad(map, {{0, 0}, {1, 1}}, {&node, nullptr}) : AddLine(map, {{0, 0}, {1, 1}});
            const int32_t kinds[] = {kNoRoadId, max_road_id - static_cast<int32_t>(random() % 60),
                                     static_cast<int32_t>(random() % 5 + 1)};
            const int32_t road_id = kinds[random() % 3];
            map.SetRoadId(line, road_id);
            if (random() % 10 == 0)
                line.SetFlag(kRgnDeleted);
            nodes.back().second = nodes.back().second && !line.IsDeleted();
            roads.emplace_back(road_id, !line.IsDeleted() && (road_id != kNoRoadId || line.HasRGNodes()));
        }
        map.RefreshRGNodes(true);
        const auto next_node = [](uint32_t& id) { return ++id; };
        const auto next_road = [](int32_t& id) { return id = id == INT32_MAX ? 1 : id + 1; };
        const std::vector expected_nodes = RenumberedAsBefore<uint32_t>(nodes, map.max_node_id, 0, +next_node);
        const std::vector expected_roads = RenumberedAsBefore<int32_t>(roads, map.max_road_id, kNoRoadId, +next_road);
        {
            const allocation_budget_t budget(0);
            map.RenumberRGNodes();
            map.RenumberRoadIds();
        }
        std::vector<uint32_t> node_ids;
        for (const rg_node_t& node : map.rg_nodes)
            node_ids.push_back(node.id);
        std::vector<int32_t> road_ids;
        for (const rgn_t& line : map.objects[kPolyline])
            road_ids.push_back(line.ExtraOrDefault().road_id);
        EXPECT_EQ(node_ids, expected_nodes);
        if (max_road_id != INT32_MAX - 3) {
            EXPECT_EQ(road_ids, expected_roads);
        }
        // Where the numbers start anew, a table of all would pass over an id that a later road then gives up; this
        // passes over every id that a road keeps. Either way each id is held once.
        std::vector<int32_t> held;
        for (size_t i = 0; i < roads.size(); ++i) {
            if (roads[i].second)
                held.push_back(road_ids[i]);
        }
        std::ranges::sort(held);
        EXPECT_EQ(std::ranges::adjacent_find(held), held.end()) << max_road_id;
        EXPECT_EQ(std::ranges::count(held, kNoRoadId), 0);
    }
}

// Roads without records get them first; where memory runs out for them, the map is left as it was.
TEST(Map, NumbersRoadsWholeOrNotAtAll) {
    map_t map = MapWithLevels();
    rg_node_t& node = map.CreateRGNode();
    map.SetRoadId(AddLine(map, {}), 3);
    for (int i = 0; i < 3; ++i)
        AddRoad(map, {{0, 0}, {1, 1}}, {&node, nullptr});
    AddRoad(map, {{0, 0}, {1, 1}}, {&node, nullptr}).GetExtra().phone = "112";
    const auto ids = [&] {
        std::vector<int32_t> found;
        for (const rgn_t& line : map.objects[kPolyline])
            found.push_back(line.extra ? line.extra->road_id : -2);
        return found;
    };
    const int failures = RunOutOfMemoryEverywhere([&] { map.RenumberRoadIds(); },
                                                  [&] {
                                                      EXPECT_EQ(ids(), (std::vector{3, -2, -2, -2, kNoRoadId}));
                                                      EXPECT_EQ(map.max_road_id, 3);
                                                  });
    EXPECT_EQ(failures, 3);
    EXPECT_EQ(ids(), (std::vector{3, 4, 5, 6, 7}));
    EXPECT_EQ(map.objects[kPolyline].back().extra->phone, "112");
}

TEST(MapCopy, PointsOnlyAtItsOwnParts) {
    map_t source = MapWithLevels();
    AddJunction(source, {}, true);
    rgn_t& waypoint = AddPoint(source, {});
    waypoint.SetFlag(kRgnGpsItem);
    waypoint.source_file = &source.source_files.emplace_back("a.gpx", true);
    waypoint.GetExtra().city = &AddCity(source, "X", "R", "C");
    waypoint.GetExtra().zip = &source.zips.emplace_back();
    source.highways.push_back({{"M1"}, &source.regions.back()});
    waypoint.GetExtra().highway = &source.highways.back();
    auto record = std::make_unique<test_route_t>();
    record->waypoints = {&waypoint};
    AddLine(source, {}).SetFlag(kRgnGpsRoute);
    source.last_created->GetExtra().wtr_info = std::move(record);

    map_t copy;
    copy.CopyFrom(source);
    source.Clear();

    rgn_t& point = copy.objects[kPoint].front();
    EXPECT_EQ(point.source_file, &copy.source_files.front());
    EXPECT_EQ(point.extra->city, &copy.cities.front());
    EXPECT_EQ(point.extra->zip, &copy.zips.front());
    EXPECT_EQ(point.extra->highway->region, &copy.regions.front());
    EXPECT_EQ(point.extra->city->region->country, &copy.countries.front());
    EXPECT_EQ(copy.last_created->extra->wtr_info->WaypointRefs()[0], &point);

    ASSERT_EQ(copy.restrictions.size(), 1u);
    const restriction_t& turn = copy.restrictions.begin()->second;
    EXPECT_EQ(turn.node, &copy.rg_nodes.front());
    EXPECT_EQ(turn.road_from, copy.first_created);
    EXPECT_EQ(turn.road_to->GetNodeRef(0, 0), turn.node);
    EXPECT_TRUE(turn.node->external && turn.node->ref_count == 2);
    EXPECT_TRUE(turn.from_dir && !turn.to_dir && turn.time == "8-20");
}

TEST(MapCopy, DropsWhatIsDeleted) {
    map_t source = MapWithLevels();
    AddJunction(source, {}, false);
    source.first_created->SetFlag(kRgnDeleted);
    source.last_created->source_file = &source.source_files.emplace_back();
    source.source_files.back().removed = true;
    source.zips.emplace_back().deleted = true;
    AddPoint(source, {}).GetExtra().zip = &source.zips.back();

    map_t copy;
    copy.CopyFrom(source);
    EXPECT_TRUE(copy.objects[kPolyline].empty() && copy.zips.empty());
    EXPECT_TRUE(copy.rg_nodes.empty() && copy.restrictions.empty());
    EXPECT_EQ(copy.first_created->extra->zip, nullptr);
    EXPECT_EQ(copy.CreateRGNode().id, 2u);
}

TEST(MapMerge, TakesFromTheOtherHeaderOnlyWhatItsTextsNeed) {
    for (const bool has_text : {false, true}) {
        map_t target = MapWithLevels();
        target.header = {.Name = "Mine", .LblCoding = kLabelCoding6Bit, .Transparent = true};
        map_t source = MapWithLevels();
        source.header = {.Name = "Other", .CodePage = 1251, .Copyright = "Theirs"};
        AddPoint(source, {}).label = has_text ? "Дом" : "";
        target.Merge(source);

        map_header_t expected{.Name = "Mine", .CodePage = 1251, .Copyright = "Theirs"};
        if (!has_text) {
            expected.CodePage = 0;
            expected.LblCoding = kLabelCoding6Bit;
        }
        EXPECT_TRUE(target.header == expected) << has_text;
    }
}

TEST(MapMerge, GivesAMapWithoutAHeaderTheOthers) {
    map_t target;
    map_t source = MapWithLevels({23, 19});
    source.header.Name = "Other";
    AddPoint(source, {});
    target.Merge(source);
    EXPECT_TRUE(!target.no_header && target.header.Name == "Other");
    EXPECT_EQ(target.levels, MapWithLevels({23, 19}).levels);
    EXPECT_EQ(target.type_set, MapWithLevels().type_set);
    EXPECT_TRUE(source.IsEmpty() && !source.first_created);
}

TEST(MapMerge, KeepsObjectsOnTheirBitsAndInTheirOrder) {
    map_t target = MapWithLevels({24, 22, 20});
    map_t source = MapWithLevels({24, 21, 18});
    target.zooms = {1, 2, 4};
    source.zooms = {0, 3, 5};
    rgn_t& small = AddPolygon(target, Square({0, 0}, 1));
    rgn_t& large = AddPolygon(source, Square({5, 5}, 2), 1);
    const rgn_t& stray = AddPoint(source, {}, 200);
    small.end_level = 2;
    small.Refresh(target, false);
    large.Refresh(source, false);
    target.Merge(source);

    EXPECT_EQ(target.zooms, (std::vector{0, 2, 3, 4, 5}));
    EXPECT_EQ(target.levels.at(small.end_level).bits, 20);
    EXPECT_EQ(target.levels.at(large.elements[0].level).bits, 21);
    EXPECT_EQ(large.end_level, 0);
    EXPECT_EQ(stray.origins[0].level, 200);
    EXPECT_EQ(&target.objects[kPolygon].front(), &large);
    EXPECT_TRUE(small.next_created == &large && target.last_created == &stray);
    EXPECT_EQ(target.bbox, (rect_t{0, 0, 7, 7}));
}

TEST(MapMerge, JoinsAddressItemsOfOneNameAndParent) {
    map_t target = MapWithLevels();
    map_t source = MapWithLevels();
    const city_t& kept = AddCity(target, "X", "R", "C");
    rgn_extra_t& same = AddPoint(source, {}).GetExtra();
    rgn_extra_t& namesake = AddPoint(source, {}).GetExtra();
    same.city = &AddCity(source, "X", "R", "C");
    namesake.city = &AddCity(source, "X", "r", "C");
    target.Merge(source);

    EXPECT_EQ(same.city, &kept);
    EXPECT_TRUE(namesake.city != &kept && !namesake.city->IsDeleted());
    EXPECT_EQ(namesake.city->region->country, kept.region->country);
    EXPECT_EQ(std::ranges::count(target.countries, false, &country_t::deleted), 1);
}

// The parts of a compiled map join in one go: a part's items are matched with those of the parts before it too.
TEST(MapMerge, JoinsAddressItemsOfPartsThatJoinTogether) {
    map_t target = MapWithLevels();
    std::vector<map_t> parts(3);
    std::vector<rgn_extra_t*> users;
    for (map_t& part : parts) {
        part = MapWithLevels();
        users.push_back(&AddPoint(part, {}).GetExtra());
        users.back()->city = &AddCity(part, "X", "R", "C");
    }
    MergeMaps(target, parts);

    for (const rgn_extra_t* user : users)
        EXPECT_EQ(user->city, users[0]->city);
    EXPECT_EQ(std::ranges::count(target.cities, false, &city_t::deleted), 1);
    EXPECT_EQ(std::ranges::count(target.countries, false, &country_t::deleted), 1);
}

TEST(MapMerge, JoinsExternalNodesWithinAGridUnitWithTheirRestrictions) {
    constexpr float kUnit = 360.0f / (1 << 24);
    const struct {
        point_t at;
        bool target_external, source_external, joined;
    } cases[] = {{{0, 0}, true, true, true},
                 {{-0.9f * kUnit, -0.9f * kUnit}, true, true, true},
                 {{0, 1.1f * kUnit}, true, true, false},
                 {{0, 0}, false, true, false},
                 {{0, 0}, true, false, false}};
    for (const auto& [at, target_external, source_external, joined] : cases) {
        map_t target = MapWithLevels();
        map_t source = MapWithLevels();
        rg_node_t& node = AddJunction(target, {}, target_external);
        const rg_node_t& other = AddJunction(source, at, source_external);
        source.max_node_id = source.max_road_id = 50;
        target.Merge(source);

        EXPECT_EQ(node.ref_count, joined ? 4 : 2);
        EXPECT_EQ(target.restrictions.count(&node), joined ? 2u : 1u);
        for (const auto& [key, turn] : target.restrictions)
            EXPECT_TRUE(turn.IsValid() && turn.node == key);
        EXPECT_EQ(other.id, joined ? 1u : 51u);
        EXPECT_EQ(target.last_created->extra->road_id, 54);
    }
}

TEST(MapGeometry, TransformsMapDataButConvertsEverything) {
    map_t map = MapWithLevels();
    rgn_t& line = AddLine(map, {{0, 0}, {1, 1}});
    line.elements.push_back({.points = {{5, 5}}, .deleted = true});
    rgn_t& waypoint = AddPoint(map, {2, 2});
    waypoint.SetFlag(kRgnGpsItem);
    waypoint.Refresh(map, false);
    const auto shift = [](point_t p) { return point_t{p.x + 10, p.y}; };

    map.TransformObjects(shift);
    EXPECT_EQ(line.bbox, (rect_t{10, 0, 11, 1}));
    EXPECT_EQ(map.bbox, (rect_t{2, 0, 11, 2}));
    EXPECT_EQ(line.elements[1].points[0].x, 5);

    map.TransformAllPoints(shift);
    EXPECT_EQ(line.elements[1].points[0].x, 15);
    EXPECT_EQ(waypoint.origins[0].point.x, 12);

    waypoint.SetFlag(kRgnDeleted);
    map.TransformObjects([](point_t) { return point_t{}; });
    EXPECT_FLOAT_EQ(map.bbox.Width(), 0.0002f);
}

// Whatever of the source the target's objects point at has moved with them, wherever memory runs out.
TEST(MapMerge, LeavesTheTargetWholeWhenMemoryRunsOut) {
    const auto build = [](map_t& map, point_t at) {
        map = MapWithLevels();
        AddJunction(map, at, true);
        map.first_created->GetExtra().city = &AddCity(map, "X", "R", "C");
    };
    map_t target;
    map_t source;
    const auto owns = [&](const auto& list, const auto* item) {
        return !item || std::ranges::any_of(list, [&](const auto& own) { return &own == item; });
    };
    RunOutOfMemoryEverywhere(
        [&] {
            {
                const allocation_pause_t pause;
                build(target, {0, 0});
                build(source, {1, 1});
            }
            target.Merge(source);
        },
        [&] {
            source = map_t();
            std::vector<const rgn_t*> objects;
            for (const rgn_t* object = target.first_created; object; object = object->next_created)
                objects.push_back(object);
            for (const rgn_t* object : objects) {
                EXPECT_TRUE(owns(target.cities, object->ExtraOrDefault().city));
                for (const rgn_element_t& element : object->elements) {
                    for (const rg_node_t* node : element.node_refs)
                        EXPECT_TRUE(owns(target.rg_nodes, node));
                }
            }
            for (const auto& [node, turn] : target.restrictions) {
                EXPECT_TRUE(owns(target.rg_nodes, node));
                EXPECT_TRUE(std::ranges::count(objects, turn.road_from) && std::ranges::count(objects, turn.road_to));
            }
            for (const city_t& city : target.cities)
                EXPECT_TRUE(owns(target.regions, city.region));
        });
}

// A merge takes the other map whole, or leaves both maps as they were: also where memory runs out among the scans,
// after the nodes have moved, or in numbering the roads that lack an id's record, after all has moved.
TEST(MapMerge, JoinsWholeOrLeavesBothMapsAsTheyWere) {
    const auto build = [](map_t& map, point_t at) {
        map = MapWithLevels();
        AddJunction(map, at, false);
        AddRoad(map, {{at.x, at.y - 1}, {at.x + 1, at.y - 1}}, {&map.CreateRGNode(), &map.CreateRGNode()});
        map.images.emplace_back().bounds = {at.x - 1, at.y - 1, at.x + 1, at.y + 1};
    };
    map_t target;
    map_t source;
    struct counts_t {
        int objects;
        size_t nodes;
        size_t images;
        bool operator==(const counts_t&) const = default;
    };
    const auto counts = [](const map_t& map) {
        return counts_t{map.CountCreated(), map.rg_nodes.size(), map.images.size()};
    };
    counts_t target_before{}, source_before{};
    const int failures = RunOutOfMemoryEverywhere(
        [&] {
            {
                const allocation_pause_t pause;
                build(target, {0, 0});
                build(source, {0.5f, 0.5f});
                target.RefreshRGNodes(true);
                source.RefreshRGNodes(true);
                target_before = counts(target);
                source_before = counts(source);
            }
            target.Merge(source);
        },
        [&] {
            EXPECT_TRUE(counts(target) == target_before) << "the target changed";
            EXPECT_TRUE(counts(source) == source_before) << "the source lost its part";
        });
    EXPECT_GT(failures, 0);
    EXPECT_EQ(target.CountCreated(), 2 * target_before.objects);
    EXPECT_EQ(target.rg_nodes.size(), 2 * target_before.nodes);
}

// The backup of a whole-map command is a copy taken at the edge of memory: beside the copy itself it takes no room
// that grows with the routing nodes.
TEST(MapCopy, NeedsNoRoomForItsNodesBeyondTheCopy) {
    map_t map = MapWithLevels();
    for (int i = 0; i < 5000; ++i) {
        const float x = static_cast<float>(i) * 1e-3f;
        AddRoad(map, {{x, 0}, {x, 1e-3f}}, {&map.CreateRGNode(), &map.CreateRGNode()});
    }
    map.RefreshRGNodes(true);
    uint64_t kept = 0;
    {
        map_t copy;
        const allocation_room_t room(uint64_t{1} << 40);
        copy.CopyFrom(map);
        kept = room.Used();
        ASSERT_EQ(copy.rg_nodes.size(), 10000u);
    }
    map_t copy;
    const allocation_room_t room(kept + (16 << 10));
    EXPECT_NO_THROW(copy.CopyFrom(map));
}
