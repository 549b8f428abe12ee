"""The type chooser, the label editor, and Undo and Redo of whole runs of edits."""
from harness import Journey, main

SHOP = (55.7312, 37.6456)
LAKE = (55.71, 37.68)
HILL = (55.77, 37.68)


class EditActions(Journey):
    def open_town(self):
        editor = self.start(self.sample("map/town.mp"), settings={"ShowMiniMap": 0})
        editor.command("IDM_TOOL_SELECT")
        editor.command("IDM_LEVEL_FIRST")
        return editor, editor.view.locator()

    def test_types_are_chosen_and_labels_edited_in_place(self):
        editor, at = self.open_town()
        editor.view.click(at(*LAKE))
        chooser = editor.command("IDM_OBJECT_TYPE").dialog("Изменить тип объекта")
        types, code = chooser["IDC_TYPE_LIST"], chooser["IDC_TYPE_CODE"]
        self.assertEqual((code.value, types.cell(types.selected[0], 0)), ("0x3c", "0x003c"))
        self.screenshot("chooser")
        code.set("forest")
        self.assertFalse(chooser["IDOK"].enabled or chooser["IDC_TYPE_APPLY"].enabled)
        code.set("80")
        self.assertEqual((code.value, types.cell(types.selected[0], 0)), ("80", "0x0050"))
        types.select("0x0013")
        self.assertEqual(code.value, "0x13")
        types.click_column(0)
        types.click_column(0)
        first_row = types.cell(0, 0)
        self.assertGreater(first_row, types.cell(1, 0))
        chooser.press("IDC_TYPE_APPLY")
        chooser.cancel()

        chooser = editor.command("IDM_OBJECT_TO_POLYLINE").dialog()
        types = chooser["IDC_TYPE_LIST"]
        self.assertGreater(types.cell(0, 0), types.cell(1, 0))
        picked = int(types.cell(1, 0), 16)
        types.double_click(types.point_of(1))
        self.assertEqual(editor.dialogs, [])
        self.assertEqual(editor.save_as()["Озеро Круглое"].type, picked)

        # The letters and Backspace are shortcuts outside the box.
        editor.view.click(at(*SHOP))
        editor.command("IDM_OBJECT_LABEL")
        self.assertEqual(editor.focus.text, "Аптека")
        self.screenshot("label")
        editor.focus.type("dz")
        editor.focus.key("Esc")
        self.assertFalse(editor.menu["IDM_EDIT_UNDO"].enabled)
        editor.command("IDM_OBJECT_LABEL")
        editor.focus.type("drugsz")
        editor.focus.key("Backspace", "Enter")
        editor.view.click(at(*HILL))
        editor.command("IDM_OBJECT_LABEL")
        editor.focus.type("hill")
        editor.view.click(at(*SHOP))
        self.assertLessEqual({"drugs", "hill"}, set(editor.save_as().labels))

    def test_undone_edits_leave_no_trace_and_redone_ones_are_the_same(self):
        def edit(editor, at):
            editor.view.click(at(*LAKE))
            editor.view.drag(at(*LAKE), at(55.72, 37.66))
            editor.view.click(at(*SHOP))
            editor.command("IDM_EDIT_DELETE")
            editor.command("IDM_MAP_GENERALIZE")
            self.assertIn("The number of deleted", editor.answer())
            editor.view.click(at(*HILL))
            editor.command("IDM_OBJECT_TYPE").dialog().fill(IDC_TYPE_CODE="0x2f01").ok()

        def repeat(command):
            def steps(editor, _):
                for _ in range(4):
                    editor.command(command)
                self.assertFalse(editor.menu[command].enabled)
            return steps

        def saved_after(*parts):
            editor, at = self.open_town()
            for part in parts:
                part(editor, at)
            editor.save_as(path := self.folder / "run.mp")
            editor.exit()
            saved = path.read_bytes()
            path.unlink()
            return saved

        undo, redo = repeat("IDM_EDIT_UNDO"), repeat("IDM_EDIT_REDO")
        untouched, edited = saved_after(), saved_after(edit)
        self.assertNotEqual(edited, untouched)
        self.assertEqual(saved_after(edit, undo), untouched)
        self.assertEqual(saved_after(edit, undo, redo), edited)


if __name__ == "__main__":
    main()
