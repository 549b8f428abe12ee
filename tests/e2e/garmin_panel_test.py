"""The device panel, with a simulated Garmin on COM3."""
import random
import struct

from harness import main, wait_until, windows_path
from harness.receiver import ReceiverJourney, map_list, read_tracks

# The altitude 36 and the second 16 put DLEs into the records.
TRACKS = {"MORNING": [(55.751 + i / 1000, 37.602 + i * i / 5000, 36 + i, 14 + i) for i in range(5)],
          "EVENING": [(55.755, 37.61, 150, 40000), (55.756, 37.615, 151, 40010)]}
FAILED = "Can't connect to Garmin device"
BFFM_SETSELECTIONW = 0x467


def subfiles(image):
    """The files inside an IMG container, by name."""
    block_size, files = 1 << image[0x61] + image[0x62], {}
    for at in range(0x600, struct.unpack_from("<I", image, 0x40C)[0], 0x200):
        used, name, extension, size = struct.unpack_from("<?8s3sI", image, at)
        if used and size:
            start = struct.unpack_from("<H", image, at + 0x20)[0] * block_size
            files[f"{name.decode()}.{extension.decode()}"] = image[start:start + size]
    return files


class GarminPanel(ReceiverJourney):
    def choose_folder(self, chooser, folder):
        """The browser fills its tree after it shows: a folder chosen before that is not taken, and OK would answer
        another one."""
        def chosen():
            tree = chooser.child_of_class("SysTreeView32")
            if not tree:
                return False
            chooser.send(BFFM_SETSELECTIONW, True, windows_path(folder))
            return tree.value == folder.name

        wait_until(chosen, f"the folder browser to show {folder.name}")

    def show_panel(self, *files):
        self.editor = self.start(*files, settings={"GarminPanelX": 900, "GarminPanelY": 40})
        self.panel = self.editor.command("IDM_GARMIN_PANEL").dialog("Гарминовский GPS")

    def connect(self, *files):
        self.receiver.garmin = True
        self.show_panel(*files)
        self.wait_for("Garmin detected on COM3")

    def status(self):
        return self.panel["IDC_GARMIN_STATUS"].text

    def wait_for(self, text):
        wait_until(lambda: self.status() == text, lambda: f"{text!r}, not {self.status()!r}")
        self.editor.wait_idle()

    def fetch_file(self, name, path):
        self.panel.fill(IDC_GARMIN_FILE_NAME=name).press("IDC_GARMIN_GET_FILE")
        overwrites = path.exists()
        self.editor.dialog("Сохран").choose(path)
        if overwrites:
            self.editor.answer("IDYES")

    def test_the_device_hands_over_its_tracks_and_switches_off(self):
        self.receiver.garmin, self.receiver.tracks = True, TRACKS
        by_gpsbabel = read_tracks("garmin", self.receiver.path)
        self.assertEqual([len(track) for track in by_gpsbabel.values()], [5, 2])

        self.receiver.tracks = {}
        self.connect(self.sample("map/town.mp"))
        self.assertEqual(self.panel["IDC_GARMIN_UNIT_ID"].text, "3000000016")
        self.assertIn("4.20\r\nBase map 1.00\r\nP000\r\nL001\r\nA010\r\nA100 <D108>", self.panel["IDC_GARMIN_LOG"].text)
        self.assertFalse(self.editor.menu["IDM_VIEW_GPS_PANEL"].enabled)
        self.panel.press("IDC_GARMIN_GET_TRACKS")
        self.wait_for("Track(s) retreived")

        self.receiver.tracks, self.receiver.rejections, self.receiver.damaged_packets = TRACKS, 2, 2
        self.panel.press("IDC_GARMIN_GET_TRACKS")
        wait_until(lambda: "EVENING...Done" in self.panel["IDC_GARMIN_LOG"].text, "the last record")
        wait_until(lambda: self.panel["IDC_GARMIN_GET_TRACKS"].enabled, "the end of the transfer")
        self.wait_for("Track(s) retreived")
        self.screenshot("tracks")
        self.panel.press("IDC_GARMIN_TURN_OFF")
        wait_until(lambda: not self.receiver.garmin and not self.panel["IDC_GARMIN_UNIT_ID"].text, "the switching off")
        self.panel.close()
        self.assertFalse(self.editor.menu["IDM_GARMIN_PANEL"].checked)

        fetched = self.exported_tracks(self.editor)
        self.assertEqual(list(fetched), list(by_gpsbabel))
        self.assertNear(list(fetched.values()), list(by_gpsbabel.values()), 1e-5)

    def test_a_file_and_a_map_are_fetched(self):
        content = random.Random(1).randbytes(2000)
        original = subfiles(self.sample("map/70000001.img", "source/map.img").read_bytes())
        self.receiver.files = original | {"NOTES.BIN": content, "GPSMAPPE.MPS": map_list({70000001: "Город", 5: "Missing"})}
        self.connect()
        self.fetch_file("NOTES.BIN", self.folder / "notes.bin")
        self.wait_for("File received")
        self.assertEqual((self.folder / "notes.bin").read_bytes(), content)

        self.panel.press("IDC_GARMIN_GET_MAP_LIST")
        self.wait_for("Map list retreived")
        older = self.write("00000005.img", "older")
        self.panel["IDC_GARMIN_MAPS"].select("Город", "Missing")
        self.panel.press("IDC_GARMIN_GET_MAPS")
        chooser = wait_until(lambda: [dialog for dialog in self.editor.dialogs if dialog.handle != self.panel.handle])[0]
        self.choose_folder(chooser, self.folder)
        chooser.ok()
        self.assertIn("00000005.img' for the 'Missing'", self.editor.answer("IDYES"))
        self.wait_for("Map(s) retreived")
        self.assertEqual(self.panel["IDC_GARMIN_LOG"].text, "Город\r\n  -> 70000001.img\r\n")
        self.assertEqual(older.read_text(), "older")
        self.assertEqual(subfiles((self.folder / "70000001.img").read_bytes()), original)
        self.screenshot("maps")
        self.panel.close()
        self.editor.open(self.folder / "70000001.img")
        self.assertIn("70000001", self.editor.title)
        self.assertTrue(self.editor.menu["IDM_VIEW_WHOLE_MAP"].enabled)

    def test_silence_garbage_a_pulled_cable_and_stop_end_the_operation(self):
        self.show_panel(self.sample("map/town.mp"))
        wait_until(lambda: self.status().startswith("Waiting."), "the search")
        self.receiver.write(random.Random(2).randbytes(900) + b"\x10\x03")
        self.wait_for(FAILED)
        self.assertEqual(self.panel["IDC_GARMIN_LOG"].text, "", "a search that found nothing leaves no log")

        self.receiver.garmin, self.receiver.files = True, {"BIG.BIN": bytes(2_000_000)}
        self.panel.press("IDC_GARMIN_FIND")
        self.wait_for("Garmin detected on COM3")
        older = self.write("big.bin", "older")
        self.fetch_file("BIG.BIN", older)
        wait_until(lambda: self.status().startswith("Retreiving file 5%"), "the transfer")
        self.panel.press("IDC_GARMIN_STOP")
        self.assertEqual(self.status(), "Stoped")
        self.assertEqual(older.read_text(), "older")

        self.receiver.tracks, self.receiver.packets_until_unplugged = TRACKS, 8
        self.panel.press("IDC_GARMIN_GET_TRACKS")
        self.wait_for(FAILED)
        self.assertFalse(self.receiver.garmin)
        self.remove_port()
        self.panel.press("IDC_GARMIN_FIND")
        self.wait_for("Unable to open any COM port.")
        self.assertEqual(self.editor.exit(), 0, "nothing has changed that would have to be saved")


if __name__ == "__main__":
    main()
