"""What /register and /uninstall do to the shell's file types, and the About box."""
from harness import Journey, main, windows_path

VERB = r"\Shell\Open with Kelvardin\Command"


class Associations(Journey):
    def key(self, path):
        return self.machine.registry("HKCR\\" + path)

    def test_register_adds_the_verbs_and_uninstall_removes_them(self):
        self.key(".shp")[""] = "Other.Shapes"
        self.key("Other.Shapes")[""] = "Their shapes"
        self.key(r"Other.Shapes\DefaultIcon")[""] = "other.exe,1"
        self.key(r"hgtfile\DefaultIcon")[""] = r'"C:\Old place\KORVANE.EXE",9'
        self.key(r"mpfile\Shell\Open with Kel Vardin\Command")[""] = "old"
        self.program_folder = self.program_folder.rename(self.folder / "Мои программы")
        program = windows_path(self.program_folder / "korvane.exe")

        self.assertEqual(self.launch("/register").wait(), 0)
        expected = {
            ".mp": "mpfile", "mpfile": "Polish format", "mpfile" + VERB: f'"{program}" "%1"',
            r"mpfile\Shell\Open with Notepad\Command": 'notepad.exe "%1"',
            r"mpfile\Shell\Open with Kel Vardin\Command": None,
            r"ntmfile\DefaultIcon": f'"{program}",4', r"hgtfile\DefaultIcon": f'"{program}",5',
            ".shp": "Other.Shapes", "Other.Shapes": "Their shapes", r"Other.Shapes\DefaultIcon": "other.exe,1",
            "Other.Shapes" + VERB: f'"{program}" "%1"',
        }
        self.assertEqual({path: self.key(path)[""] for path in expected}, expected)
        self.assertEqual((self.settings["Path"], self.settings["Version"]), (program, "1.0.30.3 qv"))

        self.assertEqual(self.launch("/uninstall").wait(), 0)
        expected |= {"mpfile" + VERB: None, "ntmfile" + VERB: None}
        self.assertEqual({path: self.key(path)[""] for path in expected}, expected)
        self.assertEqual(self.settings["Path"], "")

    def test_the_about_box_names_the_version(self):
        about = self.start().command("IDM_HELP_ABOUT").dialog("О программе")
        self.assertEqual(about["IDC_ABOUT_VERSION"].text, "Kelvardin (Ostrel addons) 1.0.30.3 qv")
        self.screenshot("about")
        about.cancel()


if __name__ == "__main__":
    main()
