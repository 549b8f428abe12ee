"""Waypoints, tracks and routes: their list, pages and profile, and what the select tool does with them."""
from harness import Journey, main, wait_until

HIKE = """<?xml version="1.0"?>
<gpx version="1.0" creator="test" xmlns="http://www.topografix.com/GPX/1/0">
<wpt lat="55.004" lon="37.002"><ele>156</ele><time>2006-08-05T07:00:00Z</time><name>Gate</name><desc>Meet here</desc>
<url>http://example.org/gate</url></wpt>
<wpt lat="55.003" lon="37.008"><ele>20</ele><name>Well</name><url>C:\\windows\\notepad.exe</url></wpt>
<trk><name>Dash</name><trkseg>
<trkpt lat="55" lon="37"><ele>100</ele><time>2006-08-05T07:00:00Z</time></trkpt>
<trkpt lat="55" lon="37.01"><ele>200</ele><time>2006-08-05T07:01:00Z</time></trkpt>
</trkseg></trk>
<trk><name>Loop</name><trkseg>
<trkpt lat="55.001" lon="37"/><trkpt lat="55.002" lon="37.005"/><trkpt lat="55.001" lon="37.01"/>
</trkseg></trk>
<rte><name>Way</name>
<rtept lat="55.005" lon="37"><ele>130</ele><name>R1</name></rtept>
<rtept lat="55.005" lon="37.01"><ele>90</ele><name>R2</name></rtept>
</rte>
</gpx>
"""
# A logger writes its fixes before it has a position as nan: the first segment keeps no point.
LOGGER = """<?xml version="1.0"?>
<gpx version="1.0" creator="test" xmlns="http://www.topografix.com/GPX/1/0">
<trk><name>Log</name><trkseg><trkpt lat="nan" lon="nan"><time>2006-08-05T06:59:00Z</time></trkpt></trkseg><trkseg>
<trkpt lat="55" lon="37"><ele>100</ele><time>2006-08-05T07:00:00Z</time></trkpt>
<trkpt lat="55" lon="37.01"><ele>200</ele><time>2006-08-05T07:01:00Z</time></trkpt>
</trkseg></trk>
</gpx>
"""
GATE, DASH, LOOP, WAY = (55.004, 37.002), (55, 37.005), (55.0015, 37.0025), (55.005, 37.005)
NOTHING, EMPTY_PIXEL = (55.003, 37.004), (30, 200)
RED = 0xFF0000


class GpsItems(Journey):
    def test_the_list_sorts_and_opens_the_pages(self):
        editor = self.start(self.write("hike.gpx", HIKE), settings={"ShowMiniMap": 0})
        window = editor.command("IDM_VIEW_WTR_LIST").dialog("Приложения")
        waypoints, tracks, routes = (window[f"IDC_WTR_{name}"] for name in ("WAYPOINTS", "TRACKS", "ROUTES"))
        self.assertEqual(waypoints.columns, ["Name", "Position", "Altitude", "Show", "Date and Time", ""])
        waypoints.select("Gate")
        waypoints.click_column("Altitude")
        self.assertEqual((waypoints.items, waypoints.selected), (["Well", "R2", "R1", "Gate"], [3]))
        self.screenshot("waypoints")
        waypoints.click_column("Altitude")
        waypoints.click_column("Name")
        self.assertEqual(waypoints.items, ["Well", "R2", "R1", "Gate"])

        for name, altitude, may_open in ("Gate", "156", True), ("Well", "20", False):
            waypoints.double_click(waypoints.point_of(name))
            sheet = editor.dialog("Свойства пут.точки")
            self.screenshot(name)
            self.assertEqual(sheet.read("IDC_GPS_LABEL", "IDC_WAYPOINT_ALTITUDE"), [name, altitude])
            self.assertEqual((sheet["IDC_GPS_OPEN_LINK"].enabled, window.enabled), (may_open, False))
            sheet.ok()
        self.assertEqual((window.enabled, editor.enabled), (True, False))

        window["IDC_WTR_TABS"].select("Routes")
        self.screenshot("routes")
        routes.click(routes.point_of("Way"))
        routes.key("Enter")
        sheet = editor.dialog("Свойства маршрута")
        self.screenshot("route")
        sheet["IDC_GPS_POINTS"].double_click(sheet["IDC_GPS_POINTS"].point_of("R2"))
        self.assertEqual(editor.dialog("Свойства пут.точки").read("IDC_GPS_LABEL", "IDC_GPS_TIME"), ["R2", ""])
        editor.dialog("Свойства пут.точки").cancel()
        sheet.cancel()

        window["IDC_WTR_TABS"].select("Tracks")
        window.resize(760, 300)
        self.screenshot("tracks")
        tracks.double_click(tracks.point_of("Dash"))
        sheet = editor.dialog("Свойства трека")
        self.assertEqual(sheet.pages, ["Свойства", "Точки", "Исходник"])
        self.assertEqual(sheet.read("IDC_TRACK_ELAPSED", "IDC_TRACK_LENGTH", "IDC_TRACK_SPEED"),
                         ["00:01:00", "637 м", "38.2 км/ч"])
        self.screenshot("track")
        self.zoom_and_scroll(sheet.press("IDC_GPS_PROFILE").editor.dialog("Профиль высоты"))
        sheet.press("IDC_GPS_SHOW")
        self.assertEqual(sheet.page("Точки")["IDC_GPS_POINTS"].rows[0][2:6], ["100 м", "637 м", "0:01:00", "38.2 км/ч"])
        self.screenshot("points")
        sheet.page("Исходник")
        self.screenshot("source")
        sheet.ok()
        size = window.size
        window.close()
        self.assertTrue(editor.menu["IDM_VIEW_ZOOM_SELECTION"].enabled)

        window = editor.command("IDM_VIEW_WTR_LIST").dialog("Приложения")
        self.assertEqual((window["IDC_WTR_TABS"].value, window.size), ("Tracks", size))
        self.assertEqual(window["IDC_WTR_WAYPOINTS"].items, ["Well", "R2", "R1", "Gate"])
        window.close()

    def test_a_track_whose_first_segment_kept_no_point_has_the_details_of_the_next(self):
        editor = self.start(self.write("logger.gpx", LOGGER), settings={"ShowMiniMap": 0})
        window = editor.command("IDM_VIEW_WTR_LIST").dialog("Приложения")
        window["IDC_WTR_TABS"].select("Tracks")
        tracks = window["IDC_WTR_TRACKS"]
        self.screenshot("logger-tracks")
        self.assertEqual([tracks.rows[0][column] for column in (0, 1, 3, 4, 6)],
                         ["Log", "2", "00:01:00", "637 м", "38.2 км/ч"])
        tracks.double_click(tracks.point_of("Log"))
        sheet = editor.dialog("Свойства трека")
        self.screenshot("logger-track")
        self.assertEqual(sheet.read("IDC_TRACK_ELAPSED", "IDC_TRACK_LENGTH", "IDC_TRACK_SPEED"),
                         ["00:01:00", "637 м", "38.2 км/ч"])
        self.assertTrue(sheet["IDC_GPS_PROFILE"].enabled)
        sheet.ok()
        window.close()

    def zoom_and_scroll(self, profile):
        profile.resize(640, 420)
        plot = profile["IDC_PROFILE_PLOT"]
        width, height = plot.size
        def marked_ends():
            return [RED in plot.colours_near(corner) for corner in ((50, height - 40), (width - 30, 30))]

        self.screenshot("profile")
        self.assertEqual(marked_ends(), [True, True])
        plot.type("++++")
        self.assertEqual(profile.read("IDC_PROFILE_X_ZOOM", "IDC_PROFILE_Y_ZOOM"), [4, 4])
        self.assertEqual(marked_ends(), [False, False])
        for key in "End", *["Up"] * 6:
            plot.key(key)
        self.screenshot("profile-zoomed")
        self.assertEqual(marked_ends(), [False, True])
        profile.fill(IDC_PROFILE_X_ZOOM=0, IDC_PROFILE_Y_ZOOM=0)
        self.assertEqual(marked_ends(), [True, True])
        profile.close()

    def test_no_sheet_opens_from_the_list_while_a_load_may_replace_the_map(self):
        city = self.workload("city", 4) / "city.mp"
        editor = self.start(self.write("hike.gpx", HIKE), settings={"ShowMiniMap": 0})
        editor.waits_for_loads = False
        # Names that differ in case are loaded one after another.
        editor.drop(*[city.with_name(name) for name in ("city.mp", "City.mp", "cIty.mp")])
        wait_until(lambda: editor.loading, "the load to start")
        # Greyed while the load runs, the list still opens by a key of the user's own shortcut table.
        window = editor.command("IDM_VIEW_WTR_LIST", even_if_greyed=True).dialog("Приложения")
        waypoints = window["IDC_WTR_WAYPOINTS"]
        waypoints.double_click(waypoints.point_of("Gate"))
        self.assertEqual([dialog.caption for dialog in editor.dialogs], ["Приложения"])
        self.assertTrue(editor.loading, "the load ended before the list was tried")

        editor.waits_for_loads = True
        wait_until(lambda: not editor.loading, "the load to end")
        waypoints.double_click(waypoints.point_of("Gate"))
        editor.dialog("Свойства пут.точки").cancel()
        window.close()

    def test_items_are_converted_and_deleted_with_their_file(self):
        editor = self.start(self.sample("map/town.mp"), settings={"ShowMiniMap": 0})
        editor.open(self.write("hike.gpx", HIKE), add=True)
        def attachments():
            sheet = editor.command("IDM_FILE_MAP_PROPERTIES").dialog().page("Присоединения")
            rows = sheet["IDC_ATTACHMENT_LIST"].rows
            if rows:
                sheet.fill(IDC_ATTACHMENT_LIST=0).press("IDC_ATTACHMENT_SHOW")
                self.screenshot("attachments")
            sheet.cancel()
            return [row[2:5] for row in rows]

        self.assertEqual(attachments(), [["2", "4", "1"]])
        editor.command("IDM_VIEW_ZOOM_OUT").command("IDM_TOOL_SELECT")
        at = editor.view.locator()
        def looks(places=(GATE, DASH, WAY)):
            return [editor.view.colours_near(at(*place), 8) for place in places]

        self.screenshot("selected")
        highlighted = looks()
        editor.view.click(EMPTY_PIXEL)
        self.screenshot("drawn")
        for drawn, selected, ground in zip(looks(), highlighted, looks([NOTHING]) * 3):
            self.assertTrue(ground != drawn != selected)
        for place, command in (GATE, "POINT"), (LOOP, "POLYGON"), (WAY, "POLYLINE"):
            menu = editor.view.context_menu(at(*place))
            self.screenshot(f"menu-{command}")
            menu.pick(f"IDM_WTR_TO_{command}")
            editor.dialog("Выбор уровней").ok()
            editor.dialog("Изменить тип объекта").ok()
        self.screenshot("converted")
        saved = editor.save_as()
        self.assertNear(saved["Gate"].points, [GATE], 1e-4)
        self.assertIn(saved["Loop"], saved.polygons)
        self.assertIn(saved["Way"], saved.polylines)
        self.assertIn(";@FILE,", saved.text)
        editor.exit()
        editor = self.start(self.folder / "saved-1.mp")
        self.assertEqual(attachments(), [["2", "4", "1"]])
        editor.command("IDM_VIEW_ZOOM_OUT").command("IDM_TOOL_SELECT").view.click(EMPTY_PIXEL)
        at = editor.view.locator()

        editor.view.context_menu(at(*DASH)).pick("IDM_EDIT_DELETE")
        self.screenshot("deleted")
        self.assertEqual(attachments(), [])
        editor.command("IDM_EDIT_UNDO")
        self.screenshot("undone")
        self.assertEqual(attachments(), [["2", "4", "1"]])


if __name__ == "__main__":
    main()
