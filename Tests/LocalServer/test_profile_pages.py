"""The pages of a profile that the server fills: a player's figures and likes."""

from Tests.LocalServer.harness import ServerTest

SAMPLE_PLAYER_ID = 1


class Figures(ServerTest):
    def test_a_players_profile_holds_the_same_figures_whichever_reply_brings_it(self):
        from_looks = self.player.call("GetUserOutfits", target_user_id=str(SAMPLE_PLAYER_ID))
        from_boards = self.player.call("GetLeaderboards", facebook_id="0", **{"global": "Everywhere"})
        ours, theirs = (reply.models("UserProfileData")[SAMPLE_PLAYER_ID] for reply in (from_looks, from_boards))
        for figure in ("user_style_stars", "user_style_rating", "user_career_stars", "user_likes", "user_closet_value",
                       "user_friends_count"):
            self.assertIn(figure, ours)
            self.assertEqual(ours[figure], theirs[figure], figure)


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
