"""Reads the text files that hold the drawings."""
import re
from collections import namedtuple

from . import shapes
from .image import CLEAR, Image

Drawing = namedtuple("Drawing", "name title file image")
OPTIONS = {"anchor", "on", "at", "swap", "size", "widths"}
RIMMED = ("kSymbol", "kCursor")


class DrawingError(Exception):
    pass


def numbers(text, kind=int):
    return tuple(map(kind, text.split(",")))


def read_palette(path):
    entries = re.findall(r"^(\S) ([0-9A-F]{6}) ", path.read_text("utf-8"), re.M)
    return {".": CLEAR} | {letter: (*bytes.fromhex(rgb), 255) for letter, rgb in entries}


def read_blocks(path):
    """Each drawing of a file as (line number, words of its heading, lines of its body)."""
    blocks = []
    for number, line in enumerate(path.read_text("utf-8").splitlines(), 1):
        if line.startswith(": "):
            blocks.append((number, line.split()[1:], []))
        elif line and not line.startswith("//"):
            if not blocks:
                raise DrawingError(f"{path}:{number}: a heading must come first")
            blocks[-1][2].append(line)
    return blocks


def overlay(base, rows, left, top):
    width = max(len(base[0]), left + len(rows[0]))
    grid = [list(row.ljust(width, ".")) for row in base + [""] * (top + len(rows) - len(base))]
    for y, row in enumerate(rows, top):
        for x, letter in enumerate(row, left):
            if letter != ".":
                grid[y][x] = letter
    return ["".join(row) for row in grid]


def grid_image(name, rows, options, palette):
    if len({len(row) for row in rows}) != 1:
        raise ValueError("the rows differ in length")
    swap = str.maketrans(*options.get("swap", ",").split(","))
    image = Image.from_rows([[palette[letter] for letter in row.translate(swap)] for row in rows])
    if "anchor" in options:
        image.anchor = numbers(options["anchor"])
    return image.with_halo() if name.startswith(RIMMED) else image


def shape_images(lines, options, palette):
    parsed = [(shape, palette[letter], [numbers(word, float) for word in words])
              for shape, letter, *words in map(str.split, lines)]
    width, height = numbers(options["size"])
    return [shapes.render(parsed, pixels, pixels * height // width, pixels / width)
            for pixels in numbers(options.get("widths", str(width)))]


def draw(name, words, body, palette, earlier):
    """The images of one drawing. `earlier` collects the options and bodies of the file's drawings so far."""
    options = dict(word.split("=") for word in words if "=" in word)
    if options.keys() - OPTIONS:
        raise ValueError(f"the options are {', '.join(sorted(OPTIONS))}")
    if "on" in options:
        base_options, base = earlier[options["on"]]
        options = base_options | options
        if "size" in options or not body:
            body = base + body
        else:
            body = overlay(base, body, *numbers(options.get("at", "0,0")))
    earlier[name] = (options, body)
    if not name.startswith("k"):
        return []
    return shape_images(body, options, palette) if "size" in options else [grid_image(name, body, options, palette)]


def read_drawings(folder):
    palette = read_palette(folder / "palette")
    drawings = []
    for path in sorted(folder.glob("*.txt")):
        earlier = {}
        for number, (name, *words), body in read_blocks(path):
            title = " ".join(word for word in words if "=" not in word) or re.sub("^k[A-Z][a-z]+", "", name)
            try:
                images = draw(name, words, body, palette, earlier)
            except KeyError as error:
                raise DrawingError(f"{path}:{number}: {name}: unknown colour, shape or drawing {error}") from None
            except (ValueError, TypeError) as error:
                raise DrawingError(f"{path}:{number}: {name}: {error}") from None
            drawings += [Drawing(name, title, path.stem, image) for image in images]
    return drawings
