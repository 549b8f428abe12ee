"""The base class of the journeys."""
import hashlib
import os
import shutil
import subprocess
import sys
import unittest
from pathlib import Path

from wine_box import BUILD_NAME, ROOT, holding_lock, windows_path

from .editor import Editor
from .machine import BUILD, Machine
from .waiting import PATIENCE

DATA = ROOT / "tests" / "data"
OUTPUT = ROOT / "build" / "e2e" / BUILD_NAME
WORKLOADS = ROOT / "build" / "e2e" / "workloads"
# The most letters of a test's folder's own name. With 48 of them, a checkout whose path has 110 characters still
# leaves room, within the 259 characters of a whole Windows path, for the program's copy and for the names that
# journeys make, such as the tracks that it records; a deeper checkout takes what it needs more from this name.
FOLDER_NAME_LENGTH = max(16, 48 - max(0, len(str(ROOT)) - 110))
# The drive under which `short_folder` shows the test's folder.
SHORT_DRIVE = "T:"


def folder_name(test):
    """The name of a test's folder: its class and method, or, for a longer one, their start and a digest of the rest."""
    name = f"{type(test).__name__}.{test._testMethodName}"
    if len(name) <= FOLDER_NAME_LENGTH:
        return name
    digest = hashlib.sha1(name.encode()).hexdigest()[:7]
    return f"{name[:FOLDER_NAME_LENGTH - len(digest) - 1]}-{digest}"


class Journey(unittest.TestCase):
    """Each test gets empty settings and an empty `folder`, with a copy of the program in `program_folder`.

    The folder stays under build/e2e until the next run; a failed test leaves failure.png in it."""

    @classmethod
    def prepare_prefix(cls, prefix):
        """Override it to change the Wine prefix before Wine starts."""

    @classmethod
    def setUpClass(cls):
        cls.machine = Machine(cls.prepare_prefix)
        cls.addClassCleanup(cls.machine.close)
        cls.settings = cls.machine.settings

    def setUp(self):
        script = Path(sys.modules[type(self).__module__].__file__).stem
        self.folder = OUTPUT / script / folder_name(self)
        shutil.rmtree(self.folder, ignore_errors=True)
        self.program_folder = self.folder / "program"
        self.program_folder.mkdir(parents=True)
        self.addCleanup(lambda: shutil.rmtree(self.program_folder))
        for file in [BUILD / "korvane.exe", *BUILD.glob("*.dat")]:
            shutil.copy(file, self.program_folder)
        self.settings.delete()
        self._editors = []

    def _callTestMethod(self, method):
        # The one place where unittest lets a failure be seen while the windows are still up.
        try:
            method()
            for editor in self._editors:
                self._check_end_state(editor)
        except unittest.SkipTest:
            raise
        except Exception as failure:
            failure.add_note(f"screenshot: {self.screenshot('failure')}")
            raise

    def _check_end_state(self, editor):
        """An editor that still runs must answer and take input; one that has ended must have done so because the
        journey asked it to, as it tells by waiting for the end, and with code 0."""
        if editor.running:
            editor.wait_idle()
            editor.require_usable()
        else:
            if not editor.process.awaited:
                self.fail(f"the editor ended, with exit code {editor.process.exit_code}, though the journey did not "
                          "wait for it to end")
            self.assertEqual(editor.process.exit_code, 0, "the editor's exit code")

    def short_folder(self):
        """The Windows name of a drive that shows the test's folder: a name of three letters, whatever the depth of the
        checkout, for a journey whose names have a set length and need a path of 259 characters to hold them."""
        link = self.machine.box.prefix / "dosdevices" / SHORT_DRIVE.lower()
        link.unlink(missing_ok=True)
        link.symlink_to(self.folder)
        self.addCleanup(link.unlink, missing_ok=True)
        return SHORT_DRIVE + "\\"

    def sample(self, name, to=None):
        """Copies a file of tests/data into the folder, under its own name or the relative path `to`."""
        path = self.folder / (to or Path(name).name)
        path.parent.mkdir(parents=True, exist_ok=True)
        return shutil.copyfile(DATA / name, path)

    def write(self, name, text):
        """Writes a file as Windows programs do: in code page 1251, with CR LF."""
        (self.folder / name).write_text(text, "cp1251", newline="\r\n")
        return self.folder / name

    def workload(self, what, scale=1):
        """Puts a large input of tools/make-workload into the folder, which it returns. The files are made once, in
        build/e2e/workloads, and linked from there."""
        maker = ROOT / "tools" / "make-workload"
        made = WORKLOADS / f"{what}-{scale}"
        stamp = made / "made"
        # Journeys of both widths may ask for the same workload at once.
        with holding_lock(WORKLOADS / "lock"):
            if not stamp.exists() or stamp.stat().st_mtime < maker.stat().st_mtime:
                shutil.rmtree(made, ignore_errors=True)
                subprocess.run([maker, made, what, "--scale", str(scale)], check=True)
                stamp.touch()
        for file in made.iterdir():
            if file != stamp:
                os.link(file, self.folder / file.name)
        return self.folder

    def launch(self, *arguments):
        """Starts the program and returns its Process at once. A Path is quoted and translated, a str is not."""
        words = [f'"{windows_path(word)}"' if isinstance(word, Path) else word
                 for word in (self.program_folder / "korvane.exe", *arguments)]
        process = self.machine.launch(" ".join(words), self.folder)
        self.addCleanup(process.kill)
        return process

    def start(self, *arguments, settings=None, waits_for_loads=True):
        """Starts the editor and waits until it has opened the files. A later start finds the settings it left."""
        for name, value in (settings or {}).items():
            self.settings[name] = value
        # Where the last journey left the pointer, it could raise a tip.
        self.machine.probe.user32.SetCursorPos(10_000, 10_000)
        process = self.launch(*arguments)
        self.assertIsNone(process.exit_code, "the editor ended at once")
        editor = Editor(process, self.folder, self.screenshot)
        editor.waits_for_loads = waits_for_loads
        self._editors.append(editor)
        editor.attach()
        return editor

    def helper(self, name, build=BUILD_NAME):
        """The program built from programs/NAME.cpp, by default at the width of the editor under test."""
        return ROOT / "build" / build / "tests" / f"{name}.exe"

    def run_windows_program(self, *command):
        """Runs another Windows program to its end and returns the CompletedProcess, with stdout as text."""
        words = [windows_path(word) if isinstance(word, Path) else word for word in command]
        return self.machine.box.run(*words, cwd=self.folder, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                                    encoding="cp866", timeout=PATIENCE)

    def screenshot(self, name):
        self.machine.box.screenshot(path := self.folder / f"{name}.png")
        return path

    def assertNear(self, actual, expected, tolerance):
        """For numbers, points, and lists of points."""
        def is_near(a, b):
            if isinstance(b, (int, float)):
                return abs(a - b) <= tolerance
            return len(a) == len(b) and all(map(is_near, a, b))

        self.assertTrue(is_near(actual, expected), f"{actual} is not within {tolerance} of {expected}")
