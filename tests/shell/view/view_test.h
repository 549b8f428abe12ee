// A fixture that gives each test a fresh view of 800 x 600 pixels.
#pragma once

#include <gtest/gtest.h>

#include "core/options.h"
#include "core/units.h"
#include "shell/view/detail_levels.h"
#include "shell/view/view_flags.h"
#include "shell/view/view_transform.h"
#include "shell/view/zoom.h"
#include "support/test_host.h"
#include "support/test_maps.h"

class CViewTest : public testing::Test {
protected:
    CViewTest() { Reset(); }
    ~CViewTest() override { Reset(); }

    // Loads the sections and fits them into the view.
    static void Show(std::string_view sections) {
        g_OptionSnapToGrid = false;
        g_Map = MapOfSections(sections);
        ZoomToWholeMap();
    }

    // A map from (10, 50) to (11, 51).
    static void ShowSquareDegree() { Show("[POLYLINE]\nType=6\nData0=(50,10),(51,11)\n[END]\n"); }

private:
    static void Reset() {
        g_TestHost.settings.clear();
        LoadViewFlags();
        LoadUnitSettings();
        SetCurrentLevel(kAutomaticLevel);
        g_ViewSize = {800, 600};
        g_ViewScale = kInitialViewScale;
        g_ViewOffset = {};
        UpdateViewTransform();
    }
};
