"""GPS files through Open, Add and Export."""
import datetime
import re
import subprocess
import xml.etree.ElementTree as ElementTree

from harness import Journey, main

EXPORTS = {"Garmin GPS database (*.gdb)": "gdb", "GPS eXchange format (*.gpx)": "gpx",
           "Holux MapShow305 tracks (*.tkl)": "tkl"}
OFF_THE_EARTH = """<?xml version="1.0"?>
<gpx version="1.0" creator="hand" xmlns="http://www.topografix.com/GPX/1/0">
<wpt lat="95" lon="37.6"><name>Pole</name></wpt>
<wpt lat="55.75" lon="37.6"><name>Gate</name></wpt>
<trk><name>Walk</name><trkseg>
<trkpt lat="55.75" lon="37.6"/>
<trkpt lat="55.76" lon="400"/>
<trkpt lat="55.77" lon="37.62"/>
</trkseg></trk>
<rte><name>Way</name>
<rtept lat="55.75" lon="37.6"><name>R1</name></rtept>
<rtept lat="-90.5" lon="37.62"><name>R2</name></rtept>
<rtept lat="55.77" lon="37.62"><name>R3</name></rtept>
</rte>
</gpx>
"""

# A ride that the device split where it paused: three segments, each with its heights and times, climbing in the first
# two and coming down in the last.
RIDE_SEGMENTS = [[(55.75, round(37.6 + 0.005 * i, 3), 150 + 5 * i, f"07:0{i}:00") for i in range(3)],
                 [(55.752, round(37.615 + 0.005 * i, 3), 170 + 5 * i, f"07:1{i}:30") for i in range(4)],
                 [(55.754, round(37.635 + 0.005 * i, 3), 190 - 5 * i, f"07:2{i}:15") for i in range(5)]]
RIDE = ('<?xml version="1.0" encoding="UTF-8"?>\n<gpx version="1.1" creator="device" '
        'xmlns="http://www.topografix.com/GPX/1/1">\n<trk><name>Ride</name>\n' +
        "".join("<trkseg>\n" + "".join(f'<trkpt lat="{lat}" lon="{lon}"><ele>{ele}</ele>'
                                       f"<time>2006-08-05T{time}Z</time></trkpt>\n" for lat, lon, ele, time in points)
                + "</trkseg>\n" for points in RIDE_SEGMENTS) + "</trk>\n</gpx>\n")
RED = 0xFF0000

# A ride over a pass from the sea: one segment inland, one near sea level and one above 1,400 m, higher than an ALAN
# track file holds.
PASS_SEGMENTS = [[150, 152.5, 155, 160.25], [0.5, 5, 12.25, 19.5, 3], [1405, 1450.5, 1500, 1480]]
PASS = ('<?xml version="1.0" encoding="UTF-8"?>\n<gpx version="1.1" creator="device" '
        'xmlns="http://www.topografix.com/GPX/1/1">\n<trk><name>Pass</name>\n' +
        "".join("<trkseg>\n" + "".join(f'<trkpt lat="{43.5 + 0.01 * s:.3f}" lon="{39.7 + 0.002 * i:.3f}"><ele>{ele}</ele>'
                                       f"<time>2006-08-05T{7 + s:02d}:{i:02d}:00Z</time></trkpt>\n"
                                       for i, ele in enumerate(heights))
                + "</trkseg>\n" for s, heights in enumerate(PASS_SEGMENTS)) + "</trk>\n</gpx>\n")
# Of each ALAN track format: its menu item, how many of the heights above its range it says it clipped, and the step of
# each segment's heights. TRL 500/600 writes a track that stays under 20 m in its coarse unit, which its reader then
# expects, and holds nothing of a segment's first point but its place.
ALAN_TRACKS = {"ALAN Map 500/600 tracks (*.trl)": ([0.02, 2, 0.02], True),
               "ALAN Map 500 OS 3.x CF tracks (*.trl)": ([0.02, 0.02, 0.02], False)}
ALAN_LIMIT = 1310.7


def track_points(text):
    """Every segment of a GPX file, as the latitude, longitude, height and time of each of its points."""
    return [[(round(float(point.get("lat")), 5), round(float(point.get("lon")), 5), float(point.findtext("{*}ele")),
              point.findtext("{*}time")) for point in segment.iterfind("{*}trkpt")]
            for segment in ElementTree.fromstring(text).iterfind("{*}trk/{*}trkseg")]


def local_time_text(utc):
    """How a list shows a time of the ride's day, whatever the time zone: the end of the text."""
    local = datetime.datetime.fromisoformat(f"2006-08-05T{utc}+00:00").astimezone()
    return rf"\b0?{local.hour}:{local:%M:%S}$"


class GpsFiles(Journey):
    def test_a_walk_is_added_to_a_map_kept_with_it_and_exported(self):
        editor = self.start(self.sample("map/town.mp"))
        editor.open(self.sample("gpsdata/walk.gpx", "прогулка.gpx"), add=True)
        saved = self.folder / "with walk.mp"
        editor.save_as(saved)
        editor.open(saved)

        for item, extension in EXPORTS.items():
            editor.command(editor.menu[item].id).dialog().choose(self.folder / f"exported.{extension}")
        self.assertEqual((self.folder / "exported.tkl").stat().st_size, 131308)
        csv = subprocess.run(["gpsbabel", "-i", "gpx", "-f", self.folder / "exported.gpx", "-o", "csv", "-F", "-"],
                             check=True, capture_output=True).stdout.decode()
        self.assertIn("55.76000, 37.64000, Вода", csv)

        editor.open(self.folder / "exported.gdb")
        self.assertTrue(editor.title.startswith("exported.gdb"))
        self.assertFalse(editor.menu["IDM_FILE_SAVE"].enabled)

    def test_a_gpx_opened_and_exported_twice_keeps_its_waypoints(self):
        editor = self.start(self.sample("gpsdata/walk.gpx"))
        for trip in (1, 2):
            exported = self.folder / f"trip {trip}.gpx"
            editor.command(editor.menu["GPS eXchange format (*.gpx)"].id).dialog().choose(exported)
            text = exported.read_text(encoding="utf-8")
            self.assertEqual((text.count("<wpt "), text.count("<rtept ")), (5, 3), f"trip {trip}")
            editor.open(exported)
            self.assertTrue(editor.title.startswith(exported.name))

    def test_a_gdb_with_two_waypoints_of_one_name_keeps_both_through_gpx(self):
        # The route names the first Родник, and a name finds the later one, which lies in Chile.
        gdb = self.sample("gpsdata/walk-v2.gdb", "shared names.gdb")
        gdb.write_bytes(gdb.read_bytes().replace(b"SW Pit", "Родник".encode("cp1251")))
        editor = self.start(gdb)
        for trip in (1, 2):
            exported = self.folder / f"trip {trip}.gpx"
            editor.command(editor.menu["GPS eXchange format (*.gpx)"].id).dialog().choose(exported)
            text = exported.read_text(encoding="utf-8")
            self.assertEqual((text.count("<wpt "), text.count("<rtept ")), (3, 3), f"trip {trip}")
            self.assertIn('<wpt lat="-33.450001" lon="-70.662498">', text, f"trip {trip}")
            editor.open(exported)
            self.assertTrue(editor.title.startswith(exported.name))
        window = editor.command("IDM_VIEW_WTR_LIST").dialog("Приложения")
        self.assertEqual(window["IDC_WTR_WAYPOINTS"].items.count("Родник"), 3, "two waypoints and a route point")
        self.screenshot("waypoints after two trips")
        window.close()

    def test_every_point_of_a_track_of_three_segments_keeps_its_height_and_time(self):
        editor = self.start(self.write("ride.gpx", RIDE), settings={"ShowMiniMap": 0})
        window, tracks = self.list_the_ride(editor, "tracks")
        points = tracks.columns.index("Points")
        for number, segment in enumerate(RIDE_SEGMENTS, 1):
            row = next(i for i, cells in enumerate(tracks.rows) if cells[points] == str(len(segment)))
            tracks.double_click(tracks.point_of(row))
            sheet = editor.dialog("Свойства трека")
            table = sheet.page("Точки")["IDC_GPS_POINTS"]
            self.screenshot(f"points {number}")
            time, altitude = (table.columns.index(title) for title in ("Time", "Altitude"))
            for cells, (_, _, ele, utc) in zip(table.rows, segment, strict=True):
                self.assertRegex(cells[time], local_time_text(utc))
                self.assertEqual(cells[altitude], f"{ele} м")
            profile = sheet.page(0).press("IDC_GPS_PROFILE").editor.dialog("Профиль высоты")
            profile.resize(640, 420)
            plot = profile["IDC_PROFILE_PLOT"]
            width, height = plot.size
            self.screenshot(f"profile {number}")
            # From the first point at the left to the last at the right, the higher of the two at the top.
            top, bottom = 30, height - 40
            climbs = segment[-1][2] > segment[0][2]
            ends = ((50, bottom if climbs else top), (width - 30, top if climbs else bottom))
            self.assertEqual([RED in plot.colours_near(end) for end in ends], [True, True], f"segment {number}")
            profile.close()
            sheet.ok()
        window.close()

        exports = []
        for trip in (1, 2):
            exported = self.folder / f"trip {trip}.gpx"
            editor.command(editor.menu["GPS eXchange format (*.gpx)"].id).dialog().choose(exported)
            text = exported.read_text(encoding="utf-8")
            self.assertEqual(track_points(text), track_points(RIDE), f"trip {trip}")
            exports.append(re.sub(r"<time>[^<]*</time>", "", text, count=1))
            editor.open(exported)
            self.assertTrue(editor.title.startswith(exported.name))
        self.assertEqual(exports[1], exports[0])
        self.list_the_ride(editor, "tracks after two trips")[0].close()

    def list_the_ride(self, editor, screenshot):
        """The list window on its tracks, which are the ride's segments, each with its own start and elapsed time."""
        window = editor.command("IDM_VIEW_WTR_LIST").dialog("Приложения")
        window["IDC_WTR_TABS"].select("Tracks")
        window.resize(760, 300)
        self.screenshot(screenshot)
        tracks = window["IDC_WTR_TRACKS"]
        columns = [tracks.columns.index(title) for title in ("Name", "Points", "Start time", "Elapsed time")]
        rows = sorted([row[column] for column in columns] for row in tracks.rows)
        self.assertEqual([[name, points, elapsed] for name, points, _, elapsed in rows],
                         [["Ride", "3", "00:02:00"], ["Ride", "4", "00:03:00"], ["Ride", "5", "00:04:00"]])
        for (_, _, start, _), segment in zip(rows, RIDE_SEGMENTS):
            self.assertRegex(start, local_time_text(segment[0][3]))
        return window, tracks

    def test_a_ride_over_a_pass_keeps_every_height_an_alan_track_holds_and_says_which_it_could_not(self):
        editor = self.start(self.write("pass.gpx", PASS), settings={"ShowMiniMap": 0})
        for number, (item, (steps, bare_first_point)) in enumerate(ALAN_TRACKS.items()):
            exported = self.folder / f"pass {number}.trl"
            editor.command(editor.menu[item].id).dialog().choose(exported)
            above = sum(ele > ALAN_LIMIT for heights in PASS_SEGMENTS
                        for ele in heights[1 if bare_first_point else 0:])
            self.assertEqual(editor.answer(), f"Heights above {ALAN_LIMIT} m are saved as {ALAN_LIMIT} m: {above} points."
                             "\n(NOTE:this is the TRL format limitation).", item)
            points = sum(len(heights) - bare_first_point for heights in PASS_SEGMENTS)
            self.assertEqual(editor.answer(), "Speeds that are missing are saved as 0 km/h: "
                             f"{points} points.\n(NOTE:this is the TRL format limitation).", item)

            # Read back by the program, and written where every height shows.
            editor.open(exported)
            self.assertTrue(editor.title.startswith(exported.name), item)
            self.screenshot(f"read back {number}")
            again = self.folder / f"pass {number}.gpx"
            editor.command(editor.menu["GPS eXchange format (*.gpx)"].id).dialog().choose(again)
            tree = ElementTree.fromstring(again.read_text(encoding="utf-8"))
            segments = [[point.findtext("{*}ele") for point in segment.iterfind("{*}trkpt")]
                        for segment in tree.iterfind("{*}trk/{*}trkseg")]
            self.assertEqual([len(segment) for segment in segments], [len(heights) for heights in PASS_SEGMENTS])
            for segment, (read, heights, step) in enumerate(zip(segments, PASS_SEGMENTS, steps)):
                for i, (ele, written) in enumerate(zip(read, heights)):
                    where = f"{item}, segment {segment + 1}, point {i + 1}: {ele} for {written}"
                    if i == 0 and bare_first_point:
                        self.assertIsNone(ele, where)
                    else:
                        self.assertLessEqual(abs(float(ele) - min(written, ALAN_LIMIT)), step, where)
            editor.open(self.folder / "pass.gpx")

    def test_the_points_page_shows_leg_times_in_the_form_of_its_other_times(self):
        # A fifth of a second from a point logged without milliseconds, then a minute.
        sprint = ('<?xml version="1.0"?>\n<gpx version="1.1" creator="device" xmlns="http://www.topografix.com/GPX/1/1">'
                  '<trk><name>Sprint</name><trkseg>' +
                  "".join(f'<trkpt lat="55.75" lon="{37.6 + 0.001 * i}"><time>2006-08-05T07:{time}Z</time></trkpt>'
                          for i, time in enumerate(("00:00", "00:00.200", "01:00.200"))) + "</trkseg></trk></gpx>")
        editor = self.start(self.write("sprint.gpx", sprint), settings={"ShowMiniMap": 0})
        window = editor.command("IDM_VIEW_WTR_LIST").dialog("Приложения")
        window["IDC_WTR_TABS"].select("Tracks")
        tracks = window["IDC_WTR_TRACKS"]
        tracks.double_click(tracks.point_of(0))
        sheet = editor.dialog("Свойства трека")
        table = sheet.page("Точки")["IDC_GPS_POINTS"]
        self.screenshot("points")
        leg_time = table.columns.index("Leg Time")
        self.assertEqual([cells[leg_time] for cells in table.rows], ["0:00:00.20", "0:01:00.00", ""])
        sheet.ok()
        window.close()

    def test_the_link_of_a_gpx_1_1_waypoint_is_on_its_page(self):
        spring = ('<?xml version="1.0"?>\n<gpx version="1.1" creator="device" xmlns="http://www.topografix.com/GPX/1/1">'
                  '<wpt lat="55.75" lon="37.6"><name>Spring</name><link href="http://example.com/spring">'
                  "<text>The spring</text></link></wpt></gpx>")
        editor = self.start(self.write("spring.gpx", spring), settings={"ShowMiniMap": 0})
        window = editor.command("IDM_VIEW_WTR_LIST").dialog("Приложения")
        waypoints = window["IDC_WTR_WAYPOINTS"]
        waypoints.double_click(waypoints.point_of("Spring"))
        sheet = editor.dialog("Свойства пут.точки")
        self.screenshot("waypoint")
        self.assertEqual(sheet["IDC_GPS_LINK"].text, "http://example.com/spring")
        sheet.cancel()
        window.close()

    def test_a_gpx_point_off_the_earth_is_left_out_with_a_warning(self):
        gpx = self.write("off the earth.gpx", OFF_THE_EARTH)
        editor = self.start(gpx)
        self.screenshot("loaded")
        log = editor.command("IDM_FILE_LOG").dialog("Журнал сообщений")
        text = log["IDC_LOG_TEXT"].text
        for point, tag in (("37.6, 95", '<wpt lat="95"'), ("400, 55.76", '<trkpt lat="55.76" lon="400"'),
                           ("37.62, -90.5", '<rtept lat="-90.5"')):
            offset = gpx.read_bytes().index(tag.encode())
            self.assertIn(f"WARNING (offset {offset:X}h): Point ({point}) is not on the earth. It will be ignored.",
                          text)
        self.screenshot("log")
        log.ok()
        exported = self.folder / "kept.gpx"
        editor.command(editor.menu["GPS eXchange format (*.gpx)"].id).dialog().choose(exported)
        text = exported.read_text(encoding="utf-8")
        self.assertEqual([text.count(tag) for tag in ("<wpt ", "<trkpt ", "<rtept ")], [1, 2, 2])
        self.assertNotIn('lat="0.000000" lon="0.000000"', text)

    def test_mapsend_tracks_keep_their_points_after_a_line_end_or_a_loss(self):
        with_line_end = self.sample("gpsdata/made-34.trk", "with line end.trk")
        with_line_end.write_bytes(with_line_end.read_bytes() + b"\r\n")
        damaged = self.sample("gpsdata/made-36.trk", "damaged.trk")
        damaged.write_bytes(damaged.read_bytes()[:-13])
        editor = self.start(with_line_end, damaged, settings={"ShowMiniMap": 0})

        window = editor.command("IDM_VIEW_WTR_LIST").dialog("Приложения")
        window["IDC_WTR_TABS"].select("Tracks")
        window.resize(760, 300)
        self.screenshot("tracks")
        tracks = window["IDC_WTR_TRACKS"]
        self.assertEqual(tracks.columns[:2], ["Name", "Points"])
        # All three valid points after the line end; two of the three that the damaged file still holds.
        self.assertEqual(sorted(row[1] for row in tracks.rows), ["2", "3"])
        window.close()
        log = editor.command("IDM_FILE_LOG").dialog("Журнал сообщений")
        text = log["IDC_LOG_TEXT"].text
        self.assertEqual(text.count("The file is damaged: it holds 3 of the 4 track points that it counts."), 1, text)
        log.ok()
        self.screenshot("map")


if __name__ == "__main__":
    main()
