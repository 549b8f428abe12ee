#include "editing/type_actions.h"

#include <algorithm>

#include "core/document.h"
#include "core/host.h"
#include "core/types/type_set.h"
#include "editing/object_action.h"
#include "editing/undo.h"
#include "resources/string_ids.h"

namespace {

class CChangeTypeAction : public CObjectAction {
public:
    CChangeTypeAction(rgn_t& object, uint16_t code)
        : CObjectAction("change type", object),
          name_(CObjectAction::GetName()),
          code_(code),
          record_(&g_Map.type_set->FindType(code, object.kind)) {}

    std::string GetName() const override { return name_; }

private:
    void Exchange() override {
        std::swap(object_.type_code, code_);
        std::swap(object_.type_record, record_);
        object_.Refresh(g_Map, false);
    }

    std::string name_;  // With the old type.
    uint16_t code_;
    const rgn_type_t* record_;
};

// A ring becomes a line that ends where it began, and such a line a ring.
rgn_element_t ConvertedElement(const rgn_element_t& source, rgn_kind_t kind) {
    if (source.deleted || source.points.empty())
        return {.deleted = true};
    rgn_element_t element{.points = source.points, .level = source.level, .hole = source.hole};
    if (kind == kPolyline)
        element.points.push_back(source.points.front());
    else if (element.points.size() > 1 && element.points.back() == element.points.front())
        element.points.pop_back();
    return element;
}

class CConvertPoly : public CEditAction {
public:
    CConvertPoly(rgn_t& source, uint16_t code, rgn_kind_t kind) : source_(source), code_(code), kind_(kind) {}

    std::string GetName() const override {
        return ObjectActionName(kind_ == kPolygon ? "convert to polygon" : "convert to polyline", source_);
    }

    // The new object joins the map once it is whole.
    bool Execute() override {
        rgn_draft_t draft = DraftObjectLike(source_, kind_);
        draft->SetFlag(kRgnModified);
        draft->SetType(*g_Map.type_set, code_, kind_);
        for (const rgn_element_t& element : source_.elements)
            draft->elements.push_back(ConvertedElement(element, kind_));
        if (kind_ == kPolygon) {
            draft->Measure();
            draft->OrderHoles();
        }
        created_ = &g_Map.Join(draft);
        RefreshObject(*created_);
        Redo();
        return true;
    }

    void Undo() override { Show(source_, *created_); }
    void Redo() override { Show(*created_, source_); }

private:
    static void Show(rgn_t& shown, rgn_t& hidden) {
        SetObjectDeleted(shown, false);
        SetObjectDeleted(hidden, true);
    }

    rgn_t& source_;
    uint16_t code_;
    rgn_kind_t kind_;
    rgn_t* created_ = nullptr;
};

constexpr const char* kChangeTypeSetName = "change type set";

class CChangeTypeSetAction : public CExchangeAction {
public:
    explicit CChangeTypeSetAction(const type_set_t& type_set) : type_set_(&type_set) {}

    std::string GetName() const override { return kChangeTypeSetName; }
    bool Execute() override {
        std::swap(g_Map.type_set, type_set_);
        return true;
    }

private:
    const type_set_t* type_set_;
};

class CChangeTypeSetDeepAction : public CWholeMapAction {
public:
    explicit CChangeTypeSetDeepAction(const type_set_t& type_set) : type_set_(type_set) {}

    std::string GetName() const override { return kChangeTypeSetName; }
    bool Execute() override {
        const type_converter_t convert = FindTypeConversion(*std::exchange(g_Map.type_set, &type_set_), type_set_);
        g_Map.ForEachLiveObject([&](rgn_t& object) {
            if (object.IsGpsItem())
                return;
            object.SetType(type_set_, convert ? convert(object.kind, object.type_code) : object.type_code, object.kind);
            object.RefreshLabel();
        });
        return true;
    }

private:
    const type_set_t& type_set_;
};

bool IsMapObject(const selection_item_t& item) {
    return item.object && !item.object->IsDeleted() && !item.object->IsGpsItem();
}

}  // namespace

bool ChangeObjectType(rgn_t& object, uint16_t code) {
    return PerformAction<CChangeTypeAction>(object, code);
}

void ConvertObjectKind(rgn_t& object, uint16_t code, rgn_kind_t kind) {
    if (kind == object.kind)
        ChangeObjectType(object, code);
    else if (kind != kPoint && object.kind != kPoint)
        PerformAction<CConvertPoly>(object, code, kind);
}

const rgn_t* FirstSelectedMapObject() {
    const auto first = std::ranges::find_if(g_Selection, IsMapObject);
    return first == g_Selection.end() ? nullptr : first->object;
}

bool CanChangeTypeOfSelection() {
    const rgn_t* first = g_Busy ? nullptr : FirstSelectedMapObject();
    return first && std::ranges::all_of(g_Selection, [first](const selection_item_t& item) {
               return !IsMapObject(item) || (item.index == kWholeObject && item.object->kind == first->kind);
           });
}

void ApplyTypeToSelection(uint16_t code, rgn_kind_t kind) {
    {
        const undo_group_t group(GetResString(IDS_CHANGE_TYPE_OF_OBJECTS));
        for (const selection_item_t& item : g_Selection) {
            if (!IsMapObject(item))
                continue;
            rgn_t& object = *item.object;
            if (object.type_code != code || object.kind != kind || !object.type_record || object.type_record->generic)
                ConvertObjectKind(object, code, kind);
        }
    }
    RedrawMap();
}

void ChangeTypeSet(const type_set_t& type_set, bool deep) {
    if (deep)
        PerformAction<CChangeTypeSetDeepAction>(type_set);
    else
        PerformAction<CChangeTypeSetAction>(type_set);
}
