"""Guided tutorials: the instruction sets that a session names, and the tours that players finish."""

import json

from LocalServer.features import tutorials
from Tests.LocalServer.harness import ROOT, Client, ServerTest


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


class NewPlayers(ServerTest):
    def test_finalizing_gives_the_starting_amounts_once_and_names_the_tours(self):
        self.player.set(tutorial_id=1, tutorial_state=3, instruction_set_ids=[904])
        cash = self.player.state()["cash"]
        first = self.player.call("FinalizeUser")
        again = self.player.call("FinalizeUser")
        self.assertEqual(self.player.state()["cash"], cash + tutorials.TUTORIALS[1]["starting_cash"])
        self.assertEqual(first["instruction_set_ids"], again["instruction_set_ids"])
        self.assertTrue({902, 903} <= set(first["instruction_set_ids"]))
        self.assertEqual(first.model("UserTutorialProgressTrackerData")["state"], 6)
        self.assertNotIn(904, self.player.state()["instruction_set_ids"], "the welcome is not named again")

    def test_naming_moves_the_tutorial_on_and_a_name_another_player_holds_is_refused_in_any_case(self):
        other = Client(self.server)
        other.install()
        other.call("SetUserDetails", user_name="Nova")
        self.player.set(tutorial_id=1, tutorial_state=1)
        for taken in ("nova", "NOVA ", ""):
            with self.subTest(taken):
                self.assertEqual(self.player.call("SetUserDetails", user_name=taken).status, 1)
        self.assertEqual(self.player.state()["tutorial_state"], 1)
        self.player.call("SetUserDetails", user_name="Vale")
        self.assertEqual((self.player.state()["user_name"], self.player.state()["tutorial_state"]), ("Vale", 3))


class Installs(ServerTest):
    options = ()

    def test_a_new_install_outside_test_control_starts_the_tutorial_of_its_interface(self):
        reply = self.player.call("GetUserData")
        self.assertEqual(reply["instruction_set_ids"], [904])
        tracker = reply.model("UserTutorialProgressTrackerData")
        self.assertEqual((tracker["state"], tracker["tutorial_id"]), (1, 1))
        self.assertEqual(reply.model("TutorialData")["main_instruction_set_id"], 904)
        self.assertFalse(reply["hide_nuf_videos"])
