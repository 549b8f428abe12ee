"""Calls Windows functions inside a Windows process, through the library of ../probe."""
import socket
import struct
import time

from .waiting import PATIENCE

MAX_ARGUMENTS = 12
TEXT_CAPACITY = 32768
# How often a wait for an answer looks whether the program has ended: its socket may outlive it, held by a child.
SLICE = 0.2


class ProcessEnded(AssertionError):
    pass


def signed(value):
    """A result as the 32-bit int or BOOL that the function returned."""
    return (value + 2**31) % 2**32 - 2**31


def decode(buffer):
    return bytes(buffer).decode("utf-16-le", "replace").partition("\0")[0]


class Probe:
    """probe.user32.GetFocus() calls that function, in a thread of the probe's own.

    An argument is a number, None, a str (passed as a wide string), bytes, or a bytearray that the call may change.
    `ended()` tells whether the process has ended; `describe()` gives what to report of the machine when it does not
    answer."""

    def __init__(self, connection, ended=lambda: False, describe=lambda: ""):
        self._connection, self._ended, self._describe = connection, ended, describe
        connection.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
        (self._scratch, self._load_library, self._get_proc_address, module, self.process_id,
         self.pointer_size) = struct.unpack("6Q", self._receive(48))
        self.own = _Library(self, module)
        # For structures that point to a text: see read_text.
        self.text_address = self.kernel32.GlobalAlloc(0, 2 * TEXT_CAPACITY)

    def __getattr__(self, name):
        library = _Library(self, self.call(self._load_library, name))
        setattr(self, name, library)
        return library

    def _receive(self, size):
        """Raises ConnectionResetError once the program has ended, and TimeoutError when it is alive but silent."""
        data, deadline = bytearray(), time.monotonic() + PATIENCE
        self._connection.settimeout(SLICE)
        while len(data) < size:
            try:
                piece = self._connection.recv(size - len(data))
            except TimeoutError:
                if self._ended():
                    raise ConnectionResetError from None
                if time.monotonic() > deadline:
                    raise
                continue
            if not piece:
                raise ConnectionResetError
            data += piece
        return data

    def _does_not_answer(self):
        # Taken before anything is cleaned up, while the processes are as the hang left them.
        report = self._describe()
        self.close()
        return AssertionError(f"the program does not answer{report}")

    def _fields(self, fields):
        """The format of each field, with the pointers and handles ("P") of the process's width, and its offset."""
        offset = 0
        for code in fields:
            code = self.pointer_format if code == "P" else code
            size = struct.calcsize(code)
            offset += -offset % size
            yield code, offset
            offset += size

    def offset_of(self, fields, index):
        """Where field `index` of a C structure lies in this process."""
        return list(self._fields(fields))[index][1]

    def pack(self, fields, *values, size=0):
        """A C structure as this process lays it out, one letter of `struct` a field, zeros up to `size` bytes."""
        data = bytearray()
        for (code, offset), value in zip(self._fields(fields), values):
            unsigned = value % 2**(8 * struct.calcsize(code)) if code in "BHIQ" else value
            data += bytes(offset - len(data)) + struct.pack(code, unsigned)
        return bytes(data + bytes(max(0, size - len(data))))

    @property
    def pointer_format(self):
        return "Q" if self.pointer_size == 8 else "I"

    def unpack_pointers(self, buffer, count=1, offset=0):
        return struct.unpack_from(f"{count}{self.pointer_format}", buffer, offset)

    def address_of(self, module, name):
        if not (address := self.call(self._get_proc_address, module, name.encode() + b"\0")):
            raise AttributeError(name)
        return address

    def call(self, function, *arguments):
        scratch, values, outputs = bytearray(), [], []
        for argument in arguments:
            if isinstance(argument, str):
                argument = (argument + "\0").encode("utf-16-le")
            if isinstance(argument, bytearray):
                outputs.append((argument, len(scratch)))
            if isinstance(argument, (bytes, bytearray)):
                values.append(self._scratch + len(scratch))
                scratch += argument + bytes(-len(argument) % 16)
            else:
                values.append((argument or 0) % 2**64)
        values += [0] * (MAX_ARGUMENTS - len(values))
        try:
            self._connection.settimeout(PATIENCE)
            self._connection.sendall(struct.pack(f"{2 + MAX_ARGUMENTS}Q", function, len(scratch), *values) + scratch)
            reply = self._receive(8 + len(scratch))
        except TimeoutError:
            raise self._does_not_answer() from None
        except OSError:
            raise ProcessEnded("the program has ended") from None
        for buffer, offset in outputs:
            buffer[:] = reply[8 + offset:8 + offset + len(buffer)]
        return struct.unpack_from("q", reply)[0]

    def read_text(self):
        """The wide string that a call left at text_address."""
        size = 2 * signed(self.kernel32.lstrlenW(self.text_address))
        self.ntdll.RtlMoveMemory(buffer := bytearray(size), self.text_address, size)
        return decode(buffer)

    def clear_text(self):
        self.kernel32.lstrcpyW(self.text_address, "")

    def close(self):
        self._connection.close()


class _Library:
    def __init__(self, probe, module):
        self._probe, self._module = probe, module

    def __getattr__(self, name):
        address = self._probe.address_of(self._module, name)
        setattr(self, name, lambda *arguments: self._probe.call(address, *arguments))
        return getattr(self, name)
