#include "editing/type_choice.h"

#include "core/document.h"
#include "core/drawing_defaults.h"
#include "core/text_scan.h"
#include "editing/type_actions.h"

namespace {

// By rgn_type_t::index.
std::vector<bool> TypesInUse(const type_set_t& type_set, rgn_kind_t kind) {
    const std::lock_guard lock(g_MapLock);
    std::vector<bool> in_use(type_set.types.size());
    for (const rgn_t& object : g_Map.objects[kind]) {
        if (!object.IsDeleted() && !object.IsGpsItem() && object.type_record && object.type_record->owner == &type_set)
            in_use[object.type_record->index] = true;
    }
    return in_use;
}

}  // namespace

std::vector<const rgn_type_t*> ListTypes(const type_set_t& type_set, rgn_kind_t kind, bool in_use_only) {
    const std::vector<bool> wanted =
        in_use_only ? TypesInUse(type_set, kind) : std::vector(type_set.types.size(), true);
    std::vector<const rgn_type_t*> types;
    for (const rgn_type_t& type : type_set.types) {
        if (!type.generic && type.kind == kind && wanted[type.index])
            types.push_back(&type);
    }
    return types;
}

std::optional<uint16_t> ParseTypeCode(std::string_view text) {
    constexpr std::string_view kHexPrefix = "0x";
    const auto value = text.starts_with(kHexPrefix) ? ParseHex(text.substr(kHexPrefix.size())) : ParseUInt(text);
    return value ? std::optional(static_cast<uint16_t>(*value)) : std::nullopt;
}

const type_set_t& EnsureDocumentTypeSet() {
    const std::lock_guard lock(g_MapLock);
    if (g_Map.type_set == &g_NullTypeSet && &GetDefaultTypeSet() != &g_NullTypeSet)
        ChangeTypeSet(GetDefaultTypeSet(), false);
    return *g_Map.type_set;
}
