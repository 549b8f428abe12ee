"""Reads a saved text map for assertions, independently of the program's own reader."""
import re
from pathlib import Path

KINDS = {"RGN10": "POI", "RGN20": "POI", "RGN40": "POLYLINE", "RGN80": "POLYGON"}


class Section:
    """section["Label"] is the first value of a key, or None."""

    def __init__(self, name):
        self.name, self.fields, self.comments = name, [], []

    def __repr__(self):
        return f"[{self.name}] {self.fields}"

    def __eq__(self, other):
        return (self.name, self.fields) == (other.name, other.fields)

    def __getitem__(self, key):
        return next(iter(self.values(key)), None)

    def values(self, key):
        return [value for name, value in self.fields if name == key]

    kind = property(lambda self: KINDS.get(self.name, self.name))
    type = property(lambda self: int(self["Type"], 0))
    label = property(lambda self: self["Label"])
    points = property(lambda self: self.elements()[0], doc="Of the first element on level 0.")

    def elements(self, level=0):
        """A list of (latitude, longitude) for each element on the level."""
        return [[(float(y), float(x)) for y, x in re.findall(r"\(([^,]+),([^)]+)\)", value)]
                for value in self.values(f"Data{level}") + self.values(f"Origin{level}")]


class TextMap:
    """map["Main Street"] is the one object with that label."""

    def __init__(self, path):
        self.path = Path(path)
        self.bytes = self.path.read_bytes()
        self.text = self.bytes.decode("cp1251", "replace")
        self.sections, comments, section = [], [], None
        for line in self.text.splitlines():
            if line.startswith(";"):
                comments.append(line[1:].strip())
            elif line.upper().startswith("[END"):
                section, comments = None, []
            elif line.startswith("["):
                self.sections.append(section := Section(line.strip()[1:-1]))
                section.comments = comments
            elif section and "=" in line:
                section.fields.append(tuple(line.split("=", 1)))

    def of_kind(self, *kinds):
        return [section for section in self.sections if section.kind in kinds]

    header = property(lambda self: self.of_kind("IMG ID")[0])
    points = property(lambda self: self.of_kind("POI"))
    polylines = property(lambda self: self.of_kind("POLYLINE"))
    polygons = property(lambda self: self.of_kind("POLYGON"))
    objects = property(lambda self: self.of_kind("POI", "POLYLINE", "POLYGON"))
    labels = property(lambda self: [section.label for section in self.objects])

    def __getitem__(self, label):
        found = [section for section in self.objects if section.label == label]
        assert len(found) == 1, f"{len(found)} objects are labelled {label!r} among {self.labels}"
        return found[0]


def object_text(kind, code, label, *elements, **fields):
    """One section of a text map: object_text("POLYLINE", 0x06, "Lane", [(55.0, 37.0), (55.1, 37.1)], EndLevel=1)."""
    lines = [f"[{kind}]", f"Type={code:#x}", f"Label={label}", *(f"{key}={value}" for key, value in fields.items())]
    lines += ["Data0=" + ",".join(f"({y:.6f},{x:.6f})" for y, x in points) for points in elements]
    return "\n".join([*lines, "[END]", ""])


def map_text(*sections, levels=(24, 22, 20, 18)):
    header = ["[IMG ID]", "ID=10000001", "Name=Test", "CodePage=1251", "LblCoding=9", f"Levels={len(levels)}"]
    header += [f"Level{i}={bits}" for i, bits in enumerate(levels)] + [f"Zoom{i}={i}" for i in range(len(levels))]
    return "\n".join([*header, "[END-IMG ID]", "", *sections])
