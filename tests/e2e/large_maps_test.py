"""The benchmark city four times over, plain and routable: what the 32-bit program's address space has to hold."""
import hashlib
import re

from harness import Journey, main, wait_until
from harness.machine import BUILD_NAME

# A label of the city as it is, and in capitals: Лесная and ЛЕСНАЯ in CP1251.
LOWER, UPPER = b"Label=\xcb\xe5\xf1\xed\xe0\xff", b"Label=\xcb\xc5\xd1\xcd\xc0\xdf"
MOST_ADDS = 12
# The room that a slice is left, in megabytes: enough to cut some objects, far less than all of its pieces take.
SLICE_ROOM = 16
SECTION = b"\n[END"
# What a box or the log says that a failed piece of work asked for, in megabytes.
REQUESTED = re.compile(r"([0-9.]+) MB (?:are )?requested")


def skip_unless_32_bits(test):
    if BUILD_NAME != "win32":
        test.skipTest("a 64-bit program's address space outlasts the memory of the machine")


class LargeMaps(Journey):
    def start_city(self, what="city"):
        """The editor on the city, or on its routable twin "roads", and the file's path."""
        city = self.workload(what, 4) / f"{what}.mp"
        return self.start(city, settings={"ShowMiniMap": 0}), city

    def view_a_piece(self, editor):
        """Zooms in on a piece of the map. The redraw after each command lists what is in view, which for all of a
        full map is a block of its own, and these journeys are about the commands."""
        for _ in range(4):
            editor.command("IDM_VIEW_ZOOM_IN")

    def city_on_the_clipboard(self):
        """The editor on the city, all of which has been copied; the city's path, and the size and number of objects
        of the city as saved."""
        skip_unless_32_bits(self)
        editor, city = self.start_city()
        _, city_size, city_objects = self.saved_sections(editor, "one.mp")
        editor.command("IDM_SELECT_ALL_OBJECTS")
        editor.command("IDM_EDIT_COPY")
        self.assertFalse(editor.dialogs, "the city did not fit onto the clipboard")
        return editor, city, city_size, city_objects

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

    def run_out_of_memory(self, editor, command, tries=1):
        """Gives the command until it fails for want of memory, and returns its message and the number of times that
        it succeeded before; the program goes on."""
        for done in range(tries):
            editor.command(command)
            if editor.dialogs:
                break
        else:
            self.fail(f"{command} found memory enough")
        self.screenshot(command)
        message = editor.answer()
        self.assertIn("memory", message)
        self.assertNotIn("close", message)
        editor.require_usable()
        self.assertIn("Kelvardin", editor.title)
        return message, done

    def saved_sections(self, editor, name):
        """Saves the map and returns its first megabyte, its size, and the number of its objects."""
        editor.command("IDM_FILE_SAVE_AS").dialog().choose(path := self.folder / name)
        editor.require_usable()
        head, sections = b"", 0
        with open(path, "rb") as saved:
            # Read by pieces: the copies of the city would not fit beside the program. A piece ends after a newline,
            # so that no section's end is cut.
            rest = b""
            while piece := saved.read(1 << 24):
                piece, rest = rest + piece, b""
                cut = piece.rfind(b"\n")
                piece, rest = piece[:cut], piece[cut:]
                head = head or piece[: 1 << 20]
                sections += piece.count(SECTION)
            sections += rest.count(SECTION)
        size = path.stat().st_size
        path.unlink()
        # One section is the header.
        return head, size, sections - 1

    def add_copies(self, editor, city, copies=None):
        """Adds the city until there are so many copies, or without a number until the address space runs out, and
        returns the number of copies."""
        for count in range(2, (copies or MOST_ADDS + 1) + 1):
            editor.open(city, add=True)
            if editor.dialogs:
                self.assertIsNone(copies, "the address space ran out before the copies were there")
                log = editor.dialog("Журнал")
                text = log["IDC_LOG_TEXT"].text
                self.assertIn("Not enough free memory.", text)
                # It names what the Add needed: room for the map that the file makes, about as large as the file.
                self.assertEqual(f"{self.requested(text):.3f}", f"{city.stat().st_size / 2 ** 20:.3f}")
                log.ok()
                return count - 1
        self.assertIsNotNone(copies, f"{MOST_ADDS + 1} copies of the city fit into the address space")
        return copies

    def test_a_copy_that_cannot_have_its_memory_fails_alone(self):
        skip_unless_32_bits(self)
        editor, city = self.start_city()
        _, city_size, city_objects = self.saved_sections(editor, "one.mp")
        # Two copies are no longer enough: the copy writes its block straight into the clipboard's.
        self.add_copies(editor, city, 3)
        self.convert_labels(editor, "IDC_LABELS_UPPER_CASE")
        self.assertTrue(editor.menu["IDM_EDIT_UNDO"].enabled, "the conversion kept no backup")
        editor.command("IDM_SELECT_ALL_OBJECTS")
        self.assertFalse(editor.dialogs)

        self.assertEqual(self.run_out_of_memory(editor, "IDM_EDIT_COPY")[0], "Not enough memory to copy.")
        self.assertFalse(editor.menu["IDM_EDIT_PASTE"].enabled, "the clipboard holds what the copy failed to put")
        # The history is whole.
        editor.command("IDM_EDIT_UNDO")
        self.assertTrue(editor.menu["IDM_EDIT_REDO"].enabled)
        editor.command("IDM_EDIT_REDO")
        self.assertTrue(editor.menu["IDM_EDIT_UNDO"].enabled)
        head, size, objects = self.saved_sections(editor, "kept.mp")
        self.assertIn(UPPER, head)
        self.assertNotIn(LOWER, head)
        self.assertEqual(objects, 3 * city_objects)
        self.assertAlmostEqual(size / city_size, 3, delta=0.01)

    def test_a_paste_and_then_a_selection_of_all_that_cannot_have_their_memory_fail_alone(self):
        # The two share the copies of the city, and the pastes that take the rest of the address space.
        editor, city, city_size, city_objects = self.city_on_the_clipboard()
        copies = self.add_copies(editor, city)
        # A change that is not saved, and cannot be undone for want of room for a backup.
        self.convert_labels(editor, "IDC_LABELS_UPPER_CASE")
        editor.require_usable()
        self.assertFalse(editor.menu["IDM_EDIT_UNDO"].enabled)

        self.view_a_piece(editor)
        # A paste needs less than an Add: no block as large as the file.
        message, pastes = self.run_out_of_memory(editor, "IDM_EDIT_PASTE", MOST_ADDS)
        self.assertIn("Not enough free memory", message)
        # The paste names its need, twice the clipboard's block, not the small block that failed last.
        self.assertEqual(f"{self.requested(message):.3f}", f"{2 * self.clipboard_size(editor) / 2 ** 20:.3f}")
        self.assertFalse(editor.menu["IDM_EDIT_REDO"].enabled)
        for _ in range(pastes):
            editor.command("IDM_EDIT_UNDO")
        self.assertFalse(editor.menu["IDM_EDIT_UNDO"].enabled, "the failed paste left a step")
        for _ in range(pastes):
            editor.command("IDM_EDIT_REDO")
        self.assertFalse(editor.menu["IDM_EDIT_REDO"].enabled)

        # The redone pastes leave nothing selected.
        self.assertFalse(editor.menu["IDM_EDIT_COPY"].enabled, "something is selected")
        message, _ = self.run_out_of_memory(editor, "IDM_SELECT_ALL_OBJECTS")
        self.assertIn("Not enough free memory", message)
        self.screenshot("after-select-all")
        self.assertFalse(editor.menu["IDM_EDIT_COPY"].enabled, "something is selected")
        editor.command("IDM_EDIT_UNDO")
        editor.command("IDM_EDIT_REDO")
        self.assertFalse(editor.menu["IDM_EDIT_REDO"].enabled)

        head, size, objects = self.saved_sections(editor, "kept.mp")
        self.assertIn(UPPER, head)
        self.assertNotIn(LOWER, head)
        self.assertEqual(objects, (copies + pastes) * city_objects)
        self.assertAlmostEqual(size / city_size, copies + pastes, delta=0.01 * (copies + pastes))

    def test_the_city_four_times_over_takes_a_whole_map_action_and_its_undo(self):
        editor, city = self.start_city()
        self.assertIn("city", editor.title)

        # The conversion works on a copy of the whole map, which Undo goes back to.
        self.convert_labels(editor, "IDC_LABELS_UPPER_CASE")
        self.assertFalse(editor.dialogs, "the conversion failed")
        self.assertTrue(editor.menu["IDM_EDIT_UNDO"].enabled)
        editor.command("IDM_EDIT_UNDO")
        self.assertTrue(editor.menu["IDM_EDIT_REDO"].enabled)
        restored, size = self.save_head(editor, "restored.mp")
        self.assertIn(LOWER, restored)
        self.assertNotIn(UPPER, restored)
        self.assertAlmostEqual(size / city.stat().st_size, 1, delta=0.01)

    def test_a_load_that_cannot_fit_fails_alone_and_leaves_the_map(self):
        skip_unless_32_bits(self)
        editor, city = self.start_city()
        adds = self.add_copies(editor, city)
        self.assertGreater(adds, 1, "not even a second copy of the city fits")
        # What was loaded before is still there, whole, and can be saved.
        self.assertIn("city", editor.title)
        head, size = self.save_head(editor, "kept.mp")
        self.assertIn(LOWER, head)
        self.assertAlmostEqual(size / city.stat().st_size, adds, delta=0.01)

        # No room is left for a copy of the map: the conversion runs without one, and cannot be undone.
        self.convert_labels(editor, "IDC_LABELS_UPPER_CASE")
        editor.require_usable()
        self.assertFalse(editor.menu["IDM_EDIT_UNDO"].enabled)

    def city_copies(self, copies):
        """Opens the city and adds it until the map holds that many copies. A 64-bit program's address space does
        not run out, so there these journeys skip."""
        skip_unless_32_bits(self)
        editor, city = self.start_city()
        self.add_copies(editor, city, copies)
        return editor

    def saved(self, editor, name, label_case=None):
        """Saves the map and returns its size and the digest of its bytes, or of what they would be with every label
        converted by label_case, such as str.upper."""
        editor.command("IDM_FILE_SAVE_AS").dialog().choose(path := self.folder / name)
        editor.require_usable()
        digest = hashlib.sha256()
        with open(path, "rb") as saved:
            for line in saved:
                if label_case and line.startswith(b"Label="):
                    line = b"Label=" + label_case(line[6:].decode("cp1251")).encode("cp1251")
                digest.update(line)
        size = path.stat().st_size
        path.unlink()
        return size, digest.hexdigest()

    def convert_labels(self, editor, button):
        editor.command("IDM_MAP_CONVERT_LABELS")
        editor.dialog("Преобразовать надписи").press(button).ok()

    def refuse_or_fail(self, editor):
        """Where the command cannot have its backup it asks whether to go on without one, and is told no; where it
        has the backup but not the room it needs itself, it says so. Returns the message."""
        box = wait_until(lambda: next((dialog for dialog in editor.dialogs if dialog.enabled), None),
                         "the question or the message of the command")
        editor.wait_idle()
        message = box.message
        self.screenshot("second whole-map action")
        if "cannot be undone" in message:
            box.no()
        else:
            self.assertIn("Not enough free memory", message)
            box.ok()
        editor.require_usable()
        self.assertTrue(editor.running)
        return message

    def check_second_action_fails_alone(self, second_action):
        editor = self.city_copies(3)
        # What the first conversion is to make of the map; saving now costs no history yet.
        expected = self.saved(editor, "lower.mp", str.upper)
        self.convert_labels(editor, "IDC_LABELS_UPPER_CASE")
        self.assertFalse(editor.dialogs, "the conversion failed")
        self.assertTrue(editor.menu["IDM_EDIT_UNDO"].enabled, "the first conversion kept no backup")

        second_action(editor)
        self.refuse_or_fail(editor)
        # The first action is still there to undo and redo, over the map that it made.
        self.assertTrue(editor.menu["IDM_EDIT_UNDO"].enabled)
        editor.command("IDM_EDIT_UNDO")
        self.assertTrue(editor.menu["IDM_EDIT_REDO"].enabled)
        editor.command("IDM_EDIT_REDO")
        self.assertEqual(self.saved(editor, "upper.mp"), expected)

    def test_a_second_conversion_without_room_fails_alone(self):
        self.check_second_action_fails_alone(lambda editor: self.convert_labels(editor, "IDC_LABELS_LOWER_CASE"))

    def test_a_generalization_after_a_conversion_without_room_fails_alone(self):
        self.check_second_action_fails_alone(lambda editor: editor.command("IDM_MAP_GENERALIZE"))

    def test_a_second_conversion_let_run_without_undo_keeps_the_map_whole(self):
        editor = self.city_copies(3)
        size, in_small_letters = self.saved(editor, "as_loaded.mp", str.lower)
        self.convert_labels(editor, "IDC_LABELS_UPPER_CASE")
        self.convert_labels(editor, "IDC_LABELS_LOWER_CASE")
        self.assertIn("cannot be undone", editor.answer("IDYES"))
        # It runs on the map itself, and may run out halfway; either way no history is left to go through it.
        editor.wait_idle()
        ran_out = bool(editor.dialogs)
        if ran_out:
            self.screenshot("conversion without undo")
            self.assertIn("Not enough free memory", editor.answer())
        editor.require_usable()
        self.assertFalse(editor.menu["IDM_EDIT_UNDO"].enabled)
        saved = self.saved(editor, "converted.mp")
        self.assertEqual(saved[0], size)
        if not ran_out:
            self.assertEqual(saved[1], in_small_letters)

    def test_a_removal_of_duplicates_without_room_fails_alone(self):
        editor = self.city_copies(7)
        before = self.saved(editor, "before.mp")
        editor.command("IDM_MAP_REMOVE_DUPLICATES")
        editor.dialog()
        self.screenshot("removal of duplicates")
        self.assertIn("Not enough free memory", editor.answer())
        editor.require_usable()
        self.assertFalse(editor.menu["IDM_EDIT_UNDO"].enabled)
        # The map is all there, as it was: a removal would have left one copy.
        self.assertEqual(self.saved(editor, "after.mp"), before)

    def clipboard_size(self, editor):
        """The bytes of the map fragment on the clipboard."""
        user32 = editor.probe.user32
        fragment_format = user32.RegisterClipboardFormatW("Kelvardin012")
        self.assertTrue(user32.OpenClipboard(0))
        try:
            return editor.probe.kernel32.GlobalSize(user32.GetClipboardData(fragment_format))
        finally:
            user32.CloseClipboard()

    def requested(self, message):
        """The size that a message of running out of memory names, in megabytes."""
        found = REQUESTED.search(message)
        self.assertIsNotNone(found, message)
        return float(found[1])

    def sections(self, path):
        """The number of objects of a saved map, which must be whole: every section is closed, and every line or area
        has its points."""
        sections, open_section, rest = 0, None, b""
        with open(path, "rb") as saved:
            while piece := saved.read(1 << 24):
                lines = (rest + piece).split(b"\r\n")
                rest = lines.pop()
                for line in lines:
                    if line.startswith(b"[END"):
                        self.assertIsNotNone(open_section, f"{line} closes nothing")
                        if open_section in (b"[POLYLINE]", b"[POLYGON]"):
                            self.assertTrue(has_points, f"a section {open_section} without points")
                        sections, open_section = sections + 1, None
                    elif line.startswith(b"["):
                        self.assertIsNone(open_section, f"{line} inside {open_section}")
                        open_section, has_points = line, False
                    elif line.startswith(b"Data"):
                        has_points = True
        self.assertIsNone(open_section, "the file ends inside a section")
        self.assertEqual(rest, b"")
        # One section is the header.
        return sections - 1

    def slice(self, editor, cell):
        """Slices every object into cells of that size, and returns the messages of the boxes that came."""
        editor.command("IDM_MAP_SLICE")
        editor.dialog("Нарезка карты").fill(IDC_SLICE_WIDTH=cell, IDC_SLICE_HEIGHT=cell).ok()
        messages = []
        while True:
            editor.wait_idle()
            if not editor.dialogs:
                return messages
            self.screenshot(f"slice by {cell}, box {len(messages) + 1}")
            messages.append(editor.answer())

    def save_whole(self, editor, finish, path, objects):
        """Saves the map that a failed slice has left, with Save, Save As or Close and Yes; the file holds it whole."""
        if finish == "IDM_FILE_CLOSE":
            editor.command(finish)
            self.assertIn("The map is modified.", editor.answer("IDYES"))
        elif finish == "IDM_FILE_SAVE_AS":
            editor.command(finish).dialog().choose(path)
        else:
            editor.command(finish)
        editor.wait_idle()
        self.screenshot(f"after {finish}")
        self.assertFalse(editor.dialogs, f"{finish} failed")
        self.assertFalse(editor.menu["IDM_FILE_SAVE"].enabled, "the map is still modified")
        self.assertEqual(self.sections(path), objects)

    def test_a_routable_map_that_fills_the_address_space_saves_twice_with_a_failed_command_between(self):
        skip_unless_32_bits(self)
        editor, roads = self.start_city("roads")
        restrictions = self.routing(roads)[0]
        per_copy = self.sections(roads)
        editor.command("IDM_SELECT_ALL_OBJECTS")
        editor.command("IDM_EDIT_COPY")
        self.assertFalse(editor.dialogs, "the roads did not fit onto the clipboard")
        editor.command("IDM_SELECT_NONE")
        copies = self.add_copies(editor, roads)
        # Each save numbers the nodes and the roads of every copy afresh, as the copies have the same ids.
        first = self.folder / "first.mp"
        self.save_whole(editor, "IDM_FILE_SAVE_AS", first, copies * per_copy)
        self.view_a_piece(editor)
        # The pastes take the rest of the address space, and the last one fails. The clipboard holds the restrictions
        # of the roads, all of which it holds.
        message, pastes = self.run_out_of_memory(editor, "IDM_EDIT_PASTE", MOST_ADDS)
        self.assertIn("Not enough free memory", message)
        # Where no paste fitted, the map is as saved, and only Save As saves it.
        second = self.folder / "second.mp"
        self.save_whole(editor, "IDM_FILE_SAVE_AS", second, (copies + pastes) * per_copy)
        self.assertEqual(self.routing(second), ((copies + pastes) * restrictions,) * 2)

    def routing(self, path):
        """The number of restrictions of a saved map, and of those whose road ids and nodes are each held once: every
        restriction names its own node and roads, as the copies' renumbering must keep them."""
        restrictions, nodes, roads = 0, set(), set()
        with open(path, "rb") as saved:
            for line in saved:
                if line.startswith(b"Nod="):
                    restrictions += 1
                    nodes.add(line)
                elif line.startswith(b"TraffRoads="):
                    roads.add(line)
        return restrictions, min(len(nodes), len(roads))

    def leave_room(self, editor, megabytes):
        """Takes all of the editor's free memory, the free room of its heap too, but a piece of so many megabytes, and
        returns a function that gives it back: the edge of memory where the journey puts it, and not where the copies
        of the city and the failed commands before happen to leave it, which the load of the machine beside it and
        the depth of the checkout change."""
        probe = editor.probe.own
        self.assertTrue(probe.TakeMemory(megabytes << 20), f"not even {megabytes} MB of address space are free")
        return probe.GiveMemoryBack

    def test_a_map_left_by_a_failed_slice_saves_and_closes_whole(self):
        skip_unless_32_bits(self)
        editor, city = self.start_city()
        objects = self.add_copies(editor, city) * self.sections(city)
        # The history is empty, so the slice asks nothing: it runs on the map itself, and keeps what it did. It is left
        # less room than it needs; the save after it has what the copies left.
        for finish, path in (("IDM_FILE_SAVE", city), ("IDM_FILE_SAVE_AS", "sliced.mp"),
                             ("IDM_FILE_CLOSE", "sliced.mp")):
            release = self.leave_room(editor, SLICE_ROOM)
            try:
                messages = self.slice(editor, "0.02")
            finally:
                release()
            self.assertTrue(messages, f"the slice found memory enough in {SLICE_ROOM} MB")
            # The slice's own box, and not only the picture's after it: the slice was not done. It names what the
            # pieces take, not the small block that failed last; a box of the picture may follow.
            self.assertTrue(messages[0].startswith("Not enough free memory:\n"), messages)
            self.assertGreater(self.requested(messages[0]), SLICE_ROOM, messages)
            self.assertTrue(all("Not enough free memory" in message for message in messages), messages)
            # It cut some objects before it ran out, which after a save alone leaves the map modified, and no history
            # goes back through what it did.
            self.assertTrue(editor.menu["IDM_FILE_SAVE"].enabled, "the map is not modified")
            self.assertFalse(editor.menu["IDM_EDIT_UNDO"].enabled)
            self.save_whole(editor, finish, self.folder / path, objects)
        self.assertNotIn("sliced", editor.title)


if __name__ == "__main__":
    main()
