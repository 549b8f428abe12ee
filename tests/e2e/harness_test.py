"""The harness itself: a program that ends while a call waits is told from one that no longer answers, the probe's
host starts for sure, and a run of journeys passes only when the journeys and their editors ended as they should."""
import contextlib
import io
import os
import subprocess
import threading
import time
import unittest
from pathlib import Path
from unittest import mock

from harness import Journey, main, windows_path
from harness import probe as probe_module
from harness import waiting
from harness.machine import Machine
from harness.probe import ProcessEnded

ENDING_JOURNEYS = Path(__file__).resolve().parent / "fixtures" / "ending_journeys.py"
RUNNER = Path(__file__).resolve().parents[2] / "tools" / "run-tests"
INFINITE = 0xFFFFFFFF
STARTF_USESTDHANDLES = 0x100
# STARTUPINFOW and PROCESS_INFORMATION.
STARTUP_FIELDS, STARTED_FIELDS = "IPPPIIIIIIIIHHPPPP", "PPII"


class Harness(Journey):
    def start_child(self, process):
        """Starts a program from inside this one that inherits its handles, the probe's socket among them, and keeps
        them after this one has ended. The compiler's own child does so too."""
        probe = process.probe
        size = probe.offset_of(STARTUP_FIELDS, len(STARTUP_FIELDS) - 1) + probe.pointer_size
        started = bytearray(probe.offset_of(STARTED_FIELDS, 3) + 4)
        command = f'"{windows_path(self.helper("stand_in_compiler"))}" "slow.img"'
        self.assertTrue(probe.kernel32.CreateProcessW(None, command, None, None, True, 0, None, None,
                                                      probe.pack(STARTUP_FIELDS, size, *[0] * 10, STARTF_USESTDHANDLES, size=size), started))
        child = int.from_bytes(started[probe.offset_of(STARTED_FIELDS, 2):][:4], "little")
        self.addCleanup(self.machine.box.run, "taskkill", "/f", "/pid", str(child), capture_output=True)

    def test_a_program_ended_during_a_call_is_reported_as_ended_at_once(self):
        process = self.launch()
        self.start_child(process)
        killer = threading.Timer(1, self.machine.box.run, ("taskkill", "/f", "/pid", str(process.probe.process_id)),
                                 {"capture_output": True})
        killer.start()
        self.addCleanup(killer.join)
        began = time.monotonic()
        with self.assertRaisesRegex(ProcessEnded, "the program has ended"):
            process.probe.kernel32.Sleep(INFINITE)
        self.assertIsNotNone(process.exit_code)
        self.assertLess(time.monotonic() - began, 20)

    def test_a_program_that_does_not_answer_or_end_is_reported_with_the_processes_of_its_box(self):
        process = self.launch()
        with mock.patch.object(probe_module, "PATIENCE", 2), self.assertRaises(AssertionError) as raised:
            process.probe.kernel32.Sleep(INFINITE)
        self.assertNotIsInstance(raised.exception, ProcessEnded)
        with mock.patch.object(waiting, "PATIENCE", 1), self.assertRaises(AssertionError) as waited:
            process.wait()
        for failure, what in (raised, "the program does not answer"), (waited, "gave up waiting for the program to end"):
            message = str(failure.exception)
            self.assertRegex(message, rf"^{what}; the processes of its Wine box:\n *PID ")
            self.assertIn("korvane.exe", message)
            self.assertIn("wineserver", message)
        self.assertIsNone(process.exit_code)

    def test_the_probe_s_host_is_started_straight_away_and_once_more_if_it_ends(self):
        # Named bare, rundll32 went through start.exe and the shell, a step that failed now and then on a busy machine.
        self.assertNotIn("start.exe", self.machine.box.processes())
        popen, hosts = subprocess.Popen, []

        def first_host_ends_at_once(command, **options):
            if str(command[-1]).endswith(",Host"):
                hosts.append(command)
                if len(hosts) == 1:
                    command = [*command[:-1], "nowhere.dll,Host"]
            return popen(command, **options)

        with (mock.patch.object(subprocess, "Popen", first_host_ends_at_once),
              contextlib.redirect_stderr(io.StringIO()) as said):
            machine = Machine()
        self.addCleanup(machine.close)
        self.assertEqual(len(hosts), 2)
        self.assertRegex(said.getvalue(), r"^The probe's host did not start \(it ended with exit code \d+\): trying once")
        self.assertEqual(machine.probe.kernel32.GetCurrentProcessId(), machine.probe.process_id)



class Verdicts(unittest.TestCase):
    """The runner's verdict on a run of journeys comes from the harness: which journeys ran and how each ended, and
    how their editors ended, whatever the script's own exit code says."""

    def run_journeys(self, chosen):
        result = subprocess.run([RUNNER, ENDING_JOURNEYS, "-k", chosen], stdin=subprocess.DEVNULL, capture_output=True,
                                text=True, errors="replace", env=os.environ | {"E2E_PATIENCE": "5"}, timeout=300)
        return result.returncode, result.stdout + result.stderr

    def assertFails(self, chosen, *said):
        code, output = self.run_journeys(chosen)
        self.assertEqual(code, 1, output)
        for text in said:
            self.assertRegex(output, text)

    def test_a_run_passes_only_when_its_journeys_end_as_they_should(self):
        code, output = self.run_journeys("test_normally")
        self.assertEqual(code, 0, output)
        self.assertNotIn("FAILED", output)
        with self.subTest("a failed assertion, then os._exit(0)"):
            self.assertFails("test_by_exiting_with_zero_after_a_failed", r"FAILED: ending_journeys\.py ended during "
                             r"Ending\.test_by_exiting_with_zero_after_a_failed_assertion, with exit code 0, before it "
                             r"had finished its tests\.")
        with self.subTest("sys.exit(0) in setUpClass"):
            self.assertFails("EndingInItsSetUp", r"FAILED: ending_journeys\.py ended outside any test, with exit code "
                             r"0, before it had finished its tests\.")
        with self.subTest("a filter that matches nothing"):
            self.assertFails("nothing_is_so_called", r"FAILED: ending_journeys\.py ran no test: its arguments chose "
                             r"none")

    def test_a_journey_fails_when_its_editor_ends_or_hangs_of_itself(self):
        cases = [("test_whose_editor_ends_with_zero_midway", "the editor ended, with exit code 0, though the journey "
                                                              "did not wait for it to end"),
                 ("test_whose_editor_hangs_after_the_last_step", "gave up waiting for the editor to become idle")]
        for test, said in cases:
            with self.subTest(test):
                self.assertFails(test, said, rf"FAILED: ending_journeys\.py finished its tests, and 1 of them failed: "
                                             rf"Ending\.{test}\.")


if __name__ == "__main__":
    main()
