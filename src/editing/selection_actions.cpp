#include "editing/selection_actions.h"

#include <algorithm>

#include "core/host.h"
#include "editing/attachment_actions.h"
#include "editing/attribute_actions.h"
#include "editing/element_actions.h"
#include "editing/undo.h"
#include "resources/string_ids.h"

namespace {

file_ref_t* AttachmentOf(const selection_item_t& item) {
    if (item.image)
        return item.image;
    return item.height_map;
}

bool IsLive(const selection_item_t& item) {
    if (item.object)
        return !item.object->IsDeleted() && (item.index == kWholeObject || IsLivePiece(*item.object, item.index));
    return AttachmentOf(item) && !AttachmentOf(item)->removed;
}

}  // namespace

selection_t DistinctSelection() {
    struct piece_t {
        const void* thing;
        int index;
        size_t position;

        auto operator<=>(const piece_t&) const = default;
    };
    std::vector<piece_t> pieces;
    for (size_t i = 0; i < g_Selection.size(); ++i) {
        if (const selection_item_t& item = g_Selection[i]; IsLive(item))
            pieces.push_back(item.object ? piece_t{item.object, item.index, i} : piece_t{AttachmentOf(item), 0, i});
    }
    // A whole object comes before its elements.
    std::ranges::sort(pieces);
    std::vector<bool> kept(g_Selection.size());
    for (const piece_t* last = nullptr; const piece_t& piece : pieces) {
        if (last && last->thing == piece.thing && (last->index == kWholeObject || last->index == piece.index))
            continue;
        kept[piece.position] = true;
        last = &piece;
    }

    selection_t distinct;
    for (size_t i = 0; i < g_Selection.size(); ++i) {
        if (kept[i])
            distinct.push_back(g_Selection[i]);
    }
    return distinct;
}

void MoveSelection(point_t offset) {
    if (g_Selection.empty())
        return;
    const element_group_t group(GetResString(IDS_MOVE_OBJECTS));
    for (const selection_item_t& item : DistinctSelection()) {
        if (item.object && !item.object->IsGpsItem())
            MoveObject(*item.object, item.index, offset);
        else if (item.image && !item.height_map)
            MoveImage(*item.image, offset);
    }
}

void DeleteSelection() {
    if (g_Selection.empty())
        return;
    const selection_t distinct = DistinctSelection();
    // Room for the bookmark of the group and two steps for each item (one may refresh holes), so that no executed step
    // can fail to be recorded. When memory runs out otherwise, the group undoes what it has deleted.
    g_UndoList.reserve(g_UndoList.size() + 2 * distinct.size() + 1);
    {
        const element_group_t group(GetResString(IDS_DELETE_OBJECTS));
        for (const selection_item_t& item : distinct) {
            // A file takes all of its GPS items along.
            if (!IsLive(item))
                continue;
            if (!item.object)
                DetachAttachment(*AttachmentOf(item));
            else if (item.object->IsGpsItem() && item.object->source_file)
                DetachAttachment(*item.object->source_file);
            else if (item.index == kWholeObject)
                DeleteObject(*item.object);
            else
                DeleteElement(*item.object, item.index);
        }
    }
    const std::lock_guard lock(g_MapLock);
    g_Selection.clear();
}
