"""The Options sheet, shortcut files and language libraries."""
import shutil

from harness import Journey, main
from harness.machine import BUILD

# The fields of the common colour dialog.
RED, GREEN, BLUE = 706, 707, 708


class Options(Journey):
    def choose_colour(self, editor, sheet, button, red, green, blue):
        sheet.press(button)
        chooser = editor.dialog()
        for field, value in (RED, red), (GREEN, green), (BLUE, blue):
            chooser[field].set(value)
        chooser.ok()

    def stored(self, names):
        return {name: self.settings[name] for name in names}

    def test_every_value_is_stored_and_shown_again(self):
        pages = [
            dict(IDC_OPTION_SNAP_TO_GRID=False, IDC_OPTION_STICK=False, IDC_OPTION_SNAP_BOX_SIZE="7",
                 IDC_OPTION_SNAP_DISTANCE="9", IDC_OPTION_SWITCH_MODES=False, IDC_OPTION_KEEP_CLIPPERS=False,
                 IDC_OPTION_NEW_WIDTH="2", IDC_OPTION_TYPE_SET="Navitel"),
            dict(IDC_OPTION_HOLLOW_FILL=True, IDC_OPTION_TRACK_WIDTH="4", IDC_OPTION_ROUTE_WIDTH="5",
                 IDC_OPTION_TIP_TYPE=False, IDC_OPTION_TIP_STREET=False, IDC_OPTION_TIP_CITY=False,
                 IDC_OPTION_TIP_ZIP=False, IDC_OPTION_TIP_PHONE=False, IDC_OPTION_TIP_COMMENT=True,
                 IDC_OPTION_TIP_SIZE=False),
            dict(IDC_OPTION_ELEVATION="Футы", IDC_OPTION_DISTANCE="Статутные (футы, сухоп. мили)",
                 IDC_OPTION_AREA="Гектары", IDC_OPTION_AZIMUTH="Стороны света",
                 IDC_OPTION_POSITION="Широта/долгота Пггг°мм'сс.с\""),
            dict(IDC_OPTION_SMOOTH_FONTS=False),
        ]
        editor = self.start()
        sheet = editor.command("IDM_OPTIONS").dialog("Options")
        self.choose_colour(editor, sheet, "IDC_OPTION_NEW_COLOR", 1, 2, 3)
        sheet.page(1)
        for red, name in enumerate(["BACKGROUND", "TRACK", "ROUTE"], 4):
            self.choose_colour(editor, sheet, f"IDC_OPTION_{name}_COLOR", red, 0, 0)
        for index, values in enumerate(pages):
            sheet.page(index).fill(**values)
            self.screenshot(f"page{index}")
        sheet.ok()

        expected = dict(
            OptionSnapToGrid=0, OptionStick=0, SnapBoxSize=7, SnapDistance=9, OptionSwitchModeStates=0,
            OptionKeepClippersOnBoolOp=0, Color_New=0x030201, Width_New=2, DefaultTypeSet="Navitel", Color_BG=4,
            TrackColor=5, RouteColor=6, TransparentPolygonFill=0, TrackWidth=4, RouteWidth=5, TTShowType=0,
            TTShowStreetAndNumber=0, TTShowCity=0, TTShowZip=0, TTShowPhone=0, TTShowComment=1, TTShowLengthOrArea=0,
            OptionElevationUnit=0, OptionDistanceUnit=2, OptionAreaUnit=3, OptionAzimuthFormat=1,
            OptionPositionFormat=3, OptionHighQualityFonts=0, ShortcutsTable="Default", Language=None)
        self.assertEqual(self.stored(expected), expected)

        editor.exit()
        sheet = self.start().command("IDM_OPTIONS").dialog()
        for index, values in enumerate(pages):
            self.assertEqual({name: sheet.page(index)[name].value for name in values}, values)
        sheet.cancel()

    def test_numbers_are_limited_and_cancel_stores_nothing(self):
        editor = self.start(settings={"DefaultTypeSet": "Gone"})
        editor.command("IDM_OPTIONS").dialog().fill(IDC_OPTION_NEW_WIDTH=5).cancel()
        self.assertIsNone(self.settings["Width_New"])

        sheet = editor.command("IDM_OPTIONS").dialog()
        sheet.fill(IDC_OPTION_SNAP_BOX_SIZE=0, IDC_OPTION_SNAP_DISTANCE=51, IDC_OPTION_NEW_WIDTH="")
        sheet.page(1).fill(IDC_OPTION_TRACK_WIDTH=0, IDC_OPTION_ROUTE_WIDTH=99).ok()
        expected = dict(SnapBoxSize=1, SnapDistance=50, Width_New=1, TrackWidth=3, RouteWidth=10, DefaultTypeSet="Gone")
        self.assertEqual(self.stored(expected), expected)

    def test_apply_changes_the_background_the_scales_and_the_position_at_once(self):
        editor = self.start(self.sample("map/town.mp"))
        editor.command("IDM_VIEW_ZOOM_OUT")
        self.assertIn("2 км", editor.scale_box.items)
        sheet = editor.command("IDM_OPTIONS").dialog().page(1)
        self.choose_colour(editor, sheet, "IDC_OPTION_BACKGROUND_COLOR", 0x12, 0x34, 0x56)
        sheet.page(2).fill(IDC_OPTION_DISTANCE="Морские", IDC_OPTION_POSITION=3).apply().cancel()

        self.assertGreater(editor.view.picture().count(0x123456), 1000)
        self.assertNotIn("2 км", editor.scale_box.items)
        self.assertNotIn("2 км", editor.menu)
        editor.view.move(editor.view.centre)
        self.assertRegex(" ".join(editor.status), r"N55°\d\d'\d\d\.\d\"")


class Shortcuts(Journey):
    def install(self, name, text):
        shutil.move(self.write(name, text), self.program_folder)

    def test_a_file_changes_a_key_and_its_menu_text(self):
        self.install("keys.dat", ".SHORTCUTS\n.NAME Мои\n.DATA\nToolZoom Shift+F7\nToolDrag d\n")
        self.install("again.dat", ".SHORTCUTS\n.NAME Default\n")
        editor = self.start()
        log = editor.command("IDM_FILE_LOG").dialog()
        self.assertCountEqual(log["IDC_LOG_TEXT"].text.splitlines(), [
            "WARNING: Unknown shortcut definition: ToolDrag d", "WARNING: Duplicate shortcut tables names: Default"])
        log.ok()
        shown = [editor.menu[name].shortcut for name in ("IDM_TOOL_ZOOM", "IDM_FILE_OPEN", "IDM_VIEW_WHOLE_MAP")]
        self.assertEqual(shown, ["Z", "Ctrl+O", "Ctrl+-"])
        editor.key("Z")
        self.assertTrue(editor.menu["IDM_TOOL_ZOOM"].checked)
        editor.key("D")

        editor.command("IDM_OPTIONS").dialog().page(3).fill(IDC_OPTION_SHORTCUTS="Мои").ok()
        self.assertEqual([editor.menu[name].shortcut for name in ("IDM_TOOL_ZOOM", "IDM_FILE_OPEN")], ["Shift+F7", ""])
        editor.key("Z")
        self.assertFalse(editor.menu["IDM_TOOL_ZOOM"].checked)

        editor.exit()
        editor = self.start()
        editor.key("Shift+F7")
        self.assertTrue(editor.menu["IDM_TOOL_ZOOM"].checked)


class Languages(Journey):
    def test_a_library_switches_the_menus_and_keeps_their_run_time_items(self):
        for name in "0409.rll", "0419.rll", "readme.rll", "de.rll":
            shutil.copy(BUILD / "language_library.rll", self.program_folder / name)
        editor = self.start(self.sample("map/town.mp", to="t.mp"))
        self.assertEqual(editor.menu.captions, ["File", "Edit", "View", "Tools"])
        self.assertEqual(editor.menu["IDM_FILE_OPEN"].text, "&Open...\tCtrl+O")
        self.assertIn("Ready", editor.status[0])

        sheet = editor.command("IDM_OPTIONS").dialog().page("Общие")
        languages = sheet["IDC_OPTION_LANGUAGE"]
        self.assertEqual(len(languages.items), 3)
        self.assertIn("00de", languages.items)
        languages.select(0)
        sheet.ok()
        self.assertEqual(editor.menu.captions[0], "Файл")
        self.assertIn("t.mp", editor.menu["IDM_RECENT_FIRST"].text)
        self.assertIn("IDM_LEVEL_FIRST + 1", editor.menu)

        editor.exit()
        self.assertEqual(self.start().menu.captions[0], "Файл")


if __name__ == "__main__":
    main()
