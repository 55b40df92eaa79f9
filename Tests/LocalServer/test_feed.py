"""The fashion feed: its pages, its stories and their pictures, and what a player has seen."""

import io
from pathlib import Path

from PIL import Image

from LocalServer.features import feed
from Tests.LocalServer.harness import ROOT, ServerTest

# Layouts that a story names by another file's name.
_LAYOUT_FILES = {"story_video": "story_img_feature", "game_link": "story_link", "story": "story_item"}


def _shipped_layouts() -> set[str]:
    return {path.stem for path in Path(ROOT, "Resources").glob("*/layouts/*.json")}


def _share_of_dark_pixels(content: bytes, from_the_left: float = 0.0) -> float:
    """How much of a picture, right of the share given, is darker than the pale grounds the figures stand on."""
    picture = Image.open(io.BytesIO(content)).convert("L")
    width, height = picture.size
    shades = list(picture.crop((round(width * from_the_left), 0, width, height)).getdata())
    return sum(1 for shade in shades if shade < 160) / len(shades)


class Feed(ServerTest):
    def page(self, **cursors):
        return self.player.call("GetUserStories", **cursors)

    def test_pages_of_six_follow_the_cursors_and_end_empty_with_the_same_ones(self):
        first = self.page()
        self.assertEqual(first["Stories"], feed.STORY_IDS[:6])
        self.assertEqual((first["last_id"], first["index"]), (str(feed.STORY_IDS[5]), "6"))
        self.assertEqual(sorted(first.models("StoryData")), feed.STORY_IDS[:6])

        seen = list(first["Stories"])
        cursors = {"last_id": first["last_id"], "index": first["index"]}
        while True:
            reply = self.page(**cursors)
            if not reply["Stories"]:
                break
            seen += reply["Stories"]
            cursors = {"last_id": reply["last_id"], "index": reply["index"]}
        self.assertEqual(seen, feed.STORY_IDS)
        self.assertEqual((reply["last_id"], reply["index"]), (cursors["last_id"], cursors["index"]))
        self.assertEqual(reply.models("StoryData"), {})

    def test_a_longer_feed_repeats_the_sample_stories_under_new_ids(self):
        self.addCleanup(self.server.control, "set_feed")
        self.server.control("set_feed", length=33, page_size=25)
        first = self.page()
        self.assertEqual(first["Stories"], feed.STORY_IDS + [20001, 20002, 20003, 20004, 20005])
        second = self.page(last_id=first["last_id"], index=first["index"])
        self.assertEqual(second["Stories"], [20006, 20007, 20008, 20009, 20010, 20011, 20012, 20013])
        self.assertEqual(self.page(last_id=second["last_id"], index=second["index"])["Stories"], [])

        repeat = second.models("StoryData")[20007]  # the seventh of the repeats: the seventh sample story again
        sample = first.models("StoryData")[feed.STORY_IDS[6]]
        self.assertEqual((repeat["primary_header"], repeat["full_img_url"]),
                         (sample["primary_header"], sample["full_img_url"]))
        self.assertEqual({element["story_id"] for element in repeat["article_data"]}, {20007})

        self.server.control("set_feed", length=4)
        self.assertEqual(self.page()["Stories"], feed.STORY_IDS[:4])

    def test_a_story_is_sent_whole_with_its_article(self):
        story = self.page().models("StoryData")[feed.SHOP_STORY_ID]
        self.assertEqual(len(story["shopping_page"]), feed.SHOP_GARMENT_COUNT)
        self.assertEqual(story["primary_action"], "Shop")
        self.assertEqual(story["primary_template"], "feed")
        for element in story["article_data"]:
            self.assertEqual((element["$"], element["story_id"]), ("StoryElementData", feed.SHOP_STORY_ID))

        pictured = self.page().models("StoryData")[feed.PICTURE_STORY_ID]
        features = [element for element in pictured["article_data"] if element["layout"] == "story_img_feature"]
        self.assertTrue(all(element["should_image_dictate_size"] for element in features))
        urls = [entry["url"] for element in features for entry in element["elements"] if entry["type"] == "picture"]
        self.assertIn(feed.MISSING_PICTURE, urls)
        for url in urls:
            status, content = self.server.request(url)
            self.assertEqual(status, 404 if url == feed.MISSING_PICTURE else 200, url)
            if status == 200:
                self.assertGreater(_share_of_dark_pixels(content), 0.05, f"nobody in {url}")

    def test_every_layout_that_a_story_names_ships_with_the_game(self):
        shipped = _shipped_layouts()
        named = {element["layout"] for story in self.all_stories().values() for element in story["article_data"]}
        for layout in sorted(named):
            self.assertIn(_LAYOUT_FILES.get(layout, layout), shipped, f"no layout file for {layout}")

    def test_the_events_of_a_page_come_with_it(self):
        reply = self.page()
        named = {int(story["event_data"]) for story in reply.models("StoryData").values() if story["event_data"]}
        self.assertTrue(named)
        self.assertEqual(set(reply.models("EventData")), named)

    def test_feed_and_feature_pictures_are_served_and_show_the_clothes(self):
        for story in self.all_stories().values():
            for address in filter(None, (story["full_img_url"], story["feature_image"])):
                status, content = self.server.request(address)
                self.assertEqual(status, 200, address)
                # A banner's figures stand on its right.
                self.assertGreater(_share_of_dark_pixels(content, 0.55), 0.05, f"nobody in {address}")
        self.assertEqual(self.server.request("stories/1.jpg")[0], 404)

    def test_clicks_are_counted_and_views_are_kept_per_player(self):
        self.player.call("HomepageTopClick", story_id=feed.FIRST_STORY_ID)
        self.player.call("HomepageTopClick", story_id=feed.FIRST_STORY_ID)
        self.assertEqual(self.server.control("story_clicks", story_id=feed.FIRST_STORY_ID)["count"], 2)

        self.player.call("ViewPopup", type="feature_story", story_id=str(feed.FIRST_STORY_ID))
        self.player.call("ViewPopup", type="launch_popup", item_id="3")
        self.player.call("SetViewedNewsLaunchPopup", story_id="12", news_id="5")
        viewed = self.server.control("viewed_popups")["viewed"]
        self.assertEqual(sorted(map(tuple, viewed)), [("feature_story", feed.FIRST_STORY_ID),
                                                      ("launch_popup", 3), ("news_launch_popup", 5)])
        self.assertEqual(self.server.control("viewed_popups", user_id=self.server.control("create_account")
                                             ["user_id"])["viewed"], [])

    def all_stories(self) -> dict[int, dict]:
        stories, cursors = {}, {}
        while (reply := self.page(**cursors))["Stories"]:
            stories |= reply.models("StoryData")
            cursors = {"last_id": reply["last_id"], "index": reply["index"]}
        return stories
