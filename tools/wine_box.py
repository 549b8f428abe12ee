"""Wine prefixes and displays of this checkout's own, all under build/wine: the user's prefix is never touched."""
import contextlib
import fcntl
import filecmp
import itertools
import os
import shutil
import subprocess
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
HOME = ROOT / "build" / "wine"
LOCALE = "ru_RU.UTF-8"
SCREEN = "1400x1050x24"
WINE_LIBRARIES = Path("/usr/lib/x86_64-linux-gnu/wine/x86_64-windows")
# Those of the 32-bit Wine, which fills the prefix's syswow64 with them.
WINE_LIBRARIES_32 = Path("/usr/lib/i386-linux-gnu/wine/i386-windows")
WINE_LOADER_32 = Path("/usr/lib/wine/wine")
# "wine" starts every program through the 32-bit loader where there is one, which hands 64-bit programs on; but a
# program that loads a library, such as rundll32, has to be started at the library's width.
WINE_LOADER_64 = Path("/usr/lib/wine/wine64")
# Which build of the program the tests run: win64 or win32.
BUILD_NAME = os.environ.get("KELVARDIN_BUILD", "win64")
# The exit code of a test that this machine cannot run, which CTest reports as skipped.
SKIPPED = 77
WINE_FONTS = Path("/usr/share/wine/fonts")
QUIET = {"stdin": subprocess.DEVNULL, "stdout": subprocess.DEVNULL, "stderr": subprocess.DEVNULL}

# Waits for its input to close, which happens however the owner of the box ends, and then ends the box's processes.
JANITOR = 'read -r _; wineserver -k; wineserver -w; kill "$1"'


def runs_32_bit_programs():
    """Whether this machine has the 32-bit Wine and a kernel that runs it."""
    return subprocess.run([WINE_LOADER_32, "--version"], **QUIET).returncode == 0 if WINE_LOADER_32.exists() else False


def exit_unless_runnable():
    """Ends a test of the 32-bit build, as skipped, where this machine cannot run it."""
    if BUILD_NAME == "win32" and not runs_32_bit_programs():
        print("This machine cannot run 32-bit Windows programs: the tests of the 32-bit build are skipped.")
        sys.exit(SKIPPED)


def _lacks_32_bit_half(prefix):
    """A prefix made before the 32-bit Wine was installed has no syswow64, and cannot run 32-bit programs."""
    return WINE_LOADER_32.exists() and not (prefix / "drive_c" / "windows" / "syswow64").is_dir()


def wine_program(name, width):
    """The command that starts one of Wine's own programs, such as rundll32, at that width. Named bare, it would be
    looked for in the current folder first and, not found there, handed to start.exe, which starts it through the
    shell: one more process, and a step that has been seen to fail on a busy machine ("ShellExecuteEx failed")."""
    if width == 32:
        return [WINE_LOADER_32, rf"C:\windows\syswow64\{name}.exe"]
    return [WINE_LOADER_64, rf"C:\windows\system32\{name}.exe"]


def windows_path(path):
    """The name under which Windows programs see a Linux file."""
    return "Z:" + os.path.abspath(path).replace("/", "\\")


def list_processes(*selection):
    """The processes that ps selects so, a line each, with their state, threads and where each waits."""
    listing = "" if not selection else subprocess.run(
        ["ps", "-o", "pid,ppid,stat,nlwp,wchan:24,etime,args", *selection], stdin=subprocess.DEVNULL,
        capture_output=True, text=True).stdout
    return listing if listing.count("\n") > 1 else "no process runs in the box\n"


@contextlib.contextmanager
def holding_lock(path):
    """Waits for and holds the lock of that file, which it makes, with its folder, if need be. Test processes that run
    side by side take turns this way."""
    path.parent.mkdir(parents=True, exist_ok=True)
    with open(path, "w") as lock:
        fcntl.flock(lock, fcntl.LOCK_EX)
        yield


def _set_up_lock():
    return holding_lock(HOME / "set-up.lock")


def _make_locale():
    """Without the Russian locale Wine has neither code page 1251 nor Cyrillic file names."""
    folder = HOME / "locales"
    if not (folder / LOCALE).exists():
        folder.mkdir(exist_ok=True)
        subprocess.run(["localedef", "-i", "ru_RU", "-f", "UTF-8", folder / "new"], check=True)
        (folder / "new").rename(folder / LOCALE)


def _environment(prefix):
    inherited = {name: value for name, value in os.environ.items() if not name.startswith("WINE")}
    return inherited | {
        "WINEPREFIX": str(prefix),
        "WINEDEBUG": os.environ.get("WINEDEBUG", "-all"),
        # No offers to download, no entries in the user's menus, and no crash dialog that waits for a click.
        "WINEDLLOVERRIDES": "mscoree,mshtml=;winemenubuilder.exe,winedbg.exe=d",
        "LOCPATH": str(HOME / "locales"),
        "LC_ALL": LOCALE,
    }


def _boot(environment):
    subprocess.run(["wineboot", "--init"], env=environment, check=True, **QUIET)
    # Debian's Wine does not find its own fonts, and would draw letters in place of check marks and arrows.
    for font in WINE_FONTS.glob("*.ttf"):
        shutil.copy(font, Path(environment["WINEPREFIX"]) / "drive_c" / "windows" / "Fonts")


def desktop_environment():
    """The environment for everyday use: the user's display, and a prefix that keeps its settings."""
    prefix = HOME / "desktop"
    environment = _environment(prefix)
    with _set_up_lock():
        _make_locale()
        if (prefix / "system.reg").exists() and _lacks_32_bit_half(prefix):
            # Kept aside rather than deleted: it holds the settings of earlier runs.
            shutil.rmtree(aside := HOME / "desktop-without-32-bit", ignore_errors=True)
            prefix.rename(aside)
        if not (prefix / "system.reg").exists():
            _boot(environment)
    return environment


def _forget_server_folder(prefix):
    """Debian's Wine notes in the prefix which temporary folder holds the server's socket; copies must not share it."""
    note = prefix / "wineserver"
    if note.exists():
        if (name := note.read_text().strip()).startswith("wine-"):
            shutil.rmtree(Path(os.environ.get("TMPDIR", "/tmp")) / name, ignore_errors=True)
        note.unlink()


def _slim_down(prefix):
    """Turns the libraries that Wine copied, 700 MB of each width, into links, so that the prefix can be cloned in an
    instant. syswow64 holds the 32-bit ones; the rest are 64-bit."""
    windows = prefix / "drive_c" / "windows"
    for file in windows.rglob("*.*"):
        libraries = WINE_LIBRARIES_32 if file.is_relative_to(windows / "syswow64") else WINE_LIBRARIES
        original = libraries / file.name
        if file.is_file() and original.is_file() and filecmp.cmp(file, original, shallow=False):
            file.unlink()
            file.symlink_to(original)
    # An update of the prefix would write through those links.
    (prefix / ".update-timestamp").write_text("disable\n")


def _detach_from_home(prefix):
    for link in (prefix / "drive_c" / "users").glob("*/*"):
        if link.is_symlink():
            link.unlink()
            link.mkdir()


def _template():
    """The prefix that every box starts as a copy of, made once for each installation of Wine, 32-bit half included."""
    stamps = [int((libraries / "ntdll.dll").stat().st_mtime) for libraries in (WINE_LIBRARIES, WINE_LIBRARIES_32)
              if (libraries / "ntdll.dll").exists()]
    template = HOME / ("template-" + "-".join(map(str, stamps)))
    with _set_up_lock():
        _make_locale()
        if template.exists() and _lacks_32_bit_half(template):
            shutil.rmtree(template)
        if not template.exists():
            draft = HOME / "draft"
            shutil.rmtree(draft, ignore_errors=True)
            environment = _environment(draft) | {"DISPLAY": ""}
            _boot(environment)
            # A box has no window manager: Wine has to draw the frames and move the focus itself.
            subprocess.run(["wine", "reg", "add", r"HKCU\Software\Wine\X11 Driver", "/v", "Managed", "/d", "N"],
                           env=environment, check=True, **QUIET)
            subprocess.run(["wineserver", "-w"], env=environment, check=True)
            _forget_server_folder(draft)
            _slim_down(draft)
            _detach_from_home(draft)
            draft.rename(template)
    return template


class WineBox:
    """A fresh prefix with a running server and an invisible display. Any number of boxes can run side by side.

    `environment` is what to start programs with; `prepare(prefix)` may change the prefix before Wine starts."""

    def __init__(self, prepare=None):
        template = _template()
        self.prefix = self._claim_slot()
        _forget_server_folder(self.prefix)
        shutil.rmtree(self.prefix, ignore_errors=True)
        subprocess.run(["cp", "-a", template, self.prefix], check=True)
        # Left to find the disk behind Z: itself, Wine complains at every file dialog that it may not read it.
        (self.prefix / "dosdevices" / "z::").symlink_to(os.devnull)
        if prepare:
            prepare(self.prefix)

        self.environment = _environment(self.prefix)
        self._start_display()
        self._janitor = subprocess.Popen(["setsid", "--fork", "sh", "-c", JANITOR, "sh", str(self._display.pid)],
                                         env=self.environment, pass_fds=[self._slot.fileno()],
                                         stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        self._start_services()

    def _start_services(self):
        """COM activations hang now and then unless the server stays and its services are up beforehand. The first
        program of any kind starts them; wineboot would do its work twice. On a busy machine that first program has
        been seen to fail: it gets a second try in a fresh server, and what it printed goes into the error."""
        log = self.prefix / "start-up.log"
        for _ in range(2):
            subprocess.run(["wineserver", "-p"], env=self.environment, check=True, **QUIET)
            # A file and no pipe: the services that the program leaves running would hold a pipe open.
            with open(log, "wb") as output:
                first = subprocess.run(["wine", "cmd", "/c", "exit"], env=self.environment, stdin=subprocess.DEVNULL,
                                       stdout=output, stderr=subprocess.STDOUT)
            if first.returncode == 0:
                return
            subprocess.run(["wineserver", "-k"], env=self.environment, **QUIET)
            subprocess.run(["wineserver", "-w"], env=self.environment, **QUIET)
        raise RuntimeError(f"Wine did not start in {self.prefix}, twice: {log.read_text(errors='replace')[-2000:]}")

    def _claim_slot(self):
        for number in itertools.count():
            self._slot = open(HOME / f"box-{number}.lock", "w")
            try:
                fcntl.flock(self._slot, fcntl.LOCK_EX | fcntl.LOCK_NB)
                return HOME / f"box-{number}"
            except BlockingIOError:
                self._slot.close()

    def _start_display(self):
        self._display = subprocess.Popen(
            ["Xvfb", "-displayfd", "1", "-screen", "0", SCREEN, "-nolisten", "tcp", "-noreset"],
            **QUIET | {"stdout": subprocess.PIPE})
        with self._display.stdout as announcement:
            number = announcement.readline().decode().strip()
        if not number:
            raise RuntimeError("Xvfb did not start")
        self.environment["DISPLAY"] = ":" + number

    def run(self, *command, **options):
        """Runs a Windows program to its end; the options and the result are those of subprocess.run."""
        return subprocess.run(["wine", *command], env=self.environment, **options)

    def start(self, *command, **options):
        """Starts a Windows program; the options and the result are those of subprocess.Popen."""
        return subprocess.Popen(["wine", *command], **{"env": self.environment} | options)

    @staticmethod
    def path(file):
        """The name under which the box's programs see a Linux file."""
        return windows_path(file)

    def end_programs(self):
        """Ends every program that runs in the box, and the server; the next program starts a server afresh."""
        subprocess.run(["wineserver", "-k"], env=self.environment, **QUIET)
        subprocess.run(["wineserver", "-w"], env=self.environment, **QUIET)

    def processes(self):
        """What runs in the box, as ps sees it: a line a process, with its state, threads and where it waits."""
        marker = f"\0WINEPREFIX={self.prefix}\0".encode()
        numbers = []
        for entry in Path("/proc").iterdir():
            with contextlib.suppress(OSError):
                if entry.name.isdigit() and marker in b"\0" + (entry / "environ").read_bytes():
                    numbers.append(entry.name)
        return list_processes("-p", ",".join(numbers)) if numbers else list_processes()

    def screenshot(self, path):
        subprocess.run(["import", "-silent", "-window", "root", "-trim", "+repage", path], env=self.environment, check=True)

    def close(self):
        self._janitor.communicate()
        self._display.wait()
        _forget_server_folder(self.prefix)
        shutil.rmtree(self.prefix, ignore_errors=True)
        self._slot.close()

    def __enter__(self):
        return self

    def __exit__(self, *_):
        self.close()
