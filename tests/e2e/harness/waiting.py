"""Waiting for a condition. The limit only ends a journey that has already failed, so it is generous."""
import os
import time

PATIENCE = float(os.environ.get("E2E_PATIENCE", 60))


def wait_until(condition, what="the condition to hold"):
    """Returns the first true result of condition(); `what` is a text, or a function that gives one."""
    deadline = time.monotonic() + PATIENCE
    while not (result := condition()):
        if time.monotonic() > deadline:
            raise AssertionError(f"gave up waiting for {what() if callable(what) else what}")
        time.sleep(0.01)
    return result
