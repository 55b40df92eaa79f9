"""Guided tutorials: the instruction sets that a session names, and the tours that players finish."""

import json

from LocalServer.features import tutorials
from Tests.LocalServer.harness import ROOT, ServerTest


class Tutorials(ServerTest):
    def test_a_session_names_the_waiting_sets_with_their_text_and_rank(self):
        self.assertNotIn("instruction_set_ids", self.player.call("GetUserData"))

        self.player.set(instruction_set_ids=[901, 999])
        reply = self.player.call("GetUserData")
        self.assertEqual(reply["instruction_set_ids"], [901, 999])
        instruction = reply.models("InstructionSetData")[901]
        shipped = (ROOT / "Resources/Tutorials/files/feed_top_looks_tip.json").read_text()
        self.assertEqual((instruction["name"], instruction["instruction"]), ("feed_top_looks_tip", shipped))
        self.assertIsInstance(json.loads(instruction["instruction"]), dict)
        rank = reply.models("TacticalTutorialData")[901]
        self.assertEqual((rank["instruction_set_id"], rank["priority_group"], rank["priority"]), (901, "feed", 1))

    def test_a_finished_tour_is_not_named_again_and_the_cache_says_so(self):
        self.player.set(instruction_set_ids=[901])
        finished = self.player.call("UpdateTacticalTutorial", instruction_set_id="901")
        self.assertEqual(finished["session_cache"], {"tutorial_901_finished": "true"})
        self.assertEqual(self.player.call("UpdateTacticalTutorial", instruction_set_id="901")["session_cache"],
                         finished["session_cache"])

        reply = self.player.call("GetUserData")
        self.assertNotIn("instruction_set_ids", reply)
        self.assertEqual(reply["session_cache"], {"tutorial_901_finished": "true"})
        self.assertEqual(self.player.send("UpdateTacticalTutorial", {"instruction_set_id": "5"})[0], 400)

    def test_every_set_named_here_is_shipped(self):
        for instruction_set in tutorials.INSTRUCTION_SETS.values():
            self.assertTrue((ROOT / "Resources/Tutorials/files" / f"{instruction_set.name}.json").is_file())
