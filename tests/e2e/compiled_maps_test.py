"""Compiled maps: opening them, and having the outside compiler make one."""
import shutil

from harness import Journey, TextMap, main, wait_until, windows_path


class CompiledMaps(Journey):
    def export(self, editor):
        return editor.command(editor.menu["Garmin IMG / cgpsmapper.exe"].id).dialog()

    def compiler_dialog(self, editor, target):
        self.export(editor).choose(self.folder / target)
        return editor.dialog("Экспорт в img")

    def test_names_that_the_code_page_cannot_hold_name_no_other_file(self):
        """Code page 1251 has no é: Windows would give the names of the twins, without it."""
        compiler = shutil.copyfile(self.helper("stand_in_compiler"), self.folder / "compiler.exe")
        twin = self.folder / "cafe.img"
        twin.write_bytes(b"the twin")
        editor = self.start(self.sample("map/town.mp"))
        dialog = self.export(editor)
        dialog.file_name.set("café.img")
        dialog.file_name.key("Enter")
        self.assertEqual(editor.answer(), "The name cannot be used: the system's code page lacks some of its letters, "
                                          "shown here as '?'.\n\ncaf?.img")
        self.assertTrue(dialog.visible)
        dialog.choose(self.folder / "town.img")
        compiler_dialog = editor.dialog("Экспорт в img")
        compiler_dialog.fill(IDC_COMPILE_PATH=windows_path(compiler))
        self.assertTrue(compiler_dialog["IDC_COMPILE_START"].enabled)
        named = windows_path(self.folder / "compilér.exe")
        compiler_dialog.fill(IDC_COMPILE_PATH=named)
        self.assertFalse(compiler_dialog["IDC_COMPILE_START"].enabled)
        compiler_dialog.cancel()
        # The setting keeps the name as it was typed.
        self.assertEqual(self.settings["cGPSMapper"], named)
        compiler_dialog = self.compiler_dialog(editor, "town.img")
        self.assertEqual(compiler_dialog["IDC_COMPILE_PATH"].text, named)
        self.assertFalse(compiler_dialog["IDC_COMPILE_START"].enabled)
        compiler_dialog.cancel()
        self.assertEqual(twin.read_bytes(), b"the twin")
        self.assertFalse((self.folder / "town.img").exists())

    def test_the_compiler_is_run_on_the_saved_map(self):
        source = self.sample("map/town.mp", "my maps/town.mp")
        tools = self.folder / "my tools"
        tools.mkdir()
        compiler = shutil.copyfile(self.helper("stand_in_compiler"), tools / "compiler.exe")
        editor = self.start(source)

        def command_line(switches, target):
            program, text_map, img = map(windows_path, (compiler, source, self.folder / target))
            return f'"{program}" {switches} "{text_map}" -o "{img}"'

        def final_message():
            wait_until(lambda: len(editor.dialogs) == 2)
            return editor.answer()

        dialog = self.compiler_dialog(editor, "good.img")
        dialog.fill(IDC_COMPILE_PATH=windows_path(source))
        self.assertFalse(dialog["IDC_COMPILE_START"].enabled)
        dialog.press("IDC_COMPILE_BROWSE")
        editor.dialog().choose(compiler)
        dialog.press("IDC_COMPILE_START")
        self.assertIn("Export is complete!", final_message())
        self.assertEqual(dialog["IDC_COMPILE_REPORT"].text.splitlines(),
                         [command_line("ac", "good.img"), windows_path(tools), "30%"])
        self.assertFalse(dialog["IDC_COMPILE_START"].enabled)
        dialog.cancel()

        dialog = self.compiler_dialog(editor, "fail.img")
        dialog.fill(IDC_COMPILE_POINTS_ONLY=True).press("IDC_COMPILE_START")
        self.assertIn("terminated with error code 3.", final_message())
        report = dialog["IDC_COMPILE_REPORT"]
        self.assertEqual(report.text.splitlines()[0], command_line("ac -i", "fail.img"))
        self.screenshot("failed")
        report.double_click_on("30%")
        self.assertEqual(len(editor.dialogs), 1)
        report.double_click_on("town.mp(12)")
        viewer = editor.dialog("town")
        text = viewer["IDC_SOURCE_TEXT"]
        self.assertEqual(text.text[slice(*text.selection)].strip(), source.read_text("cp1251").splitlines()[11])
        viewer.ok()
        dialog.cancel()

        dialog = self.compiler_dialog(editor, "slow.img")
        dialog.press("IDC_COMPILE_START")
        wait_until(lambda: dialog["IDC_COMPILE_REPORT"].text.endswith("30%\r\nSorting"))
        dialog.press("Закрыть")
        self.assertIn("is still running!", editor.answer("IDNO"))
        (tools / "go on").touch()
        wait_until(lambda: dialog["IDC_COMPILE_REPORT"].text.endswith("30%\r\nBusy") and (tools / "running").exists())
        dialog.press("Закрыть")
        editor.answer("IDYES")
        self.assertIn("terminated by user request", editor.answer())
        wait_until(lambda: not (tools / "running").exists())

        editor.open(self.sample("map/70000002.img"), add=True)
        self.export(editor)
        self.assertEqual(editor.answer(), "Please save the map in Polish format before export.")

    def test_compiled_maps_open_and_are_saved_as_text(self):
        editor = self.start(settings={"ShowMiniMap": 0})
        for name, label in ("map/70000001.img", "Аптека"), ("map/samples.tdb", "70000003.img"), ("alan/town.crd", "See"):
            editor.open(self.sample(name))
            self.screenshot(name[-3:])
            saved = self.folder / f"{name[-3:]}.mp"
            editor.command("IDM_FILE_SAVE_AS").dialog().choose(saved, file_type="Polish")
            self.assertIn(label, TextMap(saved).labels)


if __name__ == "__main__":
    main()
