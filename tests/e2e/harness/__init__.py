"""Drives the real korvane.exe under Wine, as a user would. See tests/README.md."""
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[3] / "tools"))

from wine_box import exit_unless_runnable, windows_path

from .ids import id_of
from .journey import Journey
from .reporting import run_journeys
from .text_map import TextMap, map_text, object_text
from .waiting import wait_until


def main():
    exit_unless_runnable()
    sys.exit(run_journeys())


__all__ = ["Journey", "TextMap", "id_of", "main", "map_text", "object_text", "wait_until", "windows_path"]
