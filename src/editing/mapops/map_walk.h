// The pass of a whole-map operation over the document's objects.
#pragma once

#include <initializer_list>

#include "core/document.h"

// Neither deleted nor a GPS item.
inline bool IsLiveMapObject(const rgn_t& object) {
    return !object.IsDeleted() && !object.IsGpsItem();
}

// Shows a text of the string table on the status bar for as long as it lives.
class status_scope_t {
public:
    explicit status_scope_t(int string_id) {
        SetStatusText(GetResString(string_id));
        SetProgress(0);
    }
    status_scope_t(const status_scope_t&) = delete;
    ~status_scope_t() { SetStatusReady(); }
};

// Calls visit(rgn_t&) for the live map objects of those kinds, in list order, but not for any that it appends.
template <typename Visit>
void ForEachMapObject(std::initializer_list<rgn_kind_t> kinds, Visit&& visit, progress_range_t progress = {}) {
    size_t total = 0;
    for (const rgn_kind_t kind : kinds)
        total += g_Map.objects[kind].size();
    size_t done = 0;
    for (const rgn_kind_t kind : kinds) {
        auto object = g_Map.objects[kind].begin();
        for (size_t left = g_Map.objects[kind].size(); left > 0; --left, ++object) {
            if (IsLiveMapObject(*object))
                visit(*object);
            progress.Tick(++done, total);
        }
    }
}
