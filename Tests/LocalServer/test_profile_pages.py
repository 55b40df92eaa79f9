"""The pages of a profile that the server fills: a player's likes."""

from Tests.LocalServer.harness import ServerTest

SAMPLE_PLAYER_ID = 1


class Likes(ServerTest):
    def test_a_sample_players_liked_looks_come_with_their_models_and_their_owners(self):
        reply = self.player.call("GetUserLikes", target_user_id=str(SAMPLE_PLAYER_ID), all="true",
                                 use_pagination="false")
        liked_looks = reply["UserLikes"]
        self.assertTrue(liked_looks)
        self.assertTrue(reply["UserGarmentLikes"])
        self.assertTrue(reply["UserBrandLikes"])
        every_like = liked_looks + reply["UserGarmentLikes"] + reply["UserBrandLikes"]
        self.assertEqual(reply["index"], len(every_like))
        sent_looks = reply.models("UserOutfitData")
        owners = reply.models("UserProfileData")
        for look_id in liked_looks:
            owner = int(sent_looks[look_id]["user_id"])
            self.assertNotEqual(owner, SAMPLE_PLAYER_ID)  # nobody likes their own looks here
            self.assertIn(owner, owners)

    def test_a_new_player_has_liked_nothing(self):
        reply = self.player.call("GetUserLikes")
        self.assertEqual((reply["UserLikes"], reply["UserGarmentLikes"], reply["UserBrandLikes"]), ([], [], []))
        self.assertEqual(reply.models("UserOutfitData"), {})
