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

    def test_friends_pages_refuse_negative_offsets_and_cap_the_limit(self):
        self.enter(self.player, event_id=3)
        self.close({}, event_id=3)
        own = self.player.call("GetTopLookFriends", event_id=3, limit=100, offset=0)["UserOutfitData"]
        self.assertEqual(len(own), 1, "without Facebook the player is their only friend")
        status, _ = self.player.send("GetTopLookFriends", {"event_id": 3, "limit": 24, "offset": -24})
        self.assertEqual(status, 400)
        self.assertEqual(self.player.call("GetClanTopLooks", event_id=3, limit=24, offset=0)["UserOutfitData"],
                         [])
