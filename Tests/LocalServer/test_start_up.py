"""Accounts, sessions and the data that the game loads."""

import json

from Tests.LocalServer.harness import Client, ServerTest, md5


class Accounts(ServerTest):
    def test_an_install_brings_all_that_loading_waits_for(self):
        for key in ("sid", "garment_bin", "silhouette_bin", "avatar_bin", "body_type_map", "country", "LandingData"):
            self.assertTrue(self.installed[key], key)
        self.assertEqual(self.installed["GetGarments"], {"game": True})
        self.assertEqual(self.installed.model("UserDetailsData")["bandwidth_saver_mode"], 3)

    def test_a_returning_player_finds_their_state_after_a_restart(self):
        self.player.call("ClaimPromo", vq_code="welcome")
        self.server.stop()
        self.server.start()

        returning = Client(self.server)
        returning.user_id = self.player.user_id
        returning.call("GetUTK")
        diamonds = returning.call("GetUserData").model("UserData")["diamonds"]
        self.assertEqual(diamonds, self.installed.model("UserData")["diamonds"] + 500)
        self.assertEqual(returning.call("ClaimPromo", vq_code="WELCOME").status, 1)

    def test_another_device_gets_no_token(self):
        stranger = Client(self.server, device_id="another")
        reply = stranger.call("GetUTK", user_id=self.player.user_id)
        self.assertEqual((reply["ResponseMetadata"]["type"], stranger.token), (8, ""))

    def test_a_linked_identity_signs_in_elsewhere_and_cannot_be_linked_twice(self):
        facebook = {"facebook_id": 2**40, "access_token": "t"}
        for kind, link, action, params, offer in (
            ("email", {"user_email": "Me@Example.com"}, "EmailAuthUser", {"email": "me@example.com"}, 10),
            ("facebook", facebook, "FacebookUserAuth", facebook, 9),
        ):
            with self.subTest(kind):
                elsewhere = Client(self.server, device_id=kind)
                self.assertEqual(elsewhere.call(action, **params)["ResponseMetadata"]["type"], offer)
                self.player.call("SetUserDetails", **link)
                self.assertTrue(self.player.call("HasTivroAccount", type=kind, sid="", **params)["has_account"])
                if kind == "email":
                    self.assertEqual(elsewhere.call(action, **params)["ResponseMetadata"]["type"], 2)
                    self.server.control("open_mail_link", link=self.server.control("outbox", to="me@example.com")[-1]["link"])
                self.assertEqual(elsewhere.call(action, **params)["UserData"], [self.player.user_id])

                rival = Client(self.server)
                rival.install()
                self.assertEqual(rival.call("SetUserDetails", user_name="Rival", **link).status, 1)
                self.assertNotEqual(rival.state()["user_name"], "Rival")


    def test_a_session_belongs_to_the_player_who_signed_in_with_it_not_to_the_newest(self):
        facebook = {"facebook_id": 2**41, "access_token": "t"}
        self.player.call("SetUserDetails", **facebook)
        guest = Client(self.server, device_id="switching")
        guest.install()
        # The guest logs out, which forgets the token, and signs in to the linked account on the same device.
        device = Client(self.server, device_id="switching")
        device.call("FacebookUserAuth", **facebook)

        self.assertEqual(self.server.control("get_account")["id"], guest.user_id)
        self.assertEqual(self.holder(device.sid), self.player.user_id)
        self.assertEqual(self.holder(guest.sid), guest.user_id)
        self.assertEqual(self.holder("no such session"), 0)

    def holder(self, session_id: str) -> int:
        return self.server.control("session_holder", session_id=session_id)["user_id"]


class OlderFlow(ServerTest):
    options = ("--interface", "2")

    def test_it_installs_a_classic_player(self):
        client = Client(self.server)
        self.assertEqual(client.call("GetInstallAction")["InstallAction"], "InstallGame")
        user = client.call("InstallGame", user_type_id="default", language="it").model("UserData")
        self.assertEqual((user["is_classic_ui"], user["tutorial_type"], user["language"]), (True, "install_game", "it"))


class GameData(ServerTest):
    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        for language, texts in {"en": {"shop": "Shop", "buy": "Buy"}, "fr": {"shop": "Boutique"}}.items():
            (cls.server.folder / f"textmap_{language}.json").write_text(json.dumps(texts))
        cls.server.stop()
        cls.server.options += ("--texts", cls.server.folder)
        cls.server.start()

    def test_a_kept_copy_is_confirmed_until_something_changes(self):
        text = self.player.call("GetGarments", season_key="game").text
        kept = md5(text.replace(b"},{", b"\n},{"))
        self.server.control("advance_clock", seconds=5)
        self.assertEqual(self.player.call("GetGarments", season_key="game", md5=kept).document["status"], "HASH_MATCH")

        self.player.call("SetLanguage", language="fr")
        texts = self.player.call("GetGarments", season_key="game", md5=kept).model("GameData")["text_map"]
        self.assertEqual((texts["shop"], texts["buy"], texts["filter_Red"]), ("Boutique", "Buy", "Red"))

    def test_the_filters_lie_where_the_client_expects_them(self):
        reply = self.player.call("GetGarments", season_key="game")
        names = ["Challenge", *(reply["filter_names"][key] for key in reply["filter_id"])]
        self.assertEqual((names[1], names[3]), ("Season", "Type"))
        self.assertEqual(reply["GarmentData"], sorted(set(reply["GarmentData"])))
        self.assertEqual(set(reply["BrandData"]), set(reply.models("BrandData")))
