"""The map view, with the conversion between its pixels and the map's degrees."""
import re

from .window import Window

POSITION_PART = 7
MARGIN = 3


def parse_position(text):
    """(latitude, longitude) of a position in any of the display formats."""
    degrees = []
    for half in re.split(r"(?<=[\d'\"°*])\s+(?=[EW-])|\s\s+(?=\d)|(?<=\.\d{6})\s", text.strip()):
        value = sum(float(number) / 60**i for i, number in enumerate(re.findall(r"[\d.]+", half)))
        degrees.append(-value if half[0] in "SW-" else value)
    assert len(degrees) == 2, f"{text!r} is no position"
    return tuple(degrees)


class MapView(Window):
    def require_usable(self):
        self.editor.require_usable()

    def position_at(self, point):
        """Moves the mouse there and returns the (latitude, longitude) that the status bar shows."""
        # The view ignores a move to where the mouse already is.
        self.move((point[0] + 1, point[1]))
        self.move(point)
        return parse_position(self.editor.status[POSITION_PART])

    def locator(self):
        """A function from (latitude, longitude) to the pixel, good until the view is zoomed, scrolled or resized.

        It is measured by moving the mouse to the two corners that the mini map leaves free."""
        width, height = self.size
        (x0, y0), (x1, y1) = (MARGIN, height - MARGIN), (width - MARGIN, MARGIN)
        (south, west), (north, east) = self.position_at((x0, y0)), self.position_at((x1, y1))
        return lambda latitude, longitude: (round(x0 + (longitude - west) / (east - west) * (x1 - x0)),
                                            round(y0 + (latitude - south) / (north - south) * (y1 - y0)))

    def tip_at(self, point):
        self.move(point)
        return self.editor.tooltip()
