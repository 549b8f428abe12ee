"""Tells the runner of the tests (tools/run-tests) what a run of journeys did, as Google Test tells it of a test
program: which journey runs, through the file that TEST_PROGRESS_FILE names; the result of each, in a report of
Google Test's form at TEST_REPORT_FILE; and that the run got to its end, by removing TEST_PREMATURE_EXIT_FILE. The
runner judges by these, and not by the exit code, which a journey's own code can set: os._exit(0) after a failure, or
sys.exit(0) in a set-up, ends the script with 0. Run by hand, without the runner, a script writes none of them."""
import json
import os
import sys
import unittest
from pathlib import Path

SKIPPED, COMPLETED = "SKIPPED", "COMPLETED"


def _file(variable):
    return Path(os.environ[variable]) if os.environ.get(variable) else None


def _test_of(test):
    """The journey of a subtest; a failure of a class's or module's set-up belongs to none."""
    test = getattr(test, "test_case", test)
    return test if isinstance(test, unittest.TestCase) else None


class _ReportingResult(unittest.TextTestResult):
    def __init__(self, *arguments, **options):
        super().__init__(*arguments, **options)
        self._progress = _file("TEST_PROGRESS_FILE")
        self.started = []

    def _note(self, line):
        if self._progress:
            with open(self._progress, "a") as progress:
                progress.write(line + "\n")

    def startTest(self, test):
        super().startTest(test)
        self.started.append(test)
        self._note(f"+{type(test).__name__}.{test._testMethodName}")

    def stopTest(self, test):
        super().stopTest(test)
        self._note(f"-{type(test).__name__}.{test._testMethodName}")


class _ReportingRunner(unittest.TextTestRunner):
    resultclass = _ReportingResult


def _report(result):
    """The run in the form of Google Test's JSON report: a failure outside any journey goes under a test of no name."""
    suites, outside = {}, {"name": "", "status": "RUN", "result": COMPLETED, "failures": []}
    entries = {}
    for test in result.started:
        entry = {"name": test._testMethodName, "status": "RUN", "result": COMPLETED, "failures": []}
        entries[id(test)] = entry
        suites.setdefault(type(test).__name__, []).append(entry)
    for test, _ in result.skipped:
        if (journey := _test_of(test)) is not None and id(journey) in entries:
            entries[id(journey)]["result"] = SKIPPED
    unexpected = [(test, "It passed, but was expected to fail.") for test in result.unexpectedSuccesses]
    for test, text in [*result.failures, *result.errors, *unexpected]:
        journey = _test_of(test)
        entry = entries.get(id(journey), outside) if journey is not None else outside
        entry["failures"].append({"failure": text})
    if outside["failures"]:
        suites.setdefault("", []).append(outside)
    return {"tests": len(result.started),
            "testsuites": [{"name": name, "testsuite": tests} for name, tests in suites.items()]}


def run_journeys():
    """Runs the journeys that the command line chooses and returns the exit code: 0 only if at least one ran, and
    none failed."""
    result = unittest.main(module="__main__", testRunner=_ReportingRunner, exit=False).result
    if report_file := _file("TEST_REPORT_FILE"):
        report_file.write_text(json.dumps(_report(result), indent=1))
    if unfinished := _file("TEST_PREMATURE_EXIT_FILE"):
        unfinished.unlink(missing_ok=True)
    if not result.testsRun:
        print("No journey ran.", file=sys.stderr)
    return 0 if result.wasSuccessful() and result.testsRun else 1
