"""Imports in a grid far from its central meridian. The grid positions are PROJ's."""
from harness import Journey, main

# Places 16 to 18 degrees from the meridian of UTM zone 33 (15 E), which covers the whole of Norway: (latitude,
# longitude) and (easting, northing) on WGS 84.
PLACES = [((70, 31), (1104629.436, 7845845.078)), ((67, 33), (1275783.495, 7544769.055)),
          ((62, 31.5), (1357438.265, 6984287.116)), ((61, -3), (-464876.851, 6896968.829))]
# Around the corners of the drawing's extent in the grid: west, east, south and north.
PREVIEW = {"IDC_TARGET_WEST": -9.638384, "IDC_TARGET_EAST": 37.158705, "IDC_TARGET_SOUTH": 61.0,
           "IDC_TARGET_NORTH": 69.304263}


def drawing(places):
    """One open line through the grid positions."""
    vertices = "".join(f"10|{x}|20|{y}|" for _, (x, y) in places)
    layers = "0|SECTION|2|TABLES|0|TABLE|2|LAYER|0|LAYER|2|0|62|7|6|Continuous|0|ENDTAB|0|ENDSEC|"
    pairs = f"{layers}0|SECTION|2|ENTITIES|0|LWPOLYLINE|8|0|90|{len(places)}|70|0|{vertices}0|ENDSEC|0|EOF"
    return "\n".join(pairs.split("|")) + "\n"


class GridImport(Journey):
    def test_a_drawing_in_utm_lands_where_proj_puts_it_far_from_the_meridian(self):
        editor = self.start(settings={"ShpImport_Units": 0, "ShpImport_Zone": 37})
        editor.open(self.write("norway_utm33.dxf", drawing(PLACES)))
        wizard = editor.dialog()
        wizard.next()
        wizard.next()
        wizard.fill(IDC_COORD_SYSTEM="UTM North", IDC_COORD_ZONE="33", IDC_COORD_DATUM="WGS 84")
        self.screenshot("coordinates")
        for box, degrees in PREVIEW.items():
            self.assertAlmostEqual(float(wizard[box].text), degrees, delta=2e-5, msg=box)
        wizard.next()
        wizard.finish()
        editor.wait_idle()
        self.assertNear(editor.save_as().polylines[0].points, [place for place, _ in PLACES], 2.5e-5)


if __name__ == "__main__":
    main()
