"""Dialogs of every kind: plain ones, message boxes, property sheets, wizards and the common file dialogs."""
from wine_box import windows_path

from .controls import index_of, wraps
from .waiting import wait_until
from .window import Window

DIALOG_CLASS = "#32770"
PSM_SETCURSEL = 0x465
APPLY, WIZARD_BACK, WIZARD_NEXT, WIZARD_FINISH = 0x3021, 0x3023, 0x3024, 0x3025
FILE_TYPE_BOX, FILE_NAME_BOX, FILE_NAME_EDIT = 0x470, 0x47C, 0x480


@wraps(DIALOG_CLASS)
class Dialog(Window):
    title = property(lambda self: self.caption)

    @property
    def message(self):
        """The visible static texts, a line each: of a message box, its message."""
        statics = (window for window in self.descendants() if window.window_class == "Static" and window.visible)
        return "\n".join(text for window in statics if (text := window.text))

    def __repr__(self):
        texts = [text[:500] for window in self.descendants() if window.visible and (text := window.text)]
        return f"<dialog {self.title!r} {texts}>"

    def finish_with(self, button):
        """Presses a button that has to close the dialog. Use press for one that may be refused."""
        self.press(button)
        wait_until(lambda: not self.editor.running or not self.visible or not self.enabled, f"{button} to close it")
        assert not self.editor.running or not self.visible, f"the dialog stays, with {self.editor.dialogs[0]}"

    def ok(self):
        self.finish_with("IDOK")

    def cancel(self):
        self.finish_with("IDCANCEL")

    def yes(self):
        self.finish_with("IDYES")

    def no(self):
        self.finish_with("IDNO")

    # Property sheets and wizards. Their controls are reached through the sheet itself.

    pages = property(lambda self: self.child_of_class("SysTabControl32").items)
    current_page = property(lambda self: self.child_of_class("SysTabControl32").value)

    def page(self, title_or_index):
        self.post(PSM_SETCURSEL, index_of(title_or_index, self.pages))
        return self

    def apply(self):
        return self.press(APPLY)

    def next(self):
        return self.press(WIZARD_NEXT)

    def back(self):
        return self.press(WIZARD_BACK)

    def finish(self):
        self.finish_with(WIZARD_FINISH)

    # The common Open and Save dialogs.

    file_types = property(lambda self: self[FILE_TYPE_BOX])

    @property
    def file_name(self):
        box = next(window for window in self.descendants()
                   if window.id in (FILE_NAME_BOX, FILE_NAME_EDIT) and window.visible)
        return box.child_of_class("Edit") or box

    def choose(self, *paths, file_type=None):
        """Enters the Linux paths (several: of one folder) and confirms; a question may follow."""
        if file_type is not None:
            self.file_types.select(file_type)
        if len(paths) == 1:
            self.file_name.set(windows_path(paths[0]))
        else:
            self.file_name.set(windows_path(paths[0].parent))
            self.press("IDOK")
            self.file_name.set(" ".join(f'"{path.name}"' for path in paths))
        self.press("IDOK")
