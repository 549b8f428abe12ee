// The undo law: whenever Undo or Redo returns to a point of the history, the map is exactly what it was there.
// Every undoable action has a row in kCommands.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cctype>
#include <cstdio>
#include <map>
#include <optional>
#include <ranges>

#include "core/format.h"
#include "core/out_of_memory.h"
#include "core/types/type_set.h"
#include "editing/address/address_actions.h"
#include "editing/attachment_actions.h"
#include "editing/attribute_actions.h"
#include "editing/create_actions.h"
#include "editing/document/load_request.h"
#include "editing/element_actions.h"
#include "editing/generalize.h"
#include "editing/map_actions.h"
#include "editing/map_fragment.h"
#include "editing/mapops/boolean_operation.h"
#include "editing/mapops/clean_up.h"
#include "editing/mapops/convert_labels.h"
#include "editing/mapops/cut_map.h"
#include "editing/mapops/merge_objects.h"
#include "editing/mapops/remove_holes.h"
#include "editing/mapops/rgn_levels.h"
#include "editing/paste.h"
#include "editing/point_actions.h"
#include "editing/selection_actions.h"
#include "editing/transform/transformation_actions.h"
#include "editing/type_actions.h"
#include "formats/gpsdata/gps_items.h"
#include "support/allocation_budget.h"
#include "support/built_maps.h"
#include "support/dice.h"
#include "support/height_tiles.h"
#include "support/test_files.h"
#include "support/test_host.h"
#include "support/test_maps.h"

namespace {

struct command_t {
    const char* name;
    void (*run)(dice_t& dice);
    // The row runs more than one command, and a later one may fail with the earlier ones done and in the history.
    bool several = false;
    // It changes the map in a way that cannot be undone, and empties the history when it is done.
    bool without_history = false;
};

// The sample as the load thread reads it, loaded without counting its allocations: the sweep is of its joining.
map_t LoadedSample(std::string_view name) {
    const allocation_pause_t pause;
    return LoadSampleMap(name);
}

void Add(std::string_view sample) {
    map_t loaded = LoadedSample(sample);
    AddMap(loaded);
}

void AddHeights() {
    static const temp_folder_t folder;
    static const std::string path = folder.Write("N55E037.hgt", ConeTile());
    map_t loaded;
    {
        const allocation_pause_t pause;
        loaded = LoadTestMap(path);
    }
    AddMap(loaded);
}

// A load that says it failed is held to the law of a command that runs out.
void RequestAdd(std::string_view sample) {
    if (!load_request_t({SamplePath(sample)}, false).Run())
        throw COutOfMemory(0, 0);
}

// What the map sheet's OK does when the header and the type set have both been changed: one step.
void MapSheetOk(dice_t& dice) {
    PerformAsOneStep("Map properties", [&] {
        map_header_t header = g_Map.header;
        header.Name = dice.Text();
        ChangeMapHeader(header);
        ChangeTypeSet(dice.Flip() ? g_NavitelTypeSet : g_RussaTypeSet, true);
    });
}

// The first of the kind that is still there.
const rgn_t& GpsItem(rgn_kind_t kind) {
    for (const rgn_t& object : g_Map.objects[kind]) {
        if (object.IsGpsItem() && !object.IsDeleted())
            return object;
    }
    throw nothing_to_choose_t();
}

template <typename File>
File& Attached(dice_t& dice, std::list<File>& files) {
    File& file = dice.OneOf(files);
    return file.removed ? throw nothing_to_choose_t() : file;
}

template <typename Item>
Item& LiveItem(dice_t& dice, std::list<Item>& items) {
    Item& item = dice.OneOf(items);
    return item.IsDeleted() ? throw nothing_to_choose_t() : item;
}

uint16_t AnyType(dice_t& dice) {
    return dice.OneOf(g_Map.type_set->types).code;
}

// One, when the dice choose the same object twice.
void SelectTwo(dice_t& dice, rgn_kind_t kind) {
    selection_t two = {{&dice.Object(kind)}, {&dice.Object(kind)}};
    if (two[0].object == two[1].object)
        two.pop_back();
    dice.Select(std::move(two));
}

// clang-format off
const command_t kCommands[] = {
    {"delete", [](dice_t& d) { DeleteObject(d.Object()); }},
    {"rename", [](dice_t& d) { RenameObject(d.Object(), d.Text()); }},
    {"comment", [](dice_t& d) { SetObjectComment(d.Object(), d.Text()); }},
    {"end level", [](dice_t& d) { SetObjectEndLevel(d.Object(), d.Level()); }},
    {"direction", [](dice_t& d) { SetDirIndicator(d.Object(kPolyline), d.Flip()); }},
    {"indexed city", [](dice_t& d) { SetIndexedCity(d.Object(kPoint), d.Flip()); }},
    {"don't find", [](dice_t& d) { SetDontFind(d.Object(), d.Flip()); }},
    {"extra text", [](dice_t& d) {
        const std::array setters = {SetObjectExtraText, SetObjectHouseNumber, SetObjectStreet, SetObjectDescription,
                                    SetObjectPhone};
        d.OneOf(setters)(d.Object(), d.Text());
    }},
    {"city", [](dice_t& d) { SetObjectCity(d.Object(), d.Flip() ? &LiveItem(d, g_Map.cities) : nullptr); }},
    {"zip", [](dice_t& d) { SetObjectZip(d.Object(), &LiveItem(d, g_Map.zips)); }},
    {"highway", [](dice_t& d) { SetObjectHighway(d.Object(), &LiveItem(d, g_Map.highways)); }},
    {"route parameters", [](dice_t& d) { SetObjectRouteParam(d.Object(kPolyline), {static_cast<uint16_t>(d.Below(999))}); }},

    {"add country", [](dice_t& d) { AddCountry(d.Text(), d.Text()); }},
    {"add region", [](dice_t& d) { AddRegion(d.Text(), LiveItem(d, g_Map.countries)); }},
    {"add to region", [](dice_t& d) { (d.Flip() ? AddCity : AddHighway)(d.Text(), LiveItem(d, g_Map.regions)); }},
    {"add zip", [](dice_t& d) { AddZip(d.Text()); }},
    {"rename city", [](dice_t& d) { RenameAddressItem(LiveItem(d, g_Map.cities), d.Text()); }},
    {"rename region", [](dice_t& d) { RenameAddressItemAbbr(LiveItem(d, g_Map.regions), d.Text(), d.Text()); }},
    {"delete city", [](dice_t& d) { DeleteAddressItem(LiveItem(d, g_Map.cities)); }},

    {"move", [](dice_t& d) { MoveObject(d.Object(), kWholeObject, d.Offset()); }},
    {"move element", [](dice_t& d) { rgn_t& o = d.Object(); MoveObject(o, d.Piece(o), d.Offset()); }},
    {"copy element", [](dice_t& d) { rgn_t& o = d.Object(); CopyElement(d.Level(), o, d.Piece(o)); }},
    {"copy ring", [](dice_t& d) { rgn_t& o = d.Object(kPolygon); CopyElement(0, o, d.Piece(o)); }},
    {"extract element", [](dice_t& d) { rgn_t& o = d.Object(); ExtractElement(o, d.Piece(o)); }},
    {"delete element", [](dice_t& d) { rgn_t& o = d.Object(); DeleteElement(o, d.Piece(o)); }},
    {"refresh holes", [](dice_t& d) {
        const auto [o, e, i] = d.Vertex(kPolygon);
        SetElementPoints(*o, e, d.Flip() ? Square({37, 55}, 1) : d.Points(3));
        RefreshHoles(*o);
    }, true},
    {"normalise", [](dice_t& d) {
        rgn_t& o = d.Object(kPolyline);
        CopyElement(1, o, d.Piece(o));
        NormalizeObject(o);
    }, true},
    {"move selection", [](dice_t& d) { d.Select(); MoveSelection(d.Offset()); }},
    {"delete selection", [](dice_t& d) { d.Select(); DeleteSelection(); }},
    {"paste", [](dice_t& d) { d.Select(); PasteMapFragment(WriteMapFragment(g_Map, g_Selection)); }},
    {"cut and paste", [](dice_t& d) {
        d.Select();
        const std::string fragment = WriteMapFragment(g_Map, g_Selection);
        DeleteSelection();
        PasteMapFragment(fragment);
    }, true},

    {"set points", [](dice_t& d) {
        const auto [o, element, index] = d.Vertex();
        rgn_element_t changed = o->elements[element];
        changed.points[index] = d.Flip() ? d.Point() : changed.points[index / 2];
        SetElementPoints(*o, element, changed.points, changed.node_refs);
    }},
    {"add point", [](dice_t& d) { const auto [o, e, i] = d.Vertex(); AddPoint(*o, e, i, d.Point()); }},
    {"delete point", [](dice_t& d) {
        if (const auto [o, e, i] = d.Vertex(); o->elements[e].points.size() > 2)
            DeletePoint(*o, e, i);
    }},
    {"move point", [](dice_t& d) { const auto [o, e, i] = d.Vertex(); MovePoint(*o, e, i, d.Point()); }},
    {"split", [](dice_t& d) { const auto [o, e, i] = d.Vertex(kPolyline); SplitPolyline(*o, e, i); }},
    {"reverse", [](dice_t& d) { d.Select(); ReverseSelectedPolylines(); }},
    {"close", [](dice_t& d) { d.Select(); CloseSelectedPolylines(); }},
    {"connect", [](dice_t& d) {
        const auto [o, e, i] = d.Vertex(kPolyline);
        MovePoint(*o, e, i, d.Vertex(kPolyline).Point());
        ConnectNodes(*o, e, i);
    }, true},
    {"disconnect", [](dice_t& d) { const auto [o, e, i] = d.Vertex(kPolyline); DisconnectNodes(*o, e, i); }},
    {"generalise", [](dice_t& d) {
        const auto [o, e, i] = d.Vertex();
        AddPoint(*o, e, i, o->elements[e].points[i]);
        GeneralizeObject(*o, o->elements[e].level);
    }, true},

    {"create", [](dice_t& d) { CreateObject(d.Points(3), static_cast<rgn_kind_t>(d.Below(kKindCount)), d.Level()); }},
    {"convert waypoint", [](dice_t& d) { ConvertWaypointOrTrack({0, d.Level()}, GpsItem(kPoint), kPoint); }},
    {"convert track", [](dice_t& d) { ConvertWaypointOrTrack({d.Level()}, GpsItem(kPolyline), d.Flip() ? kPolyline : kPolygon); }},
    {"type", [](dice_t& d) { ChangeObjectType(d.Object(), AnyType(d)); }},
    {"kind", [](dice_t& d) { d.Select(); ApplyTypeToSelection(AnyType(d), d.Flip() ? kPolyline : kPolygon); }},
    {"move image", [](dice_t& d) { MoveImage(Attached(d, g_Map.images), d.Offset()); }},
    {"detach image", [](dice_t& d) { DetachAttachment(Attached(d, g_Map.images)); }},
    {"detach GPS file", [](dice_t&) { DetachAttachment(*GpsItem(kPoint).source_file); }},

    {"header", [](dice_t& d) { map_header_t header = g_Map.header; header.Name = d.Text(); ChangeMapHeader(header); }},
    {"extra section", [](dice_t& d) { SetExtraSection(d.OneOf(g_Map.raw_sections), Format("[X%d]\r\n[END]\r\n", d.Below(99))); }},
    {"change level", [](dice_t& d) { ChangeLevel(d.Level(), {23, 21}, d.Below(5)); }},
    {"insert level", [](dice_t& d) { if (g_Map.levels.size() < 8) InsertLevel(d.Level()); }},
    {"remove level", [](dice_t& d) { if (g_Map.levels.size() > 3) RemoveLevel(1 + d.Level()); }},
    {"type set", [](dice_t& d) { ChangeTypeSet(d.Flip() ? g_NavitelTypeSet : g_GarminTypeSet, d.Flip()); }},
    {"affine", [](dice_t& d) { PerformAffineTransformation({1.0003f, 0.0001f, -0.0002f, 0.9999f, d.Offset().x, d.Offset().y}); }},
    {"quadratic", [](dice_t& d) { PerformQuadraticTransformation({.m4 = d.Offset().x, .m6 = 1e-6, .m10 = -1e-6}); }},
    {"generalise all", [](dice_t&) { GeneralizeAllObjects(); }},

    {"boolean", [](dice_t& d) { SelectTwo(d, kPolygon); ApplyBooleanOperation(static_cast<bool_op_t>(d.Below(4))); }},
    {"merge", [](dice_t& d) { SelectTwo(d, kPolyline); MergeSelectedPolylines(); }},
    {"join objects", [](dice_t& d) { SelectTwo(d, d.Flip() ? kPolyline : kPolygon); JoinSelectedObjects(); }},
    {"split levels", [](dice_t&) { SplitRgnLevels(); }},
    {"join levels", [](dice_t&) { SplitRgnLevels(); JoinRgnLevels(); }, true},
    {"trim", [](dice_t& d) { TrimMap(BoundsOf(d.Points(6)), false); }},
    {"slice", [](dice_t&) { SliceMap(0, 0.04f, 0, 0.04f); }},
    {"join holes", [](dice_t&) { RemoveHoles(); }},
    {"duplicates", [](dice_t& d) { rgn_t& o = d.Object(); CopyElement(0, o, d.Piece(o)); RemoveDuplicateObjects(); }, true},
    {"remove nodes", [](dice_t&) { RemoveRGNodes(); }},
    {"labels", [](dice_t& d) { ConvertAllLabels(static_cast<label_conversion_t>(d.Below(7)), nullptr); }},

    // Beyond the history's own steps: whatever else changes the map.
    {"map sheet OK", MapSheetOk},
    {"object sheet OK", [](dice_t& d) {
        rgn_t& o = d.Object();
        PerformAsOneStep("Object properties", [&] {
            RenameObject(o, d.Text());
            SetObjectComment(o, d.Text());
            SetObjectEndLevel(o, d.Level());
        });
    }},
    {"add other levels", [](dice_t&) { Add("map/shops.mp"); }, false, true},
    {"add IMG", [](dice_t&) { Add("map/both.img"); }, false, true},
    {"add shape file", [](dice_t&) { Add("import/wgs84/roads.shp"); }, false, true},
    {"add DXF", [](dice_t&) { Add("import/dxf/greenwich_wgs84.dxf"); }, false, true},
    {"add GPX", [](dice_t&) { Add("gpsdata/walk.gpx"); }, false, true},
    {"add PLT", [](dice_t&) { Add("gpsdata/walk.plt"); }, false, true},
    {"add WPT", [](dice_t&) { Add("gpsdata/walk.wpt"); }, false, true},
    {"add RTE", [](dice_t&) { Add("gpsdata/walk.rte"); }, false, true},
    {"add GDB", [](dice_t&) { Add("gpsdata/walk-v2.gdb"); }, false, true},
    {"attach scan", [](dice_t&) { Add("raster/scan.map"); }, false, true},
    {"attach heights", [](dice_t&) { AddHeights(); }, false, true},
    {"paste other make", [](dice_t&) { map_t shops = LoadedSample("map/shops.mp"); PasteMap(shops); }, false, true},
    {"load request", [](dice_t&) { RequestAdd("gpsdata/walk.gpx"); }, false, true},
};
// clang-format on

// The sample town, and one of each thing that it lacks.
void OpenTown() {
    ClearUndoRedo();
    g_Selection.clear();
    g_MapModified = false;
    g_Map = LoadSampleMap("map/town.mp");
    // A path on two levels, with a vertex that generalising drops; put on the grid as a loaded one is.
    rgn_t& path = AddLine(g_Map, {{37.61f, 55.75f}, {37.615f, 55.75f}, {37.62f, 55.75f}});
    path.label = "path";
    path.elements.push_back({.points = {{37.61f, 55.751f}, {37.62f, 55.751f}}, .level = 1});
    g_Map.Validate({});
    g_Map.raw_sections.emplace_back("[Notes]\r\n[END]\r\n");
    image_t& image = g_Map.images.emplace_back();
    image.path = "scan.map";
    image.bounds = g_Map.bbox;
    const gps_source_t trip{&g_Map.source_files.emplace_back("trip.gpx", false)};
    NewWaypoint(g_Map, {37.61f, 55.73f}, {}, trip).Refresh(g_Map, false);
    NewTrack(g_Map, {{37.61f, 55.73f}, {37.62f, 55.73f}, {37.62f, 55.72f}}, {}, trip).Refresh(g_Map, false);
}

std::string Bits(std::span<const point_t> points) {
    std::string text;
    for (const point_t point : points)
        text += Format(" %x,%x", std::bit_cast<uint32_t>(point.x), std::bit_cast<uint32_t>(point.y));
    return text + "\n";
}

// What a copy of the map saves as, and what that text does not show: five decimals would hide a float's drift.
std::string Snapshot() {
    map_t copy;
    copy.CopyFrom(g_Map);
    std::string text = SaveToText(copy);
    for (const rgn_t* object : LiveObjects(g_Map)) {
        text += Format("flags %x\n", object->flags & ~kRgnLabelPlaced);
        for (const rgn_origin_t& origin : object->origins)
            text += origin.deleted ? "" : Bits({&origin.point, 1});
        for (const rgn_element_t& element : object->elements)
            text += element.deleted ? "" : (element.hole ? "hole" : "") + Bits(element.points);
    }
    for (const image_t& image : g_Map.images) {
        const rect_t& box = image.bounds;
        text += image.removed ? "" : Bits(std::array<point_t, 3>{{{box.x0, box.y0}, {box.x1, box.y1}, image.offset}});
    }
    return text;
}

// What lies outside its box is neither drawn nor hit; and the selection must not name objects of a backup.
void ExpectSoundDocument() {
    for (const rgn_t* object : LiveObjects(g_Map)) {
        for (const rgn_element_t& element : object->elements) {
            const rect_t bounds = BoundsOf(element.points);
            EXPECT_TRUE(element.deleted || element.points.empty() ||
                        (element.bbox.ContainsRect(bounds) && object->bbox.ContainsRect(bounds)));
        }
        for (const rgn_origin_t& origin : object->origins)
            EXPECT_TRUE(origin.deleted || object->bbox.ContainsPoint(origin.point));
    }
    for (const selection_item_t& item : g_Selection) {
        const auto is_item = [&](const rgn_t& object) { return &object == item.object; };
        EXPECT_TRUE(!item.object || std::ranges::any_of(g_Map.objects[item.object->kind], is_item));
    }
}

class history_walk_t {
public:
    explicit history_walk_t(uint32_t seed) : dice_(seed), trail_(Format("seed %u:", seed)) {
        OpenTown();
        snapshots_[0] = Snapshot();
    }

    // Returns the command that changed the map, if one did.
    const command_t* Step() {
        switch (dice_.Below(6)) {
            case 0: Travel(UndoLastAction, " <", 1 + dice_.Below(4)); return nullptr;
            case 1: Travel(RedoLastAction, " >", 1 + dice_.Below(4)); return nullptr;
            default:
                // A step that empties the history leaves nothing to walk back through.
                const command_t& command = dice_.OneOf(kCommands);
                return !command.without_history && Run(command) ? &command : nullptr;
        }
    }

    void TravelToBothEnds() {
        Travel(UndoLastAction, " <", g_UndoList.size());
        Travel(RedoLastAction, " >", g_RedoList.size());
    }

private:
    bool Run(const command_t& command) {
        trail_ += Format(" %s;", command.name);
        const size_t depth = g_UndoList.size();
        const std::string before = Snapshot();
        try {
            command.run(dice_);
        } catch (nothing_to_choose_t) {
        }
        if (g_UndoList.size() == depth) {
            EXPECT_EQ(Snapshot(), before) << "changed without a step to undo it; " << trail_;
            return false;
        }
        snapshots_.erase(snapshots_.upper_bound(depth), snapshots_.end());
        Check();
        return snapshots_[g_UndoList.size()] != before;
    }

    void Travel(void (*step)(), const char* mark, size_t count) {
        for (; count > 0 && !testing::Test::HasFailure(); --count) {
            trail_ += mark;
            step();
            Check();
        }
    }

    // A command may be several steps; between them the first visit sets the standard.
    void Check() {
        SCOPED_TRACE(trail_);
        const std::string now = Snapshot();
        EXPECT_EQ(now, snapshots_.try_emplace(g_UndoList.size(), now).first->second);
        ExpectSoundDocument();
    }

    dice_t dice_;
    std::string trail_;
    std::map<size_t, std::string> snapshots_;  // By the length of the undo list.
};

}  // namespace

// UNDO_LAW_SEEDS=1000 searches further.
TEST(UndoLaw, EveryPointOfTheHistoryComesBackExactly) {
    constexpr int kStepsOfWalk = 60;
    const char* const wanted = std::getenv("UNDO_LAW_SEEDS");
    const uint32_t seeds = wanted ? std::atoi(wanted) : std::size(kCommands);
    std::set<const command_t*> effective;
    for (uint32_t seed = 0; seed < seeds && !HasFailure(); ++seed) {
        history_walk_t walk(seed);
        for (int i = 0; i < kStepsOfWalk && !HasFailure(); ++i)
            effective.insert(walk.Step());
        walk.TravelToBothEnds();
    }
    if (HasFailure())
        return;
    for (const command_t& command : kCommands)
        EXPECT_TRUE(command.without_history || effective.contains(&command))
            << command.name << " never changed the map";
}

namespace {

std::vector<const CEditAction*> Steps(const action_list_t& list) {
    std::vector<const CEditAction*> steps;
    for (const auto& step : list)
        steps.push_back(step.get());
    return steps;
}

// All that a command or a step of the history must leave as it was when it fails.
struct state_t {
    std::string map;
    selection_t selection;
    std::vector<const CEditAction*> undo;
    std::vector<const CEditAction*> redo;
    bool modified = false;

    static state_t Now() {
        const allocation_pause_t pause;
        return {Snapshot(), g_Selection, Steps(g_UndoList), Steps(g_RedoList), g_MapModified};
    }
};

// Only the lines that differ: a whole map is too long to read twice.
std::string Difference(std::string_view then, std::string_view now) {
    const auto lines = [](std::string_view text) {
        std::vector<std::string_view> lines;
        for (const auto line : std::views::split(text, '\n'))
            lines.emplace_back(line.begin(), line.end());
        return lines;
    };
    const std::vector<std::string_view> a = lines(then), b = lines(now);
    const size_t same = std::ranges::mismatch(a, b).in1 - a.begin();
    const size_t end = std::min(a.size(), b.size()) - same;
    const size_t tail = std::mismatch(a.rbegin(), a.rbegin() + end, b.rbegin()).first - a.rbegin();
    std::string text;
    for (size_t i = same; i < a.size() - tail; ++i)
        text += Format("\n-%.*s", static_cast<int>(a[i].size()), a[i].data());
    for (size_t i = same; i < b.size() - tail; ++i)
        text += Format("\n+%.*s", static_cast<int>(b[i].size()), b[i].data());
    return text + "\n";
}

#define EXPECT_SAME_MAP(now, then) EXPECT_TRUE((now) == (then)) << Difference(then, now)

bool SameSelection(const selection_t& a, const selection_t& b) {
    return std::ranges::equal(a, b, [](const auto& x, const auto& y) { return x.IsSamePiece(y); });
}

void ExpectUnchanged(const state_t& before, const selection_t& selected) {
    const state_t now = state_t::Now();
    EXPECT_SAME_MAP(now.map, before.map) << "changed without a step to undo it";
    EXPECT_TRUE(SameSelection(now.selection, selected)) << "the selection changed";
    EXPECT_EQ(now.undo, before.undo) << "the undo list changed";
    EXPECT_EQ(now.redo, before.redo) << "the redo list changed";
    EXPECT_EQ(now.modified, before.modified);
}

// What a map saves as, but for what reading tidies: the elements and their nodes, which it puts on the grid, rids of
// doubled points and drops when they are too short; the empty lines, and the scan, which is not there to be loaded.
std::string SavedOutline(map_t& map) {
    std::string text;
    for (const auto line : std::views::split(SaveToText(map), '\n')) {
        const std::string_view piece(line.begin(), line.end());
        if (piece != "\r" && !piece.starts_with(";@IMAGE") && !piece.starts_with("Nod") && !piece.starts_with("Data"))
            text.append(piece) += '\n';
    }
    return text;
}

// A map is whole when its header, its items and every object with all it says come back when it is saved and read.
void ExpectSavesAndReadsBack() {
    const allocation_pause_t pause;
    map_t copy;
    copy.CopyFrom(g_Map);
    const std::string text = SaveToText(copy);
    map_t read = MapFromText(text);
    EXPECT_SAME_MAP(SavedOutline(read), SavedOutline(copy)) << "the map does not read back as it saved";
}

// Where a command that ran out of memory may have left the document. `without_undo`: the command went on without a
// backup, with the history already empty or the user's Yes.
void ExpectLawfulFailure(const state_t& before, const selection_t& selected, bool without_undo, bool several) {
    ExpectSoundDocument();
    const state_t now = state_t::Now();
    // A command that leaves the map as it was leaves all else as it was too, whichever way it went.
    if (now.map == before.map)
        return ExpectUnchanged(before, selected);
    if (without_undo && now.undo.empty() && now.redo.empty() && now.modified) {
        // What it did stays, and there is nothing to go back through.
        ExpectSavesAndReadsBack();
        return;
    }
    ASSERT_TRUE(now.undo.size() >= before.undo.size() &&
                std::equal(before.undo.begin(), before.undo.end(), now.undo.begin()))
        << "steps were lost";
    if (now.undo.size() == before.undo.size())
        return ExpectUnchanged(before, selected);
    // A command that fails has done nothing; of several, the first ones were done and recorded, and their steps lead
    // back to where they began.
    EXPECT_TRUE(several) << "done and in the history, yet it failed";
    const allocation_pause_t pause;
    EXPECT_TRUE(now.redo.empty());
    while (g_UndoList.size() > before.undo.size())
        UndoLastAction();
    EXPECT_SAME_MAP(Snapshot(), before.map) << "changed beyond what its steps undo";
    EXPECT_EQ(g_MapModified, before.modified);
}

// The town with a history to keep: steps to undo, one to redo, the map just saved, and selected an object and one
// that has been deleted, as a selection is after Delete.
void OpenTownWithHistory() {
    OpenTown();
    rgn_t& deleted = *std::next(g_Map.objects[kPoint].begin());
    DeleteObject(deleted);
    RenameObject(g_Map.objects[kPoint].front(), "a");
    RenameObject(g_Map.objects[kPolyline].front(), "b");
    UndoLastAction();
    g_MapModified = false;
    g_Selection = {{&g_Map.objects[kPolygon].front()}, {&deleted}};
}

// The town just opened, where a whole-map command has no backup: it goes on without Undo, and asks nothing.
void OpenTownWithoutRoomForBackup() {
    OpenTown();
    g_Selection = {{&g_Map.objects[kPolygon].front()}};
    g_TestHost.free_memory = 0;
}

struct sweep_counts_t {
    int command = 0;
    int undo = 0;
    int redo = 0;
};

class sweep_t {
public:
    sweep_t(const command_t& command, bool without_undo) : command_(command), without_undo_(without_undo) {}

    // The first seed for which the command changes the map, if it records that as it should: unless it goes on without
    // Undo, in the history.
    std::optional<uint32_t> FindSeed(uint32_t first) {
        for (uint32_t seed = first; seed < first + 50; ++seed) {
            Open();
            try {
                dice_t dice(seed);
                command_.run(dice);
            } catch (nothing_to_choose_t) {
                continue;
            }
            const state_t after = state_t::Now();
            if (after.map == before_.map)
                continue;
            if (without_undo_ ? after.undo.empty() : after.undo != before_.undo)
                return seed;
            break;
        }
        return std::nullopt;
    }

    sweep_counts_t Run(uint32_t seed) {
        sweep_counts_t counts;
        std::optional<dice_t> dice;
        std::string done;
        {
            Open();
            dice.emplace(seed);
            command_.run(*dice);
            done = state_t::Now().map;
        }
        counts.command = RunOutOfMemoryEverywhere(
            [&] {
                Open();
                dice.emplace(seed);
                command_.run(*dice);
                // A command that failed in its own way, and said so, is held to the same law.
                if (state_t::Now().map != done)
                    throw COutOfMemory(0, 0);
            },
            [&] {
                SCOPED_TRACE(command_.name);
                ExpectLawfulFailure(before_, dice->Selected().value_or(before_.selection), without_undo_,
                                    command_.several);
            });
        if (Failed() || without_undo_ || command_.without_history)
            return counts;

        const state_t after = state_t::Now();
        const size_t steps = after.undo.size() - before_.undo.size();
        for (size_t i = 0; i < steps && !Failed(); ++i)
            counts.undo += SweepStep(UndoLastAction, g_UndoList, g_RedoList);
        EXPECT_SAME_MAP(Snapshot(), before_.map) << command_.name << " undone";
        for (size_t i = 0; i < steps && !Failed(); ++i)
            counts.redo += SweepStep(RedoLastAction, g_RedoList, g_UndoList);
        EXPECT_SAME_MAP(Snapshot(), after.map) << command_.name << " redone";
        return counts;
    }

private:
    void Open() {
        const allocation_pause_t pause;
        g_TestHost = {};
        g_TestHost.answer_yes = without_undo_ || command_.without_history;
        without_undo_ ? OpenTownWithoutRoomForBackup() : OpenTownWithHistory();
        before_ = state_t::Now();
    }

    // Undo or Redo either moves the step from one list to the other or leaves everything as it was.
    int SweepStep(void (*step)(), const action_list_t& from, const action_list_t& to) {
        const CEditAction* moving = from.back().get();
        const state_t before = state_t::Now();
        const int count = RunOutOfMemoryEverywhere(step, [&] {
            SCOPED_TRACE(command_.name);
            ExpectSoundDocument();
            ExpectUnchanged(before, before.selection);
        });
        EXPECT_TRUE(Failed() || (!to.empty() && to.back().get() == moving)) << command_.name;
        return count;
    }

    bool Failed() const { return FailuresSoFar() > failures_; }

    const command_t& command_;
    bool without_undo_;
    state_t before_;
    int failures_ = FailuresSoFar();
};

}  // namespace

// The same law with memory running out at each allocation in turn: a command either completes, with its steps in the
// history, or leaves the map, the selection and the history as they were; so does each of its Undo and Redo. A
// whole-map command gone on without Undo may keep part of its work, but only in a whole map. Each row is a test of its
// own, UndoLawSweep.HoldsWhereverMemoryRunsOut/NAME, and takes a few seconds: all of them took 100 s.
class UndoLawSweep : public testing::TestWithParam<command_t> {};

TEST_P(UndoLawSweep, HoldsWhereverMemoryRunsOut) {
    constexpr int kChoicesPerRow = 3;
    const command_t& command = GetParam();
    std::string line = Format("%-18s", command.name);
    for (const bool without_undo : {false, true}) {
        if (without_undo && command.without_history)
            continue;
        // A few choices of the dice: one row reaches lines, rings and holes through different ones.
        std::optional<uint32_t> seed;
        int choices = 0;
        for (; choices < kChoicesPerRow; ++choices) {
            sweep_t sweep(command, without_undo);
            seed = sweep.FindSeed(seed ? *seed + 1 : 0);
            if (!seed)
                break;
            const sweep_counts_t counts = sweep.Run(*seed);
            line += without_undo ? Format(" without Undo %5d", counts.command)
                                 : Format(" %5d, undo %4d, redo %4d;", counts.command, counts.undo, counts.redo);
        }
        // Only whole-map commands go on without Undo.
        if (!without_undo && choices == 0)
            ADD_FAILURE() << command.name << " never changed the map";
    }
    std::printf("%s\n", line.c_str());
}

namespace {

std::string RowName(const testing::TestParamInfo<command_t>& row) {
    std::string name = row.param.name;
    std::replace_if(
        name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
    return name;
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(EachRow, UndoLawSweep, testing::ValuesIn(kCommands), RowName);
