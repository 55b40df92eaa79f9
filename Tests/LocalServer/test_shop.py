"""Prices, shortfalls, likes and related looks."""

from Tests.LocalServer.harness import ServerTest

FOR_CASH = {"currency": "cash", "owned": False, "is_in_set": False}


class Buying(ServerTest):
    def buy(self, *garments: dict, premium: bool = False):
        ids = ",".join(str(garment["id"]) for garment in garments)
        return self.player.call("BuyGarment", garment_id=ids, premium=str(premium).lower())

    def purse(self) -> tuple[int, int]:
        state = self.player.state()
        return state["cash"], state["diamonds"]

    def test_the_server_chooses_the_currency(self):
        for wanted, in_diamonds in ((FOR_CASH, False), ({"season": "2025 Winter", "prize": "none"}, True),
                                    ({"prize": "for_sale"}, True)):
            with self.subTest(wanted):
                self.player.set(cash=9000, diamonds=9000, garments=[])
                garment = self.server.product(**wanted)
                reply = self.buy(garment, premium=in_diamonds)
                left = 9000 - garment["price"]
                self.assertEqual(self.purse(), (9000, left) if in_diamonds else (left, 9000))
                self.assertEqual(reply.model("UserData")["closet_value"], garment["price"])
                self.assertEqual(reply.model("UserGarmentsData")["unused_garments"], [garment["id"]])

    def test_missing_cash_is_offered_for_diamonds_and_then_covered(self):
        garment = self.server.product(**FOR_CASH)
        self.player.set(cash=garment["price"] - 30, diamonds=29)
        reply = self.buy(garment)
        self.assertEqual(reply["ResponseMetadata"], {"status": 1})
        self.assertEqual((reply["currency"], reply["missing"], reply["cost"]), ("cash", 30, 30))

        reply = self.buy(garment, premium=True)
        self.assertEqual((reply["action"], reply["missing"]), ("more_diamonds", 1))
        self.player.set(diamonds=31)
        self.assertEqual(self.buy(garment, premium=True).status, 0)
        self.assertEqual(self.purse(), (0, 1))

    def test_refusals_cost_nothing(self):
        before = self.purse()
        unworn = {"id": self.player.state()["unworn_garments"][0]}
        for garment in (self.server.product(prize="event_only"), unworn, {"id": 207}, {"id": 149_000}):
            with self.subTest(garment["id"]):
                self.assertIn("message", self.buy(garment, premium=True)["ResponseMetadata"])
        self.assertEqual(self.purse(), before)

    def test_buying_a_worn_garment_makes_it_unworn_without_adding_value(self):
        garment = self.server.product(**FOR_CASH)
        self.player.set(garments=[], worn_garments=[garment["id"]], cash=garment["price"])
        self.buy(garment)
        state = self.player.state()
        self.assertEqual((state["cash"], state["closet_value"], state["unworn_garments"]),
                         (0, garment["price"], [garment["id"]]))

    def test_a_set_is_bought_whole_or_not_at_all(self):
        first = self.server.product(is_in_set=True, owned=False)
        second = self.server.product(id=first["set_item"])
        self.player.set(cash=first["price"], garments=[])
        self.assertEqual(self.buy(first, second)["missing"], second["price"])
        self.player.set(cash=first["price"] + second["price"])
        self.assertEqual(self.buy(first, second)["userGarmentData"], [first["id"], second["id"]])

    def test_a_clan_boost_takes_a_fifth_off_until_it_ends(self):
        first, second = self.server.control("find_products", wanted=FOR_CASH, limit=2)
        now = self.server.control("advance_clock", seconds=0)["now"]
        self.player.set(cash=9000, clan_id=1, fh_boost_expires=now + 3600)
        self.assertEqual(self.buy(first)["clan_closet_increase_amount"], first["price"])
        self.server.control("advance_clock", seconds=3600)
        self.buy(second)
        self.assertEqual(self.purse()[0], 9000 - first["price"] * 4 // 5 - second["price"])


class Browsing(ServerTest):
    def test_the_store_data_agrees_with_itself(self):
        store = self.player.call("GetStoreData")
        self.assertLess(set(store["PurchasableRewardItems"]), set(store["RewardItems"]))
        self.assertEqual(len(store["ShopByType"]), 17)
        for section in store["NewestGarments"].values():
            self.assertTrue(section and set(section) <= set(store["GarmentData"]))

    def test_a_like_counts_once_and_can_be_taken_back(self):
        brand = {"item_type": "brand", "item_id": 261}
        count = self.player.call("GetLikes", **brand)["count"]
        for action, liked in (("Like", [261]), ("Like", [261]), ("Unlike", [])):
            reply = self.player.call(action, **brand)
            self.assertEqual((reply["UserBrandLikes"], reply["LikeCount"]), (liked, count + len(liked)))

    def test_related_looks_hold_the_garment_and_can_be_liked(self):
        garment = self.server.product(in_looks=True)
        reply = self.player.call("GetRelatedOutfit", garment_id=garment["id"])
        look = reply.models("UserOutfitData")[reply["UserOutfitData"][0]]
        self.assertIn(garment["id"], look["garments"])
        self.assertIn(str(look["user_id"]), reply["UserProfiles"])

        liked = self.player.call("LikeOutfit", outfit_id=look["id"])
        self.assertEqual(liked["UserLikes"], [look["id"]])
        self.assertEqual(liked.model("UserOutfitData")["likes"], look["likes"] + 1)
        self.assertEqual(self.player.call("UnLikeOutfit", outfit_id=look["id"])["UserLikes"], [])

    def test_every_garment_of_the_shop_is_worn_in_some_look(self):
        self.assertEqual(self.server.control("find_products", wanted={"in_looks": False}), [])

    def test_a_new_look_ends_the_caching_of_related_looks(self):
        start = self.player.call("GetUserData", sid="").document
        token = start["TimestampMap"]["GetRelatedOutfit"]["looks"]
        self.assertEqual(start["static_action_map"]["looks"], token)
        created = self.player.call("CreateOutfit", garments=self.server.decent_outfit(), skin_tone="_fair").document
        self.assertNotEqual(created["static_action_map"]["looks"], token)
