"""Runs a Google Test program in a Wine box, and fails it unless it reaches its own end.

A program that crashes, exits early with any code, 0 included, or hangs would otherwise pass or leave no trace. The
program's own end is told by Google Test's premature-exit file: the runner makes it before the program starts, Google
Test writes it when it begins its tests and removes it only once they are all done. The output is passed on as it
comes, and read for the test that was running when the program ended."""
import os
import re
import subprocess
import sys
import threading
import time
from pathlib import PureWindowsPath

from wine_box import windows_path

# How long one test may run, or the program go on between tests, before it is held to hang.
TIME_LIMIT = float(os.environ.get("TEST_TIME_LIMIT", 120))
STARTED = re.compile(r"^\[ RUN      \] (\S+)")
ENDED = re.compile(r"^\[ +(OK|FAILED|SKIPPED) +\] ")


class _Progress:
    """Passes the program's output on, and notes the test that runs and when a test last began or ended."""

    def __init__(self, output):
        self.running, self.changed = None, time.monotonic()
        self._thread = threading.Thread(target=self._follow, args=(output,), daemon=True)
        self._thread.start()

    def _follow(self, output):
        for line in output:
            sys.stdout.buffer.write(line)
            sys.stdout.flush()
            text = line.decode(errors="replace").rstrip()
            if started := STARTED.match(text):
                self.running, self.changed = started[1], time.monotonic()
            elif ENDED.match(text):
                self.running, self.changed = None, time.monotonic()

    def idle_for(self):
        return time.monotonic() - self.changed

    def join(self):
        self._thread.join()


def _where(progress):
    return f"during {progress.running}" if progress.running else "outside any test"


def run_tests(box, program, arguments):
    """Runs the program to its end, or until it hangs, and returns the exit code to report: the program's own when it
    finished its tests, else 1 after saying what went wrong."""
    unfinished = box.prefix / "unfinished-tests"
    unfinished.write_text("The program has not begun its tests.\n")
    environment = box.environment | {"TEST_PREMATURE_EXIT_FILE": windows_path(unfinished)}
    process = subprocess.Popen(["wine", program, *arguments], env=environment, stdin=subprocess.DEVNULL,
                               stdout=subprocess.PIPE)
    progress = _Progress(process.stdout)
    name = PureWindowsPath(program).name
    failure = None
    while process.poll() is None:
        if progress.idle_for() > TIME_LIMIT:
            failure = (f"{name} has run {_where(progress)} for {TIME_LIMIT:g} s, more than TEST_TIME_LIMIT allows, "
                       f"and was ended. The processes of its Wine box were:\n{box.processes()}")
            break
        time.sleep(0.1)
    # Whatever the program started may hold its output open; and a program that hangs has to be ended.
    box.end_programs()
    code = process.wait()
    progress.join()
    if failure is None and unfinished.exists():
        failure = f"{name} ended {_where(progress)}, with exit code {code}, before it had finished its tests."
    if failure is None:
        return code
    print(f"\nFAILED: {failure}", file=sys.stderr)
    return 1
