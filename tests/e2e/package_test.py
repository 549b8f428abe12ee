"""The zip that cpack makes: the program, its data files, a sample map and a manual that names only what it holds."""
import re
import shutil
import subprocess
import zipfile

from harness import Journey, main
from harness.machine import BUILD
from wine_box import ROOT
from start_up_test import UNUSABLE_FOLDER

ACTIONS = ROOT / "src" / "core" / "shortcut_table.cpp"


class Package(Journey):
    def make_zip(self):
        """Runs cpack as the README says, and returns the names in the zip without its top folder."""
        made = subprocess.run(["cpack", "-B", self.folder / "package"], cwd=BUILD, capture_output=True, text=True)
        self.assertEqual(made.returncode, 0, made.stdout + made.stderr)
        (path,) = (self.folder / "package").glob("*.zip")
        return zipfile.ZipFile(path)

    def test_the_zip_holds_what_its_manual_names_and_keeps_to_its_folder(self):
        with self.make_zip() as archive:
            top = archive.namelist()[0].split("/")[0]
            files = {name.removeprefix(f"{top}/") for name in archive.namelist() if not name.endswith("/")}
            manual = archive.read(f"{top}/manual.md").decode()
            # Unzipped where the code page lacks a letter of the folder's name, beside the twin of similar letters.
            twin = self.folder / "Zurich"
            twin.mkdir()
            archive.extractall(self.folder / "Zürich")
        data_files = {path.name for path in (ROOT / "data").glob("*.dat")}
        self.assertLessEqual({"korvane.exe", "manual.md", "samples/town.mp", *data_files}, files)
        for path in re.findall(r"`([^`\s]+/[^`\s]+)`", manual):
            self.assertIn(path, files, "the manual names it")
        for action in re.findall(r'^\s+\{"(\w+)", IDM_', ACTIONS.read_text(), re.M):
            self.assertIn(f"`{action}`", manual)

        self.program_folder = self.folder / "Zürich" / top
        editor = self.start()
        self.assertTrue(editor.answer().startswith(UNUSABLE_FOLDER))
        # A file in that folder has a name that the program cannot use either.
        town = self.folder / "town.mp"
        shutil.copy(self.program_folder / "samples" / "town.mp", town)
        editor.open(town)
        self.assertIn("town", editor.title)
        self.assertGreater(len(editor.save_as().labels), 5)
        self.assertEqual(editor.exit(), 0)
        self.assertEqual(list(twin.iterdir()), [])


if __name__ == "__main__":
    main()
