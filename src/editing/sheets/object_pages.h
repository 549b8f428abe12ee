// The pages of an object's property sheet, which holds g_MapLock for as long as it is open.
#pragma once

#include "core/rgn.h"
#include "shell/dialogs/property_sheet.h"

class CObjectPage : public CPropertyPage {
protected:
    CObjectPage(int template_id, rgn_t& object) : CPropertyPage(template_id), object_(object) {}

    // OnApply, unless the object has meanwhile been deleted with its last element.
    virtual bool ApplyToObject() { return true; }

    rgn_t& object_;

private:
    bool OnApply() final { return object_.IsDeleted() || ApplyToObject(); }
};

page_ptr_t MakeGeneralPage(rgn_t& object);
page_ptr_t MakeElementsPage(rgn_t& object);
page_ptr_t MakeAddressPage(rgn_t& object);
// The city and the phone alone.
page_ptr_t MakeShortAddressPage(rgn_t& object);
page_ptr_t MakeHighwayExitsPage(rgn_t& object);
page_ptr_t MakeRoadPage(rgn_t& object);
page_ptr_t MakeSourcePage(rgn_t& object);
page_ptr_t MakeExtraPage(rgn_t& object);

page_ptr_t MakeWaypointPage(rgn_t& waypoint);
page_ptr_t MakeTrackPage(rgn_t& track);
page_ptr_t MakeTrackPointsPage(rgn_t& track);
page_ptr_t MakeRoutePage(rgn_t& route);
