"""Shape files through the real wizard. The expected values are those of tests/data/import/README.md."""
from harness import Journey, main

POINTS = [(55.752, 37.6175), (55.76, 37.63), (55.745, 37.6), (55.74, 37.645)]


class ShpImport(Journey):
    def shape_file(self, name):
        self.sample(f"import/{name}.dbf")
        return self.sample(f"import/{name}.shp")

    def to_coordinates(self, editor, name, oem=False, add=False):
        """Takes the types from the field TYPE and binds the default fields."""
        editor.open(self.shape_file(name), add=add)
        wizard = editor.dialog()
        self.assertEqual(wizard.title, "Import " + self.shape_file(name).name)
        self.assertFalse(wizard["Далее >"].enabled)
        wizard["IDC_SHP_TYPE_TABS"].select("From field")
        fields = wizard["IDC_SHP_TYPE_FIELDS"]
        cell = fields.point_of(0, fields.columns.index("TYPE"))
        plain = fields.colours_near(cell)
        fields.click_column("TYPE")
        self.assertNotEqual(fields.colours_near(cell), plain)
        self.screenshot("field")
        wizard.next()
        wizard.fill(IDC_SHP_OEM=oem)
        self.screenshot("labels")
        wizard.press("IDC_SHP_EXTRA")
        attributes = editor.dialog("Import Extra Attributes")
        attributes.press("IDC_SHP_BIND_DEFAULTS")
        self.screenshot("attributes")
        attributes.ok()
        wizard.next()
        return wizard

    def finish(self, editor, wizard):
        wizard.next()
        wizard.finish()
        editor.wait_idle()
        return editor.save_as()

    def expect_points(self, saved):
        self.assertEqual(saved.labels, ["Кафе Ёлка", "Аптека №2", "Чайная", "Old Mill"])
        self.assertEqual([point.type for point in saved.points], [0x2A00, 0x2E05, 0x2A00, 0x6400])
        self.assertNear([point.points[0] for point in saved.points], POINTS, 2.5e-5)
        self.assertEqual([saved.points[0][key] for key in ("StreetDesc", "HouseNumber")], ["Лесная", "12"])
        self.assertIn("Берёзовка", saved.text)

    def test_attributes_arrive(self):
        editor = self.start()
        for name in ("points", "points_z", "points_cp866"):
            self.expect_points(self.finish(editor, self.to_coordinates(editor, "wgs84/" + name, oem="866" in name)))
        roads = self.finish(editor, self.to_coordinates(editor, "wgs84/roads"))
        self.assertEqual(roads["Лесная улица"]["RouteParam"], "3,1,1,0,0,0,0,0,0,0,0,1")

    def test_grids_land_on_wgs84_and_are_remembered(self):
        editor = self.start()
        wizard = self.to_coordinates(editor, "utm37n/points")
        self.expect_points(self.finish(editor, wizard.fill(IDC_COORD_ZONE="37")))
        wizard = self.to_coordinates(editor, "gk7/points", oem=True)
        self.assertEqual(wizard["IDC_COORD_ZONE"].value, "37")
        wizard.fill(IDC_COORD_SYSTEM="Gauss-Kruger", IDC_COORD_DATUM="GOST", IDC_FALSE_EASTING="12a")
        self.assertFalse(wizard["Далее >"].enabled)
        wizard.fill(IDC_FALSE_EASTING="7500000", IDC_CENTRAL_MERIDIAN="39")
        self.screenshot("coordinates")
        self.expect_points(self.finish(editor, wizard))
        self.expect_points(self.finish(editor, self.to_coordinates(editor, "gk7/points", oem=True)))

    def test_types_by_value_and_imports_that_come_to_nothing(self):
        editor = self.start()
        editor.open(self.shape_file("wgs84/points"))
        wizard = editor.dialog()
        self.screenshot("list")
        wizard["IDC_SHP_TYPE_TABS"].select("From field value")
        values = wizard.fill(IDC_SHP_VALUE_FIELD="CLASS")["IDC_SHP_VALUES"]
        self.assertEqual(values.items, ["cafe", "shop", "<empty>"])
        values.double_click(values.point_of("cafe"))
        editor.dialog("Select type matching value cafe of the field CLASS").fill(IDC_TYPE_CODE="0x2a0e").ok()
        self.screenshot("values")
        wizard.next()
        wizard.press("IDC_SHP_EXTRA")
        extra = editor.dialog("Import Extra Attributes")
        attributes = extra["IDC_SHP_ATTRIBUTES"]
        for attribute in ("Number", "Street"):
            attributes.select(attribute)
            extra["IDC_SHP_FIELDS"].click_column("NAME")
        attributes.check("Number", False)
        attributes.check("City", True)
        self.assertEqual([row[1] for row in attributes.rows[2:5]], ["-", "NAME", "-"])
        extra.ok()
        wizard.next()
        before = self.finish(editor, wizard).objects
        self.assertEqual(before[3]["StreetDesc"], "Old Mill")
        self.assertEqual([point.type for point in before], [0x2A0E, 0, 0x2A0E, 0])

        editor.open(self.shape_file("wgs84/roads"), add=True)
        wizard = editor.dialog()
        wizard["IDC_SHP_TYPE_TABS"].select("From field value")
        rows = wizard["IDC_SHP_VALUES"].rows
        self.assertTrue(rows)
        self.assertEqual({tuple(row[1:3]) for row in rows}, {("0x0000", "Unknown")}, "values start as the generic type")
        wizard.cancel()
        editor.wait_idle()
        self.to_coordinates(editor, "wgs84/roads", add=True).cancel()
        editor.wait_idle()
        wizard = self.to_coordinates(editor, "wgs84/roads", add=True)
        wizard.next()
        self.screenshot("levels")
        wizard["IDC_TARGET_LEVELS"].check(0, False)
        wizard.finish()
        self.expect_failure(editor, "No levels to import selected.")
        alone = self.folder / "alone.shp"
        alone.write_bytes(b"\0\0\x27\x0a" + bytes(96))
        editor.open(alone, add=True)
        self.expect_failure(editor, "Can't open or read DBF file")
        self.assertEqual(editor.save_as().objects, before)

    def expect_failure(self, editor, message):
        log = editor.dialog("Журнал сообщений")
        self.assertIn(message, log["IDC_LOG_TEXT"].text)
        log.ok()


if __name__ == "__main__":
    main()
