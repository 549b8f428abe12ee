"""Scripts and other programs drive the editor through COM."""
import json
from concurrent.futures import ThreadPoolExecutor

from harness import Journey, TextMap, main, map_text, object_text, wait_until, windows_path
from harness.machine import BUILD_NAME

PROG_ID = "Kelvardin.Application.1"
TYPE_LIBRARY = r"HKCR\TypeLib\{17C7DDC3-10A9-4B4D-A9E7-085829936239}\1.0\0"
E_FAIL, E_INVALIDARG = "80004005", "5"  # VBScript turns the latter into its own "invalid argument".
# The system's errors for a text that the code page cannot hold, and for a file that is not there.
NO_UNICODE_TRANSLATION, FILE_NOT_FOUND = "80070459", "80070002"
TOO_LONG = "The file name is too long: a whole path has at most 259 characters, and this one would have {}."

PRELUDE = f"""
Set app = CreateObject("{PROG_ID}")
Sub TrySave(path, format)
    On Error Resume Next
    app.SaveAs path, format
    WScript.Echo Hex(Err.Number)
End Sub
Sub TryOpen(path)
    On Error Resume Next
    app.Open path
    WScript.Echo Hex(Err.Number)
End Sub
"""
# Prints the error of each attempt, as VBScript's Hex(Err.Number) does.
JSCRIPT_PRELUDE = f"""
var folder = FOLDER;
var app = new ActiveXObject("{PROG_ID}");
function attempt(call) {{
    try {{ call(); WScript.Echo("0"); }} catch (error) {{ WScript.Echo((error.number >>> 0).toString(16).toUpperCase()); }}
}}
"""


class Automation(Journey):
    def script(self, text):
        """Runs VBScript, in which `app` is the editor and `folder` the test's folder. Returns the lines it prints."""
        path = self.write("script.vbs", f'folder = "{windows_path(self.folder)}\\"\n{PRELUDE}{text}\n')
        result = self.run_windows_program("cscript", "//nologo", path)
        self.assertEqual(result.returncode, 0, result.stdout)
        return result.stdout.splitlines()

    def class_key(self, subkey, view=None):
        clsid = self.machine.registry(rf"HKCR\{PROG_ID}\CLSID")[""]
        return self.machine.registry(rf"HKCR\CLSID\{clsid}\{subkey}", view)

    def test_a_script_starts_the_editor_joins_two_maps_and_saves(self):
        self.program_folder = self.program_folder.rename(self.folder / "my programs")
        self.assertEqual(self.launch("/register").wait(), 0)
        self.assertEqual(self.class_key("LocalServer32")[""], f'"{windows_path(self.program_folder)}\\korvane.exe"')

        town = TextMap(self.sample("map/town.mp", "город.mp"))
        self.write("mill.mp", map_text(object_text("POI", 0x6400, "Мельница", [town.points[0].points[0]])))
        lines = self.script("""
            WScript.Echo app.Version
            TrySave folder & "early.mp", ""
            app.Open folder & "город.mp"
            app.Open folder & "mill.mp", True
            TrySave folder & "unknown.mp", "no-such-format"
            app.SaveAs folder & "joined.mp", "Polish"
            WScript.Echo app.FileName
            app.Exit""")
        joined = self.folder / "joined.mp"
        self.assertEqual(lines, ["1.0.30.3 qv", E_INVALIDARG, E_INVALIDARG, windows_path(joined)])
        self.assertCountEqual(TextMap(joined).labels, town.labels + ["Мельница"])
        self.assertCountEqual([path.name for path in self.folder.glob("*.mp")], ["город.mp", "mill.mp", "joined.mp"])
        wait_until(lambda: not self.machine.probe.user32.FindWindowW("korvane", None), "the editor to exit")

    def test_the_class_id_of_an_earlier_build_stays_in_use(self):
        key = self.machine.registry(rf"HKCR\{PROG_ID}\CLSID")
        self.addCleanup(key.delete)
        key[""] = "{11111111-2222-3333-4444-555555555555}"
        editor = self.start("-Embedding")
        self.assertEqual(key[""], "{11111111-2222-3333-4444-555555555555}")
        self.sample("map/town.mp")
        self.script('app.Open folder & "town.mp"')
        self.assertIn("town", editor.title)

    def test_the_event_of_a_load_comes_before_open_returns(self):
        self.start("-Embedding")
        result = self.run_windows_program(self.helper("event_client"), *[self.sample("map/town.mp")] * 2)
        self.assertEqual((result.returncode, result.stdout), (0, "loaded;returned;" * 2))

    def test_com_starts_the_editor_for_a_client_of_the_other_width(self):
        self.assertEqual(self.launch("/register").wait(), 0)
        client = self.helper("event_client", build="win32" if BUILD_NAME == "win64" else "win64")
        result = self.run_windows_program(client, self.sample("map/town.mp"))
        self.assertEqual((result.returncode, result.stdout), (0, "loaded;returned;"))
        # The editor that COM started, and the client heard, is the one that registered, at its own width.
        program = windows_path(self.program_folder / "korvane.exe")
        self.assertEqual(self.class_key("LocalServer32")[""], f'"{program}"')
        # Wine's COM looks for a server in the other width's view as well, and its 64-bit clients fall back on the
        # library of 32-bit ones, so the client above may not need all of these. Clients that look under their own
        # width alone do.
        for width in (32, 64):
            self.assertEqual(self.class_key("LocalServer32", view=width)[""], f'"{program}"', f"the {width}-bit view")
            # The editor's own width may be named in the form of a long path.
            library = self.machine.registry(rf"{TYPE_LIBRARY}\win{width}")[""] or ""
            self.assertEqual(library.removeprefix("\\\\?\\"), program, f"win{width}")

    def test_an_open_that_the_user_cancels_in_the_save_prompt_fails(self):
        editor = self.start(self.sample("map/town.mp"))
        editor.drop(shops := self.sample("map/shops.mp"))
        with ThreadPoolExecutor() as background:
            client = background.submit(self.run_windows_program, self.helper("event_client"), shops)
            editor.answer("IDCANCEL")
        self.assertEqual(client.result().stdout, "failed;refused;")
        self.assertIn("town", editor.title)

    def test_an_open_of_a_missing_file_fails_and_keeps_the_map(self):
        editor = self.start(self.sample("map/town.mp"))
        self.write("broken.mp", "[IMG ID]\nName=Broken")
        # A file that is there but fails to load is known to fail once the log that says why is closed.
        script = """
            TryOpen folder & "missing.mp"
            On Error Resume Next
            app.Open folder & "missing.mp", True
            WScript.Echo Hex(Err.Number)
            On Error GoTo 0
            WScript.Echo app.FileName
            app.SaveAs folder & "kept.mp", ""
            TryOpen folder & "broken.mp"
            """
        with ThreadPoolExecutor() as background:
            client = background.submit(self.script, script)
            log = editor.dialog("Журнал")
            text = log["IDC_LOG_TEXT"].text
            log.ok()
        self.assertEqual(client.result(), [FILE_NOT_FOUND, FILE_NOT_FOUND, windows_path(self.folder / "town.mp"), E_FAIL])
        self.assertIn("broken.mp", text)
        self.assertNotIn("missing.mp", text)
        self.assertCountEqual(TextMap(self.folder / "kept.mp").labels, TextMap(self.folder / "town.mp").labels)

    def test_a_failed_save_raises_an_error(self):
        editor = self.start(self.sample("map/town.mp"))
        with ThreadPoolExecutor() as background:
            client = background.submit(self.script, r'TrySave folder & "no folder\map.mp", ""')
            editor.answer()
        self.assertEqual(client.result(), [E_FAIL])

    def test_a_relative_name_is_saved_as_a_full_path_within_the_limit(self):
        editor = self.start(self.sample("map/town.mp"))
        # The editor's current folder is the test's.
        folder = windows_path(self.folder)
        script = f"""
            TrySave "{folder[:2]}" & String(200, "z") & ".mp", ""
            TrySave "relative.mp", ""
            WScript.Echo app.FileName"""
        with ThreadPoolExecutor() as background:
            client = background.submit(self.script, script)
            self.assertEqual(editor.answer(), TOO_LONG.format(len(folder) + 1 + 200 + len(".mp")))
        self.assertEqual(client.result(), [E_FAIL, "0", f"{folder}\\relative.mp"])
        self.assertEqual(list(self.folder.glob("z*")), [])
        self.assertIn("relative", editor.title)
        self.assertEqual(self.settings["Recent0"], f"{folder}\\relative.mp")
        self.assertEqual(TextMap(self.folder / "relative.mp").labels, TextMap(self.sample("map/town.mp")).labels)

    def test_a_name_outside_the_code_page_is_refused_and_a_long_path_prefix_dropped(self):
        editor = self.start(self.sample("map/town.mp"))
        twin = self.sample("map/shops.mp", "cafe.mp")
        shops = twin.read_bytes()
        # Code page 1251 has no é, which Windows would make an e. In JScript, since Wine's VBScript has no ChrW.
        folder = json.dumps(windows_path(self.folder) + "\\")
        path = self.write("script.js", JSCRIPT_PRELUDE.replace("FOLDER", folder) + r"""
            var named = folder + "caf" + String.fromCharCode(0xE9) + ".mp";
            attempt(function () { app.SaveAs(named, ""); });
            attempt(function () { app.Open(named); });
            WScript.Echo(app.FileName);
            attempt(function () { app.SaveAs("\\\\?\\" + folder + "long.mp", ""); });
            WScript.Echo(app.FileName);""")
        result = self.run_windows_program("cscript", "//nologo", path)
        town, long = (windows_path(self.folder / name) for name in ("town.mp", "long.mp"))
        self.assertEqual(result.stdout.splitlines(), [NO_UNICODE_TRANSLATION, NO_UNICODE_TRANSLATION, town, "0", long])
        self.assertEqual(twin.read_bytes(), shops)
        self.assertFalse((self.folder / "café.mp").exists())
        self.assertTrue(editor.title.startswith("long.mp - "), editor.title)
        self.assertEqual(self.settings["Recent0"], long)

    def test_nothing_is_opened_or_saved_under_a_modal_dialog(self):
        editor = self.start(self.sample("map/town.mp"))
        self.sample("map/shops.mp")
        log = editor.command("IDM_FILE_LOG").dialog()
        lines = self.script('TryOpen folder & "shops.mp" : TrySave folder & "copy.mp", ""')
        log.close()
        self.assertEqual(lines, [E_FAIL, E_FAIL])
        self.assertIn("town", editor.title)
        self.assertFalse((self.folder / "copy.mp").exists())


if __name__ == "__main__":
    main()
