// The items of the nodes tool's two context menus. The hit must be valid.
#pragma once

#include "shell/view/edited_object.h"

bool IsNodeCommandEnabled(int command, const edit_hit_t& hit);
// False for another command, and for one that cannot be carried out there.
bool RunNodeCommand(int command, edit_hit_t hit);
