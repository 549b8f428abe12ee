"""Virtual-key codes by name."""
NAMED = {
    "backspace": 0x08, "tab": 0x09, "enter": 0x0D, "shift": 0x10, "ctrl": 0x11, "alt": 0x12, "esc": 0x1B, "space": 0x20,
    "pageup": 0x21, "pagedown": 0x22, "end": 0x23, "home": 0x24, "left": 0x25, "up": 0x26, "right": 0x27, "down": 0x28,
    "insert": 0x2D, "delete": 0x2E, "apps": 0x5D, "multiply": 0x6A, "add": 0x6B, "subtract": 0x6D, "divide": 0x6F,
    "plus": 0xBB, "minus": 0xBD,
} | {f"f{n}": 0x6F + n for n in range(1, 13)} | {f"num{n}": 0x60 + n for n in range(10)}


def key_codes(chord):
    """The codes of "Ctrl+Shift+Z", in the order in which the keys go down; none for an empty text."""
    return [ord(name.upper()) if len(name) == 1 else NAMED[name.lower()] for name in chord.split("+") if name]
