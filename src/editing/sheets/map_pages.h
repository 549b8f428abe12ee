// The pages of the map's property sheet. They read the document itself, and read it anew whenever they come to the
// front if they point into it: a change of the levels or of the type set replaces the map by a copy.
#pragma once

#include "shell/dialogs/property_sheet.h"

page_ptr_t MakeMapHeaderPage();
page_ptr_t MakeMapLevelsPage();
page_ptr_t MakeMapCompilerPage();
page_ptr_t MakeMapBoundsPage();
page_ptr_t MakeMapStatisticsPage();
page_ptr_t MakeMapAttachmentsPage();
page_ptr_t MakeMapSourcePage();
page_ptr_t MakeMapExtraPage();
