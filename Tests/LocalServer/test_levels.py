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
