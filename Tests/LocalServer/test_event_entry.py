"""Entering a look in an event: the checks, the tickets and the nudges."""

from Tests.LocalServer.harness import ServerTest

SIGNATURE_LOOK = 4  # no rules and no borrowing


class EventEntry(ServerTest):
    def owned_outfit(self) -> str:
        ids = [self.server.product(type=kind, owned=True)["id"] for kind in ("Dresses", "Shoes")]
        return ",".join(map(str, ids))

    def submit(self, garments: str, **params):
        return self.player.call("SubmitEvent", event_id=SIGNATURE_LOOK, garments=garments, skin_tone="_fair", **params)

    def test_a_first_entry_takes_the_tickets_and_a_second_takes_none(self):
        self.player.set(tickets=25)
        first = self.submit(self.owned_outfit())
        self.assertTrue(first["event_successful"])
        self.assertEqual(self.player.state()["tickets"], 15)
        self.submit(self.owned_outfit())
        self.assertEqual(self.player.state()["tickets"], 15)

    def test_an_entry_keeps_the_bonuses_of_its_unworn_and_in_season_pieces(self):
        # The signature look's seasons are Fall 2026 and Summer 2026; jewellery counts a quarter more when unworn.
        dress, shoes, earrings = (self.server.product(type=kind, owned=True, season="2026 Fall")
                                  for kind in ("Dresses", "Shoes", "Jewelry"))
        vest = self.server.product(type="Vests", owned=True, season="2025 Winter")
        unworn = set(self.player.state()["unworn_garments"])
        self.assertLessEqual({dress["id"], shoes["id"], earrings["id"], vest["id"]}, unworn)
        dress_and_shoes = dress["price"] + shoes["price"]
        cases = [
            ("all unworn and in season", [dress, shoes, earrings],
             min((dress_and_shoes + 1.25 * earrings["price"]) / 4000, 0.5), 0.5),
            ("the same pieces, worn once now", [dress, shoes, earrings], 0.0, 0.5),
            ("an unworn piece of an older season", [dress, shoes, vest],
             vest["price"] / 4000, dress_and_shoes / (dress_and_shoes + vest["price"]) * 0.5),
        ]
        for name, pieces, unworn_bonus, season_bonus in cases:
            with self.subTest(name):
                reply = self.submit(",".join(str(piece["id"]) for piece in pieces))
                look = reply.models("UserOutfitData")[reply["UserOutfitId"]]
                self.assertAlmostEqual(look["bonus_look_rating"], unworn_bonus, places=3)
                self.assertAlmostEqual(look["bonus_season_rating"], season_bonus, places=3)

    def test_the_entries_listed_are_each_events_latest_look(self):
        self.submit(self.owned_outfit())
        latest = self.server.control("enter_event", event_id=SIGNATURE_LOOK, user_id=self.player.user_id,
                                     garments=[int(garment) for garment in self.owned_outfit().split(",")])
        self.assertEqual(self.server.control("entries_of", user_id=self.player.user_id),
                         [{"event_id": SIGNATURE_LOOK, "look_id": latest["look_id"]}])

    def test_tickets_short_asks_to_buy_and_premium_pays_in_diamonds(self):
        self.player.set(tickets=0, diamonds=3)
        poor = self.submit(self.owned_outfit(), premium="true")
        self.assertEqual(poor.status, 1)
        self.assertEqual((poor["currency"], poor["action"], poor["missing"]), ("diamonds", "more_diamonds", 8))
        self.assertNotIn("message", poor["ResponseMetadata"])

        self.player.set(tickets=0, diamonds=50)
        short = self.submit(self.owned_outfit())
        self.assertEqual(short.status, 0)
        self.assertNotIn("event_successful", short)
        self.assertNotIn("message", short)
        self.assertEqual((short["currency"], short["missing"], short["cost"], short["action"]),
                         ("Tickets", 10, 11, "buy"))
        self.assertTrue(self.submit(self.owned_outfit(), premium="true")["event_successful"])
        self.assertEqual(self.player.state()["diamonds"], 39)

    def test_refusals_name_what_is_wrong(self):
        shoes = self.server.product(type="Shoes", owned=True)["id"]
        for_sale = self.server.product(type="Dresses", owned=False, prize="none")["id"]
        cases = [
            (str(shoes), "Not dressed"),
            (f"{for_sale},{shoes}", "Not owned"),
        ]
        for garments, title in cases:
            with self.subTest(title=title):
                reply = self.player.call("CanEnterEvent", event_id=SIGNATURE_LOOK, garments=garments,
                                         skin_tone="_fair")
                self.assertEqual(reply.status, 1)
                self.assertEqual(reply["ResponseMetadata"]["title"], title)
        self.assertTrue(self.player.call("CanEnterEvent", event_id=SIGNATURE_LOOK, garments=self.owned_outfit(),
                                         skin_tone="_fair")["can_enter"])

    def test_the_check_before_an_entry_finds_a_friends_loan_that_it_does_not_name(self):
        # While clan loans are on, the check names the lender only when it is the clan: a friend's loan comes with its
        # garment alone, and counts as held when one of the player's friends holds it.
        friend, stranger = 9, 20
        self.player.set(facebook_id=77)
        owned = set(self.player.state()["garments"])
        friends_dresses = self.server.control("find_products", wanted={"type": "Dresses", "owned": True}, user_id=friend)
        loan = next(dress["id"] for dress in friends_dresses if dress["id"] not in owned)
        shoes = self.server.product(type="Shoes", owned=True)["id"]
        check = dict(event_id=SIGNATURE_LOOK, garments=f"{loan},{shoes}", skin_tone="_fair", borrow_garment_id=loan)
        self.assertTrue(self.player.call("CanEnterEvent", **check)["can_enter"])
        self.assertTrue(self.player.call("CanEnterEvent", **check, borrow_user_id=friend)["can_enter"])

        refused = self.player.call("CanEnterEvent", **check, borrow_user_id=stranger)
        self.assertEqual(refused["ResponseMetadata"]["title"], "Loan not held")
        self.player.set(facebook_id=0)
        refused = self.player.call("CanEnterEvent", **check)
        self.assertEqual(refused["ResponseMetadata"]["title"], "Loan not held")

    def test_a_rule_that_is_not_met_is_named(self):
        look = ",".join(str(self.server.product(type=kind, color="Black")["id"]) for kind in ("Dresses", "Shoes"))
        reply = self.player.call("CanEnterEvent", event_id=1, garments=look, skin_tone="_fair")
        self.assertEqual(reply.status, 1)
        self.assertIn("Two pink pieces", reply["ResponseMetadata"]["message"])
        info = self.player.call("CanEnterEvent", event_id=1, garments=look, skin_tone="_fair", info_popup="true")
        self.assertEqual([(rule["id"], rule["status"]) for rule in info["restrictions"]][:2], [(11, 1), (12, 0)])
        self.assertEqual(len(info["restrictions"]), 3)

    def test_valid_garments_are_those_owned_or_for_sale(self):
        owned = self.server.product(type="Dresses", owned=True)["id"]
        for_sale = self.server.product(type="Shoes", owned=False, prize="none")["id"]
        prize = self.server.product(prize="event_only")["id"]
        reply = self.player.call("InitializeEvent", event_id=SIGNATURE_LOOK, garments=f"{owned},{for_sale},{prize}")
        self.assertEqual(reply["valid_garments"], [str(owned), str(for_sale)])

    def season_event(self, kind: str, status: str = "available") -> dict:
        return self.server.control("find_events", kind=kind, status=status, user_id=self.player.user_id)[0]

    def test_the_popup_after_an_entry_shows_the_series_that_it_advanced_and_only_that(self):
        self.player.set(tickets=100)
        self.assertEqual(self.submit(self.owned_outfit())["SeriesModules"], [])
        series = self.season_event("series")
        look = self.server.decent_outfit()
        self.player.set(garments=self.player.state()["garments"] + [int(garment) for garment in look.split(",")])
        reply = self.player.call("SubmitEvent", event_id=series["id"], garments=look, skin_tone="_fair")
        self.assertEqual(reply.status, 0, dict(reply))
        (item,) = reply["SeriesModules"]
        self.assertEqual((item["title"], item["text"], item["fill"]), ("The Four Seasons Series", "1/4 entered", 0.25))

    def test_an_event_in_voting_takes_no_entries(self):
        self.player.set(tickets=20)
        voting = self.season_event("limited", status="vote")
        reply = self.player.call("SubmitEvent", event_id=voting["id"], garments=self.owned_outfit(), skin_tone="_fair")
        self.assertEqual(reply["ResponseMetadata"]["title"], "Event closed")
        self.assertEqual(self.player.state()["tickets"], 20)
