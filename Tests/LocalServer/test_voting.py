"""Batches of pairs to judge, votes and their tickets, and reports of looks."""

from Tests.LocalServer.harness import ServerTest

_EVENT = 4


class Voting(ServerTest):
    def setUp(self):
        super().setUp()
        self.server.control("set_voting", open=False)
        self.server.control("set_toggles", report_outfit=True)

    def open_voting(self, event_id: int = _EVENT) -> None:
        self.server.control("set_voting", open=True, event_id=event_id)

    def batch(self, **params) -> dict:
        return self.player.call("PrepForJudging", **params)

    def vote(self, reply: dict, pair: list[int], vote_pair: str = "1_-1", winner: int | None = None):
        winner = pair[0] if winner is None and vote_pair == "1_-1" else winner
        winner = pair[1] if winner is None and vote_pair == "-1_1" else winner
        return self.player.call("SubmitVote", event_id=reply["EventData"][0], outfit_pair=f"{pair[0]}_{pair[1]}",
                                outfit_winner=winner or 0, vote_pair=vote_pair)

    def test_without_an_event_in_voting_the_pairs_are_empty_but_there(self):
        reply = self.batch()
        self.assertEqual(reply.status, 0)
        self.assertEqual(reply["JudgingOutfitPairs"], [])

    def test_a_batch_is_ten_pairs_of_two_other_owners_with_their_models_and_ratings(self):
        self.open_voting()
        reply = self.batch()
        pairs = reply["JudgingOutfitPairs"]
        self.assertEqual(len(pairs), 10)
        self.assertEqual(reply["EventData"], [_EVENT])
        looks = reply.models("UserOutfitData")
        profiles = reply.models("UserProfileData")
        for left, right in pairs:
            owners = {looks[left]["user_id"], looks[right]["user_id"]}
            self.assertEqual(len(owners), 2)
            self.assertNotIn(self.player.user_id, owners)
            self.assertLessEqual(owners, set(profiles))
            for look_id in (left, right):
                self.assertEqual(looks[look_id]["event_id"], _EVENT)
                votes = reply["votesData"][str(look_id)]
                self.assertTrue(0 <= votes["win_rating"] <= 5, votes)
                self.assertEqual(votes["name"], profiles[looks[look_id]["user_id"]]["user_name"])
        self.assertIn("clan_profile_name", next(iter(profiles.values())))
        self.assertEqual(set(reply.models("EventData")), {_EVENT})

    def test_an_unfinished_batch_comes_back_without_its_judged_pairs_unless_reset(self):
        self.open_voting()
        first = self.batch()
        pairs = first["JudgingOutfitPairs"]
        self.vote(first, pairs[0])
        self.assertEqual(self.batch()["JudgingOutfitPairs"], pairs[1:])
        fresh = self.batch(ResetPairs="true")["JudgingOutfitPairs"]
        self.assertEqual(len(fresh), 10)
        self.assertNotIn(pairs[0], fresh)
        self.assertNotIn(pairs[0][::-1], fresh)

    def test_a_vote_earns_tickets_up_to_the_cap_and_a_retry_counts_once(self):
        self.open_voting()
        reply = self.batch()
        pairs = reply["JudgingOutfitPairs"]
        cap = self.player.call("GetUserData", user_id=self.player.user_id).model("UserData")["ticket_cap"]
        self.player.set(tickets=cap - 2)
        for _ in range(2):
            voted = self.vote(reply, pairs[0])
            self.assertEqual(voted.model("UserData")["tickets"], cap - 1)
        self.vote(reply, pairs[1], "-1_1")
        self.assertEqual(self.vote(reply, pairs[2], "0_0").model("UserData")["tickets"], cap)
        self.player.set(tickets=cap + 5)
        self.assertEqual(self.vote(reply, pairs[3], "1_1").model("UserData")["tickets"], cap + 5)

    def test_the_votes_listed_are_those_counted_in_their_order(self):
        self.open_voting()
        reply = self.batch()
        pairs = reply["JudgingOutfitPairs"]
        for pair in (pairs[1], pairs[0], pairs[1]):
            self.vote(reply, pair)
        self.assertEqual(self.server.control("votes_of", user_id=self.player.user_id),
                         [{"event_id": _EVENT, "left_id": left, "right_id": right} for left, right in pairs[1::-1]])

    def test_the_last_pair_of_the_batch_finishes_voting(self):
        self.open_voting()
        reply = self.batch()
        pairs = reply["JudgingOutfitPairs"]
        finished = [self.vote(reply, pair, "-1_-1")["votingFinished"] for pair in pairs]
        self.assertEqual(finished, [False] * 9 + [True])

    def test_a_vote_after_the_event_left_voting_finishes_uncounted(self):
        self.open_voting()
        reply = self.batch()
        self.server.control("set_voting", open=False)
        before = self.player.state()["tickets"]
        voted = self.vote(reply, reply["JudgingOutfitPairs"][0])
        self.assertTrue(voted["votingFinished"])
        self.assertEqual(self.player.state()["tickets"], before)

    def test_votes_that_do_not_match_what_was_served_are_refused(self):
        self.open_voting()
        reply = self.batch()
        pairs = reply["JudgingOutfitPairs"]
        left, right = pairs[0]
        # A look comes up twice in a batch, so the other look must be one that the batch never pairs with the left.
        other = next(look_id for pair in pairs[1:] for look_id in pair
                     if look_id != left and [left, look_id] not in pairs and [look_id, left] not in pairs)
        for outfit_pair, winner, vote_pair in (
            (f"{right}_{left}", right, "1_-1"),  # the pair turned round was not served
            (f"{left}_{other}", left, "1_-1"),
            (f"{left}_{right}", right, "1_-1"),  # the winner is the other side
            (f"{left}_{right}", 0, "1_-1"),
            (f"{left}_{right}", left, "0_0"),
            (f"{left}_{right}", 0, "1_0"),
            (f"{left}-{right}", left, "1_-1"),
            (f"{left}_{right}_1", left, "1_-1"),
        ):
            with self.subTest(outfit_pair=outfit_pair, winner=winner, vote_pair=vote_pair):
                refused = self.player.call("SubmitVote", event_id=_EVENT, outfit_pair=outfit_pair,
                                           outfit_winner=winner, vote_pair=vote_pair)
                self.assertEqual(refused.status, 1)
        self.assertEqual(self.player.call("SubmitVote", event_id=3, outfit_pair=f"{left}_{right}",
                                          outfit_winner=left, vote_pair="1_-1").status, 1)

    def test_a_reported_look_never_comes_back_and_is_reported_once(self):
        self.open_voting()
        reply = self.batch()
        reported = reply["JudgingOutfitPairs"][0][0]
        self.assertEqual(self.player.call("ReportOutfit", outfit_id=reported).status, 0)
        self.assertEqual(self.player.call("ReportOutfit", outfit_id=reported).status, 1)
        for _ in range(4):
            pairs = self.batch(ResetPairs="true")["JudgingOutfitPairs"]
            self.assertNotIn(reported, {look_id for pair in pairs for look_id in pair})

    def test_a_look_reported_mid_batch_leaves_the_unfinished_batch(self):
        self.open_voting()
        pairs = self.batch()["JudgingOutfitPairs"]
        reported = pairs[1][1]
        self.assertEqual(self.player.call("ReportOutfit", outfit_id=reported).status, 0)
        served = self.batch()["JudgingOutfitPairs"]
        self.assertEqual(served, [pair for pair in pairs if reported not in pair])

    def test_unknown_and_own_looks_cannot_be_reported(self):
        outfit = self.server.decent_outfit()
        own = self.player.call("CreateOutfit", event_id=0, garments=outfit, skin_tone="_fair")["UserOutfitData"][0]
        for look_id in (own, 999999):
            with self.subTest(look_id):
                self.assertEqual(self.player.call("ReportOutfit", outfit_id=look_id).status, 1)

    def test_the_players_own_entry_is_never_paired(self):
        self.open_voting()
        outfit = [int(garment) for garment in self.server.decent_outfit().split(",")]
        entry = self.server.control("enter_event", event_id=_EVENT, garments=outfit)["look_id"]
        for _ in range(4):
            pairs = self.batch(ResetPairs="true")["JudgingOutfitPairs"]
            self.assertNotIn(entry, {look_id for pair in pairs for look_id in pair})

    def test_the_seasons_events_in_voting_are_judged_but_not_instant_ones_or_tours(self):
        self.server.control("set_voting", open=True)
        in_voting = {event["id"] for event in self.server.control("find_events", status="vote")
                     if event["kind"] not in ("instant", "tour")}
        reply = self.batch()
        self.assertIn(reply["EventData"][0], in_voting)
        self.assertEqual(reply.model("EventData")["status"], "vote")
        self.assertEqual(len(reply["JudgingOutfitPairs"]), 10)

    def test_the_sign_in_names_the_article_that_explains_voting_and_brings_it(self):
        story_id = self.installed["GameVotingStoryId"]
        story = self.installed.models("StoryData")[story_id]
        self.assertTrue(story["article_data"])
        self.assertEqual(story["primary_header"], "How Voting Works")
