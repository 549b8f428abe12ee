"""The trim tool and the whole-map commands of the Tools menu."""
from harness import Journey, main, map_text, object_text

GREY = 0x808080
GRID_STEP = 360 / 2**24
U_SHAPE = [(55.00, 37.00), (55.03, 37.00), (55.03, 37.01), (55.01, 37.01),
           (55.01, 37.02), (55.03, 37.02), (55.03, 37.03), (55.00, 37.03)]
BOUNDS = ("IDC_BOUNDS_SOUTH", "IDC_BOUNDS_WEST", "IDC_BOUNDS_NORTH", "IDC_BOUNDS_EAST")


def square(south, west, side):
    return [(south, west), (south + side, west), (south + side, west + side), (south, west + side)]


class MapOperations(Journey):
    def start_on(self, *sections):
        return self.start(self.write("map.mp", map_text(*sections)), settings={"ShowMiniMap": 0, "OptionPositionFormat": 0})

    def test_the_map_is_trimmed_to_a_rectangle_that_is_drawn_dragged_and_typed(self):
        editor = self.start_on(object_text("POLYGON", 0x50, "U", U_SHAPE, EndLevel=2),
                               object_text("POLYLINE", 0x06, "Lane", [(55.025, 36.99), (55.025, 37.04)], EndLevel=2),
                               object_text("POI", 0x2F06, "Outside", [(55.005, 37.015)]))
        view = editor.view
        editor.command("IDM_TOOL_TRIM")
        menu = view.context_menu()
        self.assertEqual([item.enabled for item in menu.items if item.text], [False, False, False, True])
        menu.dismiss()

        at = view.locator()
        view.drag(at(55.028, 37.035), at(55.004, 36.995))
        self.assertIn(GREY, view.colours_near(at(55.015, 36.995), 8))
        editor.command("IDM_TRIM_PROPERTIES")
        dialog = editor.dialog()
        drawn = [float(text) for text in dialog.read(*BOUNDS)]
        dialog.cancel()
        self.assertNear([drawn[:2], drawn[2:]], [(55.004, 36.995), (55.028, 37.035)], 5e-4)

        # The southern side goes across the northern one.
        view.drag(at(drawn[0], 37.015), at(55.0295, 37.015))
        view.context_menu().pick("Свойства")
        dialog = editor.dialog()
        dragged = [float(text) for text in dialog.read(*BOUNDS)]
        self.assertNear([dragged[:2], dragged[2:]], [(drawn[2], drawn[1]), (55.0295, drawn[3])], 5e-4)
        dialog.fill(IDC_BOUNDS_SOUTH="55.02").ok()
        self.screenshot("rectangle")

        view.context_menu().pick("Отрезать снаружи")
        saved = editor.save_as()
        self.assertEqual(saved.labels, ["U", "Lane"])
        self.assertEqual(len(saved["U"].elements()), 2)
        for latitude, longitude in [point for shape in saved.objects for ring in shape.elements() for point in ring]:
            self.assertTrue(55.02 - GRID_STEP <= latitude <= dragged[2] + GRID_STEP, latitude)
            self.assertTrue(dragged[1] - GRID_STEP <= longitude <= dragged[3] + GRID_STEP, longitude)

    def test_the_commands_of_the_tools_menu(self):
        lane = object_text("POLYLINE", 0x06, "Lane", [(55.01, 37.01), (55.01, 37.13)])
        editor = self.start_on(lane, lane,
                               object_text("POLYGON", 0x50, "Лес", square(55.01, 37.01, 0.02), square(55.015, 37.015, 0.01)),
                               object_text("POI", 0x6616, "Peak~[0x1f]1500", [(55.02, 37.05)]))
        editor.command("IDM_MAP_VERIFY")
        self.assertIn("No invalid regions found.", editor.answer())
        editor.command("IDM_MAP_REMOVE_DUPLICATES")
        self.assertIn("objects = 1", editor.answer())
        editor.command("IDM_MAP_REMOVE_HOLES")

        editor.command("IDM_MAP_SLICE")
        dialog = editor.dialog("Нарезка карты")
        self.assertEqual(dialog["IDC_SLICE_WIDTH"].text, "0.040")
        self.screenshot("slice")
        self.assertFalse(dialog.fill(IDC_SLICE_HEIGHT="0.0001")["IDOK"].enabled)
        dialog.fill(IDC_SLICE_HEIGHT="1.0").ok()

        for button in ("IDC_LABELS_FEET_TO_METRES", "IDC_LABELS_UPPER_CASE", "IDC_LABELS_TRANSLITERATE"):
            editor.command("IDM_MAP_CONVERT_LABELS")
            dialog = editor.dialog("Преобразовать надписи")
            dialog.press(button)
            self.assertEqual(dialog["IDC_LABELS_TABLE"].enabled, button == "IDC_LABELS_TRANSLITERATE")
            self.screenshot("labels")
            dialog.ok()

        saved = editor.save_as()
        self.assertEqual(saved.labels, ["LANE", "LES", "PEAK~[0x1f]457"])
        self.assertEqual([len(ring) for ring in saved["LES"].elements()], [10])
        self.assertEqual(len(saved["LANE"].elements()), 4)
        self.assertEqual((self.settings["SliceMap_Height"], self.settings["ConvertLabels_Action"]), ("1.0", 4))

        editor.open(self.write("eight.mp", map_text(
            object_text("POLYGON", 0x50, "Eight", [(55.0, 37.0), (55.02, 37.03), (55.0, 37.03), (55.01, 37.0)]))))
        editor.command("IDM_MAP_VERIFY")
        log = editor.dialog("Журнал")
        self.assertIn("intersects self at level#0", log["IDC_LOG_TEXT"].text)
        log.ok()


if __name__ == "__main__":
    main()
