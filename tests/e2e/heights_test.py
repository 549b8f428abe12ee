"""A height tile as relief under the map, and its contours."""
import math
import struct

from harness import Journey, main

SIDE = 1201
SUMMIT, PLAIN = (45.6, 7.25), (45.3, 7.85)


def cone(height):
    """The tile of tests/data/raster/README.md, without its void."""
    rows = ([max(5, round(height - math.hypot(column - 300, row - 480))) for column in range(SIDE)]
            for row in range(SIDE))
    return b"".join(struct.pack(f">{SIDE}h", *row) for row in rows)


class Heights(Journey):
    def tile(self, name, content):
        (self.folder / name).write_bytes(content)
        return self.folder / name

    def test_a_tile_is_shaded_traced_and_recoloured(self):
        editor = self.start(self.tile("N45E007.hgt", cone(455)), settings={"ShowMiniMap": 0, "ShowGrid": 0})
        view, at = editor.view, editor.view.locator()

        def channels(position):
            return tuple(view.pixel(at(*position)).to_bytes(3, "big"))

        self.assertNear(channels(PLAIN), (231, 0, 231), 2)
        self.assertEqual(channels(SUMMIT)[2], 0)

        editor.command("IDM_TOOL_SELECT")
        view.context_menu(at(*PLAIN)).pick("Свойства")
        sheet = editor.dialog("Свойства объекта")
        self.assertEqual((sheet["IDC_IMAGE_WIDTH"].text, sheet["IDC_HEIGHT_RANGE"].text), ("1201", "5.00-455.00"))
        self.screenshot("sheet")
        sheet.ok()

        editor.command("IDM_HEIGHT_MAP_CONTOURS").dialog().cancel()
        self.assertFalse(editor.menu["IDM_EDIT_UNDO"].enabled)

        view.context_menu(at(*PLAIN)).pick("Создать изолинии")
        wizard = editor.dialog("Создание изолиний")
        wizard.fill(IDC_CONTOUR_INTERVAL="-5")
        self.assertFalse(wizard["Далее >"].enabled)
        wizard.fill(IDC_CONTOUR_INTERVAL="100", IDC_CONTOUR_STEP="Intermed.")
        self.screenshot("parameters")
        wizard.next()
        self.screenshot("levels")
        wizard.finish()
        self.screenshot("contours")
        editor.command("IDM_EDIT_UNDO").command("IDM_EDIT_REDO")
        self.assertEqual([(line["Label"], line.type) for line in editor.save_as().polylines],
                         [("328.08", 0x21), ("656.17", 0x22), ("984.25", 0x21), ("1312.34", 0x22)])

        # A higher tile takes the red from the summit until it is deleted and the colours are fitted again.
        editor.open(self.tile("N45E008.hgt", struct.pack(">h", 2000) * SIDE**2), add=True)
        at = view.locator()
        below_summit = (SUMMIT[0] - 0.02, SUMMIT[1])
        self.assertGreater(channels(below_summit)[2], 0)
        view.click(at(45.5, 8.5))
        editor.command("IDM_EDIT_DELETE").command("IDM_HEIGHT_MAP_UPDATE_RANGE")
        self.assertEqual(channels(below_summit)[2], 0)


if __name__ == "__main__":
    main()
