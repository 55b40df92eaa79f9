"""What's hot: the place a player keeps, the top looks of the events, and the boards by scope and page."""

from LocalServer.core.accounts import FIRST_PLAYER_ID
from LocalServer.features import feed
from Tests.LocalServer.harness import ServerTest

PARIS = {"latitude": "48.856600000000", "longitude": "2.352200000000", "set_location": "true"}


class Header(ServerTest):
    def test_the_location_prompt_comes_once_and_a_kept_place_names_every_stop_until_it_is_forgotten(self):
        first = self.player.call("GetLeaderboardsHeader")
        self.assertNotIn(first["location_prompt"], ("", "false"))
        self.assertNotIn("location", first)
        self.assertEqual(self.player.call("GetLeaderboardsHeader")["location_prompt"], "false")

        kept = self.player.call("GetLeaderboardsHeader", **PARIS)
        self.assertEqual(kept["location"], {"city": "Paris", "metroname": "Greater Paris",
                                            "state_name": "Île-de-France", "country": "France",
                                            "global": "Everywhere"})
        self.assertTrue(kept["local_header_msg"])
        self.assertNotIn("location", self.player.call("GetLeaderboardsHeader", un_set_location="true"))

    def test_the_first_event_comes_with_ten_looks_by_likes_and_another_event_is_sent_on_request(self):
        header = self.player.call("GetLeaderboardsHeader")
        first = header["EventId"]
        self.assertEqual(first, header["TopLookEventIds"][0])
        looks = header["TopEventToOutfitIds"][str(first)]
        self.assertEqual(len(looks), 10)
        sent = header.models("UserOutfitData")
        likes = [sent[look]["likes"] for look in looks]
        self.assertEqual(likes, sorted(likes, reverse=True))
        owners = header.models("UserProfileData")
        self.assertTrue(all(int(sent[look]["user_id"]) in owners for look in looks))
        self.assertEqual(len(header["StoryData"]), 2)
        # Each header card is a picture that leads to a story of the feed, which the reply brings along.
        sent_stories = header.models("StoryData")
        for card_id in header["StoryData"]:
            first = sent_stories[card_id]["article_data"][0]
            self.assertEqual(first["layout"], "story_img_feature")
            links = [entry["url"] for entry in first["elements"] if entry["type"] == "story"]
            self.assertEqual(len(links), 1)
            self.assertIn(int(links[0]), feed.STORY_IDS)
            self.assertIn(int(links[0]), sent_stories)

        other = header["TopLookEventIds"][1]
        asked = self.player.call("GetLeaderboardsHeader", event_id=str(other))
        self.assertEqual(list(asked["TopEventToOutfitIds"]), [str(other)])
        self.assertNotIn("StoryData", asked)


class Boards(ServerTest):
    def test_boards_rank_a_page_of_25_and_a_board_asked_alone_holds_the_rows_so_far_and_a_page(self):
        reply = self.player.call("GetLeaderboards", facebook_id="0", **{"global": "Everywhere"})
        boards = reply.models("LeaderboardData")
        ids = reply["LeaderboardData"]
        self.assertEqual(boards[ids[-1]]["type"], "shop_online_featured_items")
        closets = boards[ids[0]]
        self.assertEqual(len(closets["data"]), 25)
        self.assertEqual([row["rank"] for row in closets["data"][:3]], ["1", "2", "3"])
        row = closets["data"][0]
        self.assertEqual(row["deep_link"], {"SecondaryScene": "Profile", "GoToId": str(row["id"])})
        self.assertEqual(reply["FilterLabel"], "Everywhere")
        # The last hot list is of the partners' featured garments, whose models and likes the reply brings along.
        featured = reply["Modules"][-1]
        self.assertEqual(featured["type"], "shop_online_featured_items")
        items = reply.models("ShopOnlineFeaturedItemsData")
        self.assertEqual(sorted(featured["list"]), sorted(items))
        liked = [items[item_id]["item_id"] for item_id in featured["list"][:2]]
        self.assertEqual(reply["ShopOnlineItemsLikes"], {liked[0]: 42, liked[1]: 0})

        more = self.player.call("GetLeaderboards", facebook_id="0", leader_board_id=str(ids[0]),
                                previous_pagination_count="25")
        self.assertEqual(more["LeaderboardData"], [ids[0]])
        self.assertEqual(len(more.model("LeaderboardData")["data"]), 31)

    def test_the_boards_and_hot_lists_take_the_sizes_that_the_control_sets(self):
        self.addCleanup(self.server.control, "set_whats_hot")
        self.server.control("set_whats_hot", boards=5, rows=40, look_lists=3, looks_each=7)
        reply = self.player.call("GetLeaderboards", facebook_id="0")
        ids = reply["LeaderboardData"]
        self.assertEqual(ids, [101, 102, 103, 111, 112, 100])
        boards = reply.models("LeaderboardData")
        # A fourth board ranks by closets again; past the last player the ranking starts over, the ranks going on.
        self.assertEqual(boards[111]["title"], boards[101]["title"])
        rows = boards[111]["data"]
        self.assertEqual([row["rank"] for row in rows], [str(rank) for rank in range(1, 41)])
        self.assertEqual(rows[31]["id"], rows[0]["id"])
        lists = [module for module in reply["Modules"] if module["type"] == "outfit"]
        self.assertEqual([len(module["list"]) for module in lists], [7, 7, 7])
        self.assertNotEqual(lists[0]["list"]["1"], lists[1]["list"]["1"])
        looks = {look for module in lists for look in module["list"].values()}
        self.assertLessEqual(looks, set(reply.models("UserOutfitData")))

        more = self.player.call("GetLeaderboards", facebook_id="0", leader_board_id="112",
                                previous_pagination_count="40")
        self.assertEqual(len(more.model("LeaderboardData")["data"]), 80)

    def test_the_narrowest_stop_sets_the_scope_and_a_filter_keeps_friends_or_clan_mates(self):
        self.player.call("GetLeaderboardsHeader", **PARIS)
        france = self.player.call("GetLeaderboards", facebook_id="0", country="France", **{"global": "Everywhere"})
        self.assertEqual(france["FilterLabel"], "France")
        rows = france.models("LeaderboardData")[france["LeaderboardData"][0]]["data"]
        self.assertEqual({row["sub_text"] for row in rows} - {""}, {"Lyon"})

        unlinked = self.player.call("GetLeaderboards", facebook_id="0", facebook_filter="true")
        self.assertEqual(unlinked["FilterLabel"], "Everywhere")
        self.player.set(facebook_id=4242, clan_id=1)
        friends = self.player.call("GetLeaderboards", facebook_id="4242", facebook_filter="true")
        ranked = {row["id"] for row in friends.models("LeaderboardData")[friends["LeaderboardData"][0]]["data"]}
        self.assertEqual(ranked, set(range(9, 15)) | {self.player.user_id})
        self.assertTrue(friends.models("LeaderboardData")[104]["is_friend_leaderboard"])
        clan = self.player.call("GetLeaderboards", facebook_id="4242", clan_filter="true")
        self.assertEqual(clan["FilterLabel"], "Atelier Rose")


    def test_the_sample_players_have_friends_and_career_stars_of_their_own(self):
        reply = self.player.call("GetLeaderboards", facebook_id="0", **{"global": "Everywhere"})
        profiles = reply.models("UserProfileData")
        modules = {module["title"]: module for module in reply["Modules"]}
        for title, figure in (("FRIENDS COUNT", "user_friends_count"), ("CAREER STARS", "user_career_stars")):
            sample = [profile[figure] for user_id, profile in profiles.items() if user_id < FIRST_PLAYER_ID]
            self.assertTrue(all(value > 0 for value in sample), figure)
            self.assertGreater(len(set(sample)), len(sample) * 3 // 4, figure)
            # The hot list leads with the greatest figure, which is not the player's own.
            leader = modules[title]["list"]["1"]
            self.assertEqual(profiles[leader][figure], max(sample), figure)
        self.assertEqual(profiles[self.player.user_id]["user_friends_count"], 0)


class News(ServerTest):
    def test_the_header_announces_what_the_control_put_up_and_a_viewed_popup_is_not_named_again(self):
        self.server.control("set_news", emergency={"content": "Servers rest at noon", "expire_time": 4102444800},
                            news={"type": "tips", "tips": ["One", "Two"]},
                            launch_popup={"title": "NEW", "body": "Fresh pieces"},
                            news_launch_popup={"story_id": 9001, "news_id": 7})
        header = self.player.call("GetLeaderboardsHeader")
        self.assertEqual(header.model("EmergencyData")["content"], "Servers rest at noon")
        self.assertEqual(header.models("NewsData")[header["news_data_id"]]["tips"], ["One", "Two"])
        self.assertEqual(header.models("LaunchPopupData")[header["launch_popup_id"]]["title"], "NEW")
        self.assertNotIn("modern_ui_switch_popup_id", header)
        boards = self.player.call("GetLeaderboards", facebook_id="0")
        self.assertEqual((boards["show_popup_story_id"], boards["launch_popup_news_id"]), (9001, 7))

        self.player.call("ViewPopup", type="launch_popup", item_id="1")
        self.player.call("SetViewedNewsLaunchPopup", story_id="9001", news_id="7")
        self.assertNotIn("launch_popup_id", self.player.call("GetLeaderboardsHeader"))
        self.assertNotIn("show_popup_story_id", self.player.call("GetLeaderboards", facebook_id="0"))
