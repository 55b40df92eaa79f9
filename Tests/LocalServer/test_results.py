"""Closing events: scores, ranks, messages, the top looks, and the one-time offer of a missed prize."""

from Tests.LocalServer.harness import Client, ServerTest

EVENT = 4  # no rules


class Closing(ServerTest):
    def enter(self, client: Client, event_id: int = EVENT) -> int:
        garments = [int(garment) for garment in self.server.decent_outfit().split(",")]
        return self.server.control("enter_event", event_id=event_id, garments=garments,
                                   user_id=client.user_id)["look_id"]

    def setUp(self):
        super().setUp()
        # Each test closes the event once, for the players that it made.
        self.server.control("set_game_data", one_time_offer_discount_percent="0")

    @staticmethod
    def event_messages(reply) -> list[dict]:
        return [message for message in reply.models("UserMessageData").values() if message["message_type"] == "event"]

    def close(self, ratings: dict[int, float], event_id: int = EVENT) -> list[int]:
        return self.server.control("close_event", event_id=event_id, voting_ratings=ratings)["ranked"]

    def test_closing_ranks_the_entries_and_tells_each_owner_once(self):
        others = [Client(self.server, f"device {number}") for number in range(4)]
        for other in others:
            other.install()
        look_ids = [self.enter(client) for client in (self.player, *others)]
        refused = self.player.call("ViewResultsAndGetRewards", event_id=EVENT)
        self.assertEqual(refused.status, 1)

        ratings = dict(zip(look_ids, (2.5, 4.75, 7.0, 1.0, 3.0)))
        ranked = self.close(ratings)
        self.assertEqual(ranked[:5], [look_ids[2], look_ids[1], look_ids[4], look_ids[0], look_ids[3]])

        reply = self.player.call("GetUserInbox")
        (message,) = self.event_messages(reply)
        self.assertEqual(message["event_id"], EVENT)
        self.assertEqual(reply["UserEventResults"][str(EVENT)]["outfit_id"], look_ids[0])
        look = self.player.call("ViewResultsAndGetRewards", event_id=EVENT).models("UserOutfitData")[look_ids[0]]
        self.assertEqual(look["look_rating"], 2.5)
        self.assertFalse(look["is_top_look"])
        best = self.player.call("GetTopLooks", event_id=EVENT, type="generic", offset=0)
        self.assertEqual(best["genericOutfitIds"][:3], ranked[:3])
        top = best.models("UserOutfitData")
        self.assertEqual(top[look_ids[2]]["look_rating"], 5.0, "capped")
        self.assertTrue(top[look_ids[2]]["is_top_look"])

        with self.assertRaises(AssertionError):
            self.close({})
        self.assertEqual(len(self.event_messages(self.player.call("GetUserInbox"))), 1)

    def test_each_result_names_its_rank_and_claiming_one_of_the_top_three_offers_to_share_it(self):
        event_id = [event["id"] for event in self.server.control(
            "find_events", status="available", user_id=self.player.user_id)
            if event["kind"] in ("daily", "limited")][2]
        others = [Client(self.server, f"sharer {number}") for number in range(3)]
        for other in others:
            other.install()
        looks = {client: self.enter(client, event_id=event_id) for client in (self.player, *others)}
        ratings = dict(zip(looks.values(), (3.0, 4.0, 3.5, 2.0)))
        self.close(ratings, event_id=event_id)

        def result_of(client: Client) -> dict:
            (message,) = [message for message in self.event_messages(client.call("GetUserInbox"))
                          if message["event_id"] == event_id]
            return message

        third, fourth = result_of(self.player), result_of(others[2])
        self.assertEqual((third["rank"], fourth["rank"]), (3, 4))
        self.assertEqual(self.player.call("ClaimUserMessage", user_message_id=third["id"])["show_popup_index"], 3)
        self.assertNotEqual(others[2].call("ClaimUserMessage", user_message_id=fourth["id"])["show_popup_index"], 3)

    def test_a_players_entry_that_nobody_voted_on_is_judged_by_the_crowd(self):
        look_id = self.enter(self.player, event_id=1)
        self.close({}, event_id=1)
        look = self.player.call("ViewResultsAndGetRewards", event_id=1).models("UserOutfitData")[look_id]
        self.assertGreaterEqual(look["look_rating"], 1.75)
        self.assertLessEqual(look["look_rating"], 4.5)

    def test_friends_pages_refuse_negative_offsets_and_cap_the_limit(self):
        self.enter(self.player, event_id=3)
        self.close({}, event_id=3)
        own = self.player.call("GetTopLookFriends", event_id=3, limit=100, offset=0)["UserOutfitData"]
        self.assertEqual(len(own), 1, "without Facebook the player is their only friend")
        status, _ = self.player.send("GetTopLookFriends", {"event_id": 3, "limit": 24, "offset": -24})
        self.assertEqual(status, 400)
        self.assertEqual(self.player.call("GetClanTopLooks", event_id=3, limit=24, offset=0)["UserOutfitData"],
                         [])

    def test_added_entries_belong_to_new_friends_clan_mates_or_strangers(self):
        self.player.set(facebook_id=77, clan_id=1)
        newest = self.server.control("get_account")["id"]
        added = {relation: self.server.control("add_entries", event_id=2, count=2, relation=relation)["look_ids"]
                 for relation in ("friend", "clan", "stranger")}
        self.assertEqual(self.server.control("get_account")["id"], newest, "the player stays the newest")
        self.close({look_id: 4.0 for look_ids in added.values() for look_id in look_ids}, event_id=2)

        def listed(action: str) -> set[int]:
            return {look["id"] for look in
                    self.player.call(action, event_id=2, limit=24, offset=0).models("UserOutfitData").values()}

        friends, clan = listed("GetTopLookFriends"), listed("GetClanTopLooks")
        self.assertLessEqual(set(added["friend"]), friends)
        self.assertLessEqual(set(added["clan"]), clan)
        self.assertFalse(set(added["stranger"]) & (friends | clan))
        self.assertFalse(set(added["friend"]) & clan)
        with self.assertRaises(AssertionError):
            self.server.control("add_entries", event_id=2, count=1, relation="cousin")

    def test_a_scored_tour_event_keeps_the_best_before_and_the_best_now(self):
        season = self.server.control("find_events", kind="tour", status="available", user_id=self.player.user_id)
        tour = season[0]["id"]
        look_id = self.enter(self.player, event_id=tour)
        before = self.player.call("GetRestrictedGarments", event_id=tour).model("EventData")
        self.assertNotIn("previous_stars", before)
        self.close({look_id: 4.5}, event_id=tour)
        rating = self.player.call("ViewResultsAndGetRewards", event_id=tour).models("UserOutfitData")[look_id]
        after = self.player.call("GetRestrictedGarments", event_id=tour).model("EventData")
        self.assertEqual(after["previous_stars"], before["stars"])
        self.assertEqual(after["stars"], max(before["stars"], rating["look_rating"]))
        self.assertGreater(after["stars"], after["previous_stars"], "4.5 beats the tier's first best")

    def test_the_closet_bonus_is_the_levels_unlock_value_over_the_bonus_amount_while_the_flag_is_on(self):
        self.server.control("set_game_data", closet_level_bonus_flag=True, closet_level_bonus_amount=100_000)
        self.addCleanup(self.server.control, "set_game_data", closet_level_bonus_flag=False)
        self.player.set(closet_level=3)  # unlocks at 15,000
        (first, second) = [event["id"] for event in self.server.control(
            "find_events", status="available", user_id=self.player.user_id)
            if event["kind"] in ("daily", "limited")][:2]
        look_id = self.enter(self.player, event_id=first)
        self.close({look_id: 3.0}, event_id=first)
        look = self.player.call("ViewResultsAndGetRewards", event_id=first).models("UserOutfitData")[look_id]
        self.assertEqual(look["bonus_closet_rating"], 0.15)
        self.assertEqual(look["look_score_after_stars"], 3.15)

        self.server.control("set_game_data", closet_level_bonus_flag=False)
        look_id = self.enter(self.player, event_id=second)
        self.close({look_id: 3.0}, event_id=second)
        look = self.player.call("ViewResultsAndGetRewards", event_id=second).models("UserOutfitData")[look_id]
        self.assertEqual(look["bonus_closet_rating"], 0.0)


class ClosingOnTheClock(ServerTest):
    """An event that the clock has closed is settled by the next call that asks after it, which may be its own
    entrant's: what she is paid then is hers to keep."""

    def test_the_entrant_whose_inbox_closes_the_event_keeps_its_prizes_and_stars(self):
        (event,) = [event for event in self.server.control(
            "find_events", status="available", user_id=self.player.user_id) if event["kind"] == "daily"][:1]
        garments = [int(garment) for garment in self.server.decent_outfit().split(",")]
        look_id = self.server.control("enter_event", event_id=event["id"], garments=garments,
                                      user_id=self.player.user_id)["look_id"]
        before = self.player.state()
        now = self.server.control("advance_clock", seconds=0)["now"]
        self.server.control("advance_clock", seconds=event["voting_end"] - now + 60)

        inbox = self.player.call("GetUserInbox")
        after = self.player.state()
        reward = self.player.call("ViewResultsAndGetRewards", event_id=event["id"])
        look = reward.models("UserOutfitData")[look_id]
        won = reward["UserGotReward"]
        diamonds = int(won["rewards_text"].split()[0]) if won["status"] == "win" else 0
        self.assertGreater(look["look_score_after_stars"], 0)
        self.assertEqual(after["style_stars"], look["look_score_after_stars"])
        self.assertEqual(after["diamonds"], before["diamonds"] + diamonds)
        self.assertEqual(inbox.model("UserData")["diamonds"], after["diamonds"], "the reply tells what was paid")
        self.assertEqual(self.player.state(), after, "reading the results pays nothing more")
