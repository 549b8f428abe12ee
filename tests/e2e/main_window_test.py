"""The frame around the map: menus, toolbar, scale box, recent files and dropped files."""
import struct

from harness import Journey, id_of, main, map_text, object_text, windows_path
from harness.window import BUTTON_EVENTS, Window

SCALE_PART, LEVEL_PART = 4, 5
TB_ISBUTTONPRESSED = 0x40B
SC_CLOSE = 0xF060
SWP_NOSIZE_NOZORDER = 5


def lane(label):
    return map_text(object_text("POLYLINE", 0x06, label, [(55.0, 37.0), (55.1, 37.1)]))


class Menus(Journey):
    def test_items_and_buttons_follow_the_document(self):
        editor = self.start()
        self.assertEqual(editor.menu.captions, ["Файл", "Правка", "Вид", "Инструменты", "Справка"])
        self.assertEqual([item.caption for item in editor.menu["Файл"].submenu.items], [
            "Открыть...", "Добавить...", "Закрыть", "", "Сохранить карту", "Сохранить карту как...", "", "Импорт",
            "Экспорт", "", "Свойства карты", "Журнал сообщений", "", "Выход"])
        toolbar = editor.toolbar
        self.assertEqual(len(toolbar.commands), 30)
        # The window of the first start shows the whole row, up to the last button.
        self.assertLessEqual(toolbar.rect_of("IDM_EDIT_DELETE")[2], toolbar.size[0])

        need_a_map = ["IDM_FILE_CLOSE", "IDM_VIEW_ZOOM_IN", "IDM_VIEW_GRID"]
        need_an_edit = ["IDM_FILE_SAVE", "IDM_EDIT_UNDO", "IDM_EDIT_REDO"]

        def usable():
            names = ["IDM_FILE_ADD", *need_a_map, *need_an_edit]
            in_menu = [name for name in names if not editor.menu.is_greyed(name)]
            self.assertEqual([name for name in names if editor.toolbar.is_enabled(name)], in_menu)
            return in_menu, editor.scale_box.enabled, editor.menu["Масштаб"].enabled, editor.menu["Уровни"].enabled

        self.assertEqual(usable(), (["IDM_FILE_ADD"], False, False, False))
        # It would leave a step in the history of no map, and a question whether to save it.
        self.assertTrue(editor.menu.is_greyed("IDM_ROUTING_NODES_REMOVE"))
        editor.open(self.sample("map/town.mp"))
        self.assertEqual(usable(), (["IDM_FILE_ADD", *need_a_map], True, True, True))
        self.assertFalse(editor.menu.is_greyed("IDM_ROUTING_NODES_REMOVE"))
        self.assertEqual([item.enabled for item in editor.menu["Уровни"].submenu.items], [True] * 4 + [False])
        for tool, snapping in ("IDM_TOOL_SELECT", False), ("IDM_TOOL_NODES", True), ("IDM_TOOL_CREATE", True):
            self.assertEqual(editor.command(tool).menu["Прилипание к"].enabled, snapping, tool)

    def test_toolbar_buttons_mirror_the_menu(self):
        editor = self.start(self.sample("map/town.mp"))
        toolbar = editor.toolbar
        toolbar.press("IDM_VIEW_GRID")
        self.assertEqual((editor.menu["IDM_VIEW_GRID"].checked, self.settings["ShowGrid"]), (False, 0))
        editor.menu.pick("IDM_VIEW_GRID")
        self.assertTrue(toolbar.is_checked("IDM_VIEW_GRID"))

        for _ in range(2):
            toolbar.press("IDM_TOOL_ZOOM")
            pressed = [command for command in toolbar.commands if toolbar.send(TB_ISBUTTONPRESSED, command)]
            self.assertEqual(pressed, [id_of("IDM_TOOL_ZOOM")])

        toolbar.move((10, 10))
        self.assertEqual(editor.tooltip(), "Добавить...")

    def test_a_shrinking_window_pulls_the_mini_map_inside(self):
        editor = self.start(self.sample("map/town.mp"), settings={"ShowMiniMap": 1})
        view = editor.view
        mini_map = next(window for window in view.children() if window.visible)
        editor.api.SetWindowPos(mini_map.handle, None, 500, 20, 0, 0, SWP_NOSIZE_NOZORDER)
        editor.resize(450, 600)
        self.assertEqual((mini_map.rect[2], mini_map.rect[1]), view.to_screen((view.size[0], 20)))


    def test_the_snap_window_leaves_the_mini_map_free(self):
        editor = self.start(self.sample("map/town.mp"), settings={"ShowMiniMap": 1})
        editor.command("IDM_TOOL_CREATE")
        mini_map, snap_window = editor.view["Мини-карта"].rect, editor.view["Прилипать к..."].rect
        self.assertLessEqual(mini_map[3], snap_window[1])


class RightClicks(Journey):
    def test_only_the_view_and_the_menu_key_open_the_menu_of_the_tool(self):
        editor = self.start(self.write("lane.mp", lane("Переулок")), settings={"ShowMiniMap": 0})
        view, at = editor.view, editor.command("IDM_LEVEL_FIRST").view.locator()
        editor.command("IDM_TOOL_SELECT").command("IDM_SELECT_ALL_OBJECTS")
        for bar in (editor.toolbar, editor.child_of_class("msctls_statusbar32")):
            width, height = bar.size
            Window.click(bar, (width - 20, height // 2), button="right")
            self.assertEqual(editor.popup_menus, [], bar)

        editor.api.GetWindowRect(editor.handle, frame := bytearray(16))
        left, top, right, _ = struct.unpack("4i", frame)
        client_left, client_top = editor.to_screen((0, 0))
        editor.move(((left + right) // 2 - client_left, top + 10 - client_top))
        # A press on the title bar holds the editor until the release.
        for event in BUTTON_EVENTS["right"]:
            editor.api.mouse_event(event, 0, 0, 0, 0)
        system_menu = editor.popup_menu()
        self.screenshot("system-menu")
        self.assertIn(SC_CLOSE, [item.id for item in system_menu.items])
        system_menu.dismiss()

        self.assertIn("Свойства", view.context_menu(at(55.05, 37.05)).captions)
        editor.popup_menu().dismiss()
        view.move(at(55.05, 37.05))
        editor.key("Shift+F10")
        self.assertIn("Свойства", editor.popup_menu().captions)
        editor.popup_menu().dismiss()


class ScaleBox(Journey):
    def test_typed_and_chosen_scales(self):
        editor = self.start(self.sample("map/town.mp"))
        box = editor.scale_box
        whole_map = editor.status[SCALE_PART], box.value
        two_kilometres = "1 : 200000", "2 км"
        for text, key, expected in [
            ("2 км", "Enter", two_kilometres),
            ("5 km", "Enter", two_kilometres),
            ("0 км", "Enter", two_kilometres),
            ("5", "Enter", two_kilometres),
            ("5 км", "Esc", two_kilometres),
            ("2000 М", "Enter", two_kilometres),
            ("1 ми", "Enter", ("1 : 160000", "1.6 км")),
            ("вся КАРТА", "Enter", whole_map),
        ]:
            with self.subTest(text=text, key=key):
                box.child_of_class("Edit").click()
                box.child_of_class("Edit").set(text)
                editor.key(key)
                self.assertEqual((editor.status[SCALE_PART], box.value), expected)
                self.assertEqual(editor.focus.handle, editor.handle)

        self.assertEqual(box.items, editor.menu["Масштаб"].submenu.captions[1:])
        box.select("2 км")
        self.assertEqual(editor.status[SCALE_PART:LEVEL_PART + 1], ["1 : 200000", " =Level2"])
        editor.command(editor.menu["300 м"].id)
        self.assertEqual((editor.status[SCALE_PART], box.value), ("1 : 30000", "300 м"))

    def test_keys_typed_into_it_are_no_shortcuts(self):
        editor = self.start(self.sample("map/town.mp"))
        edit = editor.scale_box.child_of_class("Edit")
        edit.click()
        edit.select(0, -1)
        editor.key("1")
        self.assertEqual(edit.text, "1")
        self.assertTrue(editor.menu["IDM_VIEW_LEVEL_AUTO"].checked)
        editor.key("Esc", "1")
        self.assertEqual(editor.status[LEVEL_PART], " *Level1")


class Files(Journey):
    def recent_items(self, editor):
        items = editor.menu["Файл"].submenu.items
        return items[[item.caption for item in items].index("Выход") + 1:]

    def test_the_ten_newest_files_are_listed(self):
        paths = [self.write(f"a&{i}.mp", lane(f"Lane {i}")) for i in range(11)]
        editor = self.start(*paths)
        stored = [self.settings[f"Recent{i}"] for i in range(11)]
        self.assertEqual(stored, [*map(windows_path, paths[:0:-1]), None])
        editor.exit()

        editor = self.start()
        separator, *items = self.recent_items(editor)
        self.assertEqual((separator.text, len(items)), ("", 10))
        self.assertRegex(items[3].text, r"^&3 .{,44}a&&7\.mp$")
        editor.command("IDM_RECENT_FIRST + 3")
        self.assertIn("a&7", editor.title)
        self.assertEqual([self.settings[f"Recent{i}"] for i in range(10)], [stored[3], *stored[:3], *stored[4:10]])
        self.assertEqual(len(self.recent_items(editor)), 11)

    def test_only_a_file_missing_from_a_fixed_drive_is_greyed(self):
        editor = self.start(settings={"Recent0": r"C:\gone.mp", "Recent1": r"\\server\maps\far.mp", "Recent3": "C:"})
        self.assertEqual([item.enabled for item in self.recent_items(editor)[1:]], [False, True])

    def test_dropped_files_join_the_map(self):
        editor = self.start()
        editor.drop(self.write("первая.mp", lane("First")))
        self.assertIn("первая", editor.title)
        editor.drop(self.write("second.mp", lane("Second")), self.write("third.mp", lane("Third")))
        self.assertEqual(editor.save_as().labels, ["First", "Second", "Third"])


if __name__ == "__main__":
    main()
