"""A GPS receiver on a pseudo-terminal, which the editor sees as COM3. It is written from Garmin's published protocol,
and gpsbabel talks to it too, so that it cannot share a misreading with the editor."""
import contextlib
import math
import os
import select
import struct
import subprocess
import threading
import time
import tty
from datetime import datetime
from xml.etree import ElementTree

from .journey import Journey

DLE, ETX = b"\x10", b"\x03"
ACK, NAK = 6, 21
COMMAND, TRANSFER_COMPLETE, DATE_TIME, POSITION, RECORDS, TRACK_POINT, UNIT_ID, PVT = 10, 12, 14, 17, 27, 34, 38, 51
FILE_REQUEST, FILE_CHUNK, FILE_SIZE, FILE_NOT_FOUND, FLASH_INFO, TRACK_HEADER = 89, 90, 91, 92, 95, 99
EXTENDED_PRODUCT_DATA, PROTOCOL_ARRAY, PRODUCT_REQUEST, PRODUCT_DATA = 248, 253, 254, 255
SEND_POSITION, SEND_TIME, SEND_TRACKS, TURN_OFF, SEND_UNIT_ID, START_PVT, STOP_PVT, SEND_FLASH = 2, 5, 6, 8, 14, 49, 50, 63
CAPABILITIES = "P000 L001 A010 A100 D108 A301 D310 D301 A600 D600 A700 D700 A800 D800"
CHUNK_SIZE = 254
# The week that began on 30 July 2006, in days and the 5 August, 07:00 in seconds since 31 December 1989.
WEEK, MORNING = 6055, 6061 * 86400 + 7 * 3600


def frame(packet, data, damaged=False):
    body = bytes([len(data)]) + data
    body += bytes([(damaged - packet - sum(body)) & 0xFF])
    return DLE + bytes([packet]) + body.replace(DLE, DLE + DLE) + DLE + ETX


def semicircles(degrees):
    return round(degrees * 2**31 / 180)


def map_list(maps):
    """The file in which a device lists its maps, given as {number: name}."""
    records = (struct.pack("<ii", 1, number) + b"Series\0" + name.encode("cp1251") + b"\0Area\0" + bytes(8)
               for number, name in maps.items())
    return b"".join(b"L" + struct.pack("<H", len(record)) + record for record in records)


def read_tracks(kind, path):
    """What gpsbabel finds in a file or device: {name: [(latitude, longitude, altitude, seconds since 1970)]}."""
    def point(node):
        return (float(node.get("lat")), float(node.get("lon")), round(float(node.findtext("{*}ele")), 1),
                datetime.fromisoformat(node.findtext("{*}time")).timestamp())

    gpx = subprocess.check_output(["gpsbabel", "-t", "-i", kind, "-f", path, "-o", "gpx", "-F", "-"])
    return {track.findtext("{*}name"): [point(node) for node in track.findall(".//{*}trkpt")]
            for track in ElementTree.fromstring(gpx).findall("{*}trk")}


class Receiver:
    """Silent until `garmin` is set. A test changes the attributes as it goes."""

    def __init__(self):
        self.garmin = False
        self.tracks = {}  # {name: [(latitude, longitude, altitude, seconds after MORNING)]}
        self.files = {}
        self.positions = []  # The (latitude, longitude) still to be reported, ten a second.
        self.acknowledged_positions = 0
        self.rejections = 0  # So many of the next packets get a NAK.
        self.damaged_packets = 0  # So many of the next packets are first sent with a wrong checksum.
        self.packets_until_unplugged = math.inf

        self._master, self._slave = os.openpty()
        tty.setraw(self._slave)
        os.set_blocking(self._master, False)
        self.path = os.ttyname(self._slave)
        self._outbox, self._reporting, self._next_report, self._closing = [], False, 0, False
        self._thread = threading.Thread(target=self._run)
        self._thread.start()

    def close(self):
        self._closing = True
        self._thread.join()
        os.close(self._master)
        os.close(self._slave)

    def write(self, data):
        """What nobody reads is lost, as on a wire."""
        with contextlib.suppress(BlockingIOError):
            os.write(self._master, data)

    def _run(self):
        body, after_dle = bytearray(), False
        while not self._closing:
            for byte in os.read(self._master, 4096) if select.select([self._master], [], [], 0.01)[0] else b"":
                if after_dle and byte == ETX[0]:
                    if self.garmin and len(body) >= 3 and sum(body) % 256 == 0:
                        self._on_packet(body[0], bytes(body[2:-1]))
                elif after_dle and byte != DLE[0]:
                    body = bytearray([byte])
                elif after_dle or byte != DLE[0]:
                    body.append(byte)
                after_dle = byte == DLE[0] and not after_dle
            if self.garmin and self._reporting and self.positions and time.monotonic() >= self._next_report:
                self._next_report = time.monotonic() + 0.1
                self._report(*self.positions.pop(0))

    def _report(self, latitude, longitude):
        """At 156 m, heading east at 36 km/h."""
        self.write(frame(PVT, struct.pack("<4fH3d4fHI", 170, 2, 2, 4, 3, MORNING - WEEK * 86400 + 14,
                                          math.radians(latitude), math.radians(longitude), 10, 0, 0, -14, 14, WEEK)))

    def _send_next(self):
        if not self._outbox:
            return
        self.packets_until_unplugged -= 1
        if self.packets_until_unplugged < 0:
            self.garmin = False
            return
        self.write(frame(*self._outbox[0], damaged=self.damaged_packets > 0))
        self.damaged_packets -= self.damaged_packets > 0

    def _on_packet(self, packet, data):
        if packet == ACK and data[0] == PVT:
            self.acknowledged_positions += 1
        elif packet in (ACK, NAK):
            del self._outbox[:packet == ACK]
            self._send_next()
        elif self.rejections:
            self.rejections -= 1
            self.write(frame(NAK, bytes([packet, 0])))
        else:
            self.write(frame(ACK, bytes([packet, 0])))
            self._outbox = list(self._answer(packet, data))
            self._send_next()

    def _answer(self, packet, data):
        if packet == PRODUCT_REQUEST:
            yield PRODUCT_DATA, struct.pack("<Hh", 292, 420) + b"Simulated receiver 4.20\0"
            yield EXTENDED_PRODUCT_DATA, b"Base map 1.00\0"
            yield PROTOCOL_ARRAY, b"".join(struct.pack("<cH", item[:1].encode(), int(item[1:]))
                                           for item in CAPABILITIES.split())
        elif packet == FILE_REQUEST:
            yield from self._file(self.files.get(data[6:-1].decode()))
        elif packet == COMMAND:
            yield from self._carry_out(data[0])

    def _carry_out(self, command):
        if command in (START_PVT, STOP_PVT):
            self._reporting = command == START_PVT
        elif command == TURN_OFF:
            self.garmin = False
        elif command == SEND_TIME:
            yield DATE_TIME, struct.pack("<BBHHBB", 8, 5, 2006, 7, 0, 0)
        elif command == SEND_POSITION:
            yield POSITION, struct.pack("<2d", math.radians(55.75), math.radians(37.6))
        elif command == SEND_UNIT_ID:
            yield UNIT_ID, struct.pack("<I", 3_000_000_016)
        elif command == SEND_FLASH:
            yield FLASH_INFO, struct.pack("<HHII", 10, 0, 2**24, 0)
        elif command == SEND_TRACKS:
            records = list(self._track_records())
            yield RECORDS, struct.pack("<H", len(records))
            yield from records
            yield TRANSFER_COMPLETE, struct.pack("<H", command)

    def _track_records(self):
        for name, points in self.tracks.items():
            yield TRACK_HEADER, b"\x01\x09" + name.encode() + b"\0"
            for index, (latitude, longitude, altitude, seconds) in enumerate(points):
                yield TRACK_POINT, struct.pack("<iiIff?3x", semicircles(latitude), semicircles(longitude),
                                               MORNING + seconds, altitude, 1e25, index == 0)

    @staticmethod
    def _file(content):
        if content is None:
            yield FILE_NOT_FOUND, b""
            return
        starts = range(0, len(content), CHUNK_SIZE)
        yield FILE_SIZE, struct.pack("<I", len(starts))
        for sequence, start in enumerate(starts):
            yield FILE_CHUNK, bytes([sequence % 256]) + content[start:start + CHUNK_SIZE]


class ReceiverJourney(Journey):
    """Each test has a new `receiver` on COM3, and no other port that opens."""

    @classmethod
    def prepare_prefix(cls, prefix):
        cls._socket = prefix / "port3"
        # All nine are named, or Wine would give the free numbers to the real ports of the machine.
        with open(prefix / "system.reg", "a") as registry:
            registry.write("\n[Software\\\\Wine\\\\Ports]\n")
            registry.writelines(f'"COM{number}"="{prefix}/port{number}"\n' for number in range(1, 10))
        # A folder is what does not open: for a missing file Wine makes up a port.
        for number in (1, 2, 4, 5, 6, 7, 8, 9):
            (prefix / f"port{number}").mkdir()

    def setUp(self):
        super().setUp()
        self.receiver = Receiver()
        self.addCleanup(self.receiver.close)
        self._plug_in(self.receiver.path)

    def exported_tracks(self, editor):
        editor.command(editor.menu["GPS eXchange format (*.gpx)"].id).dialog().choose(self.folder / "tracks.gpx")
        return read_tracks("gpx", self.folder / "tracks.gpx")

    def remove_port(self):
        self._plug_in(self.folder)

    def _plug_in(self, path):
        self._socket.unlink(missing_ok=True)
        self._socket.symlink_to(path)
