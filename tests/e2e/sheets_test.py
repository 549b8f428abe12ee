"""The property sheets and the postal addresses, on the town."""
from harness import Journey, main, object_text

PHARMACY, CAFE, HILL, MAIN_STREET = (55.7312, 37.6456), (55.7412, 37.6123), (55.77, 37.68), (55.7415, 37.65)


class Sheets(Journey):
    def open_town(self, *replacements, extra=""):
        text = self.sample("map/town.mp").read_text("cp1251")
        for old, new in replacements:
            text = text.replace(old, new)
        self.editor = self.start(self.write("town.mp", text + extra), settings={"ShowMiniMap": 0})
        self.editor.command("IDM_LEVEL_FIRST")
        return self.editor

    def sheet_at(self, position):
        editor = self.editor.command("IDM_TOOL_SELECT")
        editor.view.click(editor.view.locator()(*position))
        return editor.command("IDM_OBJECT_PROPERTIES").dialog("Свойства объекта")

    def visit_pages(self, sheet, name):
        for index in range(len(sheet.pages)):
            sheet.page(index)
            self.screenshot(f"{name}-{index}")
        return sheet

    def undo_all(self):
        while self.editor.menu["IDM_EDIT_UNDO"].enabled:
            self.editor.command("IDM_EDIT_UNDO")

    def edit_undo_and_edit(self, edit):
        """Undo must take the edits back; returns the map saved after making them again."""
        before = self.editor.save_as()
        edit()
        self.undo_all()
        self.assertEqual(self.editor.save_as().bytes, before.bytes)
        edit()
        return self.editor.save_as()

    def test_map_sheet(self):
        editor = self.open_town(("TreMargin=0.00000", "TreMargin=0.00040\nMine=1"), ("Sample data", "x" * 600),
                                extra="[DICTIONARY]\nA=1\n[END-DICTIONARY]\n")
        def open_sheet():
            return editor.command("IDM_FILE_MAP_PROPERTIES").dialog("Map properties")

        before = editor.save_as()
        sheet = self.visit_pages(open_sheet(), "map")
        self.assertEqual(sheet.read("IDC_MAP_EXTRA_KEYS", "IDC_MAP_EXTRA_SECTIONS"),
                         [[["Mine", "1"]], [["[DICTIONARY]"]]])
        self.assertEqual(sheet.page("Статистика").read("IDC_STATISTICS_TOTAL", "IDC_STATISTICS_NODES"), ["12", "5"])
        sheet.ok()
        self.assertEqual(editor.save_as().bytes, before.bytes)

        def edit():
            sheet = open_sheet().fill(IDC_MAP_ID="7", IDC_MAP_NAME="Town", IDC_MAP_COPYRIGHT="a\r\nb",
                                      IDC_MAP_ELEVATION=0)
            sheet.page("cGPSMapper").fill(IDC_COMPILER_TRE_SIZE=1000, IDC_COMPILER_TRE_MARGIN="0.5",
                                          IDC_COMPILER_RGN_LIMIT=99, IDC_COMPILER_TRANSPARENT=True)
            sheet.fill(IDC_COMPILER_PREPROCESS=0, IDC_COMPILER_NUMBER_FIRST=False, IDC_COMPILER_ZIP_FIRST=False,
                       IDC_COMPILER_POI_INDEX=False, IDC_COMPILER_KEEP_CROSSINGS=True, IDC_COMPILER_NUMBERING=True,
                       IDC_COMPILER_ROUTING=False)
            self.assertFalse(sheet["IDC_COMPILER_ZIP_FIRST"].enabled)
            sheet.page("Дополнительно")
            sheet.page("Слои").press("IDC_LEVEL_INSERT").press("IDC_LEVEL_EDIT")
            self.screenshot("level")
            editor.dialog("Свойства слоя").fill(IDC_LEVEL_ZOOM=8).ok()
            self.assertEqual(sheet["IDC_LEVEL_LIST"].cell(0, 4), "Zoom0=8 (unknown)")
            sections = sheet.page("Дополнительно")["IDC_MAP_EXTRA_SECTIONS"]
            sections.click(sections.point_of(0))
            sections.key("Enter")
            editor.dialog("Edit source").fill(IDC_EDITED_TEXT="[DICTIONARY]\r\nB=2\r\n[END-DICTIONARY]\r\n").ok()
            sheet.ok()

        saved = self.edit_undo_and_edit(edit)
        keys = "ID", "Name", "Copyright", "Elevation", "TreSize", "TreMargin", "RgnLimit", "Transparent", "Levels"
        self.assertEqual([saved.header[key] for key in keys],
                         ["7", "Town", "a|b", None, "1000", "0.50000", "99", "Y", "5"])
        keys = "Preprocess", "POIIndex", "POINumberFirst", "POIZipFirst", "MG", "Numbering", "Routing"
        self.assertEqual([saved.header[key] for key in keys], ["N", "N", "N", "N", "Y", "Y", None])
        self.assertIn("B=2", saved.text)

        sheet = open_sheet().page("Слои")
        levels = sheet["IDC_LEVEL_LIST"]
        width, height = levels.size
        levels.click((width // 2, height - 4))
        self.assertEqual(levels.selected, [])
        self.assertTrue(sheet["IDC_LEVEL_EDIT"].enabled, "a map with levels can have one of them edited")
        sheet.cancel()
        sheet = open_sheet().fill(IDC_MAP_NAME="Dropped").page("Слои").press("IDC_LEVEL_REMOVE")
        sheet.cancel()
        def level_count():
            return sum("Level" in caption for caption in editor.menu["Уровни"].submenu.captions)
        self.assertEqual(level_count(), 4)
        editor.command("IDM_EDIT_UNDO")
        self.assertEqual(level_count(), 5)
        sheet = open_sheet().fill(IDC_MAP_CODE_PAGE=0)
        self.assertEqual(sheet["IDC_MAP_LABEL_CODING"].value, "American (7-bit)")
        sheet.fill(IDC_MAP_LABEL_CODING="Far East", IDC_MAP_TYPE_SET="Holux")
        sheet.page("cGPSMapper").fill(IDC_COMPILER_RGN_SECTIONS=True).ok()
        saved = editor.save_as()
        self.assertEqual((saved.header["CodePage"], saved.header["LblCoding"], saved["Аптека"].name),
                         (None, "10", "RGN10"))
        self.assertEqual(saved.header["Name"], "Town")
        self.assertNotEqual(saved["Аптека"].type, before["Аптека"].type)
        editor.command("IDM_LEVEL_FIRST + 1")
        self.sheet_at(PHARMACY).page("Адрес")
        self.screenshot("short-address")
        editor.dialog().cancel()

    def test_object_sheet(self):
        editor = self.open_town(("Type=0x6616", "Type=0x2000\nDontFind=Y"))
        before = editor.save_as()
        for name, position in {"exit": HILL, "cafe": CAFE, "road": MAIN_STREET}.items():
            sheet = self.visit_pages(self.sheet_at(position), name)
            self.assertIn("\r\nLabel=", sheet.page("Исходник")["IDC_SOURCE_TEXT"].text)
            sheet.ok()
        self.assertEqual(editor.save_as().bytes, before.bytes)

        editor.command("IDM_TOOL_NODES")
        editor.view.context_menu(editor.view.locator()(55.743, 37.66)).pick("IDM_NODE_PROPERTIES")
        self.visit_pages(editor.dialog("Свойства узла"), "road-node").cancel()

        def pick(sheet, button, row):
            sheet.press(button)
            picker = editor.dialog("Выберите").fill(IDC_ADDRESS_LIST=row)
            self.screenshot(button)
            picker.ok()

        def edit():
            sheet = self.sheet_at(CAFE).fill(IDC_OBJECT_LABEL="Cafe", IDC_OBJECT_COMMENT="one\r\ntwo")
            sheet.press("IDC_OBJECT_CHOOSE_TYPE")
            editor.dialog().fill(IDC_TYPE_LIST="Pharmacy").ok()
            sheet.page("Элементы").fill(IDC_ELEMENT_END_LEVEL=2)
            self.assertEqual(sheet.page("Адрес").read("IDC_POSTAL_HOUSE_NUMBER", "IDC_POSTAL_CITY"),
                             ["12", "Заречье (Северная область, Россия)"])
            sheet.fill(IDC_POSTAL_HOUSE_NUMBER="1", IDC_POSTAL_STREET="Lane", IDC_POSTAL_INDEXED_CITY=True)
            pick(sheet, "IDC_POSTAL_PICK_CITY", "Ёлкино")
            pick(sheet, "IDC_POSTAL_PICK_ZIP", "101001")
            sheet.page("Дополнительно").press("IDC_EXTRA_EDIT_TEXT")
            editor.dialog("Edit source").fill(IDC_EDITED_TEXT="Mine=1").ok()
            sheet.ok()
            sheet = self.sheet_at(HILL).fill(IDC_OBJECT_LABEL="Exit").press("IDC_OBJECT_LABEL_CODES")
            editor.popup_menu().pick("IDM_LABEL_INTERSTATE")
            sheet.page("Адрес").fill(IDC_POSTAL_PHONE="555")
            pick(sheet.page("Съезды").fill(IDC_EXIT_DESCRIPTION="North"), "IDC_EXIT_PICK_HIGHWAY", "M1")
            sheet.ok()
            sheet = self.sheet_at(MAIN_STREET).fill(IDC_OBJECT_DIRECTED=True)
            sheet.page("Дорога").fill(IDC_ROAD_SPEED=7, IDC_ROAD_CLASS=3, IDC_ROAD_TOLL=True, IDC_ROAD_NO_TRUCKS=True)
            sheet.page("Элементы").press("IDC_ELEMENT_EDIT")
            lines = editor.dialog("Nodes")["IDC_EDITED_TEXT"].text.split("\r\n")
            typed = "\r\n".join([lines[0], "55.75 oops", *lines[2:]])
            editor.dialog("Nodes").fill(IDC_EDITED_TEXT=typed).press("IDOK")
            self.assertEqual(editor.dialog().message, "Incorrect data.")
            editor.dialog().press("IDOK")
            self.assertEqual(editor.dialog("Nodes")["IDC_EDITED_TEXT"].text, typed)
            editor.dialog("Nodes").fill(IDC_EDITED_TEXT=typed.replace("oops", "37.62")).ok()
            sheet.ok()

        saved = self.edit_undo_and_edit(edit)
        keys = "EndLevel", "HouseNumber", "StreetDesc", "CityIdx", "ZipIdx", "City", "Mine"
        self.assertEqual([saved["Cafe"][key] for key in keys], ["2", "1", "Lane", "2", "2", "Y", "1"])
        self.assertEqual((saved["Cafe"].type, saved["Cafe"].comments), (0x2E05, ["one", "two"]))
        self.assertEqual([saved["Exit~[0x01]"][key] for key in ("Phone", "StreetDesc", "HighwayIdx")],
                         ["555", "North", "1"])
        road, old = saved["Главная улица"], before["Главная улица"]
        self.assertEqual((road["RouteParam"], road["DirIndicator"]), ("7,3,0,1,0,0,0,0,0,0,0,1", "1"))
        self.assertNear(road.points[1], (55.75, 37.62), 3e-5)
        self.assertEqual(road.points[:1] + road.points[2:], old.points[:1] + old.points[2:])
        self.assertEqual([road[f"Nod{n}"] for n in (1, 2, 3)], [old[f"Nod{n}"] for n in (1, 2, 3)])

    def test_holes_and_a_vertex(self):
        def square(y, x, side):
            return [(y, x), (y, x + side), (y + side, x + side), (y + side, x)]
        holes = [square(55.02, 37.01 + 0.03 * i, 0.01) for i in range(3)]
        editor = self.open_town(extra=object_text("POLYGON", 0x50, "Sieve", square(55, 37, 0.1), *holes))
        def edit():
            elements = self.sheet_at((55.07, 37.05)).page("Элементы")["IDC_ELEMENT_LIST"]
            elements.click_column("Kind")
            elements.select(*[elements.items.index(number) for number in ("2", "3")])
            editor.dialog().press("IDC_ELEMENT_DELETE").cancel()
        before = editor.save_as()
        outer, _, _, third = before["Sieve"].elements()
        self.assertEqual(self.edit_undo_and_edit(edit)["Sieve"].elements(), [outer, third])

        def vertex_sheet():
            editor.command("IDM_TOOL_NODES")
            editor.view.context_menu(editor.view.locator()(55.1, 37.1)).pick("IDM_NODE_PROPERTIES")
            return editor.dialog("Свойства узла")
        self.visit_pages(vertex_sheet(), "node").ok()
        self.assertFalse(editor.menu["IDM_EDIT_UNDO"].enabled)
        sheet = vertex_sheet().fill(IDC_VERTEX_LATITUDE="north")
        self.assertFalse(sheet["IDOK"].enabled)
        sheet.fill(IDC_VERTEX_LATITUDE="55.2").ok()
        self.assertNear(max(editor.save_as()["Sieve"].points), (55.2, 37.1), 3e-5)

    def test_coordinates_off_the_earth_are_refused(self):
        editor = self.open_town(extra=object_text("POLYLINE", 0x16, "Trail", [(55.1, 37.1), (55.2, 37.2)]))
        before = editor.save_as()
        sheet = self.sheet_at((55.15, 37.15))
        sheet.page("Элементы")["IDC_ELEMENT_LIST"].select(0)
        sheet.press("IDC_ELEMENT_EDIT")
        nodes = editor.dialog("Nodes").fill(IDC_EDITED_TEXT="55.1 37.1\r\n95 200\r\n")
        nodes.ok()
        self.screenshot("refused")
        self.assertEqual(editor.answer(), "Incorrect data. The position in line 2 is not on the earth.")
        editor.dialog("Nodes").cancel()
        sheet.ok()
        self.assertFalse(editor.menu["IDM_EDIT_UNDO"].enabled)
        self.assertEqual(editor.save_as().bytes, before.bytes)

    def test_attachments_after_a_change_of_the_levels(self):
        editor = self.open_town()
        self.sample("raster/marks-8.bmp")
        editor.open(self.sample("raster/scan.map"), add=True)
        sheet = editor.command("IDM_FILE_MAP_PROPERTIES").dialog().page("Присоединения")
        self.assertEqual(sheet["IDC_ATTACHMENT_LIST"].items, ["raster"])
        sheet.page("Слои").press("IDC_LEVEL_INSERT")
        sheet.page("Присоединения").fill(IDC_ATTACHMENT_LIST=0).press("IDC_ATTACHMENT_SHOW")
        sheet.press("IDC_ATTACHMENT_REMOVE")
        self.assertEqual(sheet["IDC_ATTACHMENT_LIST"].items, [])
        sheet.cancel()
        self.assertNotIn("scan", editor.save_as().text)

    def test_address_items(self):
        editor = self.open_town()
        def open_sheet():
            return editor.command("IDM_ADDRESS_ITEMS").dialog("Postal address items")
        sheet = open_sheet()
        self.assertEqual(sheet["IDC_ADDRESS_LIST"].rows[1], ["Ёлкино", "Северная область", "Россия", "3"])
        self.visit_pages(sheet, "items").page("Страны").press("IDC_ADDRESS_ADD")
        self.screenshot("name-and-code")
        editor.dialog("Add country").fill(IDC_ADDRESS_NAME="Land", IDC_ADDRESS_CODE="LD").ok()
        items = ("Области", "Shire", "Land"), ("Города", "Bree", "Shire"), ("Города", "alder", "Shire")
        for page, name, owner in items:
            sheet.page(page).press("IDC_ADDRESS_ADD")
            self.screenshot("new-item")
            editor.dialog("Создать").fill(IDC_ADDRESS_NEW_NAME=name, IDC_ADDRESS_LIST=owner).ok()
        cities = sheet["IDC_ADDRESS_LIST"]
        cities.click_column(0)
        self.assertEqual((cities.items[:2], cities.selected), (["alder", "Bree"], [0]))
        self.assertEqual(sheet["IDC_ADDRESS_TOTAL"].text, "Total: 4")
        sheet.fill(IDC_ADDRESS_LIST="Заречье").press("IDC_ADDRESS_EDIT")
        editor.dialog("Edit City").fill(IDC_EDITED_TEXT="Zet").ok()
        self.assertEqual((cities.items[2], cities.selected, sheet["IDC_ADDRESS_GO_TO"].enabled), ("Zet", [2], True))
        sheet.press("IDC_ADDRESS_GO_TO")
        self.assertTrue(editor.menu["IDM_EDIT_COPY"].enabled)
        sheet.page("Индексы").fill(IDC_ADDRESS_LIST=0).press("IDC_ADDRESS_EDIT")
        editor.dialog("Edit zip code").fill(IDC_EDITED_TEXT="9").ok()
        self.assertEqual(sheet["IDC_ADDRESS_LIST"].items, ["9", "101001"])
        sheet.ok()

        editor.command("IDM_VIEW_WHOLE_MAP")
        for position, city in (CAFE, "alder"), (PHARMACY, "Bree"):
            self.sheet_at(position).cancel()
            editor.command("IDM_OBJECT_CITY").dialog("Выберите город").fill(IDC_ADDRESS_LIST=city).ok()
        sheet = open_sheet().fill(IDC_ADDRESS_LIST="alder").press("IDC_ADDRESS_DELETE")
        self.assertEqual(sheet["IDC_ADDRESS_LIST"].selected, [0])
        sheet.cancel()
        editor.open(editor.save_as().path)
        editor.command("IDM_LEVEL_FIRST")
        for position, city in (CAFE, "-"), (PHARMACY, "Bree (Shire, Land)"):
            sheet = self.sheet_at(position).page("Адрес")
            self.assertEqual(sheet["IDC_POSTAL_CITY"].text, city)
            sheet.cancel()


if __name__ == "__main__":
    main()
