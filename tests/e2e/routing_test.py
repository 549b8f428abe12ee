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


if __name__ == "__main__":
    main()
