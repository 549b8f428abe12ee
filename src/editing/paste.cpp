#include "editing/paste.h"

#include "core/format.h"
#include "core/host.h"
#include "core/map_joining.h"
#include "core/message_boxes.h"
#include "core/out_of_memory.h"
#include "editing/map_actions.h"
#include "editing/map_fragment.h"
#include "editing/object_action.h"
#include "editing/undo.h"
#include "shell/view/zoom.h"

namespace {

// What it adds stays in the map for good: Undo and Redo only flag it. Roads get their ids when they are saved.
class CPasteAction final : public CEditAction {
public:
    explicit CPasteAction(map_t& source) : source_(&source) {}

    std::string GetName() const override { return "paste"; }

    // What can run out of memory comes first and works on the source alone; the moves into the map cannot fail, but
    // for the renumbering of the nodes, which puts them back when it does.
    bool Execute() override {
        map_t& source = *std::exchange(source_, nullptr);
        ShareAddressItems(g_Map, source);
        NoteLiveItems(source.countries, source.regions, source.cities, source.zips);
        size_t count = 0;
        source.ForEachLiveObject([&](rgn_t&) { ++count; });
        objects_.reserve(count);
        source.ForEachLiveObject([&](rgn_t& object) { objects_.push_back(&object); });
        if (!source.rg_nodes.empty())
            MoveNodes(source);

        if (g_Map.bbox.IsEmpty())
            g_Map.x_scale = XScaleAt(source.bbox.Center().y);
        MoveAddressItems(g_Map, source);
        MoveObjects(g_Map, source);
        return true;
    }
    void Undo() override { SetDeleted(true); }
    void Redo() override { SetDeleted(false); }

private:
    template <typename... Lists>
    void NoteLiveItems(Lists&... lists) {
        const auto live = [](const auto& items) { return std::ranges::count(items, false, &address_item_t::deleted); };
        address_items_.reserve((live(lists) + ...));
        const auto note = [&](auto& items) {
            for (address_item_t& item : items) {
                if (!item.deleted)
                    address_items_.push_back(&item);
            }
        };
        (note(lists), ...);
    }

    static void MoveNodes(map_t& source) {
        const node_move_t moved(g_Map, source);
        g_Map.restrictions.merge(source.restrictions);
    }

    void SetDeleted(bool deleted) {
        for (rgn_t* object : objects_)
            SetObjectDeleted(*object, deleted);
        for (address_item_t* item : address_items_)
            item->deleted = deleted;
    }

    map_t* source_;  // Until Execute has emptied it.
    std::vector<rgn_t*> objects_;
    std::vector<address_item_t*> address_items_;
};

bool IsMadeLikeDocument(const map_t& map) {
    return map.type_set == g_Map.type_set && map.levels == g_Map.levels &&
           map.header.Elevation == g_Map.header.Elevation && map.header.CodePage == g_Map.header.CodePage &&
           map.header.LblCoding == g_Map.header.LblCoding;
}

}  // namespace

void PasteMapFragment(std::string_view block) {
    map_t fragment;
    left_behind_t left_behind;
    if (!ReadMapFragment(block, fragment, &left_behind))
        return ShowErrorBox("Data are damaged.");
    PasteMap(fragment, left_behind);
}

void PasteMap(map_t& fragment, const left_behind_t& left_behind) {
    // The report is written first: once the paste is done, nothing may run out of memory.
    const std::string report =
        left_behind.restrictions > 0 || left_behind.joins > 0
            ? Format("%u turn restriction(s) and %u join(s) to other roads did not come with the pasted roads.",
                     left_behind.restrictions, left_behind.joins)
            : std::string();
    bool pasted = false;
    {
        const memory_need_t need(fragment.EstimateMemory());
        const std::lock_guard lock(g_MapLock);
        if (!IsCompatibleTypeSet(fragment))
            return ShowErrorBox("The map data in the clipboard have different type set and can't be pasted here.");
        const bool was_empty = g_Map.IsEmpty();
        pasted = IsMadeLikeDocument(fragment) ? PerformAction<CPasteAction>(fragment) : AddMap(fragment);
        if (was_empty && !g_Map.IsEmpty())
            ZoomToWholeMap();
    }
    if (pasted && !report.empty())
        ShowMessageBox(box_kind_t::kInfo, report);
}
