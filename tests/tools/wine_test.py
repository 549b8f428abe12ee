"""The runner of the tests under Wine: a test program passes only once it has finished its tests, and when it dies,
the failure names the test that was running."""
import os
import subprocess
import sys
import unittest
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tools"))

from wine_box import BUILD_NAME, exit_unless_runnable  # noqa: E402

PROGRAM = ROOT / "build" / BUILD_NAME / "ending_tests.exe"
TIME_LIMIT = 5


class Runner(unittest.TestCase):
    def run_tests(self, *arguments):
        result = subprocess.run([ROOT / "tools" / "wine", "--tests", PROGRAM, *arguments], stdin=subprocess.DEVNULL,
                                capture_output=True, text=True, errors="replace",
                                env=os.environ | {"TEST_TIME_LIMIT": str(TIME_LIMIT)}, timeout=TIME_LIMIT + 60)
        return result.returncode, result.stdout + result.stderr

    def test_a_program_passes_only_when_it_finishes_its_tests(self):
        finished = [("Normally", 0, r"\[  PASSED  \] 1 test\."),
                    ("WithAFailure", 1, r"\[  FAILED  \] Ending\.WithAFailure \(")]
        for test, expected_code, said in finished:
            with self.subTest(test):
                code, output = self.run_tests(f"--gtest_filter=Ending.{test}")
                self.assertEqual(code, expected_code, output)
                self.assertRegex(output, said)
                self.assertNotIn("before it had finished its tests", output)

    def test_a_program_that_dies_fails_and_names_the_test_that_was_running(self):
        died = [("ByExitingWithZero", r"ended during Ending\.ByExitingWithZero, with exit code 0, before it had"),
                ("ByExitingWithACode", r"ended during Ending\.ByExitingWithACode, with exit code 3, before it had"),
                ("ByCrashingInAnotherThread", r"ended during Ending\.ByCrashingInAnotherThread, with exit code \d+,"),
                ("ByHanging", rf"has run during Ending\.ByHanging for {TIME_LIMIT} s, more than TEST_TIME_LIMIT")]
        for test, said in died:
            with self.subTest(test):
                code, output = self.run_tests(f"--gtest_filter=Ending.{test}")
                self.assertEqual(code, 1, output)
                self.assertRegex(output, rf"FAILED: ending_tests\.exe {said}")

    def test_a_program_that_leaves_before_its_tests_fails(self):
        code, output = self.run_tests("--leave-before-the-tests")
        self.assertEqual(code, 1, output)
        self.assertIn("ending_tests.exe ended outside any test, with exit code 0, before it had finished", output)


if __name__ == "__main__":
    exit_unless_runnable()
    unittest.main()
