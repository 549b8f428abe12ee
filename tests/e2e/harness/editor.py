"""The running editor: its main window, and the way to its other windows."""
import itertools
import struct

from wine_box import windows_path

from .dialog import DIALOG_CLASS
from .ids import id_of
from .map_view import MapView
from .menu import Menu
from .probe import ProcessEnded, signed
from .text_map import TextMap
from .waiting import wait_until
from .window import WM_COMMAND, Window

MAIN_CLASS, POPUP_MENU_CLASS = "korvane", "#32768"
MN_GETHMENU, WM_DROPFILES = 0x1E1, 0x233
GMEM_MOVEABLE = 2
MAX_WINDOWS = 32
GREYED_BY_LOADS = "IDM_FILE_OPEN"
NOT_IDLE, IDLE_AND_GREYED = 0, 2


class Editor(Window):
    """Every action returns when the editor has dealt with it: it is idle, or waits in a dialog or menu."""

    def __init__(self, process, folder, screenshot):
        self.process, self.probe, self.folder, self.screenshot = process, process.probe, folder, screenshot
        super().__init__(self, 0)
        self._saved_numbers = itertools.count(1)
        self.held_keys = []
        # Set it to False to act while a map is still loading.
        self.waits_for_loads = True

    running = property(lambda self: self.process.exit_code is None)
    title = property(lambda self: self.caption)
    menu = property(lambda self: Menu(self, self.api.GetMenu(self.handle)))
    toolbar = property(lambda self: self.child_of_class("ToolbarWindow32"))
    scale_box = property(lambda self: self.child_of_class("ComboBoxEx32") or self.child_of_class("ComboBox"))
    status = property(lambda self: self.child_of_class("msctls_statusbar32").parts)
    view = property(lambda self: MapView(self, self.child_of_class("korvane_map").handle))
    popup_menus = property(lambda self: self._top_level(POPUP_MENU_CLASS))
    loading = property(lambda self: self.menu.is_greyed(GREYED_BY_LOADS))

    def attach(self):
        """Waits for the main window and for the files of the command line."""
        self.handle = wait_until(lambda: self._top_level(MAIN_CLASS), "the main window")[0].handle
        self.api.SetForegroundWindow(self.api.GetLastActivePopup(self.handle))
        self.wait_idle()

    def top_level_windows(self):
        """The visible ones, from the top down."""
        count = self.probe.own.ListWindows(handles := bytearray(self.probe.pointer_size * MAX_WINDOWS), MAX_WINDOWS)
        return [self.wrap(handle) for handle in self.probe.unpack_pointers(handles, count)]

    def _top_level(self, window_class):
        return [window for window in self.top_level_windows() if window.window_class == window_class]

    @property
    def dialogs(self):
        """The open dialogs, the one that takes input first."""
        return sorted(self._top_level(DIALOG_CLASS), key=lambda dialog: not dialog.enabled)

    @property
    def focus(self):
        # GUITHREADINFO: cbSize, flags, hwndActive, hwndFocus, hwndCapture, hwndMenuOwner, hwndMoveSize, hwndCaret,
        # rcCaret.
        fields, probe = "IIPPPPPPiiii", self.probe
        size = probe.offset_of(fields, 11) + 4
        self.api.GetGUIThreadInfo(0, info := bytearray(probe.pack(fields, size, size=size)))
        return self.wrap(probe.unpack_pointers(info, offset=probe.offset_of(fields, 3))[0])

    def _thread_states(self, windows):
        # The load thread may have a dialog of its own.
        threads = {signed(self.api.GetWindowThreadProcessId(window.handle, None)): window for window in [*windows, self]}
        return [signed(self.probe.own.WaitIdle(window.handle, 1000, id_of(GREYED_BY_LOADS)))
                for window in threads.values()]

    def _is_idle(self):
        try:
            dialogs = self.dialogs
            states = self._thread_states(dialogs)
            if NOT_IDLE in states:
                return False
            if IDLE_AND_GREYED not in states:
                return True
            # A load stands still only in a dialog, and one that came up just now has not been waited for.
            is_same = [dialog.handle for dialog in dialogs] == [dialog.handle for dialog in self.dialogs]
            return is_same and (bool(dialogs) or not self.waits_for_loads)
        except ProcessEnded:
            # Whether the journey expected that end, it tells by waiting for it; Journey holds it to that.
            return self.process.ended() is not None

    def wait_idle(self):
        wait_until(self._is_idle, "the editor to become idle")

    def require_usable(self):
        assert self.enabled, f"unexpected {self.dialogs}"

    def command(self, name, even_if_greyed=False):
        """Sends a command by its name in command_ids.h, as its menu item would."""
        self.require_usable()
        assert even_if_greyed or not self.menu.is_greyed(name), f"{name} is greyed"
        self.post(WM_COMMAND, id_of(name))
        return self

    def dialog(self, title=""):
        """Waits for a dialog, with this text in its title, to take input."""
        def find():
            return next((dialog for dialog in self.dialogs if dialog.enabled and title in dialog.title), None)

        dialog = wait_until(find, lambda: f"a dialog {title!r}; open are {self.dialogs}")
        self.wait_idle()
        return dialog

    def answer(self, button="IDOK"):
        """Waits for a message box with this button, presses it and returns the message. A floating window, which
        takes input too, is passed over."""
        def find():
            return next((dialog for dialog in self.dialogs if dialog.enabled and dialog.find(button)), None)

        box = wait_until(find, lambda: f"a box with {button}; open are {self.dialogs}")
        self.wait_idle()
        message = box.message
        box.finish_with(button)
        return message

    def popup_menu(self):
        window = wait_until(lambda: self.popup_menus, "a popup menu")[0]
        return Menu(self, window.send(MN_GETHMENU))

    def tooltip(self):
        """Waits for a tip to show and returns its text."""
        return wait_until(lambda: self._top_level("tooltips_class32"), "a tip")[0].text

    def open(self, *paths, add=False):
        self.command("IDM_FILE_ADD" if add else "IDM_FILE_OPEN").dialog().choose(*paths)

    def drop(self, *paths):
        names = "".join(windows_path(path) + "\0" for path in paths) + "\0"
        block = struct.pack("I12xI", 20, True) + names.encode("utf-16-le")
        memory = self.probe.kernel32
        handle = memory.GlobalAlloc(GMEM_MOVEABLE, len(block))
        self.probe.ntdll.RtlMoveMemory(memory.GlobalLock(handle), block, len(block))
        memory.GlobalUnlock(handle)
        self.post(WM_DROPFILES, handle)

    def save_as(self, path=None):
        """Saves the map, by default under a new name, and reads it back. Like every save, it clears the history."""
        path = path or self.folder / f"saved-{next(self._saved_numbers)}.mp"
        self.command("IDM_FILE_SAVE_AS").dialog().choose(path)
        self.require_usable()
        return TextMap(path)

    def exit(self):
        """Closes the main window, which must not ask anything, and returns the exit code."""
        self.require_usable()
        self.close()
        assert not self.running, f"unexpected {self.dialogs}"
        return self.process.wait()
