"""The menu bar and popup menus. An item is named by its command or by its text, at any depth."""
import dataclasses
import struct

from .ids import id_of, is_id_name
from .probe import decode, signed
from .window import centre, plain

MF_DISABLED_OR_GREYED, MF_CHECKED, MF_BYPOSITION = 0x3, 0x8, 0x400


@dataclasses.dataclass
class MenuItem:
    id: int
    text: str  # as in the resource, with "&" and the shortcut after a tab; empty for a separator
    enabled: bool
    checked: bool
    position: int
    submenu: "Menu | None"

    caption = property(lambda self: plain(self.text))
    shortcut = property(lambda self: self.text.partition("\t")[2])


class Menu:
    def __init__(self, editor, handle):
        self._editor, self._handle, self._api = editor, handle, editor.probe.user32

    def _item(self, position):
        self._api.GetMenuStringW(self._handle, position, text := bytearray(1024), 512, MF_BYPOSITION)
        state = self._api.GetMenuState(self._handle, position, MF_BYPOSITION)
        submenu = self._api.GetSubMenu(self._handle, position)
        return MenuItem(signed(self._api.GetMenuItemID(self._handle, position)), decode(text),
                        not state & MF_DISABLED_OR_GREYED, bool(state & MF_CHECKED), position,
                        Menu(self._editor, submenu) if submenu else None)

    items = property(lambda self: [self._item(i) for i in range(signed(self._api.GetMenuItemCount(self._handle)))])
    captions = property(lambda self: [item.caption for item in self.items if item.text])

    def is_greyed(self, command):
        """False also for a command that is not in the menu."""
        state = signed(self._api.GetMenuState(self._handle, id_of(command), 0))
        return state != -1 and bool(state & MF_DISABLED_OR_GREYED)

    def _path_to(self, name):
        by_id = isinstance(name, int) or is_id_name(name.split()[0])
        items = self.items
        for item in items:
            if item.id == id_of(name) if by_id else item.caption == plain(name):
                return [(self, item)]
        for item in items:
            if item.submenu and (path := item.submenu._path_to(name)):
                return [(self, item), *path]
        return None

    def __contains__(self, name):
        return self._path_to(name) is not None

    def __getitem__(self, name):
        path = self._path_to(name)
        assert path, f"the menu has no item {name}; it has {self.captions}"
        return path[-1][1]

    def pick(self, name):
        """Clicks through the submenus to an item."""
        assert self[name].enabled, f"{name} is greyed"
        for menu, item in self._path_to(name):
            owner = self._editor.handle if menu._handle == self._api.GetMenu(self._editor.handle) else None
            self._api.GetMenuItemRect(owner, menu._handle, item.position, rect := bytearray(16))
            self._api.SetCursorPos(*centre(struct.unpack("4i", rect)))
            self._editor.wait_idle()
            self._editor.mouse_down()
            self._editor.mouse_up()

    def dismiss(self):
        self._editor.key("Esc")
