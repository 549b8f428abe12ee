"""The create, nodes and transformation tools, and snapping."""
import subprocess

from harness import Journey, main, map_text, object_text
from harness.ids import id_of
from harness.window import Window

CYAN_ON_WHITE, DARK_RED = 0xFF0000, 0x800000
SNAP_WINDOW = "Прилипать к..."
MAIN_STREET, GARDEN_STREET, STREAM = "Главная улица", "Садовая улица", "Ручей"
CROSSING = (55.74, 37.64)


def beside(pixel, dx, dy=0):
    return pixel[0] + dx, pixel[1] + dy


class Drawing(Journey):
    def open_town(self, tool):
        editor = self.start(self.sample("map/town.mp"), settings={"ShowMiniMap": 0})
        editor.command("IDM_LEVEL_FIRST")
        at = editor.view.locator()
        editor.command(tool)
        return editor, editor.view, at

    def name_new_object(self, editor, code, label):
        editor.dialog().fill(IDC_TYPE_CODE=code).ok()
        editor.focus.type(label)
        editor.focus.key("Enter")

    def test_objects_are_drawn_with_snapping(self):
        editor, view, at = self.open_town("IDM_TOOL_CREATE")
        modes = editor.toolbar.drop_down("IDM_TOOL_CREATE")
        self.assertEqual([(item.caption, item.checked) for item in modes.items],
                         [("Точка", False), ("Полилиния", True), ("Полигон", False)])
        modes.pick("Полигон")

        # Outside the lake's eastern tip; with Ctrl beside its northern one; and in the open.
        view.click(beside(at(55.71, 37.694), 3))
        view.click(beside(at(55.718, 37.68), 3), keys="Ctrl")
        view.key("Enter")
        self.assertEqual(editor.dialogs, [])
        view.click(at(55.725, 37.675))
        view.key("Backspace")
        view.click(at(55.73, 37.69))
        view.click(at(55.73, 37.69))
        view.key("Esc")
        editor.popup_menu().pick("Продолжить")
        view.key("Enter")
        self.name_new_object(editor, "0x17", "Парк")

        # The tool's own command goes on to points, and then to lines.
        editor.command("IDM_TOOL_CREATE")
        view.click(beside(at(55.741, 37.63), 0, 2))
        self.name_new_object(editor, "0x2f01", "Середина")
        editor.command("IDM_TOOL_CREATE")
        view.click(at(55.78, 37.65))
        view.context_menu(at(55.785, 37.66)).pick("Отменить")

        snap_buttons = view[SNAP_WINDOW].child_of_class("ToolbarWindow32")
        snap_buttons.move((10, 10))
        self.assertEqual(editor.tooltip().replace("&", ""), "Точке")
        snap_buttons.press("IDM_SNAP_GUIDE_HORIZONTAL")
        editor.command("IDM_SNAP_AUTO_MARKING")
        self.assertTrue(editor.menu["IDM_SNAP_GUIDE_HORIZONTAL"].checked)
        self.assertTrue(snap_buttons.is_checked("IDM_SNAP_AUTO_MARKING"))
        start = at(55.782, 37.65)
        view.click(start)
        view.move(beside(start, 80, 5))
        self.assertIn(CYAN_ON_WHITE, view.colours_near(start))
        self.screenshot("guide")
        view.click(beside(start, 80, 5))
        editor.command("IDM_SNAP_DELETE_MARKERS")
        self.assertNotIn(CYAN_ON_WHITE, view.colours_near(start))
        view.context_menu(beside(start, 90, 40)).pick("Закончить")
        self.name_new_object(editor, "0x1c", "Межа")

        town = editor.save_as()
        park, lake = town["Парк"], town["Озеро Круглое"].points
        self.assertEqual((park.kind, park.type, len(park.points)), ("POLYGON", 0x17, 3))
        self.assertEqual([point in lake for point in park.points], [True, False, False])
        self.assertNear(town["Середина"].points, [(55.741, 37.63)], 3e-5)
        (west, east) = town["Межа"].points
        self.assertEqual(west[0], east[0])
        subprocess.run(["mkgmap", "--code-page=1251", "--lower-case", "--route", "--mapname=70000001", town.path.name],
                       cwd=self.folder, check=True, capture_output=True)
        self.assertIn("Парк".encode("cp1251"), (self.folder / "70000001.img").read_bytes())

        view[SNAP_WINDOW].close()
        self.assertTrue(editor.menu["IDM_TOOL_DRAG"].checked)
        self.assertFalse(view[SNAP_WINDOW].visible)

    def test_a_shared_node_is_dragged_and_a_road_is_split(self):
        editor, view, at = self.open_town("IDM_TOOL_NODES")
        before = editor.save_as()

        def drag_crossing():
            view.click(at(55.7415, 37.65))
            view.drag(at(*CROSSING), at(55.745, 37.645), at(55.748, 37.652))

        view.click(at(55.7415, 37.65))
        view.click(at(*CROSSING))
        self.assertFalse(editor.menu["IDM_EDIT_UNDO"].enabled)
        drag_crossing()
        self.screenshot("dragged")
        editor.command("IDM_EDIT_UNDO")
        self.assertFalse(editor.menu["IDM_EDIT_UNDO"].enabled)
        self.assertEqual(editor.save_as().bytes, before.bytes)

        drag_crossing()
        town = editor.save_as()
        self.assertNear(town[MAIN_STREET].points[2], (55.748, 37.652), 5e-4)
        self.assertEqual(town[GARDEN_STREET].points[2], town[MAIN_STREET].points[2])

        view.click(at(55.741, 37.61))
        menu = view.context_menu(at(55.74, 37.6))
        self.assertFalse(menu["IDM_NODE_SPLIT"].enabled)
        menu.dismiss()
        view.context_menu(at(55.742, 37.62)).pick("IDM_NODE_SPLIT")
        town = editor.save_as()
        first, second = [road for road in town.polylines if road.label == MAIN_STREET]
        self.assertEqual((len(first.points), len(second.points)), (2, 4))
        self.assertEqual(first["Nod2"].split(",")[1], second["Nod1"].split(",")[1])
        self.assertEqual(town.of_kind("Restrict")[0]["TraffRoads"], f"{second['RoadID']},2")

    def test_the_menus_of_vertices_and_segments(self):
        editor, view, at = self.open_town("IDM_TOOL_NODES")
        lane = "Тихий переулок"
        bend, middle = at(55.758, 37.67), at(55.759, 37.657)
        view.click(middle)
        view.double_click(bend)
        editor.dialog("Свойства узла").cancel()
        view.double_click(middle)
        editor.dialog("Nodes").cancel()
        view.context_menu(bend).pick("IDM_NODE_COPY_COORDINATES")
        view.context_menu(middle).pick("IDM_NODE_ADD")
        view.context_menu(bend).pick("IDM_NODE_DELETE")
        view.context_menu(at(55.7495, 37.6685)).pick("IDM_NODE_PASTE")
        view.context_menu(bend).pick("IDM_POLYLINE_REVERSE")
        view.context_menu(at(55.74, 37.68)).pick("IDM_NODE_DISCONNECT")
        menu = view.context_menu(at(55.74, 37.68))
        self.assertFalse(menu["IDM_NODE_DISCONNECT"].enabled)
        menu.pick("IDM_NODE_CONNECT")
        view.context_menu(at(55.749, 37.675)).pick("IDM_POLYLINE_CLOSE")

        # The vertex under the button is gone before the button comes up.
        view.move(bend)
        view.mouse_down()
        view.move(at(55.7415, 37.65))
        self.screenshot("dragging")
        editor.command("IDM_EDIT_DELETE")
        view.mouse_up()
        editor.command("IDM_EDIT_UNDO")

        town = editor.save_as()
        self.assertNear(town[lane].points,
                        [(55.74, 37.68), (55.758, 37.67), (55.759, 37.657), (55.76, 37.644), (55.74, 37.68)], 5e-4)
        self.assertEqual(town[lane]["Nod1"].split(",")[1], town[MAIN_STREET]["Nod3"].split(",")[1])

    def test_enter_and_esc_leave_the_window_of_the_transformation_up(self):
        editor, view, at = self.open_town("IDM_TOOL_TRANSFORM")
        shift = view["Сдвиг карты"]
        view.click(at(*CROSSING))
        first = shift["1ая"]
        Window.click(first, (5, first.size[1] // 2))
        self.assertEqual(editor.focus.handle, first.handle)
        editor.key("Enter")
        self.assertTrue(shift.visible)
        self.assertTrue(shift[id_of("IDC_PAIR_CLEAR_FIRST")].enabled)
        editor.key("Esc")
        self.screenshot("after-esc")
        self.assertTrue(shift.visible)
        self.assertFalse(shift[id_of("IDC_PAIR_CLEAR_FIRST")].enabled)

    def test_the_vertices_item_is_offered_where_it_cannot_act(self):
        line = object_text("POLYLINE", 0x06, "Lane", [(55.74, 37.60), (55.74, 37.64)])
        editor = self.start(self.write("no_levels.mp", map_text(line, levels=())), settings={"ShowMiniMap": 0})
        at = editor.view.locator()
        editor.command("IDM_TOOL_NODES")
        editor.view.click(at(55.74, 37.62))
        menu = editor.view.context_menu(at(55.74, 37.62))
        self.assertFalse(menu["IDM_ELEMENT_GENERALIZE"].enabled, "a map without levels has no usable level")
        self.assertTrue(menu["IDM_ELEMENT_COORDINATES"].enabled)
        menu.pick("IDM_ELEMENT_COORDINATES")
        self.assertEqual(editor.dialogs, [])

    def test_the_map_is_transformed_by_pairs_from_the_mouse_and_from_files(self):
        editor, view, at = self.open_town("IDM_TOOL_TRANSFORM")
        before = editor.save_as()
        shift = view["Сдвиг карты"]
        self.assertFalse(shift["IDC_TRANSFORM_APPLY"].enabled)
        view.click(at(*CROSSING))
        self.assertTrue(shift["IDC_TRANSFORM_APPLY"].enabled)
        view.key("Esc")
        self.assertFalse(shift["IDC_TRANSFORM_APPLY"].enabled)
        view.drag(at(*CROSSING), at(55.74, 37.66), at(55.73, 37.67))
        self.assertIn(DARK_RED, view.colours_near(at(55.735, 37.655)))
        self.screenshot("shift")
        shift.press("IDC_TRANSFORM_SAVE")
        # Code page 1251 has no é: Windows would give the name of the twin.
        twin = self.write("cafe.trd", "the twin")
        dialog = editor.dialog()
        dialog.file_name.set("café.trd")
        dialog.file_name.key("Enter")
        self.assertIn("the system's code page lacks some of its letters", editor.answer())
        dialog.choose(self.folder / "shift.trd")
        self.assertEqual(twin.read_text(), "the twin")
        x0, y0, x1, y1 = map(float, (self.folder / "shift.trd").read_text().splitlines()[1].split()[1:])
        self.assertNear((x1 - x0, y1 - y0), (0.03, -0.01), 1e-3)
        shift.press("IDC_TRANSFORM_APPLY")
        view.key("Ctrl+Z")
        self.assertEqual(editor.save_as().bytes, before.bytes)
        shift.press("IDC_TRANSFORM_APPLY")
        self.assertNear(editor.save_as()[STREAM].points,
                        [(y + y1 - y0, x + x1 - x0) for y, x in before[STREAM].points], 3e-5)

        editor.command("IDM_TOOL_TRANSFORM")
        affine = view["Афинное преобразование"]
        self.assertEqual((shift.visible, affine.visible), (False, True))
        affine.press("IDC_TRANSFORM_LOAD")
        editor.dialog().choose(self.write("line.trd", "Kelvardin Transformation Data 1.0\n"
                                          "1 37.65 55.71 37.66 55.71\n1 37.67 55.73 37.67 55.74\n1 37.7 55.76 38 56\n"))
        self.assertEqual(editor.answer(), "Some of points' pairs are out of map!")
        affine.press("IDC_TRANSFORM_APPLY")
        self.assertIn("The transformation is impossible", editor.answer())
        affine.press(id_of("IDC_PAIR_CLEAR_FIRST + 2")).press("3я")
        self.assertFalse(affine["IDC_TRANSFORM_APPLY"].enabled)
        view.drag((500, 300), (530, 340))
        editor.toolbar.drop_down("IDM_TOOL_TRANSFORM").pick("Квадратичное")
        self.screenshot("quadratic")
        self.assertFalse(view["Квадратичное преобразование"]["IDC_TRANSFORM_APPLY"].enabled)
        editor.command("IDM_TRANSFORM_AFFINE")
        affine.press("IDC_TRANSFORM_APPLY")
        self.assertIn("аффинное преобразование", editor.menu["IDM_EDIT_UNDO"].caption)

        editor.command("IDM_EDIT_UNDO").command("IDM_TRANSFORM_QUADRATIC")
        quadratic, before = view["Квадратичное преобразование"], editor.save_as()
        sources = (37.65, 55.71), (37.7, 55.71), (37.67, 55.73), (37.65, 55.75), (37.7, 55.76), (37.69, 55.735)
        quadratic.press("IDC_TRANSFORM_LOAD")
        editor.dialog().choose(self.write("six.trd", "Kelvardin Transformation Data 1.0\n" + "".join(
            f"1 {x} {y} {x} {y + (x - 37.7) ** 2}\n" for x, y in sources)))
        quadratic.press("IDC_TRANSFORM_APPLY")
        self.assertNear(editor.save_as()[STREAM].points,
                        [(y + (x - 37.7) ** 2, x) for y, x in before[STREAM].points], 1e-4)


if __name__ == "__main__":
    main()
