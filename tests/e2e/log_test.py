"""The message log, and the way from a warning to its place in the file."""
import struct

from harness import Journey, main

EM_LINEFROMCHAR, EM_GETFIRSTVISIBLELINE, EM_POSFROMCHAR = 0xC9, 0xCE, 0xD6


def double_click_on(edit, text):
    x, y = struct.unpack("2h", struct.pack("i", edit.send(EM_POSFROMCHAR, edit.text.index(text))))
    edit.double_click((x + 3, y + 5))


class Log(Journey):
    def test_a_double_click_on_a_warning_shows_its_line(self):
        path = self.sample("map/town.mp")
        lines = path.read_bytes().splitlines()
        lines.insert(lines.index(b"[POLYLINE]") + 1, b"Data12=(55.75,37.6),(55.76,37.6)")
        path.write_bytes(b"\n".join(lines))
        editor = self.start(path)
        log = editor.command("IDM_FILE_LOG").dialog("Журнал сообщений")
        self.assertTrue(log["IDC_LOG_NOTE"].visible)

        double_click_on(log["IDC_LOG_TEXT"], "Loading data")
        self.assertEqual(len(editor.dialogs), 1)
        self.screenshot("log")

        double_click_on(log["IDC_LOG_TEXT"], "WARNING (offset")
        viewer = editor.dialog("town")
        source = viewer["IDC_SOURCE_TEXT"]
        start, end = source.selection
        self.assertEqual(source.text[start:end].strip(), "Data12=(55.75,37.6),(55.76,37.6)")
        self.assertEqual(source.send(EM_LINEFROMCHAR, start) - source.send(EM_GETFIRSTVISIBLELINE), 5)
        self.screenshot("source")
        viewer.ok()

        path.unlink()
        double_click_on(log["IDC_LOG_TEXT"], "WARNING (offset")
        viewer = editor.dialog("town")
        self.assertEqual(viewer["IDC_SOURCE_TEXT"].text, "(Can't open the file.)")
        viewer.key("Esc")
        log.ok()


if __name__ == "__main__":
    main()
