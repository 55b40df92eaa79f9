"""The season of events: its clock, each player's standing, the events feed and the tour."""

import unittest

from LocalServer.world import events
from Tests.LocalServer.harness import Client, ServerTest

MARGIN = 60  # seconds either side of a moment, far more than a call takes


class SeasonFormula(unittest.TestCase):
    def test_an_id_always_names_the_same_event(self):
        start = 1_800_000_000 // events.DAY * events.DAY
        for timed in events.events_around(start, start + 20 * events.DAY):
            with self.subTest(timed.id):
                self.assertEqual(events.timed_event(start, timed.id), timed)
                self.assertNotIn(timed.id, events.EVENTS)
        self.assertIsNone(events.timed_event(start, 4))

    def test_rounds_repeat_every_fourteen_days_with_new_ids(self):
        start = 0
        first, second = events.events_of_round(start, 0), events.events_of_round(start, 1)
        self.assertEqual([(event.kind, event.entry_start + events.SEASON_LENGTH) for event in first],
                         [(event.kind, event.entry_start) for event in second])
        self.assertFalse({event.id for event in first} & {event.id for event in second})

    def test_each_kind_keeps_its_hours(self):
        start, hour = 0, events.HOUR
        by_kind = {}
        for timed in events.events_of_round(start, 0):
            by_kind.setdefault(timed.kind, []).append(timed)
        daily = by_kind[events.Kind.DAILY][2]
        self.assertEqual((daily.entry_start, daily.entry_end, daily.voting_end, daily.ticket_cost),
                         (2 * events.DAY + 6 * hour, 3 * events.DAY, 3 * events.DAY + 12 * hour, 5))
        limited = by_kind[events.Kind.LIMITED][1]
        self.assertEqual((limited.entry_end - limited.entry_start, limited.voting_end - limited.entry_end,
                          limited.ticket_cost), (3 * events.DAY, events.DAY, 10))
        self.assertEqual(len(by_kind[events.Kind.FASHION_FIX]), 10, "five days of each week")
        self.assertEqual(len(by_kind[events.Kind.TOUR]), events.TOUR_TIERS * events.TOUR_EVENTS_PER_TIER)
        self.assertEqual(len(by_kind[events.Kind.SERIES]), 4)


class Season(ServerTest):
    def setUp(self):
        super().setUp()
        self.now = self.server.control("advance_clock", seconds=0)["now"]

    def move_to(self, moment: int) -> None:
        self.now = self.server.control("advance_clock", seconds=moment - self.now)["now"]

    def find(self, kind: str, status: str = "") -> list[dict]:
        return self.server.control("find_events", kind=kind, status=status, user_id=self.player.user_id)

    def status(self, event_id: int) -> str:
        return self.player.call("GetRestrictedGarments", event_id=event_id).model("EventData")["status"]

    def enter(self, event_id: int) -> None:
        garments = [int(garment_id) for garment_id in self.server.decent_outfit().split(",")]
        self.server.control("enter_event", event_id=event_id, garments=garments, user_id=self.player.user_id)

    def feed(self, **params) -> dict:
        return self.player.call("GetUserEventStories", **params)


class Standing(Season):
    def test_an_entered_event_goes_to_voting_at_its_entry_end_and_completes_at_its_voting_end(self):
        event = self.find("limited", "available")[0]
        self.player.set(tickets=30)
        self.enter(event["id"])
        self.assertEqual(self.player.state()["tickets"], 20)
        for moment, expected in ((event["entry_end"] - MARGIN, "entered"), (event["entry_end"] + MARGIN, "vote"),
                                 (event["voting_end"] - MARGIN, "vote"), (event["voting_end"] + MARGIN, "completed")):
            self.move_to(moment)
            with self.subTest(expected):
                self.assertEqual(self.status(event["id"]), expected)

    def test_an_event_not_yet_open_is_coming_soon_and_not_listed(self):
        event = self.find("limited", "coming_soon")[0]
        self.assertEqual(self.status(event["id"]), "coming_soon")
        listed = [event_id for key, ids in self.feed().items() if key.endswith("_stories") for event_id in ids]
        self.assertNotIn(event["id"], listed)
        self.move_to(event["entry_start"] + MARGIN)
        self.assertIn(event["id"], self.feed()["limited_time_available_stories"])

    def test_instant_events_complete_on_entry_and_tour_events_a_while_after(self):
        instant = self.find("instant", "available")[0]
        self.enter(instant["id"])
        self.assertEqual(self.status(instant["id"]), "completed")
        self.server.control("set_game_data", tour_event_duration=events.HOUR)
        tour = self.find("tour", "available")[0]
        self.enter(tour["id"])
        self.move_to(self.now + events.HOUR - MARGIN)
        self.assertEqual(self.status(tour["id"]), "entered")
        self.move_to(self.now + 2 * MARGIN)
        self.assertEqual(self.status(tour["id"]), "completed")

    def test_the_four_fixed_events_stay_open_to_a_player_who_has_not_entered(self):
        self.move_to(self.now + 40 * events.DAY)
        for event_id in events.EVENTS:
            self.assertEqual(self.status(event_id), "available")

    def test_an_entry_in_a_standing_event_is_judged_on_its_own_clock_and_its_result_mailed(self):
        event_id = 4  # no rules
        self.enter(event_id)
        day = self.now // events.DAY * events.DAY
        entry_end, voting_end = day + 2 * events.DAY, day + 3 * events.DAY
        latecomer = Client(self.server, "latecomer")
        for moment, expected in ((entry_end - MARGIN, "entered"), (entry_end + MARGIN, "vote"),
                                 (voting_end - MARGIN, "vote")):
            self.move_to(moment)
            with self.subTest(expected):
                self.assertEqual(self.status(event_id), expected)
                model = self.player.call("GetRestrictedGarments", event_id=event_id).model("EventData")
                self.assertEqual((model["entry_end_date"], model["voting_end_date"]), (entry_end, voting_end))
                self.assertEqual(self.player.call("ViewResultsAndGetRewards", event_id=event_id).status, 1)
        self.move_to(voting_end + MARGIN)
        inbox = self.player.call("GetUserInbox")
        (message,) = [message for message in inbox.models("UserMessageData").values()
                      if message["message_type"] == "event"]
        self.assertEqual(message["event_id"], event_id)
        self.assertIn(str(event_id), inbox["UserEventResults"])
        self.assertEqual(self.status(event_id), "completed")
        self.assertIn(event_id, self.feed()["completed_stories"])
        self.assertEqual(self.player.call("ViewResultsAndGetRewards", event_id=event_id).status, 0)
        self.assertEqual(len([message for message in self.player.call("GetUserInbox").models(
            "UserMessageData").values() if message["message_type"] == "event"]), 1, "judged once")

        # The event still takes the looks of those who come later, on a clock of their own.
        latecomer.install()
        self.assertEqual(latecomer.call("GetRestrictedGarments", event_id=event_id).model("EventData")["status"],
                         "available")

    def test_a_tutorial_event_judges_its_entries_too(self):
        self.enter(events.FIRST_TUTORIAL_EVENT)
        self.move_to((self.now // events.DAY + 3) * events.DAY + MARGIN)
        self.assertEqual(self.player.call("ViewResultsAndGetRewards", event_id=events.FIRST_TUTORIAL_EVENT).status, 0)
        self.assertEqual(self.status(events.FIRST_TUTORIAL_EVENT), "completed")

    def test_skins_are_sent_without_their_underscore_only_where_prescribed(self):
        fix = self.find("fashion_fix")[0]
        model = self.player.call("GetRestrictedGarments", event_id=fix["id"]).model("EventData")
        self.assertEqual(model["skins"], ["fair", "tan", "dark"])
        self.assertEqual(model["event_que"], "fashion_fix")
        garments = self.player.call("GetRestrictedGarments", event_id=1).model("EventData")
        self.assertNotIn("skins", garments)


class Feed(Season):
    def test_at_night_the_daily_section_is_empty_and_counts_to_six(self):
        day = self.now // events.DAY * events.DAY
        self.move_to(day + events.DAY + 2 * events.HOUR)  # two in the morning
        reply = self.feed()
        self.assertEqual(reply["daily_available_stories"], [])
        self.assertEqual(reply["next_daily_event_time"], day + events.DAY + 6 * events.HOUR)
        self.move_to(day + events.DAY + 7 * events.HOUR)
        reply = self.feed()
        self.assertEqual(len(reply["daily_available_stories"]), 1)
        self.assertNotIn("next_daily_event_time", reply)

    def test_completed_events_come_six_a_page_without_repeats_and_the_cursors_empty_at_the_end(self):
        self.move_to(self.now + 9 * events.DAY)
        reply = self.feed()
        pages = [reply["completed_stories"]]
        while reply["index"]:
            reply = self.feed(last_id=reply["last_id"], index=reply["index"])
            pages.append(reply["completed_stories"])
            self.assertNotIn("limited_time_available_stories", reply)
            self.assertIn("SeriesModules", reply)
        shown = [event_id for page in pages for event_id in page]
        completed = [event["id"] for event in self.find("", "completed") if event["kind"] != "tour"]
        self.assertGreater(len(completed), 12)
        self.assertTrue(all(len(page) == 6 for page in pages[:-1]))
        self.assertEqual(sorted(shown), sorted(completed))

    def test_the_goto_event_always_comes_on_the_first_page_and_not_again(self):
        self.move_to(self.now + 9 * events.DAY)
        first = self.feed()
        later = self.feed(last_id=first["last_id"], index=first["index"])["completed_stories"]
        wanted = later[0]
        first = self.feed(goto_id=wanted)
        self.assertIn(wanted, first["completed_stories"])
        self.assertEqual(len(first["completed_stories"]), 7)
        reply, shown = first, []
        while reply["index"]:
            reply = self.feed(last_id=reply["last_id"], index=reply["index"])
            shown += reply["completed_stories"]
        self.assertNotIn(wanted, shown)

    def test_lists_come_in_reverse_order_of_display(self):
        reply = self.feed()
        self.assertEqual(reply["limited_time_available_stories"][-4:], [4, 3, 2, 1])
        entries = [model["entry_end_date"] for model in map(reply.models("EventData").get,
                                                            reply["limited_time_available_stories"][:-4])]
        self.assertEqual(entries, sorted(entries, reverse=True))

    def test_the_launch_popup_comes_once_a_round(self):
        first, second = self.feed(), self.feed()
        self.assertIn(first["launch_popup_id"], first.models("LaunchPopupData"))
        self.assertNotIn("launch_popup_id", second)
        self.move_to(self.now + events.SEASON_LENGTH)
        self.assertIn("launch_popup_id", self.feed())

    def test_entered_events_move_to_their_section_and_the_series_counts_them(self):
        series = self.find("series", "available")[0]
        self.enter(series["id"])
        reply = self.feed()
        self.assertIn(series["id"], reply["entered_stories"])
        self.assertNotIn(series["id"], reply["limited_time_available_stories"])
        progress = next(row for row in reply["MiniModule"] if row["type"] == "series_progress")
        self.assertEqual((progress["fill"], progress["text"]), (0.25, "1/4 entered"))
        links = next(row for row in reply["SeriesModules"] if row["type"] == "series_links")
        self.assertTrue(links["participation_prizes"] and links["leaderboard_prizes"])
        self.assertTrue(all(row["$"] == "ModuleLineItemDataObject" for row in reply["SeriesModules"]))


class Tour(Season):
    def test_the_first_tier_stands_on_top_and_new_players_have_seven_and_a_half_stars(self):
        reply = self.player.call("GetUserTieredEvents")
        tiers = reply.models("RecurringEventTierData")
        self.assertEqual([tiers[tier_id]["unlock_value"] for tier_id in reply["tier_ids"]], [20.0, 10.0, 5.0, 0.0])
        self.assertEqual(self.player.state()["career_stars"], 7.5)
        for tier in tiers.values():
            queues = {reply.models("EventData")[tier[f"event_{number}"]]["event_que"] for number in (1, 2, 3)}
            self.assertEqual(queues, {"tour"})
            self.assertGreater(tier["prize_value"], 0)
            self.assertEqual(self.server.product(id=tier["prize_2_value"])["super_type"], "garment")

    def test_tour_events_stay_out_of_the_events_feed(self):
        tour_ids = {event["id"] for event in self.find("tour")}
        listed = {event_id for key, ids in self.feed().items() if key.endswith("_stories") for event_id in ids}
        self.assertFalse(tour_ids & listed)


if __name__ == "__main__":
    unittest.main()
