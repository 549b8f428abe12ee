"""Turn restrictions through saves and the commands that remove roads, on a routable map."""
from harness import Journey, main

SAMPLE = "map/junctions.mp"


def turns(text_map):
    """Each restriction as its TraffPoints and TraffRoads, sorted."""
    return sorted((turn["TraffPoints"], turn["TraffRoads"]) for turn in text_map.of_kind("Restrict"))


class Routing(Journey):
    def test_restrictions_where_roads_meet_themselves_are_saved_as_they_were_read(self):
        editor = self.start(self.sample(SAMPLE), settings={"ShowMiniMap": 0})
        saved = editor.save_as()
        # The roundabout's closing node, and the node to which the stem's loop comes back.
        for turn in [("12,10,20", "1,2"), ("20,10,11", "2,1"), ("4,2,9", "3,4"), ("9,2,4", "4,3")]:
            self.assertIn(turn, turns(saved))
        self.assertEqual(len(saved.of_kind("Restrict")), 11)
        self.assertEqual(turns(editor.save_as()), turns(saved))

    def test_removing_a_copied_road_keeps_its_restriction_on_the_road_that_stays(self):
        editor = self.start(self.sample(SAMPLE), settings={"ShowMiniMap": 0})
        before = turns(editor.save_as())
        editor.command("IDM_MAP_REMOVE_DUPLICATES")
        self.assertEqual(editor.answer(), "The number of deleted\n  objects = 1\n  elements = 0.")
        after = editor.save_as()
        self.assertEqual(len([road for road in after.polylines if road.label == "Side"]), 1)
        self.assertIn(("20,10,12", "8,1"), before)
        self.assertEqual(turns(after), sorted(turn if turn != ("20,10,12", "8,1") else ("20,10,12", "2,1")
                                              for turn in before))

    def test_disconnecting_and_deleting_where_a_road_meets_itself_keep_every_other_turn_and_report_the_rest(self):
        editor = self.start(self.sample(SAMPLE), settings={"ShowMiniMap": 0})
        view = editor.view
        before = turns(editor.save_as())
        eight, stem = (50.0205, 10.0005), (50.0105, 10.0)  # A segment of each, which selects the road.
        crossing, loop = (50.021, 10.001), (50.011, 10.0)
        # The command, the road to pick, the node, and how many of its restrictions go with it.
        for command, road, node, gone in [("IDM_NODE_DISCONNECT", eight, crossing, 2),
                                          ("IDM_NODE_DELETE", eight, crossing, 1),
                                          ("IDM_NODE_DISCONNECT", stem, loop, 3),
                                          ("IDM_NODE_DELETE", stem, loop, 1)]:
            with self.subTest(command=command, node=node):
                editor.open(self.sample(SAMPLE))
                # The level on which the roads are drawn, near enough for their vertices, with both loops in view.
                editor.command("IDM_TOOL_NODES").command(editor.menu["300 м"].id).command("IDM_LEVEL_FIRST")
                at = view.locator()
                view.click(at(*road))
                view.context_menu(at(*node)).pick(command)
                self.assertEqual(editor.answer(), f"The number of removed\n  turn restrictions = {gone}.")
                editor.command("IDM_EDIT_UNDO").command("IDM_EDIT_REDO")
                after = turns(editor.save_as())
                # The others keep their traffic points and roads: these commands make no node.
                self.assertLessEqual(set(after), set(before))
                self.assertEqual(len(after), len(before) - gone)
        self.screenshot("after")

    def test_a_restriction_over_a_via_road_survives_three_saves(self):
        editor = self.start(self.sample("map/via_roads.mp"), settings={"ShowMiniMap": 0})
        saves = [editor.save_as()]
        for _ in range(2):
            editor.open(saves[-1].path)
            saves.append(editor.save_as())
        via = next(turn for turn in saves[0].of_kind("Restrict") if turn["TraffRoads"] == "81,8,80")
        self.assertEqual((via["TraffPoints"], via["RestrParam"]), ("709,701,702,703", "0,0,0,0,0,0,0,1"))
        self.assertEqual(len(turns(saves[0])), 3)
        self.assertEqual([save.bytes for save in saves[1:]], [saves[0].bytes] * 2)

    def test_cut_and_paste_of_a_roundabout_says_what_it_left_behind(self):
        editor = self.start(self.sample(SAMPLE), settings={"ShowMiniMap": 0, "ShowRuler": 0})
        editor.command("IDM_LEVEL_FIRST").command("IDM_TOOL_SELECT")
        at = editor.view.locator()
        # On the roundabout, away from the road that leaves it.
        editor.view.click(at(50.0005, 10.0015))
        editor.command("IDM_EDIT_CUT")
        self.assertEqual(editor.answer(), "The number of removed\n  turn restrictions = 3.")
        editor.command("IDM_EDIT_PASTE")
        self.screenshot("what_the_paste_left_behind")
        self.assertEqual(editor.answer(),
                         "3 turn restriction(s) and 1 join(s) to other roads did not come with the pasted roads.")
        saved = editor.save_as()
        self.assertEqual([turn for turn in turns(saved) if turn[0].split(",")[1] == "10"], [])
        self.assertEqual(len(turns(saved)), 8)
        # The pasted roundabout has nodes of its own.
        ring_nodes = [value.split(",")[1] for key, value in saved["Ring"].fields if key.startswith("Nod")]
        self.assertEqual(len(ring_nodes), 4)
        self.assertNotIn("10", ring_nodes)

if __name__ == "__main__":
    main()
