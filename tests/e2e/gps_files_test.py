"""GPS files through Open, Add and Export."""
import subprocess

from harness import Journey, main

EXPORTS = {"Garmin GPS database (*.gdb)": "gdb", "GPS eXchange format (*.gpx)": "gpx",
           "Holux MapShow305 tracks (*.tkl)": "tkl"}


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


if __name__ == "__main__":
    main()
