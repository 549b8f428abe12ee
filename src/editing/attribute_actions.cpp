#include "editing/attribute_actions.h"

#include <algorithm>

#include "core/types/type_set.h"
#include "editing/object_action.h"
#include "editing/undo.h"

namespace {

class CDeleteObjectAction : public CExchangeAction {
public:
    explicit CDeleteObjectAction(rgn_t& object) : object_(object) {}

    std::string GetName() const override { return ObjectActionName("delete", object_); }
    bool Execute() override {
        SetObjectDeleted(object_, !object_.HasFlag(kRgnDeleted));
        return true;
    }

private:
    rgn_t& object_;
};

template <typename Value>
class CSetFieldAction : public CObjectAction {
public:
    CSetFieldAction(const char* verb, rgn_t& object, Value rgn_data_t::*field, Value value)
        : CObjectAction(verb, object), field_(field), value_(std::move(value)) {}

protected:
    void Exchange() override { std::swap(object_.*field_, value_); }

private:
    Value rgn_data_t::*field_;
    Value value_;
};

using CSetCommentAction = CSetFieldAction<fstring>;
using CSetObjectEndLevelAction = CSetFieldAction<uint8_t>;

class CRenameAction : public CSetFieldAction<fstring> {
public:
    CRenameAction(rgn_t& object, const fstring& label) : CSetFieldAction("rename", object, &rgn_t::label, label) {}

private:
    void Exchange() override {
        CSetFieldAction::Exchange();
        object_.RefreshLabel();
        // Refreshing passes over an empty label, which would keep the measures of the old one.
        if (const rgn_type_t* type = object_.GetType(); type && object_.label.IsEmpty())
            type->prepare_label(object_);
    }
};

class CSetFlagAction : public CObjectAction {
public:
    CSetFlagAction(const char* verb, rgn_t& object, uint8_t flag, bool on)
        : CObjectAction(verb, object), flag_(flag), on_(on) {}

private:
    void Exchange() override { object_.SetFlag(flag_, std::exchange(on_, object_.HasFlag(flag_))); }

    uint8_t flag_;
    bool on_;
};

template <typename Value>
class CChangeExtraAction : public CObjectAction {
public:
    CChangeExtraAction(const char* verb, rgn_t& object, Value rgn_extra_t::*field, Value value)
        : CObjectAction(verb, object), name_(ObjectActionName(verb, object)), field_(field), value_(std::move(value)) {}

    // Named after the object as it was when the field changed, not as it is when the history is shown.
    std::string GetName() const override { return name_; }

private:
    void Exchange() override { std::swap(object_.GetExtra().*field_, value_); }

    std::string name_;
    Value rgn_extra_t::*field_;
    Value value_;
};

template <typename Value>
void ChangeExtra(const char* verb, rgn_t& object, Value rgn_extra_t::*field, const Value& value) {
    PerformAction<CChangeExtraAction<Value>>(verb, object, field, value);
}

}  // namespace

void DeleteObject(rgn_t& object) {
    if (!object.HasFlag(kRgnDeleted))
        PerformAction<CDeleteObjectAction>(object);
}

bool RenameObject(rgn_t& object, const fstring& label) {
    return PerformAction<CRenameAction>(object, label);
}

bool SetObjectComment(rgn_t& object, const fstring& comment) {
    return PerformAction<CSetCommentAction>("change comment", object, &rgn_t::comment, comment);
}

void SetObjectEndLevel(rgn_t& object, int level) {
    PerformAction<CSetObjectEndLevelAction>("set end level for", object, &rgn_t::end_level,
                                            static_cast<uint8_t>(std::clamp(level, 0, kMaxEndLevel)));
}

void SetDirIndicator(rgn_t& object, bool on) {
    PerformAction<CSetFlagAction>("set direction for", object, kRgnDirIndicator, on);
}

void SetIndexedCity(rgn_t& object, bool on) {
    PerformAction<CSetFlagAction>("change indexed city", object, kRgnCity, on);
}

void SetDontFind(rgn_t& object, bool on) {
    PerformAction<CSetFlagAction>("find on/off", object, kRgnDontFind, on);
}

void SetObjectExtraText(rgn_t& object, const fstring& text) {
    ChangeExtra("change extra for", object, &rgn_extra_t::extra_text, text);
}

void SetObjectHouseNumber(rgn_t& object, const fstring& number) {
    ChangeExtra("change number for", object, &rgn_extra_t::house_number, number);
}

void SetObjectStreet(rgn_t& object, const fstring& street) {
    ChangeExtra("change street for", object, &rgn_extra_t::street_desc, street);
}

void SetObjectDescription(rgn_t& object, const fstring& description) {
    ChangeExtra("change description for", object, &rgn_extra_t::street_desc, description);
}

void SetObjectPhone(rgn_t& object, const fstring& phone) {
    ChangeExtra("change phone for", object, &rgn_extra_t::phone, phone);
}

void SetObjectCity(rgn_t& object, city_t* city) {
    ChangeExtra("change city for", object, &rgn_extra_t::city, city);
}

void SetObjectZip(rgn_t& object, zip_t* zip) {
    ChangeExtra("change zip for", object, &rgn_extra_t::zip, zip);
}

void SetObjectHighway(rgn_t& object, highway_t* highway) {
    ChangeExtra("change hw for", object, &rgn_extra_t::highway, highway);
}

void SetObjectRouteParam(rgn_t& object, route_param_t parameters) {
    ChangeExtra("change routeparam for", object, &rgn_extra_t::route_param, parameters);
}
