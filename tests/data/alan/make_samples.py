#!/usr/bin/env python3
"""Writes town.crd, town.ard and towns.lst into the current folder. See README.md."""
from itertools import accumulate
from pathlib import Path
from struct import pack

DEGREE = 36000
LAKE, STREET, FUEL = 1, 6, 9


class Image:
    """A header and a map record at fixed places; all else is appended."""

    def __init__(self):
        self.bytes = bytearray(400)

    def put(self, offset, data):
        self.bytes[offset:offset + len(data)] = data

    def add(self, *records):
        offset = len(self.bytes)
        self.bytes += b"".join(records)
        return offset

    def text(self, text):
        return self.add(text.encode("cp1252")) << 6 | len(text)

    def header(self, name, number, levels, record, ard_record=0):
        cities = self.add(pack("<II", self.text("Bergen"), 7), pack("<II", self.text("Münden"), 300))
        region = self.add(pack("<IIIHH", self.text("Nord"), 1, cities, 0xEEEE, 2))
        self.put(0, pack("<IIIHHHxxIIBxxxI", 1, region, region + 16, 49, 1, 1, 4, 2, 1, ard_record))
        self.put(record, pack("<32sI4xB2xB", name.encode(), number, 0, levels))

    def tables(self, record, tables):
        for field, records in tables.items():
            self.put(record + field, pack("<I", self.add(*records) - record))
        return self.bytes


def vertices(*offsets):
    return [pack("<HH", dx, dy) for dx, dy in offsets]


def group(first, count, code):
    return pack("<IIH2x", first, count, code)


def crd(name, number, east):
    image, record, x, y = Image(), 4 + 16 * 2 + 204, east * DEGREE, -50 * DEGREE
    image.header(name, number, 3, record)
    return image.tables(record, {
        44: [pack("<24xII8x", 0, 1), pack("<24xII8x", 1, 1), pack("<24xII8x", 2, 0)],
        48: [pack("<II", 0, 3), pack("<II", 3, 1)],
        52: [group(0, 2, FUEL), group(0, 1, STREET), group(0, 1, LAKE), group(2, 1, 0x100 | FUEL)],
        56: [pack("<IIIIi8xi4x", image.text("Ring: Ost"), 7, 0, 2, x, y)],
        60: [pack("<IIIIi8xi4x", image.text("See"), 300, 2, 3, x, y)],
        64: [pack("<IIii", image.text("Tank:Stop:555-12"), 300, x + 9000, y - 18000),
             pack("<IIii", image.text(""), 99, x, y),
             pack("<IIii", image.text("Far"), 0, x, y + DEGREE)],
        76: vertices((0, 0), (36000, 9000), (0, 0), (18000, 0), (0, 18000)),
    })


def ard():
    image, record, x, y = Image(), 100, -70 * DEGREE, 30 * DEGREE
    image.header("Grid", 77, 1, record, ard_record=record)
    return image.tables(record, {
        44: [pack("<iiII4xIII8x", x, y, DEGREE, 2 * DEGREE, 4, 1, 6)],
        48: [pack("<II8x", 0, 3), pack("<II8x", 0, 2)] + [pack("<II8x", 0, 0)] * 4 + [pack("<II8x", 2, 1)],
        52: [group(0, 1, STREET), group(0, 1, LAKE), group(0, 1, FUEL)],
        56: [pack("<IHHIii4x", image.text("Weg"), 7, 2, 1, x, y)],
        60: [pack("<IIIii4x", image.text("Teich"), 0, 3, x, y)],
        64: [pack("<IHHHH", image.text("Tank:123"), 300, 0xEEEE, 9000, 18000)],
        68: vertices((1, 1), (0, 0), (36000, 9000)),
        72: vertices((0, 0), (18000, 0), (0, 18000)),
    })


def lst(*maps):
    start = 2 + 52 * (len(maps) + 2)
    offsets = list(accumulate(map(len, maps[:-1]), initial=start))
    offsets[1:1] = [start + 1, 0x7FFFFFFF]
    return pack("<H", len(offsets)) + b"".join(pack("<48xI", offset) for offset in offsets) + b"".join(maps)


if __name__ == "__main__":
    Path("town.crd").write_bytes(crd("Town", 1234, 10))
    Path("town.ard").write_bytes(ard())
    Path("towns.lst").write_bytes(lst(crd("Town", 1234, 10), crd("Village", 5, 20)))
