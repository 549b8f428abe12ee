"""Runs a Google Test program, native or under Wine, and passes it only once it has finished its tests and none of them
failed.

A program that crashes, exits early with any code, 0 included, or hangs would otherwise pass or leave no trace; and a
program that has run its tests may still exit with a code that says otherwise, such as 0 from an exit handler after a
failure. So the runner reads what Google Test itself leaves: its premature-exit file, which the runner makes before
the program starts and Google Test removes once its tests are done, and its report, which it writes at their end. The
test that runs is followed through a file of the program's own (see tests/support/test_progress.h): the output is
passed on as it comes, but any test may print what Google Test prints.

A run of journeys, a Python script of tests/e2e, is judged the same way: the harness writes what Google Test would
(tests/e2e/harness/reporting.py), and its report comes through TEST_REPORT_FILE. A run of no test fails, of journeys
and test programs alike: a filter that matches nothing would otherwise pass for a check that holds.

The runner's exit code is 0 for a pass and 1 for a failure, whatever the program's own was: CTest's code for a skipped
test is only ever given by the runner itself, for a program that this machine cannot run."""
import contextlib
import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time
from pathlib import Path, PureWindowsPath

from wine_box import list_processes

# How long one test may run, or the program go on between tests, and how long the whole program may run, before it is
# held to hang. CTest ends a check after 900 s, and would say nothing of where it was.
TIME_LIMIT = float(os.environ.get("TEST_TIME_LIMIT", 120))
PROGRAM_TIME_LIMIT = float(os.environ.get("PROGRAM_TIME_LIMIT", 600))


class NativeBox:
    """Runs programs on this machine as a Wine box runs Windows ones: with a folder of their own, and with nothing
    that they started left running once they are ended."""

    def __init__(self):
        self.prefix = Path(tempfile.mkdtemp(prefix="kelvardin-tests-"))
        self.environment = dict(os.environ)
        self._sessions = []

    @staticmethod
    def path(file):
        return str(file)

    def start(self, *command, **options):
        """Starts a program in a session of its own; the options and the result are those of subprocess.Popen."""
        process = subprocess.Popen(command, start_new_session=True, **{"env": self.environment} | options)
        self._sessions.append(process.pid)
        return process

    def end_programs(self):
        """Ends every process of the programs' sessions. A program that has ended must not have been waited for yet,
        or its number could have gone to another process."""
        for session in self._sessions:
            with contextlib.suppress(ProcessLookupError):
                os.killpg(session, signal.SIGKILL)

    def processes(self):
        """What runs in the programs' sessions, as ps sees it."""
        return list_processes("--sid", ",".join(map(str, self._sessions)))

    def close(self):
        shutil.rmtree(self.prefix, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *_):
        self.close()


def _pass_on(output):
    for line in output:
        sys.stdout.buffer.write(line)
        sys.stdout.flush()


class _Progress:
    """Follows the progress file: a line "+Suite.Test" when a test begins and "-Suite.Test" when it ends."""

    def __init__(self, path):
        self._path, self._offset, self._pending = path, 0, b""
        self.running, self.changed, self.begun = None, time.monotonic(), 0

    def update(self):
        with contextlib.suppress(FileNotFoundError), open(self._path, "rb") as progress:
            progress.seek(self._offset)
            self._pending += progress.read()
            self._offset = progress.tell()
        *lines, self._pending = self._pending.split(b"\n")
        for line in lines:
            if line.startswith(b"+"):
                self.running, self.changed = line[1:].decode(errors="replace"), time.monotonic()
                self.begun += 1
            elif line.startswith(b"-"):
                self.running, self.changed = None, time.monotonic()

    def where(self):
        return f"during {self.running}" if self.running else "outside any test"


def _has_ended(process):
    """Whether the process has ended, without waiting for it, so that its number stays its own."""
    return os.waitid(os.P_PID, process.pid, os.WEXITED | os.WNOHANG | os.WNOWAIT) is not None


def _tests(report):
    for suite in report.get("testsuites", []):
        for test in suite.get("testsuite", []):
            yield suite["name"], test


def _failed_tests(report):
    """The tests that the report lists as failed; a failure outside any test, such as in a global set-up, is listed
    by Google Test under a test of no name."""
    return [f"{suite}.{test['name']}" if test.get("name") else "outside any test"
            for suite, test in _tests(report) if test.get("failures")]


def _verdict(name, code, progress, unfinished, report_file):
    """What went wrong with a program that ended by itself, or None."""
    try:
        report = json.loads(report_file.read_bytes().decode(errors="replace"))
    except (OSError, ValueError):
        report = None
    if unfinished.exists() or report is None:
        return f"{name} ended {progress.where()}, with exit code {code}, before it had finished its tests."
    if failed := _failed_tests(report):
        return (f"{name} finished its tests, and {len(failed)} of them failed: {', '.join(failed)}. "
                f"It exited with code {code}.")
    if not any(test.get("status") == "RUN" and test.get("result") != "SKIPPED" for _, test in _tests(report)):
        return (f"{name} ran no test: its arguments chose none, or only disabled or skipped ones. It exited with code "
                f"{code}.")
    if code != 0:
        return f"{name} finished its tests, and none of them failed, but it exited with code {code}."
    if (ran := sum(test.get("status") == "RUN" for _, test in _tests(report))) > progress.begun:
        return (f"{name} told the runner of {progress.begun} of the {ran} tests it ran: its main must call "
                f"ReportTestProgress(), or the runner cannot tell which test hangs.")
    return None


def is_journey(program):
    return str(program).endswith(".py")


def _command(box, program, arguments, report_file):
    """The command line, and what it adds to the environment, that has the program report to report_file."""
    if is_journey(program):
        return [sys.executable, program, *arguments], {"TEST_REPORT_FILE": box.path(report_file)}
    # Given last, the report's place wins over any that the arguments name.
    return [program, *arguments, f"--gtest_output=json:{box.path(report_file)}"], {}


def run_tests(box, program, arguments):
    """Runs the program, or the journeys of a script, in the box (a WineBox or a NativeBox) to its end, or until it hangs, and returns 0 if it passed,
    else 1 after saying what went wrong."""
    unfinished, report_file, progress_file = (box.prefix / name for name in ("unfinished-tests", "report.json",
                                                                              "progress"))
    unfinished.write_text("The program has not begun its tests.\n")
    command, reporting = _command(box, program, arguments, report_file)
    environment = box.environment | reporting | {"TEST_PREMATURE_EXIT_FILE": box.path(unfinished),
                                                 "TEST_PROGRESS_FILE": box.path(progress_file)}
    process = box.start(*command, env=environment, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE)
    output = threading.Thread(target=_pass_on, args=(process.stdout,), daemon=True)
    output.start()
    progress = _Progress(progress_file)
    name = PureWindowsPath(program).name
    started, failure = time.monotonic(), None
    while not _has_ended(process):
        progress.update()
        if time.monotonic() - progress.changed > TIME_LIMIT:
            failure = f"{name} has run {progress.where()} for {TIME_LIMIT:g} s, more than TEST_TIME_LIMIT allows"
        elif time.monotonic() - started > PROGRAM_TIME_LIMIT:
            failure = (f"{name} has run for {PROGRAM_TIME_LIMIT:g} s, more than PROGRAM_TIME_LIMIT allows, "
                       f"{progress.where()}")
        if failure:
            failure += f", and was ended. The processes of its box were:\n{box.processes()}"
            break
        time.sleep(0.1)
    # Whatever the program started may hold its output open; and a program that hangs has to be ended.
    box.end_programs()
    code = process.wait()
    output.join()
    progress.update()
    failure = failure or _verdict(name, code, progress, unfinished, report_file)
    if failure is None:
        return 0
    print(f"\nFAILED: {failure}", file=sys.stderr)
    return 1
