#include "core/document.h"

map_t g_Map;
selection_t g_Selection;
