#include "support/win/full_memory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>

#include "core/document.h"
#include "support/test_maps.h"

bool FillsItsAddressSpace() {
    return sizeof(void*) == 4;
}

void full_address_space_t::GiveBackApart(size_t size, size_t count) {
    const size_t stride = size + kGranularity;
    const auto chosen = SmallestPiece(count * stride);
    ASSERT_NE(chosen, pieces_.end()) << "no piece holds " << count << " holes of " << size << " bytes";
    const piece_t freed = *chosen;
    pieces_.erase(chosen);
    VirtualFree(freed.address, 0, MEM_RELEASE);
    // What follows each hole is taken again at once, and so is the rest of the piece after the last one.
    char* const start = static_cast<char*>(freed.address);
    for (size_t taken = size; taken < freed.size; taken += stride) {
        const size_t length = taken / stride + 1 < count ? kGranularity : freed.size - taken;
        void* piece = VirtualAlloc(start + taken, length, MEM_RESERVE, PAGE_NOACCESS);
        ASSERT_EQ(piece, start + taken) << "the address space between the holes was taken";
        pieces_.push_back({piece, length});
        if (length != kGranularity)
            break;
    }
}

void AddRoads(int count, bool records) {
    const std::lock_guard lock(g_MapLock);
    for (int i = 0; i < count; ++i) {
        const point_t from = {37.5f + static_cast<float>(i % 1000) * 2e-4f,
                              55.6f + static_cast<float>(i / 1000) * 2e-4f};
        rgn_t& road = g_Map.NewRgn(kPolyline);
        road.SetType(*g_Map.type_set, 0x06, kPolyline);
        road.elements.push_back(
            {.points = {from, {from.x + 1e-4f, from.y}}, .node_refs = {&g_Map.CreateRGNode(), &g_Map.CreateRGNode()}});
        road.Refresh(g_Map, false);
        if (!records)
            continue;
        road.GetExtra();
        if (i % 2 == 0)
            g_Map.SetRoadId(road, i + 1);
    }
}

void ExpectWholeRoutableMap(const std::string& path, size_t objects, size_t nodes) {
    map_t saved = LoadTestMap(path);
    EXPECT_EQ(saved.CountCreated(), objects);
    EXPECT_EQ(saved.rg_nodes.size(), nodes);
    std::set<int32_t> road_ids;
    for (const rgn_t& road : saved.objects[kPolyline]) {
        const bool unique = !road.HasRGNodes() || road_ids.insert(road.ExtraOrDefault().road_id).second;
        EXPECT_TRUE(unique) << road.ExtraOrDefault().road_id;
    }
}
