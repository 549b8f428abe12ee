"""One map from nothing to the receiver's format: what each feature leaves behind must suit the next."""
import math
import struct
import subprocess

from harness import Journey, main

FOREST_STREET, LANE = "Лесная улица", "Новый проезд"
JUNCTION, LANE_END, ON_LANE = (55.755, 37.61), (55.762, 37.612), (55.7585, 37.611)
TRACK = """<?xml version="1.0"?>
<gpx version="1.1" xmlns="http://www.topografix.com/GPX/1/1"><trk><name>Walk</name><trkseg>
<trkpt lat="55.745" lon="37.605"/><trkpt lat="55.749" lon="37.62"/><trkpt lat="55.757" lon="37.635"/>
</trkseg></trk></gpx>"""


class MapMaking(Journey):
    def scan(self):
        """The sample scan, calibrated to lie under the sample roads."""
        self.sample("raster/marks-8.bmp")
        text = self.sample("raster/scan.map").read_text()
        for old, new in (("45,15.6", "55,46.2"), ("45,12.0", "55,44.1"), ("7,6.0", "37,35.4"), ("7,12.0", "37,39.0"),
                         ("45.26", "55.77"), ("45.200", "55.735"), ("7.100", "37.59"), ("7.200", "37.65")):
            text = text.replace(old, new)
        return self.write("under.map", text)

    def hill(self):
        """A plain at 100 m, and a cone of 100 m more beside the roads."""
        path = self.folder / "N55E037.hgt"
        heights = (max(100, round(200 - 4 * math.hypot(column - 750, 2 * (row - 300))))
                   for row in range(1201) for column in range(1201))
        path.write_bytes(struct.pack(f">{1201**2}h", *heights))
        return path

    def test_a_map_is_imported_traced_trimmed_and_compiled(self):
        editor = self.start(settings={"ShowMiniMap": 0, "OptionPositionFormat": 0})
        view = editor.view
        self.sample("import/wgs84/roads.dbf")
        editor.open(self.sample("import/wgs84/roads.shp"))
        wizard = editor.dialog()
        wizard["IDC_SHP_TYPE_TABS"].select("From field")
        wizard["IDC_SHP_TYPE_FIELDS"].click_column("TYPE")
        for _ in range(3):
            wizard.next()
        self.screenshot("levels")
        wizard.finish()
        editor.wait_idle()
        editor.open(self.scan(), add=True)
        editor.command("IDM_VIEW_WHOLE_MAP").command("IDM_LEVEL_FIRST")
        self.screenshot("scan")

        at = view.locator()
        editor.command("IDM_TOOL_CREATE")
        view.click(at(*LANE_END))
        view.click(at(*JUNCTION))
        view.key("Enter")
        editor.dialog().fill(IDC_TYPE_CODE="0x06").ok()
        editor.focus.type(LANE)
        editor.focus.key("Enter")
        editor.command("IDM_TOOL_NODES")
        view.click(at(*ON_LANE))
        view.context_menu(at(*JUNCTION)).pick("IDM_NODE_CONNECT")
        self.screenshot("joined")

        sheet = editor.command("IDM_ADDRESS_ITEMS").dialog("Postal address items")
        sheet.page("Страны").press("IDC_ADDRESS_ADD")
        editor.dialog("Add country").fill(IDC_ADDRESS_NAME="Россия", IDC_ADDRESS_CODE="RU").ok()
        for page, name, owner in ("Области", "Северная", "Россия"), ("Города", "Заречье", "Северная"):
            sheet.page(page).press("IDC_ADDRESS_ADD")
            editor.dialog("Создать").fill(IDC_ADDRESS_NEW_NAME=name, IDC_ADDRESS_LIST=owner).ok()
        sheet.ok()
        editor.command("IDM_TOOL_SELECT")
        view.key("Esc")
        view.click(at(*ON_LANE))
        editor.command("IDM_OBJECT_CITY").dialog("Выберите город").fill(IDC_ADDRESS_LIST="Заречье").ok()

        editor.open(self.write("walk.gpx", TRACK), add=True)
        self.assertIn("cannot be undone", editor.answer("IDYES"))
        self.screenshot("track")
        editor.open(self.hill(), add=True)
        self.screenshot("hill")
        at = view.locator()
        view.context_menu(at(55.3, 37.2)).pick("Создать изолинии")
        wizard = editor.dialog("Создание изолиний").fill(IDC_CONTOUR_INTERVAL="20")
        wizard.next()
        wizard.finish()

        editor.command("IDM_TOOL_TRIM")
        view.drag(at(55.85, 37.5), at(55.65, 37.8))
        editor.command("IDM_TRIM_PROPERTIES").dialog().fill(IDC_BOUNDS_SOUTH="55.742", IDC_BOUNDS_NORTH="55.77",
                                                            IDC_BOUNDS_WEST="37.59", IDC_BOUNDS_EAST="37.635").ok()
        view.context_menu().pick("Отрезать снаружи")
        self.screenshot("trimmed")
        sheet = editor.command("IDM_FILE_MAP_PROPERTIES").dialog("Map properties")
        sheet.fill(IDC_MAP_ID="70000001", IDC_MAP_NAME="Hill", IDC_MAP_CODE_PAGE="ANSI Cyrillic")
        sheet.page("cGPSMapper").fill(IDC_COMPILER_ROUTING=True).ok()
        saved = editor.save_as()
        self.assertEqual((saved.text.count(";@IMAGE,"), saved.text.count(";@FILE,")), (1, 2))
        self.assertEqual(saved[LANE]["Nod1"].split(",")[1], saved[FOREST_STREET]["Nod1"].split(",")[1])
        subprocess.run(["mkgmap", "--code-page=1251", "--lower-case", "--route", "--mapname=70000001", saved.path.name],
                       cwd=self.folder, check=True, capture_output=True)
        editor.open(self.folder / "70000001.img")
        editor.command("IDM_LEVEL_FIRST")
        self.screenshot("compiled")
        editor.command("IDM_FILE_SAVE_AS").dialog().choose(self.folder / "compiled.mp", file_type="Polish")
        compiled = editor.save_as()
        self.assertLessEqual({FOREST_STREET, "393.70", "590.55"}, set(compiled.labels))
        self.assertNear(sorted(compiled[LANE].points), sorted(saved[LANE].points), 3e-5)


if __name__ == "__main__":
    main()
