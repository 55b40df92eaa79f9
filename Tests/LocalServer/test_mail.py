"""The outbox: addresses and new devices are confirmed by the links of the mail that the server sends."""

from Tests.LocalServer.harness import Client, ServerTest

DAY = 24 * 60 * 60


class Outbox(ServerTest):
    def mails(self, address: str) -> list[dict]:
        return self.server.control("outbox", to=address)

    def follow(self, mail: dict) -> dict:
        return self.server.control("open_mail_link", link=mail["link"])

    def details(self, client: Client | None = None) -> dict:
        return (client or self.player).call("GetUserData").model("UserDetailsData")

    def test_an_address_waits_for_its_mail_and_is_confirmed_once(self):
        reply = self.player.call("SetUserDetails", user_email="Ada@Example.ORG")
        details = reply.model("UserDetailsData")
        self.assertEqual((details["user_email"], details["pending_email"]), ("", "ada@example.org"))
        (mail,) = self.mails("ada@example.org")
        self.assertIn("/confirm/", mail["link"])
        self.assertTrue((self.server.folder / "outbox").is_dir())

        self.assertTrue(self.follow(mail)["done"])
        self.assertEqual((self.details()["user_email"], self.details()["pending_email"]), ("ada@example.org", ""))
        again = self.follow(mail)
        self.assertEqual((again["done"], again["message"]), (False, "This link has been used already."))

    def test_asking_again_mails_a_fresh_link_and_the_latest_address_wins(self):
        self.player.call("SetUserDetails", user_email="one@example.org")
        self.player.call("SetUserDetails", user_email="one@example.org")
        first, second = self.mails("one@example.org")
        self.assertNotEqual(first["link"], second["link"])
        self.player.call("SetUserDetails", user_email="two@example.org")
        self.assertFalse(self.follow(second)["done"])  # one@ waits no longer
        self.assertTrue(self.follow(self.mails("two@example.org")[0])["done"])
        self.assertEqual(self.details()["user_email"], "two@example.org")

    def test_a_late_altered_or_unknown_link_changes_nothing(self):
        self.player.call("SetUserDetails", user_email="late@example.org")
        (mail,) = self.mails("late@example.org")
        altered = mail["link"][:-1] + ("0" if mail["link"][-1] != "0" else "1")
        for link in (altered, mail["link"] + "x", self.server.url + "/confirm/"):
            with self.subTest(link):
                self.assertFalse(self.server.control("open_mail_link", link=link)["done"])
        self.server.control("advance_clock", seconds=DAY)
        self.assertEqual(self.follow(mail)["message"], "This link has expired. Ask the game for a new one.")
        self.assertEqual(self.details()["pending_email"], "late@example.org")

        status, page = self.server.request(mail["link"])
        self.assertEqual(status, 410)
        status, page = self.server.request("outbox")
        self.assertEqual(status, 200)
        self.assertIn(b"late@example.org", page)

    def test_an_address_another_player_holds_is_refused(self):
        self.player.call("SetUserDetails", user_email="taken@example.org")
        rival = Client(self.server, device_id="rival")
        rival.install()
        refused = rival.call("SetUserDetails", user_email="TAKEN@example.org", user_name="Rival")
        self.assertEqual(refused.status, 1)
        self.assertTrue(refused["ResponseMetadata"]["message"])
        self.assertEqual(self.mails("taken@example.org")[1:], [])

    def test_a_new_device_signs_in_only_after_the_owner_confirms_it(self):
        self.player.call("SetUserDetails", user_email="owner@example.org")
        stranger = Client(self.server, device_id="second")
        params = {"email": "owner@example.org", "user_current_binary_version": "1"}
        for _ in range(2):
            refused = stranger.call("EmailAuthUser", **params)
            metadata = refused["ResponseMetadata"]
            self.assertEqual((metadata["status"], metadata["type"]), (2, 2))
            self.assertIn("owner@example.org", metadata["message"])
            self.assertNotIn("utk", refused)
        activation, first_sign_in, second_sign_in = self.mails("owner@example.org")
        self.assertTrue(self.follow(second_sign_in)["done"])
        # Opening it also confirms the address that was pending.
        self.assertEqual(self.details()["user_email"], "owner@example.org")
        self.assertEqual(stranger.call("EmailAuthUser", **params)["UserData"], [self.player.user_id])
        self.assertFalse(self.follow(activation)["done"])

    def test_the_link_alert_is_answered_and_asked_no_more(self):
        self.player.set(show_popup_index=9)
        self.assertEqual(self.player.call("LinkAccountPopup", button_clicked="2").model("UserData")["show_popup_index"], 0)
        types = [row["type"] for row in self.installed.model("UserData")["button_ordering_list"]]
        self.assertEqual(len(types), 13)
