"""A picture in memory: rows of (red, green, blue, alpha) pixels and the hot spot."""

CLEAR = (0, 0, 0, 0)
WHITE = (255, 255, 255, 255)


def blend(over, under):
    """The colour of `over` laid on an opaque `under`."""
    alpha = over[3]
    return tuple((a * alpha + b * (255 - alpha)) // 255 for a, b in zip(over[:3], under)) + (255,)


class Image:
    def __init__(self, width, height, colour=CLEAR):
        self.width, self.height = width, height
        self.rows = [[colour] * width for _ in range(height)]
        self.anchor = (width // 2, height // 2)

    @staticmethod
    def from_rows(rows):
        image = Image(len(rows[0]), len(rows))
        image.rows = rows
        return image

    def paste(self, other, left, top):
        if min(left, top) < 0 or left + other.width > self.width or top + other.height > self.height:
            raise ValueError(f"{other.width} x {other.height} pixels do not fit in {self.width} x {self.height}")
        for row, source in zip(self.rows[top:], other.rows):
            for x, pixel in enumerate(source, left):
                if pixel[3]:
                    row[x] = pixel if pixel[3] == 255 else blend(pixel, row[x])

    def framed(self, width, height, left=0, top=0):
        """A copy on a larger clear ground; the hot spot moves with the picture."""
        image = Image(width, height)
        image.paste(self, left, top)
        image.anchor = (self.anchor[0] + left, self.anchor[1] + top)
        return image

    def centred(self, width, height):
        return self.framed(width, height, (width - self.width) // 2, (height - self.height) // 2)

    def with_halo(self):
        """A copy with a white rim, one pixel wide, that sets it off from whatever lies below."""
        image = self.framed(self.width + 2, self.height + 2, 1, 1)
        for y, row in enumerate(self.rows, 1):
            for x, pixel in enumerate(row, 1):
                for near_x, near_y in ((x - 1, y), (x + 1, y), (x, y - 1), (x, y + 1)):
                    if pixel != CLEAR and image.rows[near_y][near_x] == CLEAR:
                        image.rows[near_y][near_x] = WHITE
        return image

    def enlarged(self, factor):
        return Image.from_rows([[pixel for pixel in row for _ in range(factor)]
                                for row in self.rows for _ in range(factor)])
