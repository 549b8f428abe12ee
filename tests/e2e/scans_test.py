"""Scans under the map, and the map exported as pictures."""
import subprocess

from harness import Journey, main, map_text, object_text

RED, GREEN, BLUE, YELLOW, MAGENTA = 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFF00FF
MARKS = {RED: (45.25, 7.11), GREEN: (45.25, 7.19), BLUE: (45.21, 7.19), YELLOW: (45.21, 7.11), MAGENTA: (45.24, 7.14)}
TURNED_MARKS = {RED: (45.258, 7.114), GREEN: (45.306, 7.178), BLUE: (45.274, 7.202), YELLOW: (45.226, 7.138),
                MAGENTA: (45.268, 7.144)}
SCAN_PIXEL = 0.001
SETTINGS = {"ShowMiniMap": 0, "ShowGrid": 0}


def tool(*words):
    return subprocess.run([str(word) for word in words], check=True, capture_output=True, text=True).stdout


class Scans(Journey):
    def scan(self, name, picture, *changes):
        """A copy of scan.map for another picture, with each (old, new) text replaced."""
        text = self.sample("raster/scan.map", name).read_text().replace("marks-8.bmp", picture)
        for old, new in changes:
            text = text.replace(old, new)
        return self.write(name, text)

    def assert_marks(self, editor, marks, tolerance=0):
        """A mark is 9 pixels wide: 3.4 pixels from its middle it still shows, if it is less than one pixel off."""
        at = editor.view.locator()
        for colour, (latitude, longitude) in marks.items():
            for north, east in ((3.4, 0), (-3.4, 0), (0, 3.4), (0, -3.4)):
                point = at(latitude + north * SCAN_PIXEL, longitude + east * SCAN_PIXEL)
                self.assertNear(tuple(editor.view.pixel(point).to_bytes(3, "big")), tuple(colour.to_bytes(3, "big")),
                                tolerance)

    def export(self, editor, item):
        editor.command(editor.menu[item].id)
        return editor.dialog("Export")

    def test_scans_of_own_and_system_formats_lie_where_they_belong(self):
        self.sample("raster/marks.gif")
        editor = self.start(self.sample("raster/scan-turned.map"), settings=SETTINGS)
        self.assert_marks(editor, TURNED_MARKS)
        tool("convert", self.sample("raster/marks.png"), "-quality", 100, "-type", "TrueColor", self.folder / "marks.jpg")
        for picture in ("marks.png", "marks.jpg"):
            editor.open(self.scan("other.map", picture))
            # The log says that the program's own decoders have passed the picture on.
            for dialog in editor.dialogs:
                dialog.cancel()
            self.assert_marks(editor, MARKS, 8)

    def test_damaged_pictures_of_system_formats_fail_with_a_warning(self):
        png = self.sample("raster/marks.png")
        tool("convert", png, self.folder / "marks.jpg")
        jpeg = (self.folder / "marks.jpg").read_bytes()
        size = jpeg.index(b"\xff\xc0") + 5
        cases = {"cut.png": png.read_bytes()[:60], "cut.jpg": jpeg[:60],
                 "huge.jpg": jpeg[:size] + 2 * (65000).to_bytes(2, "big") + jpeg[size + 4:]}
        editor = self.start(settings=SETTINGS)
        for name, content in cases.items():
            (self.folder / name).write_bytes(content)
            editor.open(self.scan("damaged.map", name))
            log = editor.dialog("Журнал сообщений")
            self.assertIn(f"Failed to render image file: '{name}'", log["IDC_LOG_TEXT"].text)
            log.ok()

    def test_overlaps_blend_and_scans_are_deleted_restored_and_moved(self):
        self.sample("raster/marks-8.bmp")
        shifted = self.scan("east.map", "marks-8.bmp", ("7.200000", "7.250000"), ("7.100000", "7.150000"))
        editor = self.start(self.sample("raster/scan.map"), settings=SETTINGS)
        editor.open(shifted, add=True)
        editor.command("IDM_VIEW_WHOLE_MAP")
        editor.command("IDM_TOOL_SELECT")
        view, at = editor.view, editor.view.locator()
        east_red, east_green, pink = at(45.25, 7.16), at(45.25, 7.24), 0xFF8080
        self.assertEqual(view.pixel(east_red), pink)

        view.click(east_green)
        editor.command("IDM_IMAGE_PROPERTIES")
        sheet = editor.dialog("Свойства изображения")
        self.assertEqual((sheet["IDC_IMAGE_WIDTH"].text, sheet["IDC_IMAGE_HEIGHT"].text), ("101", "61"))
        self.assertRegex(sheet["IDC_IMAGE_RESOLUTION"].text, r"^111.* м/pixel$")
        self.screenshot("sheet")
        sheet.ok()
        editor.command("IDM_EDIT_DELETE")
        self.assertEqual({view.pixel(east_red), view.pixel(east_green)}, {0xFFFFFF})
        editor.command("IDM_EDIT_UNDO")
        editor.command("IDM_SELECT_NONE")
        self.assertEqual((view.pixel(east_red), view.pixel(east_green)), (pink, GREEN))

        view.click(east_green)
        view.drag(east_green, at(45.245, 7.24), at(45.24, 7.24))
        editor.save_as(self.folder / "traced.mp")
        editor.open(self.folder / "traced.mp")
        self.assert_marks(editor, {GREEN: (45.24, 7.24), RED: MARKS[RED]})

    def test_exported_pictures_are_calibrated_and_seamless(self):
        lake = object_text("POLYGON", 0x3C, "", [(55.70, 37.60), (55.70, 37.62), (55.71, 37.62), (55.71, 37.60)])
        marsh = object_text("POLYGON", 0x51, "", [(55.69, 37.63), (55.69, 37.65), (55.73, 37.65), (55.73, 37.63)])
        road = object_text("POLYLINE", 1, "", [(55.69, 37.59), (55.73, 37.59)])
        lake_map = self.write("lake.mp", map_text(lake, marsh, road, levels=(24, 14)))
        # A calibration names its picture by the whole path, on a line that GDAL reads only up to 200 characters: the
        # map is opened from a folder of a short name, whatever the depth of the checkout.
        editor = self.start(self.short_folder() + lake_map.name, settings=SETTINGS)
        water = editor.view.pixel(editor.view.locator()(55.705, 37.61))

        def colour(name, latitude, longitude):
            channels = tool("gdallocationinfo", "-valonly", "-wgs84", self.folder / name, longitude, latitude)
            return int.from_bytes(bytes(map(int, channels.split())), "big")

        for _ in range(12):
            editor.command("IDM_VIEW_ZOOM_IN")
        wizard = self.export(editor, "OziExplorer map")
        wizard.press("IDC_EXPORT_WHOLE_MAP")
        self.screenshot("ozi")
        wizard.finish()
        width, height = map(int, tool("identify", "-format", "%w %h", self.folder / "lake.bmp").split())
        self.assertGreater(3 * width * height, 16_000_000)
        north, east = 0.04 / height + 2 / 111_000, 0.06 / width + 2 / 62_000  # A pixel and two metres.

        def assert_shore(name, latitude, longitude, north, east):
            """The lake and its outline end there, on the way in that direction."""
            self.assertEqual(colour(name, latitude - north, longitude - east), water)
            self.assertEqual(colour(name, latitude + north, longitude + east), 0xFFFFFF)

        assert_shore("lake.map", 55.71, 37.61, north, 0)
        assert_shore("lake.map", 55.705, 37.60, 0, -east)

        # The marsh's pattern repeats across the borders of the bands.
        def rows(top):
            part = f"{width // 3}x{height - 200}+{width * 2 // 3}+{top}"
            return tool("convert", self.folder / "lake.bmp", "-crop", part, "-format", "%#", "info:")

        self.assertEqual(rows(50), rows(82))

        wizard = self.export(editor, "OziExplorer map")
        wizard.press("IDC_EXPORT_WHOLE_MAP")
        wizard.fill(IDC_EXPORT_TILED=True, IDC_EXPORT_COLUMNS="3", IDC_EXPORT_ROWS="3").finish()
        assert_shore("lake_1_1.map", 55.705, 37.62, 0, east)
        assert_shore("lake_1_1.map", 55.71, 37.615, north, 0)
        assert_shore("lake_0_2.map", 55.70, 37.605, -north, 0)

        wizard = self.export(editor, "Raster image")
        wizard.fill(IDC_EXPORT_FORMAT="Enhanced")
        self.screenshot("image")
        wizard.finish()
        self.assertEqual((self.folder / "lake.emf").read_bytes()[40:44], b" EMF")

        editor.open(self.folder / "lake.map")
        self.assertEqual(editor.view.pixel(editor.view.locator()(55.705, 37.61)), water)


if __name__ == "__main__":
    main()
