"""The Windows machine that the journeys of one file share: it starts programs and holds the registry."""
import socket
import struct
import subprocess
import sys
import time

from wine_box import BUILD_NAME, ROOT, WineBox, windows_path, wine_program

from .probe import Probe, decode, signed
from .waiting import PATIENCE, wait_until

BUILD = ROOT / "build" / BUILD_NAME
ROOT_KEYS = {"HKCR": 0x80000000, "HKCU": 0x80000001, "HKLM": 0x80000002}
SETTINGS_KEY = r"HKCU\Software\Lumarest\Kelvardin"
REG_SZ, REG_BINARY, REG_DWORD = 1, 3, 4
RRF_RT_ANY = 0xFFFF
# Where 64-bit Windows keeps a key apart for 32-bit and 64-bit programs, the view of each width.
RRF_SUBKEY_VIEWS = {None: 0, 32: 0x20000, 64: 0x10000}


class RegistryKey:
    """The values of a key, like a dict of int, str and bytes; "" names the default value, a missing one is None.

    With a `view` of 32 or 64, values are read as programs of that width see them; without, as the editor does."""

    def __init__(self, probe, path, view=None):
        root, _, self._path = path.partition("\\")
        self._api, self._root = probe.advapi32, signed(ROOT_KEYS[root])
        self._read_flags = RRF_RT_ANY | RRF_SUBKEY_VIEWS[view]

    def __getitem__(self, name):
        kind, data, size = bytearray(4), bytearray(4096), bytearray(struct.pack("I", 4096))
        if signed(self._api.RegGetValueW(self._root, self._path, name, self._read_flags, kind, data, size)):
            return None
        if kind[0] == REG_DWORD:
            return struct.unpack_from("i", data)[0]
        return bytes(data[:struct.unpack("I", size)[0]]) if kind[0] == REG_BINARY else decode(data)

    def __setitem__(self, name, value):
        if isinstance(value, str):
            kind, data = REG_SZ, (value + "\0").encode("utf-16-le")
        elif isinstance(value, bytes):
            kind, data = REG_BINARY, value
        else:
            kind, data = REG_DWORD, struct.pack("i", signed(value))
        self._api.RegSetKeyValueW(self._root, self._path, name, kind, data, len(data))

    def delete(self):
        self._api.RegDeleteTreeW(self._root, self._path)


class Process:
    """A program with a probe in it."""

    def __init__(self, machine, handle, probe):
        self._api, self._handle, self.probe = machine.probe.kernel32, handle, probe
        self._describe = machine.describe
        # Whether the journey has waited for the program's end, and so expected it.
        self.awaited = False

    @property
    def exit_code(self):
        """None while it runs."""
        if signed(self._api.WaitForSingleObject(self._handle, 0)):
            return None
        self._api.GetExitCodeProcess(self._handle, code := bytearray(4))
        return struct.unpack("i", code)[0]

    def wait(self):
        """Waits for the program to end, which the journey thus expects, and returns its exit code."""
        self.awaited = True
        return self.ended()

    def ended(self):
        """Waits for a program that is ending, and returns its exit code."""
        wait_until(lambda: self.exit_code is not None, lambda: f"the program to end{self._describe()}")
        return self.exit_code

    def kill(self):
        self._api.TerminateProcess(self._handle, 1)
        self.ended()
        if self.probe:
            self.probe.close()


class Machine:
    def __init__(self, prepare=None):
        self.box = WineBox(prepare)
        self._listener = socket.create_server(("127.0.0.1", 0))
        self._listener.settimeout(0.05)
        self.probe = self._start_host()
        self.settings = self.registry(SETTINGS_KEY)

    def _start_host(self):
        """Starts rundll32 with the probe in it, at the editor's width, and returns the probe once it has greeted. A
        host that ends first or stays silent gets one more try, which the output tells."""
        environment = self.box.environment | {"KELVARDIN_PROBE_PORT": str(self._listener.getsockname()[1])}
        command = [*wine_program("rundll32", 32 if BUILD_NAME == "win32" else 64),
                   windows_path(BUILD / "probe.dll") + ",Host"]
        for attempt in range(2):
            self._host = subprocess.Popen(command, env=environment, stdin=subprocess.DEVNULL)
            deadline = time.monotonic() + PATIENCE
            while self._host.poll() is None and time.monotonic() < deadline:
                try:
                    return Probe(self._listener.accept()[0], lambda: self._host.poll() is not None, self.describe)
                except (TimeoutError, ConnectionError):
                    pass
            why = (f"it ended with exit code {self._host.returncode}" if self._host.poll() is not None
                   else f"it did not greet in {PATIENCE:g} s")
            if attempt:
                raise AssertionError(f"the probe's host did not start, twice: {why}{self.describe()}")
            print(f"The probe's host did not start ({why}): trying once more.", file=sys.stderr, flush=True)
            self._host.kill()
            self._host.wait()

    def describe(self):
        """For a failure that the state of the box may explain."""
        return f"; the processes of its Wine box:\n{self.box.processes()}"

    def registry(self, path, view=None):
        return RegistryKey(self.probe, path, view)

    def launch(self, command_line, folder):
        handle = self.probe.own.Launch(command_line, windows_path(folder))
        assert handle, f"cannot start {command_line}"
        process = Process(self, handle, None)

        def greeted_or_ended():
            try:
                process.probe = Probe(self._listener.accept()[0], lambda: process.exit_code is not None, self.describe)
            except (TimeoutError, ConnectionError, AssertionError):
                return process.exit_code is not None
            return True

        wait_until(greeted_or_ended, "the program to start")
        return process

    def close(self):
        self.probe.close()
        self._listener.close()
        self.box.close()
        self._host.wait()
