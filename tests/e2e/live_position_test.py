"""The live position, from a simulated receiver on COM3 to the panel, the marker and the track log."""
import csv
import subprocess
import threading
import time

from harness import main, wait_until
from harness.receiver import ReceiverJourney

BURST_LINES, BURST_PAUSE = 4, 0.5
MORNING = 1154761200  # 5 August 2006, 07:00 UTC.
RECORDING = {"GPSPanel_RecordTrack": 1, "ShowMiniMap": 0, "GPSPanelX": 20, "GPSPanelY": 50}


class LivePosition(ReceiverJourney):
    def show_panel(self, editor):
        self.panel = editor.command("IDM_VIEW_GPS_PANEL")["GPS навигация"]

    def wait_for(self, text, control="IDC_GPS_STATUS"):
        wait_until(lambda: self.panel[control].text == text, lambda: f"{text!r}, not {self.panel[control].text!r}")

    def logged_tracks(self, editor):
        editor.open(max((self.program_folder / "Tracks").iterdir()))
        return list(self.exported_tracks(editor).values())

    def test_a_drive_in_nmea_is_shown_and_recorded_with_its_gap(self):
        lines = self.sample("gpsdata/drive.nmea").read_bytes().splitlines(keepends=True)
        bursts = [b"".join(lines[i:i + BURST_LINES]) for i in range(0, len(lines), BURST_LINES)]

        def feed(count):
            self.wait_for("Trying NMEA-0183...")
            time.sleep(BURST_PAUSE)
            for index in range(count):
                self.receiver.write(bursts[index])
                wait_until(lambda: self.panel["IDC_GPS_ALTITUDE"].text.startswith(str(156 + index)), "the fix")

        editor = self.start(self.sample("map/town.mp"), settings=RECORDING)
        self.show_panel(editor)
        self.assertTrue(editor.menu["IDM_VIEW_GPS_PANEL"].checked)
        self.assertFalse(editor.menu["IDM_GARMIN_PANEL"].enabled)
        feed(10)
        self.assertEqual(self.panel.read("IDC_GPS_STATUS", "IDC_GPS_FIX_KIND", "IDC_GPS_SATELLITES", "IDC_GPS_SPEED"),
                         ["NMEA-0183 over COM3", "3D", "7", "55.0 км/ч"])
        needle = self.panel.picture()
        self.assertLess(needle.bounds(0x0000FF)[0], needle.bounds(0xFF0000)[0], "going north-east, north is to the left")
        self.screenshot("drive")

        self.wait_for("No data detected.")
        feed(2)
        self.panel.close()
        self.assertFalse(editor.menu["IDM_VIEW_GPS_PANEL"].checked or self.panel.visible)
        drive = [(55.75125 + 0.0001 * i, 37.61875 + i / 6000, 156 + i, MORNING + i) for i in range(10)]
        self.assertNear(self.logged_tracks(editor), [drive, drive[:2]], 1e-5)

    def test_garmin_records_are_all_taken_and_the_view_follows(self):
        way = [(55.751 + 0.002 * i, 37.602) for i in range(30)]
        self.receiver.garmin = True
        editor = self.start(self.sample("map/town.mp"), settings=RECORDING)
        self.show_panel(editor)
        self.wait_for("Garmin protocol over COM3")
        self.receiver.positions = list(way)
        wait_until(lambda: self.receiver.acknowledged_positions == len(way), "the acknowledgements")
        editor.wait_idle()
        self.assertEqual(self.panel.read("IDC_GPS_ALTITUDE", "IDC_GPS_SPEED", "IDC_GPS_SATELLITES"),
                         ["156.0 ± 2.0 м", "36.0 км/ч", "-"])
        self.screenshot("garmin")
        x, y = editor.view.locator()(*way[-1])
        self.assertEqual(editor.view.pixel((x + 10, y)), 0x000000, "the marker points east")
        self.assertEqual(editor.exit(), 0)
        editor = self.start(settings={"GPSPanel_RecordTrack": 0})
        self.assertNear(self.logged_tracks(editor), [[(*point, 156, MORNING) for point in way]], 1e-5)

    def test_gpsbabel_reads_the_same_position_from_the_receiver(self):
        self.receiver.garmin, self.receiver.positions = True, [(55.751, 37.602)] * 600
        command = ["gpsbabel", "-T", "-i", "garmin", "-f", self.receiver.path, "-o", "nmea", "-F", "-"]
        with subprocess.Popen(command, stdout=subprocess.PIPE, text=True) as peer:
            fields = next(row for row in csv.reader(peer.stdout) if row[0] == "$GPGGA")
            peer.kill()
        self.assertNear([float(fields[i]) for i in (2, 4)], [5545.06, 3736.12], 1e-3)

    def test_switching_under_a_full_feed_and_without_a_port(self):
        def flood():
            while not stop.wait(0.005):
                self.receiver.write(b"$GPGLL,5545.0750,N,03737.1250,E,070000,A\r\n")

        editor = self.start(self.sample("map/town.mp"), settings=RECORDING)
        stop = threading.Event()
        (feeder := threading.Thread(target=flood)).start()
        self.addCleanup(lambda: (stop.set(), feeder.join()))
        self.receiver.garmin, self.receiver.positions = True, [(55.7 + i / 1000, 37.6) for i in range(900)]
        for _ in range(5):
            self.show_panel(editor)
            wait_until(lambda: " over COM3" in self.panel["IDC_GPS_STATUS"].text, "the receiver")
            editor.command("IDM_VIEW_GPS_PANEL")
        self.remove_port()
        self.show_panel(editor)
        self.wait_for("Unable to open any COM port.")


if __name__ == "__main__":
    main()
