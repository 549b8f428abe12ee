"""Starting and ending the program: the command line, and what survives a restart."""
import shutil

from harness import Journey, main, wait_until, windows_path
from harness.editor import Editor
from harness.machine import BUILD

PRODUCT = "Kelvardin (Ostrel addons)"
EMPTY_VIEW = 0x808080
SW_MAXIMIZE, SW_MINIMIZE, SW_RESTORE = 3, 6, 9
UNUSABLE_FOLDER = "The program's folder cannot be used: the system's code page lacks some of the letters of its name"
NOT_REGISTERED = 2


def outer_size(window):
    left, top, right, bottom = window.rect
    return right - left, bottom - top


class StartUp(Journey):
    def test_a_quoted_path_with_blanks_and_cyrillic_is_opened(self):
        path = self.sample("map/town.mp", "Мои карты/наш город.mp")
        editor = self.start(path)
        self.assertRegex(editor.title, r"^наш город(\.mp)? - Kelvardin \(Ostrel addons\)$")
        self.assertEqual(self.settings["Recent0"], windows_path(path))
        self.assertEqual(editor.status[0], "Готово")
        self.assertGreater(len(set(editor.view.picture().pixels)), 10, "the map is not drawn")

        log = editor.command("IDM_FILE_LOG").dialog()
        lines = log.child_of_class("Edit").text.splitlines()
        # The log keeps 255 characters of a line, which a deep checkout's path passes.
        self.assertEqual(lines[0], f"Loading data from file '{windows_path(path)}'..."[:255])
        self.assertRegex(lines[-1], r"^Load time is \d+\.\d\d s\.$")
        log.close()

        editor.command("IDM_FILE_CLOSE")
        self.assertEqual(editor.title, PRODUCT)
        self.assertEqual([text for text in editor.status if text], ["Нет файла(ов)"])
        self.assertEqual(editor.scale_box.value, "")
        self.assertEqual(editor.view.pixel(editor.view.centre), EMPTY_VIEW)

    def test_the_window_size_and_the_tool_survive_a_restart(self):
        editor = self.start()
        self.assertEqual(outer_size(editor), (800, 600))
        editor.resize(900, 500)
        editor.command("IDM_TOOL_ZOOM")
        editor.command("IDM_FILE_EXIT")
        self.assertEqual(editor.process.wait(), 0)

        editor = self.start()
        self.assertEqual(outer_size(editor), (900, 500))
        self.assertTrue(editor.menu["IDM_TOOL_ZOOM"].checked)
        self.assertFalse(editor.menu["IDM_TOOL_DRAG"].checked)
        for state in (SW_MAXIMIZE, SW_MINIMIZE):
            editor.api.ShowWindow(editor.handle, state)
        editor.exit()
        self.assertEqual([self.settings[name] for name in ("MainWidth", "MainHeight", "MainMaximized")], [900, 500, 1])

        editor = self.start()
        self.assertTrue(editor.api.IsZoomed(editor.handle))
        editor.api.ShowWindow(editor.handle, SW_RESTORE)
        wait_until(lambda: self.settings["MainMaximized"] == 0, "the restored state to be stored")
        self.assertEqual(outer_size(editor), (900, 500))

    def test_register_and_uninstall_do_their_work_and_exit(self):
        verb = self.machine.registry(r"HKCR\mpfile\Shell\Open with Kelvardin\Command")
        verb.delete()
        self.assertEqual(self.launch("/register").wait(), 0)
        self.assertIn("korvane.exe", verb[""])
        self.assertEqual(self.settings["Path"], windows_path(self.program_folder / "korvane.exe"))

        self.assertEqual(self.launch("/uninstall").wait(), 0)
        self.assertIsNone(verb[""])
        self.assertEqual(self.settings["Path"], "")

    def test_a_folder_whose_name_the_code_page_lacks_is_told_and_its_twin_left_alone(self):
        # The system's narrow name of Zürich is Zurich, where nothing may be registered, recorded or read.
        twin = self.folder / "Zurich"
        twin.mkdir()
        self.program_folder = self.program_folder.rename(self.folder / "Zürich")
        verb = self.machine.registry(r"HKCR\mpfile\Shell\Open with Kelvardin\Command")
        server = self.machine.registry(r"HKCR\Kelvardin.Application.1\CLSID")
        for key in (verb, server):
            key.delete()

        editor = self.start(settings={"GPSPanel_RecordTrack": 1})
        message = editor.answer()
        self.assertTrue(message.startswith(UNUSABLE_FOLDER), message)
        self.assertIn(windows_path(self.folder / "Z?rich"), message)
        editor.command("IDM_VIEW_GPS_PANEL")
        self.assertIn("No GPS track can be recorded", editor.answer())
        self.assertFalse(editor["GPS навигация"]["IDC_GPS_RECORD"].value)
        # Everything else works as before.
        editor.open(self.sample("map/town.mp"))
        self.assertIn("town", editor.title)
        editor.exit()

        register = Editor(self.launch("/register"), self.folder, self.screenshot)
        register.attach()
        self.assertTrue(register.answer().startswith(UNUSABLE_FOLDER))
        self.assertEqual(register.process.wait(), NOT_REGISTERED)
        self.assertEqual((verb[""], server[""], self.settings["Path"]), (None, None, None))
        self.assertEqual(list(twin.iterdir()), [])

        # Nor are the tables and languages of the twin read.
        shutil.copy(BUILD / "language_library.rll", twin / "0409.rll")
        (twin / "keys.dat").write_bytes(b".SHORTCUTS\r\n.NAME Default\r\n")
        editor = self.start()
        self.assertTrue(editor.answer().startswith(UNUSABLE_FOLDER))
        self.assertEqual(editor.menu["IDM_FILE_OPEN"].text, "&Открыть...\tCtrl+O")
        # The log, which would warn of a second table named Default, is empty.
        self.assertFalse(editor.menu["IDM_FILE_LOG"].enabled)

    def test_switches_keep_files_from_being_opened(self):
        town = self.sample("map/town.mp")
        editor = self.start(town, "-Embedding")
        self.assertEqual(editor.title, PRODUCT)
        editor.exit()

        editor = self.start("/register", town)
        self.assertEqual(editor.answer(), "Sorry, the feature is not implemented.")
        self.assertEqual(editor.process.wait(), 0)
        self.assertIsNone(self.settings["Recent0"])


if __name__ == "__main__":
    main()
