"""Command and control ids by the names that the program's own headers give them."""
import functools
import re

from wine_box import ROOT

STANDARD = {"IDOK": 1, "IDCANCEL": 2, "IDABORT": 3, "IDRETRY": 4, "IDIGNORE": 5, "IDYES": 6, "IDNO": 7, "IDCLOSE": 8}


@functools.cache
def _definitions():
    text = "\n".join(header.read_text("utf-8") for header in (ROOT / "src" / "resources").glob("*_ids.h"))
    return dict(re.findall(r"^#define\s+(\w+)[ \t]+([^/\n]+)", text, re.MULTILINE))


def is_id_name(name):
    return isinstance(name, str) and re.fullmatch(r"ID[A-Z]*_\w+|" + "|".join(STANDARD), name) is not None


def id_of(name):
    """The number of "IDM_FILE_OPEN" or "IDC_LABEL", or of a sum such as "IDM_RECENT_FIRST + 1"; a number stays."""
    if isinstance(name, int):
        return name
    name = name.strip("() ")
    if "+" in name:
        return sum(map(id_of, name.split("+")))
    if not name[0].isalpha():
        return int(name, 0)
    if name in STANDARD:
        return STANDARD[name]
    if name not in _definitions():
        raise KeyError(f"no header in src/resources defines {name}")
    return id_of(_definitions()[name])
