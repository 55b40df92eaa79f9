"""The closet levels: what each tier unlocks and pays, and the pictures that the level popups show."""

import io

from PIL import Image

from Tests.LocalServer.harness import ServerTest


class Levels(ServerTest):
    def test_each_tier_past_the_first_pays_and_raises_the_least_score(self):
        game = self.player.call("GetGarments", season_key="game")
        tiers = game.models("ClosetValueTierData")
        self.assertEqual(tiers[1]["reward_prizes"], {"tickets": 0, "cash": 0, "diamonds": 0, "garments": ""})
        self.assertEqual(tiers[1]["minimum_style_score_boost"], 0)
        boosts = [tiers[level]["minimum_style_score_boost"] for level in sorted(tiers)]
        self.assertEqual(boosts, sorted(boosts))
        self.assertGreater(boosts[-1], 0)
        for level in sorted(tiers)[1:]:
            prizes = tiers[level]["reward_prizes"]
            self.assertGreater(prizes["cash"], 0)
            self.assertGreater(prizes["tickets"], 0)
            for garment_id in prizes["garments"].split(","):
                self.assertEqual(self.server.product(id=int(garment_id))["super_type"], "garment")
        self.assertGreater(tiers[3]["reward_prizes"]["diamonds"], 0)
        self.assertEqual(tiers[2]["reward_prizes"]["diamonds"], 0)

    def test_the_level_and_prize_pictures_come_in_every_size(self):
        game_data = self.player.call("GetGarments", season_key="game").model("GameData")
        for name in ("prize_image_cash", "prize_image_diamond_many", "prize_image_ticket"):
            address = game_data[name].replace(".", "_ipad-hd.")
            self.assertEqual(Image.open(io.BytesIO(self.server.download(address))).format, "PNG", address)
        self.assertEqual(Image.open(io.BytesIO(self.server.download("level_up/4_hd.jpg"))).format, "JPEG")


class LevelUpMail(ServerTest):
    def test_a_purchase_that_raises_the_level_mails_it_and_the_claim_pays_the_levels_rewards_once(self):
        self.server.control("clear_inbox", user_id=self.player.user_id)
        self.player.set(closet_value=14_999, cash=1_000_000, diamonds=0, tickets=10)
        dress = self.server.product(type="Dresses", owned=False, currency="cash", prize="none")
        self.player.call("BuyGarment", garment_id=dress["id"])
        messages = self.server.control("messages_of", user_id=self.player.user_id)
        level_ups = [message for message in messages if message["message_type"] == "closet_level"]
        self.assertEqual([message["closet_value_tier_id"] for message in level_ups], [3])
        before = self.player.state()
        for _ in range(2):
            self.player.call("ClaimUserMessage", user_message_id=level_ups[0]["id"])
        after = self.player.state()
        prizes = self.player.call("GetGarments", season_key="game").models("ClosetValueTierData")[3]["reward_prizes"]
        self.assertEqual(after["diamonds"] - before["diamonds"], prizes["diamonds"])
        self.assertEqual(after["tickets"] - before["tickets"], prizes["tickets"])

    def test_with_the_rewards_on_the_message_is_of_the_second_kind(self):
        self.server.control("set_toggles", level_up_rewards=True)
        self.server.control("clear_inbox", user_id=self.player.user_id)
        self.player.set(closet_value=4_999, cash=1_000_000)
        self.player.call("BuyGarment", garment_id=self.server.product(type="Dresses", owned=False, currency="cash",
                                                                      prize="none")["id"])
        kinds = [message["message_type"] for message in self.server.control("messages_of", user_id=self.player.user_id)]
        self.assertIn("closet_level_v2", kinds)
        self.assertTrue(self.player.call("GetUserData").model("UserData")["level_up_rewards"])

    def test_a_prize_that_a_clan_member_claims_adds_its_value_to_the_clans_closet_once(self):
        self.server.control("clear_inbox", user_id=self.player.user_id)
        for clan_id in (0, 1):
            with self.subTest(clan_id=clan_id):
                self.player.set(clan_id=clan_id)
                dress = self.server.product(type="Dresses", owned=False, prize="none")
                message = {"message_type": "closet_level", "level_prizes": {"garments": str(dress["id"])}}
                message_id = self.server.control("send_message", message=message,
                                                 user_id=self.player.user_id)["message_id"]
                reply = self.player.call("ClaimUserMessage", user_message_id=message_id)
                self.assertEqual(reply.get("clan_closet_increase_amount"), dress["price"] if clan_id else None)
                again = self.player.call("ClaimUserMessage", user_message_id=message_id)
                self.assertNotIn("clan_closet_increase_amount", again, "a claim pays once")
