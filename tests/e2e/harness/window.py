"""A window of the editor: its state, its pixels, and the mouse and keyboard on it. Points are client pixels."""
import contextlib
import struct

from .ids import id_of, is_id_name
from .keys import key_codes
from .probe import ProcessEnded, decode, signed

WM_CLOSE, WM_CHAR, WM_COMMAND = 0x10, 0x102, 0x111
GW_HWNDNEXT, GW_CHILD = 2, 5
GWL_STYLE = -16
KEYEVENTF_KEYUP, KEY_DOWN = 2, 0x8000
BUTTON_EVENTS = {"left": (0x02, 0x04), "right": (0x08, 0x10), "middle": (0x20, 0x40)}
MOUSEEVENTF_WHEEL, WHEEL_DELTA = 0x800, 120
SRCCOPY = 0xCC0020
SWP_NOMOVE, SWP_NOZORDER = 2, 4


def plain(caption):
    """A caption without its mnemonic mark and shortcut."""
    return caption.partition("\t")[0].replace("&", "")


def pack_words(low, high):
    return (low & 0xFFFF) | (high & 0xFFFF) << 16


def centre(rect):
    left, top, right, bottom = rect
    return (left + right) // 2, (top + bottom) // 2


class Picture:
    """Pixels as numbers 0xRRGGBB: picture[x, y]."""

    def __init__(self, width, data):
        self.width = width
        self.pixels = [pixel & 0xFFFFFF for pixel in memoryview(data).cast("I")]

    def __getitem__(self, point):
        return self.pixels[point[1] * self.width + point[0]]

    def __eq__(self, other):
        return self.pixels == other.pixels

    def count(self, colour):
        return self.pixels.count(colour)

    def find(self, colour):
        return [(i % self.width, i // self.width) for i, pixel in enumerate(self.pixels) if pixel == colour]

    def bounds(self, colour):
        """(left, top, right, bottom) of the pixels of a colour, all four included; None when there is none."""
        xs, ys = list(zip(*self.find(colour))) or ((), ())
        return (min(xs), min(ys), max(xs), max(ys)) if xs else None


class Window:
    # Filled by controls.py: the class that wraps the windows of a window class.
    WRAPPERS = {}

    def __init__(self, editor, handle):
        self.editor, self.handle = editor, handle
        self.probe = editor.probe
        self.api = editor.probe.user32

    def __repr__(self):
        return f"<{self.window_class} {self.id} {self.caption!r}>"

    def send(self, message, wparam=0, lparam=0):
        """Only for messages that open no dialog: the call would not return."""
        return self.api.SendMessageW(self.handle, message, wparam, lparam)

    def post(self, message, wparam=0, lparam=0):
        self._act(self.api.PostMessageW, self.handle, message, wparam, lparam)

    def _act(self, function, *arguments):
        # What was asked for may end the program before the call has returned.
        with contextlib.suppress(ProcessEnded):
            function(*arguments)
        self.editor.wait_idle()

    def notify_parent(self, code):
        self.parent.post(WM_COMMAND, pack_words(self.id, code), self.handle)

    def wrap(self, handle):
        return self.WRAPPERS.get(Window(self.editor, handle).window_class.lower(), Window)(self.editor, handle)

    def _read_text(self, function, capacity):
        function(self.handle, buffer := bytearray(2 * capacity), capacity)
        return decode(buffer)

    def _read_rect(self, function):
        function(self.handle, rect := bytearray(16))
        return struct.unpack("4i", rect)

    window_class = property(lambda self: self._read_text(self.api.GetClassNameW, 64))
    # Unlike text, this needs no answer from the window's thread.
    caption = property(lambda self: self._read_text(self.api.InternalGetWindowText, 1024))
    id = property(lambda self: signed(self.api.GetDlgCtrlID(self.handle)))
    style = property(lambda self: self.api.GetWindowLongW(self.handle, GWL_STYLE))
    visible = property(lambda self: bool(signed(self.api.IsWindowVisible(self.handle))))
    enabled = property(lambda self: bool(signed(self.api.IsWindowEnabled(self.handle))))
    parent = property(lambda self: self.wrap(self.api.GetParent(self.handle)))
    rect = property(lambda self: self._read_rect(self.api.GetWindowRect), doc="The outer edges, on the screen.")
    size = property(lambda self: self._read_rect(self.api.GetClientRect)[2:], doc="Of the client area.")
    centre = property(lambda self: centre((0, 0, *self.size)))

    @property
    def text(self):
        return self._read_text(self.api.GetWindowTextW, signed(self.api.GetWindowTextLengthW(self.handle)) + 1)

    @property
    def value(self):
        return self.text

    def children(self):
        handle = self.api.GetWindow(self.handle, GW_CHILD)
        while handle:
            yield self.wrap(handle)
            handle = self.api.GetWindow(handle, GW_HWNDNEXT)

    def descendants(self):
        """The nearest first."""
        windows = list(self.children())
        for window in windows:
            yield window
            windows += window.children()

    def child_of_class(self, name):
        return next((window for window in self.descendants() if window.window_class.lower() == name.lower()), None)

    def find(self, name):
        """The control with this id name, id or caption, or None. A visible one is preferred, so a sheet gives its
        page's."""
        by_id = isinstance(name, int) or is_id_name(name)
        hidden = None
        for window in self.descendants():
            if window.id == id_of(name) if by_id else plain(window.caption) == plain(name):
                if window.visible:
                    return window
                hidden = hidden or window
        return hidden

    def __getitem__(self, name):
        control = self.find(name)
        assert control, f"{self} has no control {name}; it has {list(self.descendants())}"
        return control

    def fill(self, **values):
        """Sets controls by id name, in this order: fill(IDC_NAME="Town", IDC_LOCKED=True)."""
        for name, value in values.items():
            self[name].set(value)
        return self

    def read(self, *names):
        return [self[name].value for name in names]

    def press(self, name):
        self[name].click()
        return self

    def require_usable(self):
        assert self.visible and self.enabled, f"{self} is hidden or disabled"

    def resize(self, width, height):
        self.api.SetWindowPos(self.handle, None, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER)
        self.editor.wait_idle()

    def close(self):
        self.post(WM_CLOSE)

    def to_screen(self, point):
        self.api.ClientToScreen(self.handle, converted := bytearray(struct.pack("2i", *map(round, point))))
        return struct.unpack("2i", converted)

    def picture(self, rect=None):
        """What the screen shows of the client area, or of the part (left, top, right, bottom)."""
        self.editor.wait_idle()
        left, top, right, bottom = rect or (0, 0, *self.size)
        width, height, gdi = right - left, bottom - top, self.probe.gdi32
        screen = self.api.GetDC(None)
        memory, bitmap = gdi.CreateCompatibleDC(screen), gdi.CreateCompatibleBitmap(screen, width, height)
        gdi.SelectObject(memory, bitmap)
        gdi.BitBlt(memory, 0, 0, width, height, screen, *self.to_screen((left, top)), SRCCOPY)
        gdi.DeleteDC(memory)
        header = struct.pack("IiiHH40x", 40, width, -height, 1, 32)
        gdi.GetDIBits(screen, bitmap, 0, height, data := bytearray(4 * width * height), header, 0)
        gdi.DeleteObject(bitmap)
        self.api.ReleaseDC(None, screen)
        return Picture(width, data)

    def pixel(self, point):
        return self.colours_near(point, 0).pop()

    def colours_near(self, point, radius=2):
        x, y = map(round, point)
        return set(self.picture((x - radius, y - radius, x + radius + 1, y + radius + 1)).pixels)

    @contextlib.contextmanager
    def holding(self, keys):
        """Keeps keys such as "Ctrl+Shift" down."""
        codes = key_codes(keys)
        self._key_events(codes, 0)
        self.editor.held_keys += codes
        try:
            yield
        finally:
            del self.editor.held_keys[len(self.editor.held_keys) - len(codes):]
            self._key_events(codes[::-1], KEYEVENTF_KEYUP)

    def _key_events(self, codes, flags):
        for code in codes:
            if self.editor.running:
                self._act(self.api.keybd_event, code, self.api.MapVirtualKeyW(code, 0), flags, 0)

    def key(self, *chords):
        """Presses keys, which go to the focused window: key("Ctrl+Z", "Esc"). The names are in keys.py."""
        for chord in chords:
            modifiers, _, last = chord.rpartition("+")
            with self.holding(modifiers), self.holding(last):
                pass

    def type(self, text):
        """Types into the focused window, in any alphabet."""
        focus = self.editor.focus
        for character in text:
            self.api.PostMessageW(focus.handle, WM_CHAR, ord(character), 1)
        self.editor.wait_idle()

    def move(self, point):
        self.api.SetCursorPos(*self.to_screen(point))
        self.editor.wait_idle()
        # When the pointer enters a window, Wine takes over the modifiers of the display's keyboard, where none is down.
        self._key_events([code for code in self.editor.held_keys if not self.api.GetAsyncKeyState(code) & KEY_DOWN], 0)

    def mouse_down(self, button="left", double=False):
        # Whether a press is a double click must not depend on how fast the journey runs.
        usual = self.api.GetDoubleClickTime()
        self.api.SetDoubleClickTime(60_000 if double else 1)
        self.api.mouse_event(BUTTON_EVENTS[button][0], 0, 0, 0, 0)
        self.editor.wait_idle()
        if self.editor.running:
            self.api.SetDoubleClickTime(usual)

    def mouse_up(self, button="left"):
        self._act(self.api.mouse_event, BUTTON_EVENTS[button][1], 0, 0, 0, 0)

    def drag(self, start, *points, keys="", button="left"):
        """Presses at the first point, moves through the others and releases at the last."""
        self.require_usable()
        self.move(start)
        with self.holding(keys):
            self.mouse_down(button)
            for point in points:
                self.move(point)
            self.mouse_up(button)

    def click(self, point=None, keys="", button="left"):
        self.drag(point or self.centre, keys=keys, button=button)

    def double_click(self, point=None, keys=""):
        Window.click(self, point, keys)
        with self.holding(keys):
            self.mouse_down(double=True)
            self.mouse_up()

    def wheel(self, notches, point=None, keys=""):
        """Positive notches turn the wheel forward."""
        self.move(point or self.centre)
        with self.holding(keys):
            for _ in range(abs(notches)):
                self.api.mouse_event(MOUSEEVENTF_WHEEL, 0, 0, WHEEL_DELTA if notches > 0 else -WHEEL_DELTA, 0)
                self.editor.wait_idle()

    def context_menu(self, point=None):
        Window.click(self, point, button="right")
        return self.editor.popup_menu()
