#include "editing/paste.h"

#include "core/map_joining.h"
#include "core/message_boxes.h"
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

    bool Execute() override {
        map_t& source = *std::exchange(source_, nullptr);
        ShareAddressItems(g_Map, source);
        NoteLiveItems(source.countries);
        NoteLiveItems(source.regions);
        NoteLiveItems(source.cities);
        NoteLiveItems(source.zips);
        source.ForEachLiveObject([&](rgn_t& object) { objects_.push_back(&object); });

        if (g_Map.bbox.IsEmpty())
            g_Map.x_scale = XScaleAt(source.bbox.Center().y);
        MoveAddressItems(g_Map, source);
        MoveObjects(g_Map, source);
        if (!source.rg_nodes.empty())
            MoveRoutingNodes(g_Map, source);
        return true;
    }
    void Undo() override { SetDeleted(true); }
    void Redo() override { SetDeleted(false); }

private:
    template <typename Item>
    void NoteLiveItems(std::list<Item>& items) {
        for (Item& item : items) {
            if (!item.deleted)
                address_items_.push_back(&item);
        }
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
    if (!ReadMapFragment(block, fragment))
        return ShowErrorBox("Data are damaged.");

    const std::lock_guard lock(g_MapLock);
    if (!IsCompatibleTypeSet(fragment))
        return ShowErrorBox("The map data in the clipboard have different type set and can't be pasted here.");
    const bool was_empty = g_Map.IsEmpty();
    if (IsMadeLikeDocument(fragment))
        PerformAction<CPasteAction>(fragment);
    else
        AddMap(fragment);
    if (was_empty && !g_Map.IsEmpty())
        ZoomToWholeMap();
}
