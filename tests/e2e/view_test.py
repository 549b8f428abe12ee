"""Looking at a map: what the view draws, and where zooming and scrolling put it."""
import math

from harness import Journey, main, map_text, object_text, wait_until

METRES_PER_DEGREE = 111319.49389102063
WHITE, BLACK, GREY, YELLOW, BLUE = 0xFFFFFF, 0x000000, 0x808080, 0xFFFF00, 0x0000FF
FASTEST_ROAD, NO_ROAD = 0xFF19FF, 0xB4B4B4
WM_HSCROLL, WM_VSCROLL = 0x114, 0x115
SB_LINEBACK, SB_PAGEFORWARD, SB_ENDSCROLL = 0, 3, 8

# A degree square. Two roads meet at its centre, in the only yellow node; the forest has a hole.
CROSSROADS = """[IMG ID]\nID=1\nName=Test\nCodePage=1251\nRouting=Y
Levels=4\nLevel0=24\nLevel1=22\nLevel2=20\nLevel3=18\n[END-IMG ID]
[POLYLINE]\nType=1\nLabel=Шоссе\nEndLevel=2\nRoadID=1\nRouteParam=7,4,0,0,0,0,0,0,0,0,0,0
Data0=(50.5,10),(50.5,10.5),(50.5,11)\nNod1=0,1,0\nNod2=1,2,0\nNod3=2,3,0\n[END]
[POLYLINE]\nType=6\nEndLevel=2\nRoadID=2\nRouteParam=1,0,0,0,0,0,0,0,0,0,0,0
Data0=(50.5,10.5),(51,10.5)\nNod1=0,2,0\nNod2=1,4,0\n[END]
[POLYLINE]\nType=0x1f\nData0=(50.8,10.6),(50.8,10.9)\n[END]
[POLYGON]\nType=0x50\nEndLevel=2\nData0=(50,10),(50.4,10),(50.4,10.4),(50,10.4)
Data0=(50.1,10.1),(50.3,10.1),(50.3,10.3),(50.1,10.3)\n[END]
"""


class ViewJourney(Journey):
    def open_crossroads(self, **settings):
        plain = {"ShowMiniMap": 0, "ShowGrid": 0, "ShowRuler": 0, "OptionSnapToGrid": 0}
        self.editor = self.start(self.write("crossroads.mp", CROSSROADS), settings=plain | settings)
        self.view = self.editor.view
        self.width, self.height = self.view.size


class Drawing(ViewJourney):
    def test_an_empty_view_is_grey(self):
        editor = self.start()
        self.assertEqual(set(editor.view.picture((2, 2, *editor.view.size)).pixels), {GREY})

    def test_roads_nodes_and_holes(self):
        self.open_crossroads(Color_BG=0x332211)
        view, at = self.view, self.view.locator()
        x, y = at(50.5, 10.1)
        across_road = [colour for colour in view.picture((x, y - 9, x + 1, y + 9)).pixels if colour != 0x112233]
        self.assertEqual((len(across_road), across_road[0], across_road[-1]), (6, BLACK, BLACK))
        self.assertEqual(across_road.count(FASTEST_ROAD), 3)
        self.assertIn(YELLOW, view.colours_near(at(50.5, 10.5)))
        self.assertEqual(view.colours_near(at(51, 10.5), 1), {BLUE})
        self.assertEqual(view.colours_near(at(50.2, 10.2)), {0x112233})
        self.assertNotIn(0x112233, view.colours_near(at(50.05, 10.2)))

        self.editor.command("IDM_VIEW_TRANSPARENT_POLYGONS")
        self.assertIn(0x112233, view.colours_near(at(50.05, 10.2)))
        self.editor.command("IDM_VIEW_ROAD_CLASSES").command("IDM_VIEW_ROUTING_NODES")
        self.assertFalse({FASTEST_ROAD, YELLOW} & set(view.picture().pixels))
        self.assertEqual(self.settings["ShowRGNodes"], 0)

    def test_the_scale_or_the_menu_chooses_the_level(self):
        self.open_crossroads()
        editor, river = self.editor, self.view.locator()(50.8, 10.75)
        self.assertEqual(self.view.colours_near(river), {WHITE})
        self.assertTrue(editor.menu["IDM_VIEW_LEVEL_AUTO"].checked)
        self.assertFalse(editor.menu["IDM_LEVEL_FIRST + 3"].enabled)

        editor.command("IDM_LEVEL_FIRST")
        self.assertEqual(editor.status[5], " *Level0")
        self.assertEqual([editor.menu[id].checked for id in ("IDM_VIEW_LEVEL_AUTO", "IDM_LEVEL_FIRST")], [False, True])
        self.assertEqual(self.view.colours_near(river), {WHITE, NO_ROAD})

        editor.command("IDM_VIEW_LEVEL_AUTO").scale_box.select("2 км")
        self.assertEqual(editor.status[4:6], ["1 : 200000", " =Level2"])

    def test_a_tip_names_the_object_under_the_mouse(self):
        self.open_crossroads(TTShowType=0)
        self.assertEqual(self.view.tip_at(self.view.locator()(50.5, 10.2)), "Шоссе (70.68 км)")

    def test_a_tip_measures_one_copy_of_an_object_kept_on_several_levels(self):
        road = "".join(f"Data{level}=(55.0,37.0),(55.01593,37.0)\n" for level in range(3))
        sections = f"[POLYLINE]\nType=0x6\nLabel=Дорога\n{road}[END]\n"
        editor = self.start(self.write("road.mp", map_text(sections)), settings={"ShowMiniMap": 0, "TTShowType": 0})
        at = editor.view.locator()
        # Each copy is on the grid of its level.
        for level, length in (("IDM_LEVEL_FIRST", "1.77"), ("IDM_LEVEL_FIRST + 2", "1.79")):
            editor.command(level)
            self.assertEqual(editor.view.tip_at(at(55.008, 37.0)), f"Дорога ({length} км)")
        self.screenshot("tip")

    def test_a_resized_window_is_drawn_anew(self):
        self.open_crossroads()
        self.editor.resize(900, 700)
        width, height = self.view.size
        wait_until(lambda: self.view.pixel((width - 2, height - 2)) == WHITE, "the redraw")


class Navigation(ViewJourney):
    def setUp(self):
        super().setUp()
        self.open_crossroads()
        self.editor.scale_box.select("2 км")

    def node(self):
        left, top, right, bottom = self.view.picture().bounds(YELLOW)
        return (left + right) // 2, (top + bottom) // 2

    def assertMoves(self, action, dx, dy):
        x, y = self.node()
        action()
        self.assertNear(self.node(), (x + dx, y + dy), 1)

    def assertZooms(self, action, about, old_scale, new_scale):
        node = self.node()
        action()
        self.assertEqual(self.editor.status[4], f"1 : {round(new_scale * 4000)}")
        self.assertNear(self.node(), [a + (n - a) * old_scale / new_scale for a, n in zip(about, node)], 1)

    def test_dragging_keys_wheel_and_scroll_bars(self):
        view, line, page = self.view, (self.height - 1) // 20, self.width // 2

        def scroll(message, code):
            view.post(message, code)
            view.post(message, SB_ENDSCROLL)

        self.assertMoves(lambda: view.drag((100, 100), (150, 90), (230, 60)), 130, -40)
        self.assertMoves(lambda: view.key("Right"), -(self.width // 20), 0)
        self.assertMoves(lambda: view.key("Up"), 0, line)
        self.assertMoves(lambda: view.wheel(-2), 0, -2 * line)
        self.assertMoves(lambda: scroll(WM_VSCROLL, SB_LINEBACK), 0, line)
        self.assertMoves(lambda: scroll(WM_HSCROLL, SB_PAGEFORWARD), -page, 0)

    def test_zooming_keeps_the_point_under_the_mouse(self):
        view, point = self.view, (250, 150)
        self.assertZooms(lambda: view.wheel(1, point, keys="Ctrl"), point, 50, 42.5)
        self.assertZooms(lambda: self.editor.command("IDM_VIEW_ZOOM_OUT"), view.centre, 42.5, 50)
        self.editor.command("IDM_TOOL_ZOOM")
        self.assertZooms(lambda: view.click(point, button="right"), point, 50, 60)
        self.assertZooms(lambda: view.click(point), point, 60, 50)

    def test_a_zoom_rectangle_fills_the_view_unless_it_is_cancelled(self):
        view, (x, y), half = self.view, self.node(), self.width // 8
        self.editor.command("IDM_TOOL_ZOOM")
        before = view.picture()
        for cancel in (lambda: view.key("Esc"), lambda: self.editor.command("IDM_TOOL_DRAG")):
            view.move((100, 100))
            view.mouse_down()
            view.move((200, 150))
            self.assertEqual(view.pixel((101, 120)), GREY)
            cancel()
            view.move((220, 170))
            view.mouse_up()
            self.assertTrue(view.picture() == before)

        self.editor.command("IDM_TOOL_ZOOM")
        view.drag((x - half, y - 10), (x + half, y + 10))
        self.assertEqual(self.editor.status[4], "1 : 50000")
        self.assertNear(self.node(), view.centre, 3)

    def test_a_click_in_the_mini_map_comes_to_the_middle(self):
        mini_map = self.editor.command("IDM_VIEW_MINI_MAP").view["Мини-карта"]
        width, height = mini_map.size
        self.assertNear((width, height), (100, 100 / math.cos(math.radians(50.5))), 1)
        self.assertLess(mini_map.picture().count(WHITE), 0.9 * width * height)

        mini_map.click((46, 71))
        mini_map.close()
        self.assertEqual((mini_map.visible, self.editor.menu["IDM_VIEW_MINI_MAP"].checked), (False, False))
        extent_y = METRES_PER_DEGREE / 50
        extent_x = extent_y * math.cos(math.radians(50.5))
        origin_x = int(extent_x) * 45 // width - self.width // 2
        origin_y = (height - 70) * int(extent_y) // height - self.height // 2
        self.assertNear(self.node(), (extent_x / 2 - origin_x, self.height - 1 - (extent_y / 2 - origin_y)), 1)


class GoTo(Journey):
    def test_a_place_gone_to_stays_in_the_middle_as_the_scale_changes(self):
        road = object_text("POLYLINE", 0x01, "Road", [(-30, -40), (55, 100)], EndLevel=2)
        place = (55.75, 37.6)
        pub = object_text("POI", 0x2a00, "Трактир", [place], EndLevel=2)
        editor = self.start(self.write("world.mp", map_text(road, pub)), settings={"ShowMiniMap": 0})
        # An odd side has its middle between two pixels, where half a pixel of the whole world is many kilometres.
        editor.resize(901, 701)
        width, height = editor.view.size
        editor.resize(901 + 1 - width % 2, 701 + 1 - height % 2)
        self.assertEqual([side % 2 for side in editor.view.size], [1, 1])
        editor.command("IDM_VIEW_GO_TO").dialog().fill(IDC_VERTEX_LATITUDE="55.75", IDC_VERTEX_LONGITUDE="37.6").ok()
        self.assertNear(editor.view.position_at(editor.view.centre), place, 0.5)
        editor.scale_box.select("1 км")
        self.screenshot("zoomed")
        self.assertNear(editor.view.position_at(editor.view.centre), place, 5e-4)


class CloseUp(Journey):
    def test_selected_objects_that_span_continents_are_drawn_at_the_closest_scale(self):
        forest = object_text("POLYGON", 0x50, "Forest", [(0, -40), (55, 37), (20, 100), (-30, 10)], EndLevel=2)
        road = object_text("POLYLINE", 0x01, "Road", [(-30, -40), (55, 100)], EndLevel=2)
        editor = self.start(self.write("world.mp", map_text(forest, road)), settings={"ShowMiniMap": 0})
        editor.command("IDM_SELECT_ALL_OBJECTS").command("IDM_SCALE_FIRST")
        width, height = editor.view.size
        self.assertLess(editor.view.picture().count(WHITE), 0.9 * width * height)


if __name__ == "__main__":
    main()
