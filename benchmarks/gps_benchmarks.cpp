// The live position over the city.
#include "devices/gps/win/live_position.h"
#include "resources/command_ids.h"
#include "shell/view/view_transform.h"
#include "shell/view/zoom.h"
#include "support/benchmark.h"
#include "support/live_editor.h"
#include "support/maps.h"

// At ten records a second, the window must have most of its time left for the user.
BENCHMARK(GpsFix) {
    const peer_t interval = {"the time between two records", 0.1};
    CLiveEditor editor;
    editor.Open(CityPath());
    SetViewScale(2, false);
    editor.Command(IDM_VIEW_GPS_PANEL);
    const auto move_east = [&](float share_of_view) {
        const rect_t visible = GetVisibleMapRect();
        point_t position = GetGpsFix().position.value_or(visible.Center());
        position.x += share_of_view * visible.Width();
        OnGpsFix({.position = position, .heading = 90});
        editor.Settle();
        Require(GetVisibleMapRect().ContainsPoint(position), "the view did not follow");
    };
    Report("show a fix", BestSeconds([&] { move_east(0.01f); }), interval, 0.25);
    Report("show a fix that the view follows", BestSeconds([&] { move_east(0.6f); }), interval, 0.5);
}
