"""Opening, adding, saving and closing maps, and all that can go wrong on the way."""
import contextlib

from harness import Journey, TextMap, main, map_text, object_text, wait_until, windows_path
from harness.dialog import WIZARD_FINISH

EMPTY_VIEW = 0x808080
SAVE_PROMPT = "The map is modified.\nDo you want to save it?"
GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING = 0x80000000, 1, 3
TOO_LONG = "The file name is too long: a whole path has at most 259 characters, and this one would have {}."
OUTSIDE_CODE_PAGE = "The name cannot be used: the system's code page lacks some of its letters, shown here as '?'.\n"
# Lengths of the whole path that a name makes, and the forms of typing it: the path itself; a name in the folder that
# the dialog shows; a short name and a long one, both quoted.
LONG_NAMES = [(1000, "path"), (1000, "name"), (1000, "names"), (400, "path"), (400, "name"), (270, "name"),
              (267, "path"), (262, "name"), (260, "path")]


def long_name(folder, length, form):
    """A file name that makes a path of `length` characters in `folder`, and the text to type for it."""
    bare = "n" * (length - len(folder) - 1 - (form != "bare") * len(".mp"))
    name = bare if form == "bare" else bare + ".mp"
    typed = {"path": f"{folder}\\{name}", "names": f'"town.mp" "{name}"'}.get(form, name)
    return name, typed


class DocumentJourney(Journey):
    def shows_a_map(self, editor):
        width, height = editor.view.size
        return editor.view.picture().count(EMPTY_VIEW) < width * height * 0.8

    def export(self, editor, item):
        editor.command(editor.menu[item].id)
        return editor.dialog("Export")

    def confirm(self, editor, dialog, typed):
        """Types the name into a file dialog and presses Enter."""
        dialog.file_name.set(typed)
        dialog.file_name.click()
        dialog.file_name.key("Enter")

    def read_log(self, editor):
        """Waits for the log's dialog, closes it and returns its text."""
        log = editor.dialog("Журнал")
        text = log["IDC_LOG_TEXT"].text
        log.ok()
        return text


class Saving(DocumentJourney):
    def start_with_joined_maps(self):
        self.town = self.sample("map/town.mp")
        self.original = TextMap(self.town)
        editor = self.start(self.town)
        self.assertFalse(editor.menu["IDM_FILE_SAVE"].enabled)
        editor.open(self.write("well.mp", map_text(object_text("POI", 0x6414, "Колодец", [(55.75, 37.6)]))), add=True)
        return editor

    @contextlib.contextmanager
    def in_use(self, path):
        """Another program reads the file, and lets nobody write it."""
        files = self.machine.probe.kernel32
        handle = files.CreateFileW(windows_path(path), GENERIC_READ, FILE_SHARE_READ, None, OPEN_EXISTING, 0, None)
        try:
            yield
        finally:
            files.CloseHandle(handle)

    def test_add_joins_a_second_map_and_save_writes_both(self):
        editor = self.start_with_joined_maps()
        self.assertIn("town", editor.title)
        editor.command("IDM_FILE_SAVE")
        self.assertEqual(TextMap(self.town).labels, [*self.original.labels, "Колодец"])
        self.assertFalse(editor.menu["IDM_FILE_SAVE"].enabled)
        editor.exit()

    def test_a_failed_save_keeps_the_old_file_and_the_open_map(self):
        editor = self.start_with_joined_maps()
        with self.in_use(self.town):
            self.assertIn("Can't open file", editor.command("IDM_FILE_SAVE").answer())
            for leave in (editor.close, lambda: editor.command("IDM_FILE_CLOSE")):
                leave()
                self.assertEqual(editor.answer("IDYES"), SAVE_PROMPT)
                self.assertIn("Can't open file", editor.answer())
                self.assertTrue(editor.menu["IDM_FILE_SAVE"].enabled)
        self.assertEqual(self.town.read_bytes(), self.original.bytes)
        self.assertEqual(list(self.folder.glob("*.tmp")), [])

        editor.close()
        editor.answer("IDYES")
        self.assertEqual(editor.process.wait(), 0)
        self.assertIn("Колодец", TextMap(self.town).labels)

    def test_a_name_that_the_file_system_refuses_is_not_called_a_full_disk(self):
        # 128 Cyrillic letters make 256 bytes in UTF-8, one more than Linux allows in a name: the file is written
        # whole under another name, and then cannot take its own. With the extension they need a folder of a short
        # name to stay within a whole path of 259 characters.
        editor = self.start_with_joined_maps()
        name = "ж" * 128
        folder = self.short_folder()
        dialog = editor.command("IDM_FILE_SAVE_AS").dialog()
        dialog.file_name.set(folder + name)
        dialog.press("IDOK")
        editor.dialog("Kelvardin")
        self.screenshot("name-refused")
        self.assertEqual(editor.answer(), f"The file could not be written under the name\n{folder}{name}.mp.\n"
                                          "The old file is untouched.")
        self.assertEqual(sorted(file.name for file in self.folder.iterdir() if file.suffix in (".mp", ".tmp")),
                         ["town.mp", "well.mp"])
        self.assertEqual(self.town.read_bytes(), self.original.bytes)
        self.keeps_its_name_and_edits(editor)

    def test_cancel_in_the_prompt_keeps_the_map_and_no_drops_it(self):
        editor = self.start_with_joined_maps()
        editor.command("IDM_FILE_CLOSE").answer("IDCANCEL")
        self.assertTrue(self.shows_a_map(editor))
        editor.command("IDM_FILE_CLOSE").answer("IDNO")
        self.assertFalse(self.shows_a_map(editor))
        self.assertNotIn("town", editor.title)
        self.assertEqual(self.town.read_bytes(), self.original.bytes)

    def test_save_as_adds_the_extension_and_renames_the_document(self):
        editor = self.start_with_joined_maps()
        editor.command("IDM_FILE_SAVE_AS").dialog().choose(self.folder / "Обе карты")
        self.assertIn("Обе карты", editor.title)
        self.assertIn("Колодец", TextMap(self.folder / "Обе карты.mp").labels)
        self.assertEqual(self.settings["Recent0"], windows_path(self.folder / "Обе карты.mp"))
        self.assertEqual(self.town.read_bytes(), self.original.bytes)

    def types_names_too_long(self, editor, show, cases=LONG_NAMES):
        """Types each case into a file dialog that show() brings up, with Enter, and sees the name refused with the
        dialog still up and the name in it."""
        folder = windows_path(self.folder)
        for length, form in cases:
            _, typed = long_name(folder, length, form)
            with self.subTest(length=length, form=form):
                dialog = show()
                windows = [window.handle for window in editor.dialogs]
                if form != "path":
                    dialog.file_name.set(folder)
                    dialog.file_name.key("Enter")
                dialog.file_name.set(typed)
                dialog.file_name.click()
                dialog.file_name.key("Enter")
                if (length, form) == (400, "path"):
                    editor.dialog("Kelvardin")
                    self.screenshot("too-long")
                self.assertEqual(editor.answer(), TOO_LONG.format(length + (form == "bare") * len(".mp")))
                self.assertEqual([window.handle for window in editor.dialogs], windows)
                self.assertEqual(dialog.file_name.text, typed)
                self.assertEqual([file for file in self.folder.iterdir() if file.name.startswith("nnn")], [])
                dialog.cancel()

    def keeps_its_name_and_edits(self, editor):
        self.assertIn("town", editor.title)
        self.assertTrue(editor.menu["IDM_FILE_SAVE"].enabled)
        self.assertEqual(editor.save_as().labels, [*self.original.labels, "Колодец"])

    def test_save_as_refuses_a_path_too_long_and_keeps_the_map(self):
        editor = self.start_with_joined_maps()
        # Without an extension, the name gets the one of its type: 257 characters then make 260.
        self.types_names_too_long(editor, lambda: editor.command("IDM_FILE_SAVE_AS").dialog(),
                                  [*LONG_NAMES, (257, "bare")])
        self.keeps_its_name_and_edits(editor)

        # The longest path that Windows allows: 256 characters and the extension.
        name, _ = long_name(windows_path(self.folder), 256, "bare")
        path = self.folder / (name + ".mp")
        editor.command("IDM_FILE_SAVE_AS").dialog().choose(self.folder / name)
        self.assertEqual(len(windows_path(path)), 259)
        self.assertIn("Колодец", TextMap(path).labels)
        self.assertIn(name, editor.title)

        # The extension of the typed name follows the chosen type, and the name stays whole.
        dialog = editor.command("IDM_FILE_SAVE_AS").dialog()
        for typed in ("both", "n" * 300):
            dialog.file_name.set(typed + ".mp")
            dialog.file_types.select("Garmin")
            self.assertEqual(dialog.file_name.text, typed + ".img")
            dialog.file_types.select("Polish")
            self.assertEqual(dialog.file_name.text, typed + ".mp")
        dialog.cancel()

    def test_the_file_dialogs_of_import_and_export_refuse_a_path_too_long(self):
        editor = self.start_with_joined_maps()
        # Menu items, and the buttons of the export's page that show a file dialog.
        cases = [("ESRI shape (*.shp)", None), ("Raster image", "IDC_EXPORT_BROWSE_IMAGE"),
                 ("OziExplorer map", "IDC_EXPORT_BROWSE_BITMAP")]
        for item, button in cases:
            def show():
                editor.command(editor.menu[item].id)
                if button:
                    editor.dialog("Export").press(button)
                return editor.dialog()

            self.types_names_too_long(editor, show, [(1000, "path")])
            if button:
                editor.dialog("Export").cancel()
        self.keeps_its_name_and_edits(editor)

    def test_open_and_add_refuse_a_path_too_long_and_keep_the_map(self):
        editor = self.start_with_joined_maps()
        self.types_names_too_long(editor, lambda: editor.command("IDM_FILE_OPEN").dialog())
        self.types_names_too_long(editor, lambda: editor.command("IDM_FILE_ADD").dialog(), LONG_NAMES[:3])
        self.keeps_its_name_and_edits(editor)

    def test_a_drive_relative_name_is_taken_from_the_folder_of_its_drive(self):
        editor = self.start_with_joined_maps()
        folder = windows_path(self.folder)
        drive = folder[:2]
        wizard = self.export(editor, "OziExplorer map")
        wizard.press("IDC_EXPORT_BROWSE_BITMAP")
        dialog = editor.dialog()
        dialog.file_name.set(drive + "scan.bmp")
        self.screenshot("export-drive-relative")
        self.confirm(editor, dialog, drive + "scan.bmp")
        wait_until(lambda: not dialog.visible, "the export's file dialog to close")
        self.assertEqual(wizard["IDC_EXPORT_BITMAP"].text, folder + "\\scan.bmp")
        wizard.press("IDC_EXPORT_WHOLE_MAP")
        wizard.finish()
        self.assertGreater((self.folder / "scan.bmp").stat().st_size, 0)

        # In the drive's folder the name would make a path too long.
        dialog = editor.command("IDM_FILE_SAVE_AS").dialog()
        self.confirm(editor, dialog, drive + "n" * 250)
        editor.dialog("Kelvardin")
        self.screenshot("save-as-drive-relative-too-long")
        self.assertEqual(editor.answer(), TOO_LONG.format(len(folder) + 1 + 250 + len(".mp")))
        self.assertEqual(dialog.file_name.text, drive + "n" * 250)
        self.confirm(editor, dialog, drive.lower() + "both")
        wait_until(lambda: not dialog.visible, "Save As to close")
        self.assertIn("both", editor.title)
        self.assertEqual(self.settings["Recent0"], folder + "\\both.mp")
        self.assertEqual(TextMap(self.folder / "both.mp").labels, [*self.original.labels, "Колодец"])
        self.assertTrue(self.shows_a_map(editor))
        self.assertEqual(list(self.folder.glob("n*")), [])

    def test_an_export_after_the_longest_save_as_writes_only_names_within_the_limit(self):
        editor = self.start_with_joined_maps()
        folder = windows_path(self.folder)
        name, _ = long_name(folder, 256, "bare")
        editor.command("IDM_FILE_SAVE_AS").dialog().choose(self.folder / name)
        # The document's name with the exports' extensions would make 260 characters: nothing is proposed.
        wizard = self.export(editor, "Raster image")
        self.assertEqual(wizard.read("IDC_EXPORT_IMAGE", "IDC_EXPORT_CALIBRATION"), ["", ""])
        wizard.cancel()
        wizard = self.export(editor, "OziExplorer map")
        self.assertEqual(wizard.read("IDC_EXPORT_BITMAP", "IDC_EXPORT_CALIBRATION"), ["", ""])
        wizard.press("IDC_EXPORT_WHOLE_MAP")

        # A relative name is taken from the current folder, the one of the last file dialog.
        wizard.fill(IDC_EXPORT_CALIBRATION=name + ".map")
        self.assertEqual(wizard["IDC_EXPORT_BITMAP"].text, name + ".bmp")
        wizard.press(WIZARD_FINISH)
        self.assertEqual(editor.answer(), TOO_LONG.format(260))
        self.assertTrue(wizard.visible)
        shorter = name[:-1]
        wizard.fill(IDC_EXPORT_CALIBRATION=shorter + ".map")
        self.screenshot("ozi-export-longest")
        wizard.finish()
        calibration = self.folder / (shorter + ".map")
        self.assertEqual(calibration.read_bytes().split(b"\r\n")[2].decode("cp1251"), f"{folder}\\{shorter}.bmp")
        self.assertEqual(sorted(path.name for path in self.folder.glob("n*") if path.suffix != ".mp"),
                         sorted([shorter + ".bmp", shorter + ".map"]))

        editor.open(calibration)
        self.assertIn(shorter, editor.title)
        self.assertTrue(self.shows_a_map(editor))
        self.screenshot("opened-export")

    def test_nothing_closes_or_opens_under_a_dialog(self):
        editor = self.start_with_joined_maps()
        dialog = editor.command("IDM_FILE_SAVE_AS").dialog()
        editor.close()
        editor.drop(self.sample("map/shops.mp"))
        self.assertEqual(len(editor.dialogs), 1)
        dialog.cancel()
        self.assertEqual(editor.save_as().labels, [*self.original.labels, "Колодец"])


class Names(DocumentJourney):
    """The code page of the tests, 1251, has no é: Windows would make café.mp the name of cafe.mp, another file."""

    def twins(self, extension):
        """A file whose name the code page cannot hold, and its twin, whose name Windows would put in its place."""
        twin = self.write("cafe" + extension, "the twin's own bytes")
        named = self.folder / ("café" + extension)
        named.write_bytes(b"the file of the name")
        return named, twin

    def refused(self, *names):
        """The message for these names: a Path in the form of Windows, a str as typed."""
        names = [name if isinstance(name, str) else windows_path(name) for name in names]
        return OUTSIDE_CODE_PAGE + "".join("\n" + name.replace("é", "?") for name in names)

    def assert_untouched(self, *files):
        self.assertEqual([file.read_bytes() for file in files],
                         [b"the file of the name" if "é" in file.name else b"the twin's own bytes" for file in files])

    def test_save_as_and_the_gpx_export_leave_the_twin_as_it_was(self):
        editor = self.start(self.sample("map/town.mp"))
        named, twin = self.twins(".mp")
        dialog = editor.command("IDM_FILE_SAVE_AS").dialog()
        for typed in (windows_path(named), named.name, f'"{named.name}"'):
            self.confirm(editor, dialog, typed)
            if typed == named.name:
                editor.dialog("Kelvardin")
                self.screenshot("save-as-outside-code-page")
            self.assertEqual(editor.answer(), self.refused(typed))
            self.assertTrue(dialog.visible)
            self.assertEqual(dialog.file_name.text, typed)
        # The extension follows the type, and the letters stay.
        dialog.file_name.set(named.name)
        dialog.file_types.select("Garmin")
        self.assertEqual(dialog.file_name.text, "café.img")
        dialog.file_types.select("Polish")
        self.assertEqual(dialog.file_name.text, "café.mp")
        dialog.cancel()
        self.assert_untouched(named, twin)
        self.assertIn("town", editor.title)

        editor.open(self.sample("gpsdata/walk.gpx"), add=True)
        gpx, gpx_twin = self.twins(".gpx")
        dialog = editor.command(editor.menu["GPS eXchange format (*.gpx)"].id).dialog()
        self.confirm(editor, dialog, gpx.name)
        self.assertEqual(editor.answer(), self.refused(gpx.name))
        self.assertTrue(dialog.visible)
        dialog.cancel()
        self.assert_untouched(gpx, gpx_twin)

        # The exports' pages take a name as typed.
        bitmap, bitmap_twin = self.twins(".bmp")
        wizard = self.export(editor, "OziExplorer map")
        wizard.press("IDC_EXPORT_WHOLE_MAP")
        wizard.fill(IDC_EXPORT_CALIBRATION=windows_path(bitmap.with_suffix(".map")))
        self.assertEqual(wizard["IDC_EXPORT_BITMAP"].text, windows_path(bitmap))
        wizard.press(WIZARD_FINISH)
        self.assertEqual(editor.answer(), self.refused(bitmap))
        self.assertTrue(wizard.visible)
        wizard.cancel()
        self.assert_untouched(bitmap, bitmap_twin)
        self.assertEqual(list(self.folder.glob("caf*.map")), [])

    def test_save_as_drops_blanks_at_the_end_and_refuses_a_stray_quote(self):
        editor = self.start(self.sample("map/town.mp"))
        dialog = editor.command("IDM_FILE_SAVE_AS").dialog()
        self.confirm(editor, dialog, 'w"31.mp')
        self.assertEqual(editor.answer(), "The file name 'w\"31.mp' is not valid: a file name cannot hold a double quote.")
        self.assertTrue(dialog.visible)
        self.confirm(editor, dialog, "td24.mp   ")
        wait_until(lambda: not dialog.visible, "Save As to close")
        self.assertEqual(sorted(path.name for path in self.folder.glob("*.mp*")), ["td24.mp", "town.mp"])
        self.assertIn("td24.mp", editor.title)

    def test_open_drop_and_the_command_line_say_that_the_name_cannot_be_used(self):
        named, twin = self.twins(".mp")
        twin.write_bytes(self.sample("map/shops.mp").read_bytes())
        town = self.sample("map/town.mp")
        editor = self.start(named, town, settings={"Recent0": windows_path(named)})
        self.assertEqual(editor.answer(), self.refused(named))
        self.assertIn("town", editor.title)
        # A recent file stored by hand: the open names it, and stays in the list.
        self.assertTrue(editor.menu["IDM_RECENT_FIRST + 1"].text.endswith("\\caf?.mp"))
        editor.command("IDM_RECENT_FIRST + 1")
        self.assertEqual(editor.answer(), self.refused(named))
        self.assertIn("town", editor.title)
        self.assertEqual(self.settings["Recent1"], windows_path(named))

        dialog = editor.command("IDM_FILE_OPEN").dialog()
        for typed in (named.name, f'"{town.name}" "{named.name}"'):
            self.confirm(editor, dialog, typed)
            self.assertEqual(editor.answer(), self.refused(typed))
            self.assertTrue(dialog.visible)
        dialog.cancel()

        editor.drop(named, town)
        editor.dialog("Kelvardin")
        self.screenshot("drop-outside-code-page")
        self.assertEqual(editor.answer(), self.refused(named))
        self.assertIn("town", editor.title)
        self.assertNotIn("cafe", editor.title)
        self.assertEqual(set(editor.save_as().labels), set(TextMap(town).labels))


class Loading(DocumentJourney):
    def test_escape_interrupts_a_load_and_the_next_one_draws(self):
        city = self.workload("city") / "city.mp"
        self.addCleanup(city.unlink)
        self.addCleanup(city.with_suffix(".csv").unlink)
        # Names that differ in case are loaded one after another, which leaves time for the key on any machine.
        spellings = [city.with_name(name) for name in ("city.mp", "City.mp", "cIty.mp", "ciTy.mp", "citY.mp")]
        editor = self.start(*spellings, waits_for_loads=False)
        wait_until(lambda: editor.loading, "the load to start")
        editor.key("Esc")
        self.assertIn("Loading was interrupted by user request.", self.read_log(editor))

        editor.waits_for_loads = True
        editor.wait_idle()
        editor.open(self.sample("map/town.mp"))
        self.assertTrue(self.shows_a_map(editor))
        self.assertIn("town", editor.title)

    def test_each_bad_file_gets_its_message(self):
        cases = {self.write("empty.mp", ""): "Can't read file '",
                 self.folder / "missing.mp": "Can't open file '",
                 self.write("letter.doc", "Dear all"): "Unknown file type.",
                 self.write("header.mp", map_text()): "ERROR: The map is empty."}
        editor = self.start()
        for path, message in cases.items():
            editor.drop(path)
            log = editor.dialog()
            # The load waits for its log, so a request to close has to be passed over.
            editor.close()
            self.assertTrue(log.visible)
            self.assertIn(message, self.read_log(editor))
            self.assertFalse(self.shows_a_map(editor))
        editor.drop(self.sample("map/town.mp"))
        self.assertTrue(self.shows_a_map(editor))


if __name__ == "__main__":
    main()
