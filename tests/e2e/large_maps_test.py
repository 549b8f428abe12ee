"""The benchmark city four times over: what the 32-bit program's address space has to hold."""
from harness import Journey, main
from harness.machine import BUILD_NAME

# A label of the city as it is, and in capitals: Лесная and ЛЕСНАЯ in CP1251.
LOWER, UPPER = b"Label=\xcb\xe5\xf1\xed\xe0\xff", b"Label=\xcb\xc5\xd1\xcd\xc0\xdf"
MOST_ADDS = 12


class LargeMaps(Journey):
    def save_head(self, editor, name):
        """Saves the map and returns its first megabyte and its size: reading all of it back would take longer than
        the rest."""
        editor.command("IDM_FILE_SAVE_AS").dialog().choose(path := self.folder / name)
        editor.require_usable()
        with open(path, "rb") as saved:
            head = saved.read(1 << 20)
        size = path.stat().st_size
        path.unlink()
        return head, size

    def test_the_city_four_times_over_takes_a_whole_map_action_and_its_undo(self):
        city = self.workload("city", 4) / "city.mp"
        editor = self.start(city, settings={"ShowMiniMap": 0})
        self.assertIn("city", editor.title)

        # The conversion works on a copy of the whole map, which Undo goes back to.
        editor.command("IDM_MAP_CONVERT_LABELS")
        editor.dialog("Преобразовать надписи").press("IDC_LABELS_UPPER_CASE").ok()
        self.assertFalse(editor.dialogs, "the conversion failed")
        self.assertTrue(editor.menu["IDM_EDIT_UNDO"].enabled)
        editor.command("IDM_EDIT_UNDO")
        self.assertTrue(editor.menu["IDM_EDIT_REDO"].enabled)
        restored, size = self.save_head(editor, "restored.mp")
        self.assertIn(LOWER, restored)
        self.assertNotIn(UPPER, restored)
        self.assertAlmostEqual(size / city.stat().st_size, 1, delta=0.01)

    def test_a_load_that_cannot_fit_fails_alone_and_leaves_the_map(self):
        if BUILD_NAME != "win32":
            self.skipTest("a 64-bit program's address space outlasts the memory of the machine")
        city = self.workload("city", 4) / "city.mp"
        editor = self.start(city, settings={"ShowMiniMap": 0})
        for adds in range(1, MOST_ADDS + 1):
            editor.open(city, add=True)
            if editor.dialogs:
                break
        else:
            self.fail(f"{MOST_ADDS} copies of the city fit into the address space")
        log = editor.dialog("Журнал")
        self.assertIn("Not enough free memory.", log["IDC_LOG_TEXT"].text)
        log.ok()
        self.assertGreater(adds, 1, "not even a second copy of the city fits")
        # What was loaded before is still there, whole, and can be saved.
        self.assertIn("city", editor.title)
        head, size = self.save_head(editor, "kept.mp")
        self.assertIn(LOWER, head)
        self.assertAlmostEqual(size / city.stat().st_size, adds, delta=0.01)

        # No room is left for a copy of the map: the conversion runs without one, and cannot be undone.
        editor.command("IDM_MAP_CONVERT_LABELS")
        editor.dialog("Преобразовать надписи").press("IDC_LABELS_UPPER_CASE").ok()
        editor.require_usable()
        self.assertFalse(editor.menu["IDM_EDIT_UNDO"].enabled)


if __name__ == "__main__":
    main()
