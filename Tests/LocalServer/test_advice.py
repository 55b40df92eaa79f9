"""Requests for style advice, and the pictures of looks that they are about."""

from Tests.LocalServer.harness import Client, ServerTest

HOUSE = 1


class LookPictures(ServerTest):
    def test_the_same_described_look_has_the_same_picture_and_another_look_another(self):
        outfit = self.server.decent_outfit()
        first = self.player.call("GetOutfitUrl", garments=outfit, skin_tone="_tan")["outfitUrl"]
        again = self.player.call("GetOutfitUrl", garments=outfit, skin_tone="_tan")["outfitUrl"]
        other = self.player.call("GetOutfitUrl", garments=outfit, skin_tone="_fair")["outfitUrl"]
        self.assertEqual(first, again)
        self.assertNotEqual(first, other)

    def test_a_saved_look_comes_with_its_picture_its_model_and_its_owner(self):
        look = self.server.control("sample_look")
        reply = self.player.call("GetOutfitUrl", outfit_id=look["look_id"])
        self.assertEqual(reply["outfitUrl"], look["url"])
        model = reply.model("UserOutfitData")
        self.assertEqual(model["user_id"], str(look["user_id"]))
        self.assertIn("likes", model)
        self.assertIn("look_rating", model)
        self.assertIn(look["user_id"], reply.models("UserProfileData"))
        self.assertEqual(self.player.call("GetOutfitUrl", outfit_id=10**9).status, 1)


class Advice(ServerTest):
    def setUp(self):
        super().setUp()
        self.player.set(clan_id=HOUSE)
        self.url = self.server.control("sample_look")["url"]

    def create(self, client: Client, urls: str) -> dict:
        return client.call("Advice", operation="create", urls=urls, event_id=4)

    def test_a_request_names_one_to_three_pictures_of_this_server(self):
        elsewhere = "http://elsewhere.example/look/share/1.jpg"
        for urls, status in (("", 1), (self.url, 0), (",".join([self.url] * 3), 0), (",".join([self.url] * 4), 1),
                             (f"{self.url},{elsewhere}", 1), (self.url.replace("share/", "share/../"), 1)):
            with self.subTest(urls=urls):
                self.assertEqual(self.create(self.player, urls).status, status)
        made = self.create(self.player, f"{self.url},{self.url}")
        model = made.model("AdviceData")
        self.assertEqual(model["id"], made["adviceId"])
        self.assertEqual(model["urls"], [self.url, self.url])
        self.assertEqual(model["numOfAdvices"], 0)

    def test_only_the_askers_house_reads_and_answers_and_the_asker_does_not_answer(self):
        advice_id = self.create(self.player, self.url)["adviceId"]
        mate, stranger = Client(self.server, "mate"), Client(self.server, "stranger")
        for client in (mate, stranger):
            client.install()
        mate.set(clan_id=HOUSE)
        self.assertEqual(stranger.call("Advice", operation="get", advice_id=advice_id).status, 1)
        self.assertEqual(self.player.call("Advice", operation="give", advice_id=advice_id, advice="Me!").status, 1)
        for text in ("", "   ", "x" * 301):
            with self.subTest(length=len(text)):
                self.assertEqual(mate.call("Advice", operation="give", advice_id=advice_id, advice=text).status, 1)
        given = mate.call("Advice", operation="give", advice_id=advice_id, advice="The red one")
        self.assertEqual(given["adviceId"], advice_id)
        thread = self.player.call("Advice", operation="get", advice_id=advice_id)
        model = thread.model("AdviceData")
        self.assertEqual(model["numOfAdvices"], 1)
        self.assertEqual([(entry["user_id"], entry["advice"]) for entry in model["advices"]],
                         [(mate.user_id, "The red one")])
        self.assertLessEqual({self.player.user_id, mate.user_id}, set(thread.models("UserProfileData")))
        self.assertIn(4, thread.models("EventData"))
