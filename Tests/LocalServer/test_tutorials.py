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

    def test_a_withheld_tracker_leaves_only_the_new_user_data_naming_the_shorter_set(self):
        self.player.set(tutorial_id=1, tutorial_state=1, instruction_set_ids=[904])
        self.server.control("withhold_tutorial_tracker", user_id=self.player.user_id)
        reply = self.player.call("GetUserData")
        self.assertEqual(reply.models("UserTutorialProgressTrackerData"), {})
        self.assertEqual(reply.models("TutorialData"), {})
        nuf = reply.models("NUFData")[0]
        self.assertEqual((nuf["main_instruction_set_id"], nuf["event_id"], nuf["second_event_id"]),
                         (907, tutorials.FIRST_TUTORIAL_EVENT, tutorials.SECOND_TUTORIAL_EVENT))
        self.assertIn(907, reply["instruction_set_ids"])
        self.assertEqual(reply.models("InstructionSetData")[907]["name"], "nuf_first_steps")

        self.server.control("withhold_tutorial_tracker", withheld=False, user_id=self.player.user_id)
        reply = self.player.call("GetUserData")
        self.assertEqual(reply.models("NUFData"), {})
        self.assertEqual(reply.models("UserTutorialProgressTrackerData")[self.player.user_id]["state"], 1)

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


class TutorialEvents(ServerTest):
    """The two events of the new-user tutorial, which only a player in it sees, and the states that entering them
    records."""

    FIRST, SECOND = tutorials.FIRST_TUTORIAL_EVENT, tutorials.SECOND_TUTORIAL_EVENT

    def feed(self) -> dict:
        return self.player.call("GetUserEventStories")

    def submit(self, event_id: int, garments: str) -> dict:
        return self.player.call("SubmitEvent", event_id=event_id, garments=garments, skin_tone="_fair")

    def own_outfit(self, *more: int) -> str:
        """A dress and shoes from the player's closet, and whatever else."""
        pieces = [self.server.product(type=kind, owned=True)["id"] for kind in ("Dresses", "Shoes")]
        return ",".join(str(piece) for piece in (*pieces, *more))

    def test_a_player_outside_the_tutorial_sees_neither_event_and_keeps_the_series(self):
        feed = self.feed()
        listed = {event_id for key, ids in feed.items() if key.endswith("_stories") for event_id in ids}
        self.assertFalse({self.FIRST, self.SECOND} & listed)
        self.assertIn("MiniModule", feed)

    def test_the_second_event_shows_once_the_first_is_entered_and_each_entry_moves_the_tutorial_on(self):
        self.player.set(tutorial_id=1, tutorial_state=1)
        feed = self.feed()
        self.assertEqual(feed["tutorial_available_stories"], [self.FIRST])
        self.assertNotIn("MiniModule", feed, "a new player's hub opens on the tutorial's events")
        self.assertNotIn("launch_popup_id", feed, "no season's popup over the tutorial's tips")
        first = feed.models("EventData")[self.FIRST]
        self.assertEqual((first["event_que"], first["ticket_cost"], first["social"]), ("nuf", 0, 0))
        self.assertEqual([rule["text"] for rule in first["restriction_filters"]], ["A dress", "Something pink"])

        tickets = self.player.state()["tickets"]
        wristlet = self.server.product(id=2176)
        self.player.call("BuyGarment", garment_id=wristlet["id"])
        entry = self.submit(self.FIRST, self.own_outfit(wristlet["id"]))
        self.assertEqual(entry["tutorial_event_id"], self.SECOND)
        self.assertEqual((self.player.state()["tutorial_state"], self.player.state()["tickets"]), (2, tickets))
        feed = self.feed()
        self.assertEqual(feed["tutorial_available_stories"], [self.SECOND])
        self.assertIn(self.FIRST, feed["entered_stories"])

        self.player.call("SetUserDetails", user_name="Juno")
        self.assertEqual(self.player.state()["tutorial_state"], 3)
        self.assertNotIn("tutorial_event_id", self.submit(self.SECOND, self.own_outfit()))
        self.assertEqual(self.player.state()["tutorial_state"], 4)
        self.player.call("FinalizeUser")
        feed = self.feed()
        self.assertEqual(feed["tutorial_available_stories"], [])
        self.assertLessEqual({self.FIRST, self.SECOND}, set(feed["entered_stories"]), "the entered looks stay")

    def test_the_first_event_asks_for_a_pink_piece_that_a_new_closet_lacks_and_the_shop_sells(self):
        self.player.set(tutorial_id=1, tutorial_state=1)
        refused = self.submit(self.FIRST, self.own_outfit())
        self.assertEqual(refused.status, 1)
        self.assertIn("Something pink", refused["ResponseMetadata"]["message"])
        wristlet = self.server.product(id=2176)
        self.assertEqual((wristlet["owned"], wristlet["color"], wristlet["currency"]), (False, "Pink", "cash"))
        self.assertEqual(self.player.state()["tutorial_state"], 1)

    def test_a_player_back_after_the_first_entry_finds_its_look_for_the_card(self):
        self.player.set(tutorial_id=1, tutorial_state=1)
        self.player.call("BuyGarment", garment_id=2176)
        look_id = self.submit(self.FIRST, self.own_outfit(2176))["UserOutfitId"]
        reply = self.player.call("GetUserData")
        self.assertEqual(reply["session_cache"]["USER_OUTFIT_CREATED"], str(look_id))
        self.assertIn(look_id, reply.models("UserOutfitData"))
        self.assertNotIn("tutorial_event_id", reply, "the name comes before the second event")
        self.player.call("SetUserDetails", user_name="Wren")
        reply = self.player.call("GetUserData")
        self.assertNotIn("USER_OUTFIT_CREATED", reply.get("session_cache", {}))
        self.assertEqual(reply["tutorial_event_id"], self.SECOND)

    def test_the_tutorial_names_its_events_and_its_closet_is_the_one_every_new_player_owns(self):
        self.player.set(tutorial_id=1, tutorial_state=1)
        reply = self.player.call("GetUserData")
        tutorial = reply.model("TutorialData")
        self.assertEqual((tutorial["first_event_id"], tutorial["second_event_id"]), (self.FIRST, self.SECOND))
        self.assertEqual(reply["tutorial_event_id"], self.FIRST)
        closet = self.player.call("GetUserGarments", target_user_id="0").models("UserGarmentsData")[0]
        self.assertEqual(closet["garments"], tutorial["second_closet"])
        own = self.player.call("GetUserGarments").models("UserGarmentsData")[self.player.user_id]
        self.assertLessEqual(set(closet["garments"]), set(own["garments"]))
        self.assertNotIn(2176, closet["garments"])


class RallyTour(ServerTest):
    """The rally tab names its tour to a member on the rally's board who has switched herself off, until she has seen
    it."""

    def test_the_tour_is_named_to_a_member_who_sits_out_and_not_once_it_is_finished(self):
        self.server.control("set_rally", clan_id=1, current_frenzy_id=0, frenzy_users=[])
        self.player.set(clan_id=1, instruction_set_ids=[tutorials.RALLY_TOUR])
        self.assertNotIn("instruction_set_ids", self.player.call("GetFrenzyBoard"), "no rally runs")
        self.server.control("start_clan_rally", clan_id=1, user_id=self.player.user_id)
        self.assertNotIn("instruction_set_ids", self.player.call("GetFrenzyBoard"), "she takes part")

        self.player.call("FrenzyParticipate", participate="false")
        reply = self.player.call("GetFrenzyBoard")
        self.assertEqual(reply["instruction_set_ids"], [tutorials.RALLY_TOUR])
        self.assertEqual(reply.models("TacticalTutorialData")[tutorials.RALLY_TOUR]["priority_group"], "rally")
        self.player.call("UpdateTacticalTutorial", instruction_set_id=str(tutorials.RALLY_TOUR))
        self.assertNotIn("instruction_set_ids", self.player.call("GetFrenzyBoard"))

    def test_under_test_control_only_an_account_that_names_the_tour_takes_it(self):
        self.server.control("set_rally", clan_id=1, current_frenzy_id=0, frenzy_users=[])
        self.player.set(clan_id=1)
        self.server.control("start_clan_rally", clan_id=1, user_id=self.player.user_id)
        self.player.call("FrenzyParticipate", participate="false")
        self.assertNotIn("instruction_set_ids", self.player.call("GetFrenzyBoard"))

    def test_the_front_row_offer_is_named_until_it_is_finished_and_the_tutorials_end_keeps_it(self):
        self.player.set(tutorial_id=1, tutorial_state=4, instruction_set_ids=[904, tutorials.FRONT_ROW_OFFER])
        self.assertNotIn(tutorials.FRONT_ROW_OFFER, self.player.call("FinalizeUser")["instruction_set_ids"])
        self.assertIn(tutorials.FRONT_ROW_OFFER, self.player.call("GetUserData")["instruction_set_ids"])
        self.player.call("UpdateTacticalTutorial", instruction_set_id=tutorials.FRONT_ROW_OFFER)
        self.assertNotIn("instruction_set_ids", self.player.call("GetUserData"))

    def test_the_end_of_the_new_user_tutorial_does_not_name_the_rally_tour(self):
        self.player.set(tutorial_id=1, tutorial_state=4)
        self.assertNotIn(tutorials.RALLY_TOUR, self.player.call("FinalizeUser")["instruction_set_ids"])


class Installs(ServerTest):
    options = ()

    def test_a_new_install_outside_test_control_starts_the_tutorial_of_its_interface(self):
        reply = self.player.call("GetUserData")
        self.assertEqual(reply["instruction_set_ids"], [904, tutorials.FRONT_ROW_OFFER])
        tracker = reply.model("UserTutorialProgressTrackerData")
        self.assertEqual((tracker["state"], tracker["tutorial_id"]), (1, 1))
        self.assertEqual(reply.model("TutorialData")["main_instruction_set_id"], 904)
        self.assertFalse(reply["hide_nuf_videos"])
