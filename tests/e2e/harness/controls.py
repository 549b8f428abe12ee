"""The standard controls. Each has a `value` and most a `set`, which notifies the dialog as a user's change would."""
import struct

from .ids import id_of
from .probe import TEXT_CAPACITY, signed
from .window import Window, centre, plain


def wraps(*window_classes):
    def register(wrapper):
        Window.WRAPPERS.update((name.lower(), wrapper) for name in window_classes)
        return wrapper

    return register


def index_of(item, texts):
    """An item is named by its index, by its text, or by a piece of text that only it has."""
    if isinstance(item, int):
        assert 0 <= item < len(texts), f"no item {item} in {texts}"
        return item
    if item in texts:
        return texts.index(item)
    matches = [i for i, text in enumerate(texts) if item in text]
    assert len(matches) == 1, f"{item!r} names {len(matches)} of {texts}"
    return matches[0]


class Control(Window):
    def _text_of(self, message, index):
        self.probe.clear_text()
        self.send(message, index, self.probe.text_address)
        return self.probe.read_text()

    def _text_in_structure(self, message, index, structure):
        self.probe.clear_text()
        self.send(message, index, structure)
        return self.probe.read_text()

    def _rect_of(self, message, index, first_field=0):
        self.send(message, index, rect := bytearray(struct.pack("q8x", first_field)))
        return struct.unpack("4i", rect)


@wraps("Edit", "RichEdit20A", "RichEdit20W")
class Edit(Control):
    EM_GETSEL, EM_SETSEL, EM_REPLACESEL, EM_POSFROMCHAR = 0xB0, 0xB1, 0xC2, 0xD6
    ES_READONLY = 0x800

    read_only = property(lambda self: bool(self.style & self.ES_READONLY))

    @property
    def selection(self):
        self.send(self.EM_GETSEL, start := bytearray(4), end := bytearray(4))
        return struct.unpack("2I", start + end)

    def select(self, start, end):
        self.send(self.EM_SETSEL, start, end)

    def double_click_on(self, text):
        x, y = struct.unpack("2h", struct.pack("i", self.send(self.EM_POSFROMCHAR, self.text.index(text))))
        self.double_click((x + 3, y + 5))

    def set(self, text):
        self.require_usable()
        assert not self.read_only, f"{self} is read-only"
        self.select(0, -1)
        self.send(self.EM_REPLACESEL, True, str(text))
        self.editor.wait_idle()


@wraps("Button")
class Button(Control):
    BM_GETCHECK, BM_CLICK = 0xF0, 0xF5

    # None is the third state.
    value = property(lambda self: (False, True, None)[self.send(self.BM_GETCHECK)])

    def click(self):
        self.require_usable()
        self.post(self.BM_CLICK)

    def set(self, checked):
        for _ in range(2):
            if self.value != checked:
                self.click()
        assert self.value == checked, f"{self} does not become {checked}"


@wraps("ComboBox")
class ComboBox(Control):
    CB_GETCOUNT, CB_GETCURSEL, CB_GETLBTEXT, CB_SETCURSEL = 0x146, 0x147, 0x148, 0x14E
    CBN_SELCHANGE, CBN_SELENDOK = 1, 9

    items = property(lambda self: [self._text_of(self.CB_GETLBTEXT, i) for i in range(self.send(self.CB_GETCOUNT))])
    index = property(lambda self: signed(self.send(self.CB_GETCURSEL)))

    @property
    def value(self):
        if edit := self.child_of_class("Edit"):
            return edit.text
        return self._text_of(self.CB_GETLBTEXT, self.index) if self.index >= 0 else ""

    def _notifier(self):
        return self

    def select(self, item):
        self.require_usable()
        self.send(self.CB_SETCURSEL, index_of(item, self.items))
        self._notifier().notify_parent(self.CBN_SELENDOK)
        self._notifier().notify_parent(self.CBN_SELCHANGE)

    def set(self, item):
        """Chooses an item; a box with an edit field takes any other text as typed."""
        edit = self.child_of_class("Edit")
        if edit and isinstance(item, str) and item not in self.items:
            edit.set(item)
        else:
            self.select(item)


@wraps("ComboBoxEx32")
class ComboBoxEx(ComboBox):
    def _notifier(self):
        return self.child_of_class("ComboBox")


@wraps("ListBox")
class ListBox(Control):
    LB_SETSEL, LB_SETCURSEL, LB_GETSEL, LB_GETTEXT, LB_GETCOUNT = 0x185, 0x186, 0x187, 0x189, 0x18B
    LB_SETTOPINDEX, LB_GETITEMRECT = 0x197, 0x198
    LBN_SELCHANGE = 1
    MULTIPLE_SELECTION_STYLES = 0x808

    items = property(lambda self: [self._text_of(self.LB_GETTEXT, i) for i in range(self.send(self.LB_GETCOUNT))])
    selected = property(lambda self: [i for i in range(self.send(self.LB_GETCOUNT)) if self.send(self.LB_GETSEL, i)])
    value = property(lambda self: next((self._text_of(self.LB_GETTEXT, i) for i in self.selected), None))

    def select(self, *items):
        self.require_usable()
        indices = [index_of(item, self.items) for item in items]
        if self.style & self.MULTIPLE_SELECTION_STYLES:
            self.send(self.LB_SETSEL, False, -1)
            for index in indices:
                self.send(self.LB_SETSEL, True, index)
        else:
            self.send(self.LB_SETCURSEL, *indices)
        self.notify_parent(self.LBN_SELCHANGE)

    set = select

    def point_of(self, item):
        self.send(self.LB_SETTOPINDEX, index := index_of(item, self.items))
        return centre(self._rect_of(self.LB_GETITEMRECT, index))


@wraps("SysHeader32")
class Header(Control):
    HDM_GETITEMCOUNT, HDM_GETITEMRECT, HDM_GETITEMW = 0x1200, 0x1207, 0x120B
    HDI_TEXT = 2

    count = property(lambda self: self.send(self.HDM_GETITEMCOUNT))

    @property
    def items(self):
        item = self.probe.pack("IiPPi", self.HDI_TEXT, 0, self.probe.text_address, 0, TEXT_CAPACITY, size=96)
        return [self._text_in_structure(self.HDM_GETITEMW, i, item) for i in range(self.count)]

    def point_of(self, item):
        return centre(self._rect_of(self.HDM_GETITEMRECT, index_of(item, self.items)))


@wraps("SysListView32")
class ListView(Control):
    """A row is named by its index or by text in it."""
    LVM_GETITEMCOUNT, LVM_GETITEMRECT, LVM_ENSUREVISIBLE = 0x1004, 0x100E, 0x1013
    LVM_SETITEMSTATE, LVM_GETITEMSTATE, LVM_GETSUBITEMRECT, LVM_GETITEMTEXTW = 0x102B, 0x102C, 0x1038, 0x1073
    LVIS_FOCUSED, LVIS_SELECTED, LVIS_STATEIMAGEMASK, UNCHECKED, CHECKED = 1, 2, 0xF000, 0x1000, 0x2000
    LVIR_LABEL = 2

    header = property(lambda self: self.child_of_class("SysHeader32"))
    columns = property(lambda self: self.header.items)
    count = property(lambda self: self.send(self.LVM_GETITEMCOUNT))
    items = property(lambda self: [self.cell(row, 0) for row in range(self.count)])
    selected = property(lambda self: self._rows_in_state(self.LVIS_SELECTED))
    checked = property(lambda self: self._rows_in_state(self.CHECKED))
    value = property(lambda self: self.rows)

    def _item(self, column=0, state=0, mask=0):
        return self.probe.pack("IiiIIPi", 0, 0, column, state, mask, self.probe.text_address, TEXT_CAPACITY, size=96)

    def _rows_in_state(self, state):
        return [row for row in range(self.count) if self.send(self.LVM_GETITEMSTATE, row, state)]

    def _row(self, row):
        if isinstance(row, int):
            return row
        rows = self.rows
        exact = [i for i, cells in enumerate(rows) if row in cells]
        return exact[0] if exact else index_of(row, ["\t".join(cells) for cells in rows])

    def cell(self, row, column):
        return self._text_in_structure(self.LVM_GETITEMTEXTW, row, self._item(column))

    @property
    def rows(self):
        columns = range(max(1, self.header.count if self.header else 1))
        return [[self.cell(row, column) for column in columns] for row in range(self.count)]

    def select(self, *rows):
        self.require_usable()
        state = self.LVIS_SELECTED | self.LVIS_FOCUSED
        self.send(self.LVM_SETITEMSTATE, -1, self._item(mask=self.LVIS_SELECTED))
        for row in rows:
            assert self.send(self.LVM_SETITEMSTATE, self._row(row), self._item(state=state, mask=state)), f"no {row}"
        self.editor.wait_idle()

    set = select

    def check(self, row, checked=True):
        state = self.CHECKED if checked else self.UNCHECKED
        self.send(self.LVM_SETITEMSTATE, self._row(row), self._item(state=state, mask=self.LVIS_STATEIMAGEMASK))
        self.editor.wait_idle()

    def point_of(self, row, column=0):
        """Scrolls a cell into view, for click, double_click or context_menu."""
        self.send(self.LVM_ENSUREVISIBLE, row := self._row(row))
        message = self.LVM_GETSUBITEMRECT if column else self.LVM_GETITEMRECT
        left, top, _, bottom = self._rect_of(message, row, self.LVIR_LABEL | column << 32)
        return left + 6, (top + bottom) // 2

    def click_column(self, column):
        self.header.click(self.header.point_of(column))


@wraps("SysTreeView32")
class TreeView(Control):
    TVM_GETNEXTITEM, TVM_SELECTITEM, TVM_GETITEMW = 0x110A, 0x110B, 0x113E
    TVGN_NEXT, TVGN_CHILD, TVGN_CARET = 1, 4, 9
    TVIF_TEXT = 1

    items = property(lambda self: [self._label(node) for node in self._nodes()], doc="Of all levels, top down.")
    value = property(lambda self: self._label(self.send(self.TVM_GETNEXTITEM, self.TVGN_CARET)))

    def _nodes(self, parent=0):
        node = self.send(self.TVM_GETNEXTITEM, self.TVGN_CHILD, parent)
        while node:
            yield node
            yield from self._nodes(node)
            node = self.send(self.TVM_GETNEXTITEM, self.TVGN_NEXT, node)

    def _label(self, node):
        item = self.probe.pack("IPIIPi", self.TVIF_TEXT, node, 0, 0, self.probe.text_address, TEXT_CAPACITY, size=96)
        return self._text_in_structure(self.TVM_GETITEMW, 0, item)

    def select(self, item):
        self.post(self.TVM_SELECTITEM, self.TVGN_CARET, list(self._nodes())[index_of(item, self.items)])

    set = select


@wraps("SysTabControl32")
class Tabs(Control):
    TCM_GETITEMCOUNT, TCM_GETITEMRECT, TCM_GETCURSEL, TCM_GETITEMW = 0x1304, 0x130A, 0x130B, 0x133C
    TCIF_TEXT = 1

    value = property(lambda self: self.items[self.send(self.TCM_GETCURSEL)])

    @property
    def items(self):
        item = self.probe.pack("IIIPi", self.TCIF_TEXT, 0, 0, self.probe.text_address, TEXT_CAPACITY, size=64)
        count = self.send(self.TCM_GETITEMCOUNT)
        return [plain(self._text_in_structure(self.TCM_GETITEMW, i, item)) for i in range(count)]

    def select(self, item):
        self.click(centre(self._rect_of(self.TCM_GETITEMRECT, index_of(item, self.items))))

    set = select


@wraps("msctls_trackbar32")
class Trackbar(Control):
    TBM_GETPOS, TBM_SETPOS, WM_HSCROLL, TB_THUMBPOSITION = 0x400, 0x405, 0x114, 4

    value = property(lambda self: signed(self.send(self.TBM_GETPOS)))

    def set(self, position):
        self.send(self.TBM_SETPOS, True, position)
        self.parent.post(self.WM_HSCROLL, self.TB_THUMBPOSITION | position << 16, self.handle)


@wraps("msctls_statusbar32")
class StatusBar(Control):
    SB_GETPARTS, SB_GETTEXTW = 0x406, 0x40D

    @property
    def parts(self):
        """The texts; an owner-drawn part has none."""
        return [self._text_of(self.SB_GETTEXTW, i) for i in range(self.send(self.SB_GETPARTS))]


@wraps("ToolbarWindow32")
class Toolbar(Control):
    """Buttons are named by their commands."""
    TB_ISBUTTONENABLED, TB_GETSTATE, TB_GETBUTTON, TB_BUTTONCOUNT, TB_GETRECT = 0x409, 0x412, 0x417, 0x418, 0x433
    BTNS_SEP, CHECKED_OR_PRESSED = 1, 3

    @property
    def commands(self):
        commands = []
        for i in range(self.send(self.TB_BUTTONCOUNT)):
            self.send(self.TB_GETBUTTON, i, button := bytearray(32))
            _, command, _, style = struct.unpack_from("iiBB", button)
            commands += [] if style & self.BTNS_SEP else [command]
        return commands

    def is_enabled(self, command):
        return bool(self.send(self.TB_ISBUTTONENABLED, id_of(command)))

    def is_checked(self, command):
        return bool(self.send(self.TB_GETSTATE, id_of(command)) & self.CHECKED_OR_PRESSED)

    def rect_of(self, command):
        return self._rect_of(self.TB_GETRECT, id_of(command))

    def _rect_to_click(self, command):
        assert self.is_enabled(command) and id_of(command) in self.commands, f"no enabled button for {command}"
        rect = self.rect_of(command)
        assert rect[2] <= self.size[0], f"the window is too narrow to show {command}"
        return rect

    def press(self, command):
        left, top, _, bottom = self._rect_to_click(command)
        self.click((left + 8, (top + bottom) // 2))

    def drop_down(self, command):
        _, top, right, bottom = self._rect_to_click(command)
        self.click((right - 4, (top + bottom) // 2))
        return self.editor.popup_menu()


@wraps("tooltips_class32")
class Tooltip(Control):
    TTM_GETTEXTW, TTM_ENUMTOOLSW, TTM_GETCURRENTTOOLW = 0x438, 0x43A, 0x43B

    @property
    def text(self):
        # TTTOOLINFOW up to lParam: cbSize, uFlags, hwnd, uId, rect, hinst, lpszText, lParam.
        fields, probe = "IIPPiiiiPPP", self.probe
        size = probe.offset_of(fields, 10) + probe.pointer_size
        tool = bytearray(probe.pack(fields, size, size=size))
        # A tracking tip has no current tool.
        if not self.send(self.TTM_GETCURRENTTOOLW, 0, tool):
            self.send(self.TTM_ENUMTOOLSW, 0, tool)
        struct.pack_into(probe.pointer_format, tool, probe.offset_of(fields, 9), probe.text_address)
        return self._text_in_structure(self.TTM_GETTEXTW, TEXT_CAPACITY, tool)
