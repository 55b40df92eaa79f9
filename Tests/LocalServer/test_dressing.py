"""Closets, favourites, saved looks, event rules and borrowing."""

import unittest

from LocalServer.features.dressing import is_decent
from LocalServer.world import World, players
from Tests.LocalServer.harness import ServerTest


def members(words: list[int]) -> set[int]:
    return {index * 64 + bit for index, word in enumerate(words) for bit in range(64) if word >> bit & 1}


class SampleLooks(unittest.TestCase):
    def test_each_is_a_decent_outfit_of_the_players_own_head_and_closet(self):
        world = World()
        for player in players.sample_players(world):
            head = player.looks[0].product_ids[:2]
            for look in (*player.looks, *player.later_looks, *player.last_looks):
                with self.subTest(player=player.id, look=look):
                    products = [world.products[product_id] for product_id in look.product_ids]
                    tech_types = [product.item.design.tech_type for product in products]
                    self.assertEqual(len(set(tech_types)), len(tech_types), "one garment for each slot")
                    self.assertTrue(is_decent(products))
                    self.assertEqual(look.product_ids[:2], head)
                    self.assertLessEqual(set(look.product_ids[2:]), player.closet)


class Closet(ServerTest):
    def closet(self) -> dict:
        return self.player.call("GetUserGarments", target_user_id=self.player.user_id).model("UserGarmentsData")

    def test_hair_unlocks_at_the_value_that_its_lock_names(self):
        lock = self.closet()["locked_hair"][0]
        for shortfall, is_unlocked in ((1, False), (0, True)):
            self.player.set(closet_value=int(lock["value"]) - shortfall)
            self.assertEqual(lock["id"] in self.closet()["unlocked_hair"], is_unlocked)

    def test_favourites_come_back_by_kind_and_have_a_limit(self):
        def favourite(item_id, type_id, change="favorite"):
            return self.player.call("FavoriteItem", type=change, item_id=item_id, type_id=type_id, face_id=3).status

        for item_id, type_id in ((207, 0), (292, 1), (619, 2), (1406, 2), (620, 3)):
            favourite(item_id, type_id)
        favourite(1411, 2, "unfavorite")  # the same look as 1406, on another skin
        favourites = self.closet()["favorited_items"]
        self.assertEqual(favourites["hair"], {"207": 0, "292": 1})
        self.assertEqual(list(favourites["makeup"].values()), ["Golden Eyes"])
        self.assertEqual(list(favourites["modern_makeup"]["3"].values()), [620])
        self.assertEqual([favourite(hair_id, 0) for hair_id in range(300, 305)], [0, 0, 0, 0, 1])

    def test_a_token_unlocks_every_variant_of_an_accessory_that_is_out(self):
        def unlock(name):
            return self.player.call("BuyHairAccessory", hair_accessory_name=name).status

        self.assertEqual([unlock(name) for name in ("Velvet Bow", "Tiara", "Tiara", "Camellia Clip")], [1, 0, 0, 1])
        tiara = self.player.call("GetStoreData")["HairAccessoriesByName"]["Tiara"]
        self.assertFalse(tiara["is_hair_accessory_locked"])
        self.assertLess(set(tiara["hair_accessory_ids"]), set(self.closet()["unlocked_hair_accessories"]))

    def test_a_saved_look_drops_empty_entries_and_remembers_hair_and_makeup(self):
        outfit = self.server.decent_outfit()
        reply = self.player.call("CreateOutfit", event_id=0, garments=f",,620,{outfit},205,", skin_tone="_fair")
        self.assertEqual(reply.model("UserOutfitData")["garments"], [620, *map(int, outfit.split(",")), 205])
        user = reply.model("UserData")
        self.assertEqual((user["previous_hair"], user["previous_makeup"]), ([205], ["Golden Eyes"]))
        self.assertEqual(self.player.call("CreateOutfit", garments="149000", skin_tone="_fair").status, 1)

    def test_only_a_decent_look_is_saved(self):
        for slots, is_saved in (
            (("full_body",), False),
            (("upper_base", "shoes"), False),
            (("lower_outer", "shoes"), False),
            (("upper_base", "lower_outer", "shoes"), True),
            (("one_piece", "shoes"), True),
        ):
            with self.subTest(slots):
                garments = ",".join(str(self.server.product(tech_type=slot)["id"]) for slot in slots)
                reply = self.player.call("CreateOutfit", garments=garments, skin_tone="_fair")
                self.assertEqual(bool(reply["UserOutfitData"]), is_saved)


class Events(ServerTest):
    def event(self, event_id: int) -> dict:
        return self.player.call("GetRestrictedGarments", event_id=event_id).model("EventData")

    def test_only_rules_that_one_garment_can_break_bar_garments(self):
        (allowed,) = map(members, self.event(1)["garment_restrictions"].values())
        self.assertNotIn(self.server.product(material="Leather")["id"], allowed)
        self.assertIn(self.server.product(material="Silk", type="Tops")["id"], allowed)

    def test_a_season_rule_names_the_year_first(self):
        keys = list(self.event(2)["restriction_filters"][0])
        self.assertLess(keys.index("year"), keys.index("collection"))

    def test_an_entry_comes_back_with_its_event(self):
        garment_id = self.player.state()["unworn_garments"][0]
        self.server.control("enter_event", event_id=3, garments=[garment_id], is_tucked=True)
        reply = self.player.call("GetRestrictedGarments", event_id=3)
        look = reply.models("UserOutfitData")[reply.model("EventData")["entered_outfit"]]
        self.assertEqual((look["unworn_garments"], look["is_tucked"]), ([garment_id], True))


class Borrowing(ServerTest):
    def clan(self, event_id: int = 1):
        return self.player.call("Clan", operation="getinfo", clan_id=1, get_borrowable_closet="true", event_id=event_id)

    def test_outsiders_see_no_closets_and_have_no_lenders(self):
        self.assertNotIn("user_closets", self.clan().model("ClanData"))
        self.assertEqual(self.player.call("GetFriendsBorrow")["UsersBorrowedGarments"], {})

    def test_a_loan_takes_one_copy_in_its_own_event(self):
        self.player.set(clan_id=1, facebook_id=77)
        clan = self.clan().model("ClanData")
        closets = {int(user_id): members(words) for user_id, words in clan["user_closets"].items()
                   if clan["active_users"][user_id] == 1 and int(user_id) != self.player.user_id}
        garment_id = min(closets[1])
        self.server.control("lend", lender_id=1, garment_id=garment_id, event_id=1)

        holders = sum(garment_id in closet for closet in closets.values())
        self.assertEqual(self.clan(1)["currentEventGarmentCount"], {str(garment_id): holders - 1})
        self.assertEqual(self.clan(2)["currentEventGarmentCount"], {})
        self.server.control("set_borrow_page_size", size=50)  # everybody on one page
        lenders = self.player.call("GetFriendsBorrow", event_id=1)
        self.assertEqual(lenders["UsersBorrowedGarments"]["1"], [garment_id])
        self.assertTrue(lenders["AvailableUsers"] and lenders["InactiveUsers"] and lenders["InactiveClanUsers"])
