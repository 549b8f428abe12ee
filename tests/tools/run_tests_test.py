"""The runner of the test programs: a program passes only once it has finished its tests and none of them failed, and
when it does not, the failure names the test. The same program runs natively and under Wine at both widths."""
import os
import subprocess
import sys
import unittest
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tools"))

from wine_box import BUILD_NAME, exit_unless_runnable  # noqa: E402

PROGRAM = ROOT / "build" / BUILD_NAME / ("ending_tests" if BUILD_NAME == "native" else "ending_tests.exe")
NAME = PROGRAM.name.replace(".", r"\.")
TIME_LIMIT = 5


class Runner(unittest.TestCase):
    def run_tests(self, *arguments, test_time_limit=TIME_LIMIT, program_time_limit=60):
        limits = {"TEST_TIME_LIMIT": str(test_time_limit), "PROGRAM_TIME_LIMIT": str(program_time_limit)}
        result = subprocess.run([ROOT / "tools" / "run-tests", PROGRAM, *arguments], stdin=subprocess.DEVNULL,
                                capture_output=True, text=True, errors="replace", env=os.environ | limits,
                                timeout=min(test_time_limit, program_time_limit) + 60)
        return result.returncode, result.stdout + result.stderr

    def assertFails(self, arguments, said, **limits):
        code, output = self.run_tests(*arguments, **limits)
        self.assertEqual(code, 1, output)
        self.assertRegex(output, rf"FAILED: {NAME} {said}")
        return output

    def test_a_program_passes_only_when_it_finishes_its_tests_and_none_of_them_failed(self):
        code, output = self.run_tests("--gtest_filter=Ending.Normally")
        self.assertEqual(code, 0, output)
        self.assertRegex(output, r"\[  PASSED  \] 1 test\.")
        self.assertNotIn("FAILED", output)
        finished = [("WithAFailure", r"finished its tests, and 1 of them failed: Ending\.WithAFailure\. It exited "
                                     r"with code 1\."),
                    ("WithAFailureThenZeroFromAnExitHandler", r"finished its tests, and 1 of them failed: "
                                                              r"Ending\.WithAFailureThenZeroFromAnExitHandler\. It "
                                                              r"exited with code 0\."),
                    ("WithoutAFailureThenACodeFromAnExitHandler", r"finished its tests, and none of them failed, but "
                                                                  r"it exited with code 3\.")]
        for test, said in finished:
            with self.subTest(test):
                self.assertFails([f"--gtest_filter=Ending.{test}"], said)

    def test_a_program_that_ends_early_fails_and_names_the_test_that_was_running(self):
        ended = [("ByExitingWithZero", "0"), ("ByExitingWithACode", "3"), ("ByExitingWithTheSkipCode", "77"),
                 ("ByCrashingInAnotherThread", r"-?\d+")]
        for test, code in ended:
            with self.subTest(test):
                self.assertFails([f"--gtest_filter=Ending.{test}"], rf"ended during Ending\.{test}, with exit code "
                                                                    rf"{code}, before it had finished its tests\.")
        with self.subTest("before its tests"):
            self.assertFails(["--leave-before-the-tests"], "ended outside any test, with exit code 0, before it had")

    def test_a_program_that_hangs_fails_and_names_the_test_whatever_it_prints(self):
        hung = [("ByHanging", rf"has run during Ending\.ByHanging for {TIME_LIMIT} s, more than TEST_TIME_LIMIT"),
                ("ByHangingWhilePrintingProgress", rf"has run during Ending\.ByHangingWhilePrintingProgress for "
                                                   rf"{TIME_LIMIT} s, more than TEST_TIME_LIMIT"),
                ("ThenHangingInAnExitHandler", rf"has run outside any test for {TIME_LIMIT} s, more than TEST_TIME")]
        for test, said in hung:
            with self.subTest(test):
                output = self.assertFails([f"--gtest_filter=Ending.{test}"], said)
                self.assertRegex(output, rf"(?s)and was ended\. The processes of its box were:\n.*{NAME}")
        with self.subTest("a whole program that runs too long"):
            self.assertFails(["--gtest_filter=Ending.ByHanging"], r"has run for 5 s, more than PROGRAM_TIME_LIMIT "
                             r"allows, during Ending\.ByHanging, and was ended\.", test_time_limit=60,
                             program_time_limit=5)

    def test_a_program_that_runs_no_test_fails(self):
        for arguments in ["--gtest_filter=Nothing.IsSoCalled"], ["--gtest_filter=Ending.DISABLED_WithoutRunning"]:
            with self.subTest(arguments[0]):
                self.assertFails(arguments, r"ran no test: its arguments chose none, or only disabled or skipped ones\. "
                                            r"It exited with code 0\.")

    def test_a_program_that_does_not_tell_the_runner_its_progress_fails(self):
        self.assertFails(["--without-progress", "--gtest_filter=Ending.Normally"],
                         r"told the runner of 0 of the 1 tests it ran: its main must call ReportTestProgress\(\)")


if __name__ == "__main__":
    exit_unless_runnable()
    unittest.main()
