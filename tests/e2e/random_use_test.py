"""Random commands, clicks and keys: no crash, no hang, no leak of GDI objects, and a map that still saves and loads.

SEEDS=5,6 STEPS=3000 makes other and longer runs. Each leaves what it did in steps-SEED.txt in the test's folder, and
the count of GDI objects after every SAMPLE_EVERY steps."""
import os
import random
import shutil
import struct

from harness import Journey, id_of, main
from harness.controls import Button, ComboBox, Edit, ListBox, ListView, Tabs, TreeView
from harness.dialog import FILE_TYPE_BOX, WIZARD_FINISH, WIZARD_NEXT
from harness.journey import DATA

SEEDS = [int(seed) for seed in os.environ.get("SEEDS", "1").split(",")]
STEPS = int(os.environ.get("STEPS", 200))
# So many steps between two counts of GDI objects.
SAMPLE_EVERY = int(os.environ.get("SAMPLE_EVERY", max(STEPS // 10, 100)))

SAMPLES = ["map/town.mp", "map/shops.mp", "map/grid.mp", "map/70000001.img", "alan/town.crd", "raster/scan.map",
           "raster/scan-turned.map", "gpsdata/walk.gpx", "gpsdata/walk.plt", "gpsdata/walk.wpt", "gpsdata/walk.rte"]
# These leave the editor, or reach for the browser and the serial ports of the machine.
NEVER = ["IDM_FILE_EXIT", "IDM_HELP_WEB_PAGE", "IDM_VIEW_GPS_PANEL", "IDM_GARMIN_PANEL"]
TOOLS = ["IDM_TOOL_SELECT"] * 4 + ["IDM_TOOL_NODES"] * 4 + [
    "IDM_CREATE_POINT", "IDM_CREATE_POLYLINE", "IDM_CREATE_POLYGON", "IDM_TOOL_TRIM", "IDM_TOOL_TRANSFORM"]
EDITS = ["IDM_EDIT_UNDO"] * 3 + ["IDM_EDIT_REDO"] * 2 + [
    "IDM_SELECT_ALL_OBJECTS", "IDM_VIEW_WHOLE_MAP", "IDM_EDIT_COPY", "IDM_EDIT_PASTE"]
KEYS = ["Esc", "Enter", "Backspace", "Delete", "Insert", "Left", "Up", "Right", "Down", "Add", "Subtract", "Tab", "Space",
        "Ctrl+Z", "Ctrl+Y", "Ctrl+X", "Ctrl+C", "Ctrl+V", "Ctrl+A", "F2", "F5", "A", "L", "1"]
MODIFIERS = ["", "", "", "Shift", "Ctrl"]
TEXTS = ["", "0", "1", "2", "-1", "18", "0.5", "55.75", "99999", "abc", " ", "Улица Мира", "a,b=[c];~[0x1f]%s"]
SIGNS_OF_A_FAULT = ["Unhandled exception", "Internal error", "The application will close"]
# That the user has emptied a level, or the map, is no fault of the file.
COMPLAINT = r"(WARNING|ERROR)(?!: (Zoom level \d+|The map) is empty).*"
# Near its edges a drag scrolls the view by a timer.
MARGIN = 40
# Wine keeps some of what it has made once: the fonts, icons and device contexts of each kind of dialog.
GDI_SLACK = 100


def commands_of(menu):
    """The enabled ones, of all submenus too."""
    for item in menu.items:
        if item.enabled and item.submenu:
            yield from commands_of(item.submenu)
        elif item.enabled and item.text and item.id not in map(id_of, NEVER):
            yield item


def gdi_object_count(editor):
    """Wine's GetGuiResources answers 0, so this reads the table of handles that the 64-bit process block points to.
    A 32-bit program has one too, which the GdiBatchCount of its thread block leads to; the table is the same."""
    ntdll = editor.probe.ntdll

    def read(address, form):
        ntdll.RtlMoveMemory(data := bytearray(struct.calcsize(form)), address, len(data))
        return struct.unpack(form, data)[0]

    if editor.probe.pointer_size == 8:
        block = ntdll.RtlGetCurrentPeb()
    else:
        block = read(read(ntdll.NtCurrentTeb() + 0xF70, "I") + 0x60, "Q")
    entries, entry_size, type_field = 0x10000, 24, 14
    ntdll.RtlMoveMemory(table := bytearray(entries * entry_size), read(block + 0xF8, "Q"), len(table))
    return entries - table[type_field::entry_size].count(0)


class RandomUser:
    def __init__(self, editor, seed, files, diary):
        self.editor, self.dice, self.files, self.diary = editor, random.Random(seed), files, diary
        self.view = editor.view
        self.saves = 0
        self.steps = 0
        # Clicks return to these, so that they hit what has been drawn or moved before.
        self.spots = [self.view.centre]

    def note(self, *words):
        print(*words, file=self.diary, flush=True)

    def step(self):
        self.steps += 1
        if self.editor.popup_menus:
            self.use_popup_menu()
        elif not self.editor.enabled or self.editor.dialogs and self.dice.random() < 0.7:
            self.use_dialog(self.editor.dialog())
        elif self.editor.menu.is_greyed("IDM_FILE_CLOSE"):
            self.load()
        else:
            weights = {self.any_command: 14, self.choose_tool: 8, self.edit: 10, self.click: 26, self.double_click: 4,
                       self.drag: 12, self.right_click: 14, self.key: 9, self.wheel: 2, self.load: 2}
            self.dice.choices(list(weights), list(weights.values()))[0]()
        assert self.editor.running, f"the editor ended with {self.editor.process.exit_code:#x}"

    def come_to_rest(self):
        """Leaves all menus and dialogs, and whatever a tool has begun."""
        for _ in range(50):
            if not self.editor.popup_menus and not self.editor.dialogs:
                self.editor.key("Esc")
                if not self.editor.dialogs:
                    return
            elif self.editor.popup_menus:
                self.editor.popup_menu().dismiss()
            else:
                self.leave(self.editor.dialog(), ["IDCANCEL"], ["IDNO"], ["IDOK"])
        raise AssertionError(f"no way out of {self.editor.dialogs}")

    def spot(self):
        if self.dice.random() < 0.4:
            self.spots.append(tuple(round(self.dice.triangular(MARGIN, side - MARGIN)) for side in self.view.size))
            return self.spots[-1]
        return self.dice.choice(self.spots[-6:])

    def command(self, name):
        if not self.editor.menu.is_greyed(name):
            self.note("command", name)
            self.editor.command(name)

    def any_command(self):
        self.command(self.dice.choice(list(commands_of(self.editor.menu))).id)

    def choose_tool(self):
        self.command(self.dice.choice(TOOLS))

    def edit(self):
        self.command(self.dice.choice(EDITS))

    def pointer(self, *points, keys="", button="left", double=False):
        """Unlike the harness's own gestures, these go on when a dialog comes up half-way."""
        self.note(button, "double" if double else "", keys, *points)
        self.view.move(points[0])
        with self.view.holding(keys):
            self.view.mouse_down(button, double)
            for point in points[1:]:
                self.view.move(point)
            if len(points) > 1 and self.dice.random() < 0.15:
                self.key()
            self.view.mouse_up(button)

    def click(self):
        self.pointer(self.spot(), keys=self.dice.choice(MODIFIERS))

    def double_click(self):
        self.pointer(point := self.spot())
        if self.editor.enabled:
            self.pointer(point, double=True)

    def drag(self):
        self.pointer(self.spot(), self.spot(), self.spot(), keys=self.dice.choice(MODIFIERS))

    def right_click(self):
        self.pointer(self.spot(), button="right")

    def key(self):
        self.note("key", chord := self.dice.choice(KEYS))
        self.editor.key(chord)

    def wheel(self):
        self.note("wheel", notches := self.dice.choice([-2, -1, 1, 2]), point := self.spot())
        self.view.wheel(notches, point, keys="Ctrl")

    def load(self):
        self.note("drop", (file := self.dice.choice(self.files)).name)
        self.editor.drop(file)

    def use_popup_menu(self):
        menu = self.editor.popup_menu()
        item = self.dice.choice([None, *commands_of(menu)])
        self.note("pick", item and (item.id, item.caption))
        menu.pick(item.id) if item else menu.dismiss()

    def use_dialog(self, dialog):
        controls = [window for window in dialog.descendants() if window.visible and window.enabled]
        texts = " ".join(window.text for window in controls if window.window_class in ("Static", "Edit"))
        assert not any(sign in texts for sign in SIGNS_OF_A_FAULT), texts
        if any(window.id == FILE_TYPE_BOX for window in controls) and dialog.child_of_class("SHELLDLL_DefView"):
            self.use_file_dialog(dialog)
        # An export of a random area at a random scale could fill the disk.
        elif self.dice.random() < 0.35 or dialog.title.startswith("Export"):
            accept = ["IDOK", "IDYES", WIZARD_NEXT, WIZARD_FINISH]
            self.leave(dialog, accept * 2 + ["IDCANCEL", "IDNO"])
        else:
            usable = (Button, ComboBox, Edit, ListBox, ListView, Tabs, TreeView)
            self.use_control(dialog, self.dice.choice([window for window in controls if isinstance(window, usable)]))

    def leave(self, dialog, *preferences):
        """Presses any button of the first list of which the dialog has one."""
        present = {window.id: window for window in dialog.children() if window.visible and window.enabled}
        for names in preferences:
            if buttons := [present[id_of(name)] for name in names if id_of(name) in present]:
                self.note(" ", repr(dialog.title), repr(dialog.message[:100]), button := self.dice.choice(buttons))
                return button.click()
        self.note(" ", repr(dialog.title), "close")
        return dialog.close()

    def use_control(self, dialog, control):
        if isinstance(control, Button):
            self.note(" ", repr(dialog.title), control)
            control.click()
        elif isinstance(control, Edit):
            if not control.read_only:
                self.note(" ", repr(dialog.title), control, repr(text := self.dice.choice(TEXTS)))
                control.set(text)
        elif count := control.count if isinstance(control, ListView) else len(control.items):
            self.note(" ", repr(dialog.title), control, index := self.dice.randrange(count))
            control.select(index)

    def use_file_dialog(self, dialog):
        if self.dice.random() < 0.2:
            return self.leave(dialog, ["IDCANCEL"])
        self.saves += 1
        is_save = "хранить" in dialog["IDOK"].caption.replace("&", "")
        path = self.files[0].parent / f"written-{self.saves}" if is_save else self.dice.choice(self.files)
        self.note(" ", repr(dialog.title), path.name)
        return dialog.choose(path)


class RandomUse(Journey):
    def copy_samples(self, folder):
        for name in {name.partition("/")[0] for name in SAMPLES}:
            shutil.copytree(DATA / name, folder / name)
        return [folder / name for name in SAMPLES]

    def assert_saves_and_reloads(self, user, path):
        editor = user.editor
        user.come_to_rest()
        if editor.menu.is_greyed("IDM_FILE_SAVE_AS"):
            return
        user.note("save and reload", path.name)
        editor.command("IDM_FILE_SAVE_AS").dialog().choose(path, file_type="Polish")
        editor.require_usable()
        editor.open(path)
        if not editor.enabled:
            log = editor.dialog()
            self.assertNotRegex(log["IDC_LOG_TEXT"].text, COMPLAINT)
            log.ok()

    def assert_no_gdi_leak(self, samples):
        """The count rises while Wine and the editor fill their caches, as new kinds of windows and types come up,
        and then levels off. A leak goes on rising: by more than the slack in the second half, or in each of its
        intervals."""
        base = samples["saved a"]
        self.assertLess(0, base)
        self.assertLess(samples["saved b"], base + GDI_SLACK, f"GDI objects: {samples}")
        late = [count for steps, count in samples.items() if isinstance(steps, int) and steps > STEPS // 2]
        rises = [later > earlier for earlier, later in zip([base, *late], late)]
        self.assertFalse(len(rises) >= 5 and all(rises), f"GDI objects rise steadily: {samples}")

    def run_seed(self, seed):
        self.settings.delete()
        files = self.copy_samples(self.folder / str(seed))
        editor = self.start(files[0])
        with open(self.folder / f"steps-{seed}.txt", "w", encoding="utf-8") as diary:
            user = RandomUser(editor, seed, files, diary)
            samples = {}
            for half in "ab":
                for _ in range(STEPS // 2):
                    user.step()
                    if user.steps % SAMPLE_EVERY == 0:
                        samples[user.steps] = gdi_object_count(editor)
                self.assert_saves_and_reloads(user, self.folder / f"result-{seed}{half}.mp")
                samples[f"saved {half}"] = gdi_object_count(editor)
            user.note("GDI objects", samples)
            print(f"seed {seed}, GDI objects after so many steps: {samples}")
        self.assert_no_gdi_leak(samples)
        editor.exit()


for number in SEEDS:
    setattr(RandomUse, f"test_seed_{number}", lambda self, seed=number: self.run_seed(seed))

if __name__ == "__main__":
    main()
