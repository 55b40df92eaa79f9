"""Entering a fashion fix, and the survey after an entry."""

from Tests.LocalServer.harness import ServerTest


class FashionFix(ServerTest):
    def open_fix(self) -> dict:
        fix = self.server.control("find_events", kind="fashion_fix", status="available", user_id=self.player.user_id)[0]
        return self.player.call("GetRestrictedGarments", event_id=fix["id"]).model("EventData")

    def params(self, fix: dict, garments: list[int]) -> dict:
        return {"event_id": fix["id"], "garments": ",".join(map(str, garments)), "skin_tone": "_tan",
                "is_tucked": "false", "is_fashion_fix": "true", "skin_version": "1"}

    def test_a_fix_is_entered_once_in_its_own_garments_and_a_repeat_gives_the_first_reply(self):
        fix = self.open_fix()
        self.assertEqual(len(fix["garments"]), 16 + 2 + 9)
        look = fix["initial_garments_list"]
        self.assertTrue(self.player.call("CanEnterFashionFixEvent", **self.params(fix, look))["can_enter"])

        first = self.player.call("SubmitFashionFixEvent", **self.params(fix, look))
        self.assertTrue(first["event_successful"])
        self.assertEqual(first.model("EventData")["status"], "entered")
        again = self.player.call("SubmitFashionFixEvent", **self.params(fix, look[:1]))
        self.assertEqual(dict(again), dict(first))
        self.assertEqual(self.server.control("find_events", kind="fashion_fix", status="entered",
                                             user_id=self.player.user_id)[0]["id"], fix["id"])

        refused = self.player.call("CanEnterFashionFixEvent", **self.params(fix, look))
        self.assertEqual(refused.status, 1)
        self.assertEqual(refused["ResponseMetadata"]["title"], "Event closed")

    def test_a_garment_from_outside_the_fix_or_an_event_that_is_no_fix_is_refused(self):
        fix = self.open_fix()
        stranger = next(product["id"] for product in self.server.control("find_products", wanted={"type": "Dresses"},
                                                                            limit=200)
                        if product["id"] not in fix["garments"])
        refused = self.player.call("CanEnterFashionFixEvent", **self.params(fix, [*fix["initial_garments_list"],
                                                                                   stranger]))
        self.assertEqual((refused.status, refused["ResponseMetadata"]["title"]), (1, "Not in the fix"))
        not_a_fix = self.player.call("SubmitFashionFixEvent", **self.params({"id": 4}, fix["initial_garments_list"]))
        self.assertEqual(not_a_fix.status, 1)
        self.assertNotIn("event_successful", not_a_fix)

    def test_the_first_rating_of_an_event_stands(self):
        self.player.call("SubmitEventRating", event_id=4, amount=-2)
        self.player.call("SubmitEventRating", event_id=4, amount=2)
        self.assertEqual(self.player.call("SubmitEventRating", event_id=4, amount=3).status, 1)
        self.assertEqual(self.server.control("event_ratings", event_id=4), {str(self.player.user_id): -2})
