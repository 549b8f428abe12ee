#include "support/fresh_engine.h"

#include "core/document.h"
#include "core/log.h"
#include "core/options.h"
#include "core/progress.h"
#include "core/units.h"
#include "editing/undo.h"
#include "formats/map/text/text_format.h"
#include "support/test_host.h"

void ResetEngine() {
    g_TestHost = {};
    g_CancelFlag = false;
    LoadStartupOptions();
    LoadUnitSettings();
    ClearLog();
    ClearUndoRedo();
    g_Selection.clear();
    g_DocumentPath.clear();
    g_DocumentFormat = nullptr;
    g_Map.Clear();
    g_MapModified = false;
    g_WtrDataLoaded = false;
    g_TxtPoiSections = true;
}
