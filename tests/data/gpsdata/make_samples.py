#!/usr/bin/env python3
"""Writes the made.* files, of the formats for which no independent writer exists, field by field. See README.md."""
import calendar
from pathlib import Path
from struct import pack

TRACK = [(55.75, 37.5), (55.76, 37.6), (-33.5, -70.5)]
WAYPOINTS = [("Ключ", "Вода", 55.75, 37.5), ("Pit", "", -33.5, -70.5)]
NOON = calendar.timegm((2006, 8, 5, 12, 0, 0))


def write(name, content):
    (Path(__file__).parent / name).write_bytes(content)


def counted(text):
    return bytes([len(text)]) + text.encode("cp1251")


def mapsend(version, kind):
    return b"\r" + f"4D5333{version} MS{version}".encode() + pack("<I", kind)


def mapsend_files():
    points = [(lon, -lat, 100 + i, NOON + i) for i, (lat, lon) in enumerate(TRACK)]
    head = counted("Утро") + pack("<I", 4)
    write("made-36.trk", mapsend(36, 2) + head + pack("<ddfIIIB", 1, 1, 0, 0, 7, 0, 0)
          + b"".join(pack("<ddfIIIB", *point, 0, 1, 25) for point in points))
    write("made-34.trk", mapsend(34, 2) + head + pack("<ddiIIB", 1, 1, 0, 0, 0, 0)
          + b"".join(pack("<ddiIIB", *point, 1, 25) for point in points))
    write("made-mapsend.wpt", mapsend(36, 1) + pack("<I", 2)
          + b"".join(counted(name) + counted(comment) + pack("<IBBddd", i, 0, i, 150, lon, -lat)
                     for i, (name, comment, lat, lon) in enumerate(WAYPOINTS))
          + pack("<I", 1) + counted("Way") + pack("<II", 1, 2)
          + counted("Pit") + pack("<IddB", 1, -70.5, 33.5, 0) + counted("Lost") + pack("<IddB", 9, 37, -55, 0))


def mps_file():
    def record(letter, data):
        return pack("<I", len(data)) + letter + data

    def place(lat, lon):
        return pack("<ii", round(lat * 2**31 / 180), round(lon * 2**31 / 180))

    waypoint = ("Ключ\0".encode("cp1251") + pack("<I", 8) + b"RU\0" + bytes(22) + place(55.75, 37.5) + pack("<Bd", 1, 150)
                + "Вода\0".encode("cp1251") + pack("<BdIII", 0, 0, 2, 0, 8) + b"City\0State\0\0\0" + pack("<Bd7x", 1, 3))
    track = "Утро\0".encode("cp1251") + pack("<BII", 1, 10, 9) + b"".join(
        place(*point) + pack("<BdBIBd", 1, 100 + i, 1, NOON + i, 0, 0) for i, point in enumerate(TRACK))
    write("made.mps", b"MsRcd\0" + record(b"D", b"h\0") + record(b"L", pack("<II", 7, 0) + b"Series\0Shops\0")
          + record(b"W", waypoint) + record(b"R", b"skipped") + record(b"T", track) + record(b"V", b"\0\1"))


def pcx5_file():
    write("made-pcx5.wpt", "\r\n".join("""\
H  SOFTWARE NAME & VERSION
I  PCX5 2.09

M  G WGS 84               121 +0.000000e+00
U  LAT LON DM

H  IDNT   LATITUDE    LONGITUDE    DATE      TIME     ALT   DESCRIPTION  PROXIMITY     SYMBOL ;waypts
R  Way
W  Ключ   N5545.0000  E03730.0000  05-AUG-06 12:00:00 00150 Вода         1.50000e+02  00018
W  Pit    S3330.0000  W07030.0000  31-dec-95 23:59:59       7 m deep
W  Bad    X
H  TN Утро
H  LATITUDE    LONGITUDE    DATE      TIME     ALT    ;track
T  N5545.0000  E03730.0000  05-AUG-06 12:00:00 -9999
T  N5545.6000  E03736.0000  05-AUG-06 12:00:01
T  -33.5000000 -70.50000000 05-AUG-06 12:00:02 00102
""".split("\n")).encode("cp1251"))


mapsend_files()
mps_file()
pcx5_file()
