"""The runway rally: starting one, settling its events into pieces, and claiming pieces into prizes."""

from Tests.LocalServer.harness import Client, ServerTest

CLAN = 1
DAY = 24 * 60 * 60


class RallyTest(ServerTest):
    def setUp(self):
        super().setUp()
        self.server.control("set_rally", clan_id=CLAN, current_frenzy_id=0, frenzy_users=[],
                            unlocked_frenzy_difficulty=1, default_frenzy_difficulty=1)
        self.server.control("set_clan_roles", leader=1, coleaders=[2])
        self.player.set(clan_id=CLAN)

    def take_part(self, *others: int) -> None:
        self.server.control("set_rally", clan_id=CLAN, frenzy_users=[*others])
        self.assertEqual(self.player.call("FrenzyParticipate", participate="true").status, 0)

    def pending(self) -> list[dict]:
        return self.server.control("rally_board", user_id=self.player.user_id)["pending"]

    def start(self, **fields) -> dict:
        rally = self.server.control("start_clan_rally", clan_id=CLAN, user_id=self.player.user_id)
        if fields:
            self.server.control("set_rally", clan_id=CLAN, **fields)
        return rally


class Board(RallyTest):
    def test_the_board_comes_before_the_records_that_resolve_against_it(self):
        reply = self.player.call("GetFrenzyBoard")
        kinds = [model["$"] for model in reply.document["Models"]]
        self.assertLess(kinds.index("FrenzyBoardData"), kinds.index("UserFrenzyBoardData"))
        self.assertLess(kinds.index("FrenzyBoardData"), kinds.index("ClanFrenzyBoardData"))
        board = reply.model("FrenzyBoardData")
        self.assertEqual(board["trunk_images"]["medium"], ["rally/trunk/medium_%d_open.png",
                                                           "rally/trunk/medium_%d_closed.png"])
        self.assertEqual(len(reply.models("FrenzyBoardPrizeData")), 9)
        self.assertEqual(reply["daily_available_stories"], [])
        user = reply.model("UserData")
        self.assertEqual((user["current_user_frenzy_board_id"], user["current_frenzy_board_id"]),
                         (self.player.user_id, board["id"]))
        self.assertTrue(self.server.download("rally/trunk/large_9_open_hd.png").startswith(b"\x89PNG"))

    def test_taking_part_is_kept_in_the_clan(self):
        self.player.call("FrenzyParticipate", participate="true")
        reply = self.player.call("FrenzyParticipate", participate="false")
        self.assertNotIn(self.player.user_id, reply.model("ClanData")["frenzy_users"])
        reply = self.player.call("FrenzyParticipate", participate="true")
        self.assertIn(self.player.user_id, reply.model("ClanData")["frenzy_users"])


class Starting(RallyTest):
    def test_only_a_leader_who_takes_part_starts_an_unlocked_rally_with_enough_models(self):
        cases = [
            ("not a leader", [], False, [3, 4], "medium", 2),
            ("not taking part", [0], False, [3, 4], "easy", 1),
            ("too few", [0], True, [3], "easy", 1),
            ("locked", [0], True, [3, 4], "medium", 1),
        ]
        for name, coleaders, takes_part, others, difficulty, unlocked in cases:
            with self.subTest(name):
                self.server.control("set_clan_roles", leader=1, coleaders=coleaders)
                self.server.control("set_rally", clan_id=CLAN, frenzy_users=others,
                                    unlocked_frenzy_difficulty=unlocked)
                if takes_part:
                    self.player.call("FrenzyParticipate", participate="true")
                reply = self.player.call("StartFrenzy", clan_id=str(CLAN), difficulty=difficulty)
                self.assertEqual(reply.status, 1)
                self.assertTrue(reply["ResponseMetadata"]["title"])
        self.assertEqual(self.server.control("rally_state", clan_id=CLAN)["rally"], None)

    def test_a_start_makes_the_rally_keeps_its_difficulty_and_gives_start_pieces(self):
        self.server.control("set_clan_roles", leader=1, coleaders=[0])
        self.server.control("set_rally", clan_id=CLAN, unlocked_frenzy_difficulty=2)
        self.take_part(3, 4)
        reply = self.player.call("StartFrenzy", clan_id=str(CLAN), difficulty="medium")
        self.assertEqual(reply.status, 0)
        clan = reply.model("ClanData")
        rally = reply.model("FrenzyData")
        self.assertEqual((clan["current_frenzy_id"], clan["default_frenzy_difficulty"]), (rally["id"], 2))
        self.assertEqual((rally["events_needed"], rally["stars_needed"], rally["difficulty"]), (4, 40.0, "medium"))
        self.assertEqual(reply.model("UserFrenzyBoardData")["current_frenzy_id"], rally["id"])
        self.assertEqual([(piece["trunk_size"], piece["piece_number"], piece["is_bonus"], piece["event_id"])
                          for piece in self.pending()], [("s", 1, True, 0), ("s", 2, True, 0)])
        again = self.player.call("StartFrenzy", clan_id=str(CLAN), difficulty="easy")
        self.assertEqual(again.status, 1)


class Settling(RallyTest):
    def rally_event(self) -> int:
        return self.server.control("rally_state", clan_id=CLAN)["event_ids"][0]

    def test_an_event_past_voting_gives_bonus_pieces_for_each_threshold_and_the_goal_plain_ones(self):
        self.start(stars_needed=10.0, events_needed=1, pieces_for_reward=2, stars_needed_to_win=0.5)
        self.player.call("ClaimFrenzyPieces", type="0", frenzy_board_id="1")
        self.server.control("advance_clock", seconds=2 * DAY)
        reply = self.player.call("GetFrenzyBoard")
        first = next(iter(self.server.control("rally_state", clan_id=CLAN)["rally"]["settled"].items()))
        event_id, settled = int(first[0]), first[1]
        self.assertEqual(settled["stars_before"], 0.0)
        self.assertGreater(settled["event_stars"], 10.0)  # seven models with ratings
        bonus = [piece for piece in self.pending() if piece["is_bonus"] and piece["event_id"] == event_id]
        self.assertEqual(len(bonus), int(settled["event_stars"] // 10))
        self.assertEqual(len([piece for piece in self.pending() if not piece["is_bonus"]
                              and not piece["is_placeholder"]]), 2)
        self.assertEqual(reply.model("FrenzyData")["events_won"] >= 1, True)

    def test_a_won_rally_ends_with_its_time_and_unlocks_the_next_difficulty(self):
        self.start(events_needed=1, stars_needed_to_win=0.5)
        self.server.control("advance_clock", seconds=8 * DAY)
        reply = self.player.call("GetFrenzyBoard")
        self.assertEqual(reply.model("UserFrenzyBoardData")["current_frenzy_id"], 0)
        # The ended rally still comes, with the events of the results still to be claimed from it.
        results = {piece["event_id"] for piece in self.pending() if piece["event_id"] > 0}
        self.assertTrue(results)
        self.assertEqual(set(reply.models("FrenzyData")), {1})
        self.assertLessEqual(results, set(reply.models("EventData")))

        clan = reply.model("ClanData")
        self.assertEqual((clan["current_frenzy_id"], clan["unlocked_frenzy_difficulty"]), (0, 2))

    def test_an_event_with_no_threshold_crossed_gives_one_placeholder(self):
        self.start(stars_needed=100000.0)
        event_id = self.rally_event()
        self.server.control("advance_clock", seconds=5 * DAY)
        reply = self.player.call("GetFrenzyBoard")
        placeholders = [piece for piece in self.pending() if piece["is_placeholder"]]
        self.assertEqual([piece["event_id"] for piece in placeholders][:1], [event_id])
        event = reply.models("EventData").get(event_id)
        if event is not None:
            self.assertEqual(event["stars_before"], 0.0)
            self.assertGreater(event["entered_user_count"], 0)


class Claiming(RallyTest):
    def test_a_trunk_that_fills_wins_its_prizes_in_order_then_its_consolation(self):
        cash = self.player.state()["cash"]
        prizes = []
        for _ in range(3):
            self.server.control("give_rally_pieces", type=2, count=3, user_id=self.player.user_id)
            reply = self.player.call("ClaimFrenzyPieces", type="2", frenzy_board_id="1")
            prizes.append(reply["small_prizes_won"])
            self.assertEqual(reply.model("UserFrenzyBoardData")["pieces_claimed"]["s"], [])
        self.assertEqual(prizes, [[101], [102], [109]])
        self.assertEqual(self.player.state()["cash"], cash + 1000 + 1500)

    def test_claims_of_nothing_or_of_another_board_are_refused(self):
        self.start()
        for params in ({"type": "2", "frenzy_board_id": "1"}, {"type": "0", "frenzy_board_id": "7"}):
            with self.subTest(params):
                self.assertEqual(self.player.call("ClaimFrenzyPieces", **params).status, 1)
        reply = self.player.call("ClaimFrenzyPieces", type="0", frenzy_board_id="1")
        self.assertEqual(reply.model("UserFrenzyBoardData")["pieces_claimed"]["s"],
                         [{"piece_number": 1}, {"piece_number": 2}])
        self.assertEqual(reply.model("ClanFrenzyBoardData")["pieces_claimed"]["s"][:1], [{"piece_number": 1}])

    def test_an_events_bonus_claims_only_that_events_pieces_and_a_placeholder_one_at_a_time(self):
        self.start()
        self.player.call("ClaimFrenzyPieces", type="0", frenzy_board_id="1")
        self.server.control("give_rally_pieces", type=1, count=1, event_id=11, user_id=self.player.user_id)
        self.server.control("give_rally_pieces", type=1, count=1, event_id=12, user_id=self.player.user_id)
        self.server.control("give_rally_pieces", type=3, count=2, event_id=13, user_id=self.player.user_id)
        self.player.call("ClaimFrenzyPieces", type="1", frenzy_board_id="1", event_id="12")
        self.player.call("ClaimFrenzyPieces", type="3", frenzy_board_id="1")
        left = [(piece["event_id"], piece["is_placeholder"]) for piece in self.pending()]
        self.assertEqual(left, [(11, False), (13, True)])


class Suggesting(RallyTest):
    def test_a_clan_on_the_runway_is_suggested_to_others(self):
        self.player.set(clan_id=0)
        self.assertEqual(self.player.call("Clan", operation="suggest")["clanIds"], [])
        self.server.control("start_clan_rally", clan_id=CLAN)
        reply = self.player.call("Clan", operation="suggest")
        self.assertEqual((reply["clanIds"], reply["leaderUserProfileIds"]), ([CLAN], {str(CLAN): 1}))
        self.assertIn(1, reply["userProfileIds"][str(CLAN)])
        self.assertEqual(reply.model("ClanData")["current_frenzy_id"] > 0, True)


class HouseRally(ServerTest):
    """Outside test control a newcomer joins the sample house in the middle of a rally that she takes part in."""

    options = ("--clock-control",)

    def rally_of(self, player) -> tuple[int, list[int]]:
        reply = player.call("GetFrenzyBoard")
        clan = reply.model("ClanData")
        self.assertEqual(reply.model("UserFrenzyBoardData")["current_frenzy_id"], clan["current_frenzy_id"])
        return clan["current_frenzy_id"], clan["active_frenzy_users"]

    def test_newcomers_take_part_in_the_rally_that_the_head_starts_and_in_the_next_once_it_ends(self):
        first, taking_part = self.rally_of(self.player)
        self.assertGreater(first, 0)
        self.assertEqual(taking_part, [1, 2, 3, 4, 5, 6, self.player.user_id])  # 7 and 8 are asleep
        self.assertEqual(self.player.call("ClaimFrenzyPieces", type="0", frenzy_board_id="1").status, 0)

        second = Client(self.server)
        second.install()
        self.assertEqual(self.rally_of(second), (first, [*taking_part, second.user_id]))

        self.server.request("control/advance_clock", f'{{"seconds": {8 * DAY}}}'.encode())
        self.assertEqual(self.rally_of(self.player), (0, []))
        third = Client(self.server)
        third.install()
        rally, taking_part = self.rally_of(third)
        self.assertGreater(rally, first)
        self.assertEqual(taking_part, [1, 2, 3, 4, 5, 6, self.player.user_id, second.user_id, third.user_id])
