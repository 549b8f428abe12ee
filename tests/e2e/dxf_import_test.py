"""Drawings through the real wizard. The expected positions are GDAL's: see tests/data/import/README.md."""
from harness import Journey, main

UTM_37 = {"ShpImport_Units": 1, "ShpImport_Zone": 37}
TOLERANCE = 2.5e-5
NEXT = "Далее >"

INSERTS = [(55.747110, 37.617223), (55.747181, 37.623593), (55.754421, 37.628118)]
TURNED_WALLS = [(55.747181, 37.623593), (55.747174, 37.622956), (55.747713, 37.622937), (55.747720, 37.623574),
                (55.747181, 37.623593)]
TURNED_ROOF = [(55.747174, 37.622956), (55.747438, 37.622469), (55.747713, 37.622937)]
POND = [(55.752482, 37.615439), (55.756075, 37.615312), (55.756182, 37.624870), (55.752589, 37.624996)]


class DxfImport(Journey):
    def begin(self, editor, name, add=False):
        editor.open(self.sample("import/dxf/" + name), add=add)
        return editor.dialog()

    def finish(self, editor, wizard):
        """From the page of types on."""
        wizard.next()
        wizard.next()
        wizard.finish()
        editor.wait_idle()

    def expect_failure(self, editor, message):
        log = editor.dialog("Журнал сообщений")
        self.assertIn(message, log["IDC_LOG_TEXT"].text)
        log.ok()

    def choose_type(self, editor, caption, code):
        editor.dialog(caption).fill(IDC_TYPE_CODE=code).ok()

    def retype_row(self, editor, rows, row, caption, code):
        rows.double_click(rows.point_of(row))
        self.choose_type(editor, caption, code)

    def test_inserts_become_points_of_the_types_chosen(self):
        editor = self.start(settings=UTM_37)
        wizard = self.begin(editor, "plan_utm37n_cp866.dxf")
        wizard.fill(IDC_DXF_BLOCKS=False, IDC_DXF_POLYLINES=False, IDC_DXF_TEXTS=False)
        self.assertFalse(wizard[NEXT].enabled)
        wizard.fill(IDC_DXF_BLOCKS=True, IDC_DXF_POLYLINES=True, IDC_DXF_TEXTS=True, IDC_DXF_OEM=True,
                    IDC_DXF_BLOCK_COMMENT=True, IDC_DXF_CLOSED_MODE="Выбрано")
        self.screenshot("parameters")
        wizard.next()
        tabs = wizard["IDC_DXF_TABS"]
        self.assertEqual(tabs.items, ["Blocks", "Polylines", "Closed polylines", "Text"])

        tabs.select("Polylines")
        wizard.press("IDC_DXF_RESET_POLYLINES")
        self.choose_type(editor, "Select type", "0x06")
        lines = wizard["IDC_DXF_POLYLINE_LIST"]
        self.retype_row(editor, lines, "AutoLineType-1", "Select type matching line type AutoLineType-1 with 5", "0x18")
        self.screenshot("polylines")
        tabs.select("Closed polylines")
        self.retype_row(editor, wizard["IDC_DXF_CLOSED_LIST"], 0, "with 4 color", "0x3c")
        self.screenshot("closed")
        tabs.select("Text")
        self.retype_row(editor, wizard["IDC_DXF_TEXT_LIST"], "Пруд", "Select type matching text 'Пруд'", "0x6603")
        self.screenshot("texts")
        tabs.select("Blocks")
        blocks = wizard["IDC_DXF_BLOCK_LIST"]
        self.retype_row(editor, blocks, "HOUSE", "Select type for the block HOUSE", "0x6402")
        self.assertEqual([list(row[:3]) for row in blocks.rows], [["HOUSE", "2", "0x6402"], ["MAST", "1", "0x0000"]])
        self.screenshot("blocks")
        wizard.next()
        self.screenshot("coordinates")
        wizard.back()
        self.finish(editor, wizard)
        self.screenshot("map")

        saved = editor.save_as()
        self.assertEqual([point.type for point in saved.points], [0x6402, 0x6402, 0, 0x6603, 0])
        self.assertNear([point.points[0] for point in saved.points[:3]], INSERTS, TOLERANCE)
        self.assertNear(saved["Пруд"].points, [(55.754332, 37.620154)], TOLERANCE)
        self.assertEqual([line.type for line in saved.polylines], [0x06, 0x18])
        self.assertEqual([polygon.type for polygon in saved.polygons], [0x3C])
        self.assertNear(saved.polygons[0].points, POND, TOLERANCE)

    def test_inserts_become_objects_and_a_line_stays_at_greenwich(self):
        editor = self.start(settings=UTM_37)
        wizard = self.begin(editor, "plan_utm37n.dxf")
        wizard.fill(IDC_DXF_BLOCKS_MODE="Выбрано").next()
        wizard["IDC_DXF_BLOCK_LIST"].select("HOUSE")
        wizard.press("IDC_DXF_AS_OBJECTS")
        self.assertEqual(wizard["IDC_DXF_BLOCK_LIST"].cell(0, 2), "<obj>")
        wizard.back()
        wizard.fill(IDC_DXF_BLOCKS_MODE="Объекты").next()
        self.assertEqual(wizard["IDC_DXF_TABS"].items, ["Polylines", "Text"])
        self.finish(editor, wizard)
        saved = editor.save_as()
        self.assertEqual((len(saved.points), len(saved.polylines)), (2, 8))
        self.assertNear(saved.polylines[5].points, TURNED_WALLS, TOLERANCE)
        self.assertNear(saved.polylines[6].points, TURNED_ROOF, TOLERANCE)

        wizard = self.begin(editor, "greenwich_wgs84.dxf")
        wizard.next()
        self.finish(editor, wizard)
        self.assertNear(editor.save_as().polylines[0].points,
                        [(51.47, -0.01), (51.475, -0.00005), (51.48, 0.00003), (51.485, 0.01)], TOLERANCE)

    def test_a_point_off_the_earth_is_dropped_with_a_warning_and_the_rest_loads(self):
        tables = ("0|SECTION|2|TABLES|0|TABLE|2|LTYPE|70|1|0|LTYPE|2|ByLayer|0|ENDTAB|"
                  "0|TABLE|2|LAYER|0|LAYER|2|A|62|3|6|Continuous|0|ENDTAB|0|ENDSEC|")
        blocks = "0|SECTION|2|BLOCKS|0|BLOCK|2|MAST|0|LINE|8|A|11|0.001|21|0.001|0|ENDBLK|8|A|0|ENDSEC|"
        # The X of the middle vertex overflows a float; the insert's Z scale of 0 does not matter to a flat drawing.
        entities = ("0|SECTION|2|ENTITIES|0|LWPOLYLINE|8|A|90|3|10|37.6|20|55.75|10|1e39|20|55.755|10|37.62|20|55.76|"
                    "0|LINE|8|A|10|37.6|20|55.74|11|37.61|21|55.745|"
                    "0|INSERT|8|A|2|MAST|10|37.63|20|55.75|43|0|0|ENDSEC|0|EOF|")
        editor = self.start()
        editor.open(self.write("overflow.dxf", (tables + blocks + entities).replace("|", "\n")))
        wizard = editor.dialog()
        wizard.next()
        self.finish(editor, wizard)
        self.screenshot("map")
        log = editor.command("IDM_FILE_LOG").dialog("Журнал сообщений")
        self.assertIn("is not on the earth. It will be ignored.", log["IDC_LOG_TEXT"].text)
        self.screenshot("log")
        log.ok()
        saved = editor.save_as()
        self.assertEqual(len(saved.polylines), 2)
        self.assertNear(saved.polylines[0].points, [(55.75, 37.6), (55.76, 37.62)], TOLERANCE)
        self.assertNear(saved.points[0].points, [(55.75, 37.63)], TOLERANCE)

    def test_an_import_that_comes_to_nothing_leaves_the_document_alone(self):
        editor = self.start(self.sample("map/town.mp"))
        before = editor.save_as().labels

        wizard = self.begin(editor, "plan_utm37n.dxf", add=True)
        self.assertFalse(wizard["IDC_DXF_TYPE_SET"].enabled)
        wizard.cancel()
        editor.wait_idle()

        wizard = self.begin(editor, "greenwich_wgs84.dxf", add=True)
        for _ in range(3):
            wizard.next()
        levels = wizard["IDC_TARGET_LEVELS"]
        for row in range(len(levels.rows)):
            levels.check(row, False)
        wizard.finish()
        self.expect_failure(editor, "No levels to import selected.")

        editor.open(self.sample("import/dxf/points_z.dxf"), add=True)
        self.expect_failure(editor, "3d dxf files are not supported.")
        self.assertEqual(editor.save_as().labels, before)


if __name__ == "__main__":
    main()
