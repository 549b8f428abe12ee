"""The message log, and the way from a warning to its place in the file."""
from harness import Journey, main, map_text, object_text

EM_LINEFROMCHAR, EM_GETFIRSTVISIBLELINE = 0xC9, 0xCE


class Log(Journey):
    def test_a_double_click_on_a_warning_shows_its_line(self):
        path = self.sample("map/town.mp")
        lines = path.read_bytes().splitlines()
        lines.insert(lines.index(b"[POLYLINE]") + 1, b"Data12=(55.75,37.6),(55.76,37.6)")
        path.write_bytes(b"\n".join(lines))
        editor = self.start(path)
        log = editor.command("IDM_FILE_LOG").dialog("Журнал сообщений")
        self.assertTrue(log["IDC_LOG_NOTE"].visible)

        log["IDC_LOG_TEXT"].double_click_on("Loading data")
        self.assertEqual(len(editor.dialogs), 1)
        self.screenshot("log")

        log["IDC_LOG_TEXT"].double_click_on("WARNING (offset")
        viewer = editor.dialog("town")
        source = viewer["IDC_SOURCE_TEXT"]
        start, end = source.selection
        self.assertEqual(source.text[start:end].strip(), "Data12=(55.75,37.6),(55.76,37.6)")
        self.assertEqual(source.send(EM_LINEFROMCHAR, start) - source.send(EM_GETFIRSTVISIBLELINE), 5)
        self.screenshot("source")
        viewer.ok()

        path.unlink()
        log["IDC_LOG_TEXT"].double_click_on("WARNING (offset")
        viewer = editor.dialog("town")
        self.assertEqual(viewer["IDC_SOURCE_TEXT"].text, "(Can't open the file.)")
        viewer.key("Esc")
        log.ok()

    def test_a_warning_about_an_added_file_shows_that_file(self):
        editor = self.start(self.sample("map/town.mp"))
        misplaced = "Data12=(55.74,37.6),(55.75,37.6)"
        trail = object_text("POLYLINE", 0x06, "Тропа", [(55.74, 37.6), (55.745, 37.61)], Data12=misplaced[7:])
        editor.open(self.write("trail.mp", map_text(trail)), add=True)
        log = editor.command("IDM_FILE_LOG").dialog("Журнал сообщений")

        log["IDC_LOG_TEXT"].double_click_on("WARNING (offset")
        viewer = editor.dialog("trail.mp")
        source = viewer["IDC_SOURCE_TEXT"]
        start, end = source.selection
        self.assertEqual(source.text[start:end].strip(), misplaced)
        self.screenshot("added")
        viewer.ok()
        log.ok()


if __name__ == "__main__":
    main()
