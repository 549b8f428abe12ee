"""The select tool, the filters and the clipboard in the real window."""
from harness import Journey, main, map_text, object_text

FIRST, OTHER = 0x4040FF, 0x20FF20
GRID = 3e-5
GWL_STYLE, WS_HSCROLL = -16, 0x100000


def box(south, west, north, east):
    return [(south, west), (south, east), (north, east), (north, west)]


# Three polygons that share the middle; the smallest lies on top.
STACK = map_text(
    object_text("POLYGON", 0x13, "A", box(55.008, 37.016, 55.012, 37.024)),
    object_text("POLYGON", 0x13, "B", box(55.006, 37.012, 55.014, 37.028)),
    object_text("POLYGON", 0x3c, "C", box(55.004, 37.008, 55.016, 37.032)),
    object_text("POLYLINE", 0x06, "Pair", [(55.002, 37.0), (55.002, 37.01)], [(55.002, 37.02), (55.002, 37.03)]),
    object_text("POI", 0x2a00, "Pub", [(55.02, 37.04)]))
# A place on the highlight of each.
EDGES = {"A": (55.008, 37.02), "B": (55.006, 37.02), "C": (55.004, 37.02), "west": (55.002, 37.005),
         "east": (55.002, 37.025)}
MIDDLE, EMPTY = (55.0105, 37.018), (55.018, 37.02)
LEFT_BEHIND = "%d turn restriction(s) and %d join(s) to other roads did not come with the pasted roads."


class Selecting(Journey):
    def start_selecting(self, path):
        editor = self.start(path, settings={"ShowMiniMap": 0, "ShowRuler": 0})
        editor.command("IDM_LEVEL_FIRST").command("IDM_TOOL_SELECT")
        return editor, editor.view, editor.view.locator()

    def test_clicks_bands_and_filters_select_and_a_drag_moves_once(self):
        editor, view, at = self.start_selecting(self.write("stack.mp", STACK))

        def selected():
            return " ".join(name for name, edge in EDGES.items() if view.colours_near(at(*edge)) & {FIRST, OTHER})

        for expected in "ABCA":
            view.click(at(*MIDDLE))
            self.assertEqual(selected(), expected)
        view.click(at(*EMPTY), keys="Shift")
        view.click(at(55.005, 37.01), keys="Shift")
        view.click(at(*EDGES["east"]), keys="Ctrl+Shift")
        self.assertEqual(selected(), "A C east")
        self.assertIn(FIRST, view.colours_near(at(*EDGES["A"])))
        self.assertIn(OTHER, view.colours_near(at(*EDGES["C"])))
        view.click(at(*MIDDLE), keys="Shift")
        self.assertEqual(selected(), "C east")

        corner, across = at(55.001, 37.004), at(55.003, 37.006)
        for keys, expected in ("Ctrl", "west"), ("", "west east"):
            view.drag(corner, across, keys=keys)
            self.assertEqual(selected(), expected)
        view.drag(at(*EMPTY), at(55.015, 37.022), keys="Shift")
        self.assertEqual(selected(), "C west east")
        editor.key("Esc")
        self.assertEqual(selected(), "")

        self.settings["FilterKind"], self.settings["FilterType"] = 2, 0x13
        for _ in range(2):
            dialog = editor.command("IDM_SELECT_BY_TYPE").dialog()
            self.assertIn("(0x13, полигон)", dialog["IDC_FILTER_TYPE"].text)
            dialog.ok()
        dialog = editor.command("IDM_SELECT_BY_LABEL").dialog()
        self.assertFalse(dialog["IDOK"].enabled)
        dialog.fill(IDC_FILTER_PATTERN="pUB")
        dialog.ok()
        self.assertEqual(selected(), "A B")

        # This takes B beyond the corner of the map, from which the view counts its position.
        view.drag(at(*MIDDLE), at(55.009, 37.01), at(55.0045, 37.003))
        self.assertNear(view.locator()(*MIDDLE), at(*MIDDLE), 1)
        saved = editor.save_as()
        self.assertNear(saved["A"].points, box(55.002, 37.001, 55.006, 37.009), 2e-4)
        self.assertNear(saved["Pub"].points, [(55.014, 37.025)], 2e-4)
        self.assertNear(saved["C"].points, box(55.004, 37.008, 55.016, 37.032), GRID)

    def test_the_menu_suits_the_selection(self):
        editor, view, at = self.start_selecting(self.write("stack.mp", STACK))

        def enabled(menu, *names):
            return [name for name in names if menu[f"IDM_{name}"].enabled]

        rules = "OBJECT_TO_POLYLINE", "OBJECT_TO_POLYGON", "OBJECT_STREET", "OBJECT_EXTRACT_ELEMENT", "BOOLEAN_UNION"
        view.click(at(*EDGES["east"]), keys="Ctrl")
        menu = view.context_menu(at(*EDGES["west"]))
        self.assertEqual(enabled(menu, *rules, "POLYLINE_REVERSE"), ["OBJECT_TO_POLYGON", "POLYLINE_REVERSE"])
        menu.dismiss()
        view.click(at(*EDGES["east"]), keys="Ctrl")
        view.context_menu(at(*EDGES["east"])).pick("IDM_OBJECT_EXTRACT_ELEMENT")

        view.drag(at(*EMPTY), at(55.013, 37.022))
        menu = view.context_menu(at(*MIDDLE))
        self.assertEqual(enabled(menu, *rules), ["OBJECT_TO_POLYLINE", "BOOLEAN_UNION"])
        self.assertNotIn("IDM_POLYLINE_REVERSE", menu)
        menu.pick("IDM_OBJECT_END_LEVEL")
        editor.dialog().child_of_class("Edit").set("2")
        editor.dialog().ok()
        editor.command("IDM_OBJECT_LABEL").dialog("Изменить надпись").child_of_class("Edit").set("Wide")
        editor.dialog().ok()
        editor.command("IDM_BOOLEAN_INTERSECTION")

        saved = editor.save_as()
        self.assertEqual(sorted(saved.labels), ["A", "Pair", "Pair", "Pub", "Wide"])
        self.assertEqual(saved["Wide"]["EndLevel"], "2")
        self.assertNear(sorted(saved["Wide"].points), sorted(box(55.006, 37.012, 55.014, 37.028)), GRID)

    def test_a_large_selection_is_highlighted_like_a_small_one(self):
        crowd = [object_text("POI", 0x2a00, "", [(55.02, 37.0 + i / 100000)]) for i in range(600)]
        editor, view, at = self.start_selecting(self.write("crowd.mp", STACK + "".join(crowd)))
        line, pub, inside = at(*EDGES["east"]), at(55.02, 37.04), at(55.005, 37.01)
        places = line, (pub[0] + 8, pub[1]), inside, at(*EDGES["C"])
        plain = [view.colours_near(place) for place in places]
        view.drag(at(55.021, 37.042), at(55.001, 37.009))
        few = [view.colours_near(place) - {FIRST, OTHER} for place in places]
        editor.key("Ctrl+A")
        for place, unselected, selected in zip(places, plain, few):
            self.assertNotEqual(view.colours_near(place), unselected)
            self.assertEqual(view.colours_near(place) - {FIRST, OTHER}, selected)
        self.screenshot("crowd")

        below = line[0], line[1] + 20
        view.move(line)
        view.mouse_down()
        view.move(below)
        self.assertEqual([OTHER in view.colours_near(place) for place in (line, below)], [False, True])
        view.move((below[0] + 30, below[1]))
        view.mouse_up()
        self.assertIn(OTHER, view.colours_near(below))
        view.click(below, keys="Shift")
        self.assertNotIn(OTHER, view.colours_near(below))

    def test_the_menu_combines_and_converts_objects(self):
        editor, view, at = self.start_selecting(self.write("pieces.mp", map_text(
            object_text("POLYGON", 0x13, "Low", box(55.0, 37.0, 55.02, 37.02)),
            object_text("POLYGON", 0x13, "High", box(55.01, 37.01, 55.03, 37.03)),
            object_text("POLYLINE", 0x06, "Road", [(55.0, 37.04), (55.01, 37.04), (55.02, 37.04)]),
            object_text("POLYLINE", 0x06, "Road", [(55.02, 37.04), (55.02, 37.06)]))))
        squares, roads = (at(55.005, 37.005), at(55.025, 37.025)), (at(55.005, 37.04), at(55.02, 37.05))

        def pick(places, item):
            view.click(at(55.005, 37.055))
            for place in places:
                view.click(place, keys="Shift")
            view.context_menu(places[0]).pick(item)

        for operation in "DIFFERENCE", "MUTUAL_CLIP", "INTERSECTION":
            pick(squares, f"IDM_BOOLEAN_{operation}")
            # The rings are sorted in a step of their own.
            editor.command("IDM_EDIT_UNDO")
            self.assertIn("boolean operation", editor.menu["IDM_EDIT_UNDO"].caption)
            editor.command("IDM_EDIT_UNDO")
        pick(squares, "IDM_BOOLEAN_UNION")
        pick(roads, "IDM_OBJECT_JOIN")
        self.assertIn("join objects", editor.menu["IDM_EDIT_UNDO"].caption)
        editor.command("IDM_EDIT_UNDO")
        pick(roads, "IDM_POLYLINE_MERGE")
        editor.command("IDM_TOOL_NODES")
        view.click(roads[0])
        view.context_menu(roads[0]).pick("IDM_ELEMENT_GENERALIZE")
        view.click(squares[0])
        view.context_menu(at(55.0, 37.01)).pick("IDM_ELEMENT_REFRESH_HOLES")

        editor.command("IDM_TOOL_SELECT")
        pick(roads[:1], "IDM_OBJECT_TO_POLYGON")
        chooser = editor.dialog()
        self.screenshot("chooser")
        self.assertFalse(editor.probe.user32.GetWindowLongA(chooser["IDC_TYPE_LIST"].handle, GWL_STYLE) & WS_HSCROLL)
        chooser.fill(IDC_TYPE_CODE="0x17").ok()

        self.settings["FilterKind"] = 2
        dialog = editor.command("IDM_SELECT_BY_TYPE").dialog()
        dialog.press("IDC_FILTER_CHOOSE_TYPE")
        chooser = editor.dialog("Выберите тип")
        self.assertEqual([row[0] for row in chooser["IDC_TYPE_LIST"].rows], ["0x0013", "0x0017"])
        chooser.fill(IDC_TYPE_CODE="0x17").ok()
        self.assertIn("0x17", dialog["IDC_FILTER_TYPE"].text)
        dialog.ok()
        self.assertEqual([len(polygon.points) for polygon in editor.save_as().polygons], [8, 3])

    def test_a_scan_has_its_own_menu_and_shows_through_while_dragged(self):
        self.sample("raster/marks-8.bmp")
        editor = self.start(self.sample("raster/scan.map"), settings={"ShowMiniMap": 0, "ShowGrid": 0})
        view, at = editor.command("IDM_TOOL_SELECT").view, editor.view.locator()
        red_mark, blank = at(45.25, 7.11), at(45.225, 7.15)
        menu = view.context_menu(red_mark)
        self.assertNotIn("IDM_EDIT_COPY", menu)
        menu.pick("IDM_IMAGE_VECTORIZE")
        self.assertEqual(editor.answer(), "Sorry, the feature is not implemented.")

        view.move(red_mark)
        view.mouse_down()
        view.move(blank)
        self.assertIn(0xFF9F9F, view.colours_near(blank))
        view.mouse_up()
        self.assertIn(0xFF0000, view.colours_near(blank))

    def test_undo_and_redo_give_the_same_bytes(self):
        town = self.sample("map/town.mp")
        idle = self.start(town)
        untouched = idle.save_as().bytes
        idle.exit()

        def run(*walks):
            editor, view, at = self.start_selecting(town)
            view.drag(at(55.765, 37.63), at(55.755, 37.64))
            view.drag(at(55.742, 37.62), at(55.73, 37.625))
            editor.command("IDM_POLYLINE_REVERSE")
            editor.key("Ctrl+C", "Ctrl+V")
            self.assertEqual(editor.answer(), LEFT_BEHIND % (1, 2))
            view.click(at(55.71, 37.68))
            editor.key("Ctrl+X")
            editor.command("IDM_MAP_SPLIT_LEVELS")
            editor.key("Ctrl+A")
            view.drag(at(55.73, 37.625), at(55.735, 37.635))
            for walk in walks:
                while editor.menu[walk].enabled:
                    editor.command(walk)
            saved = editor.save_as(self.folder / f"walked-{len(walks)}.mp")
            editor.exit()
            return saved.bytes

        edited = run()
        self.assertEqual(edited.count("Главная улица\r\n".encode("cp1251")), 3)
        self.assertNotIn("Озеро".encode("cp1251"), edited)
        self.assertEqual(run("IDM_EDIT_UNDO"), untouched)
        self.assertEqual(run("IDM_EDIT_UNDO", "IDM_EDIT_REDO"), edited)

    def test_roads_go_from_one_editor_to_another(self):
        town = self.sample("map/town.mp")
        source = self.start(town)
        source.command("IDM_SELECT_BY_LABEL").dialog().fill(IDC_FILTER_PATTERN="улица").ok()
        source.command("IDM_EDIT_COPY")

        editor = self.start(town)
        untouched = editor.save_as()
        # The two streets take their restriction along, and leave their joins to the third road behind.
        self.assertEqual(editor.command("IDM_EDIT_PASTE").answer(), LEFT_BEHIND % (0, 2))
        editor.command("IDM_EDIT_UNDO")
        self.assertEqual(editor.save_as().bytes, untouched.bytes)
        editor.command("IDM_EDIT_PASTE").answer()
        saved = editor.save_as()
        pasted = saved.polylines[len(untouched.polylines):]
        for key in "Label", "CityIdx", "RouteParam", "Data0":
            self.assertEqual([road[key] for road in pasted], [road[key] for road in untouched.polylines[:2]])
        self.assertEqual(pasted[0]["Nod2"], pasted[1]["Nod2"])
        self.assertNotEqual(pasted[0]["Nod2"], saved.polylines[0]["Nod2"])
        self.assertEqual(saved.of_kind("Cities"), untouched.of_kind("Cities"))

        editor.command("IDM_FILE_CLOSE").command("IDM_EDIT_PASTE").answer()
        closed = editor.save_as()
        self.assertEqual(closed.labels, ["Главная улица", "Садовая улица"])
        self.assertEqual([turn["TraffPoints"] for turn in closed.of_kind("Restrict")], ["1,2,5"])

        user, memory = editor.probe.user32, editor.probe.kernel32
        user.OpenClipboard(editor.handle)
        user.EmptyClipboard()
        user.SetClipboardData(user.RegisterClipboardFormatA(b"Kelvardin012\0"), memory.GlobalAlloc(0x42, 64))
        user.CloseClipboard()
        self.assertEqual(editor.command("IDM_EDIT_PASTE").answer(), "Data are damaged.")
        self.assertFalse(editor.menu["IDM_EDIT_UNDO"].enabled)


if __name__ == "__main__":
    main()
