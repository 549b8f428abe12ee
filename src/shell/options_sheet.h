// The Options sheet: editing, view, units and general settings. A page stores its values when it is applied.
#pragma once

void ShowOptionsSheet(int start_page = 0);
