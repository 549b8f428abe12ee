// The actions that delete a live object or change one of its attributes. None of them redraws.
#pragma once

#include "core/rgn.h"

constexpr int kMaxEndLevel = 9;

void DeleteObject(rgn_t& object);

bool RenameObject(rgn_t& object, const fstring& label);
bool SetObjectComment(rgn_t& object, const fstring& comment);
// The level is limited to 0..kMaxEndLevel.
void SetObjectEndLevel(rgn_t& object, int level);
void SetDirIndicator(rgn_t& object, bool on);
void SetIndexedCity(rgn_t& object, bool on);
void SetDontFind(rgn_t& object, bool on);

void SetObjectExtraText(rgn_t& object, const fstring& text);
void SetObjectHouseNumber(rgn_t& object, const fstring& number);
void SetObjectStreet(rgn_t& object, const fstring& street);
// Of a highway exit; it shares its field with the street.
void SetObjectDescription(rgn_t& object, const fstring& description);
void SetObjectPhone(rgn_t& object, const fstring& phone);
void SetObjectCity(rgn_t& object, city_t* city);
void SetObjectZip(rgn_t& object, zip_t* zip);
void SetObjectHighway(rgn_t& object, highway_t* highway);
void SetObjectRouteParam(rgn_t& object, route_param_t parameters);
