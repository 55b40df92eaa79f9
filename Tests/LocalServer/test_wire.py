"""Signatures, reply forms, bad requests and the faults that tests order."""

import base64
import http.client
import json
import time
from concurrent.futures import ThreadPoolExecutor

from Tests.LocalServer.harness import Client, ServerTest, md5

PNG = base64.b64encode(b"\x89PNG\r\n\x1a\n" + bytes(range(256)) * 5).decode()


class Signatures(ServerTest):
    options = ()

    def test_the_first_poll_needs_none_and_tells_the_time(self):
        status, body = self.server.request("api.php?a=Poll", b"&action=Poll&attempt=0&os=Android")
        self.assertEqual(status, 200)
        self.assertEqual(json.loads(body)["Data"], {"next_poll": 300})
        self.assertGreater(json.loads(body)["ts"], 0)

    def test_the_token_arrives_in_a_signed_reply(self):
        self.assertEqual(self.installed.form, "signed")
        self.assertRegex(self.player.token, "^[^-]+$")

    def test_wrongly_signed_requests_are_refused_and_change_nothing(self):
        other = Client(self.server)
        other.install()
        change = {"language": "fr"}
        for case, signing in {"no token": {"token": ""}, "another's token": {"token": other.token},
                              "an hour old": {"now": int(time.time()) - 3600}}.items():
            with self.subTest(case):
                self.assertEqual(self.player.send("SetLanguage", change, **signing)[0], 403)
        unsigned = f"&action=SetLanguage&language=fr&sid={self.player.sid}".encode()
        self.assertEqual(self.server.request("api.php?a=SetLanguage", unsigned)[0], 403)
        self.assertEqual(self.player.call("GetUserData").model("UserData")["language"], "en")

    def test_malformed_requests_get_400(self):
        def signed(text: bytes) -> bytes:
            return b"data=" + base64.b64encode(text) + b"0" * 32 + b"&timestamp=1"

        for body in (b"", b"\xff\xfe", b"data=***", signed(b"[1]"), signed(b"{"), signed(b"[" * 100_000),
                     signed(b'{"action": "Like", "n": 1}'), signed(b'{"action": "Like", "sid": "\\ud800"}'),
                     self.player.sign("Unlike", {}), self.player.sign("Like", {"item_type": "brand"}),
                     self.player.sign("Like", {"item_type": "brand", "item_id": "9" * 30})):
            with self.subTest(body[:60]):
                self.assertEqual(self.server.request("api.php?a=Like", body)[0], 400)

    def test_msgpack_is_sent_on_request(self):
        _, body = self.server.request("api.php?a=GetUserInbox", self.player.sign("GetUserInbox", {}),
                                      {"Accept": "''application/vnd.msgpack''"})
        reply = self.player.decode(body)
        # A new player has the welcome and the first allowance to read.
        self.assertEqual((reply.form, reply["new_messages"]), ("msgpack", True))

    def test_an_unknown_session_is_ordered_to_restart_in_plain_json(self):
        reply = self.player.call("GetStoreData", sid="stale")
        self.assertEqual((reply.form, reply.status, reply["ResponseMetadata"]["type"]), ("plain", 2, 1))

    def test_an_action_that_is_not_served_is_refused_softly_and_logged(self):
        self.assertEqual(self.player.call("Debug").status, 1)
        self.assertIn("'Debug' is not served", (self.server.folder / "server.log").read_text())

    def test_the_control_interface_is_off(self):
        self.assertEqual(self.server.request("control/get_account", b"{}")[0], 405)

    def test_no_path_reaches_a_file(self):
        for path in ("settings.json", "server.sqlite", "../settings.json", "garment/%2e%2e/%2e%2e/settings.json",
                     "uploads/profile/../../server.log", f"profile/{'9' * 40}.jpg", "mesh/classic/17/..%2f..%2fx"):
            with self.subTest(path):
                self.assertEqual(self.server.request(path)[0], 404)

    def test_error_reports_and_pixels_are_logged_without_the_session(self):
        report = self.player.sign("Error", {"error_type": "invalid_json", "action_name": "Get%20It"}, token="")
        query = report.decode().partition("&")[0]
        self.assertEqual(self.server.request(f"error.php?{query}")[0], 200)
        self.assertEqual(self.server.request(f"error.php?{query[:-32]}{'0' * 32}")[0], 403)
        self.server.download(self.server.settings["realtime_pixel_endpoint"] + "?game=g&action=RT_Install")

        errors = (self.server.folder / "errors.log").read_text()
        self.assertIn("action_name=Get It", errors)
        self.assertNotIn(self.player.sid, errors)
        self.assertIn("RT_Install (real time)", (self.server.folder / "pixels.log").read_text())


class Uploads(ServerTest):
    def signature(self, text: str) -> str:
        return md5(text + self.server.settings["upload_salt"])

    def test_a_profile_picture_is_served_back_under_a_new_version(self):
        signature = self.signature(f"{self.player.user_id}{PNG[1024:1034]}")
        self.assertEqual(self.player.send("UploadImage", {"img": PNG, "img_sig": "0"}, "upload_profile.php")[0], 403)
        _, body = self.player.send("UploadImage", {"img": PNG, "img_sig": signature}, "upload_profile.php")
        user = self.player.decode(body).model("UserData")
        self.assertGreater(user["profile_version"], 0)
        self.assertEqual(self.server.download(user["profile_url"].replace(".jpg", "_hd.jpg")), base64.b64decode(PNG))

    def test_only_the_leader_changes_a_clans_picture(self):
        params = {"img": PNG, "clan_id": 1, "img_sig": self.signature(f"1{PNG[1024:1034]}")}
        for clan_id, role, status in ((0, "", 1), (1, "member", 1), (1, "leader", 0)):
            self.player.set(clan_id=clan_id)
            if role:
                self.server.control("set_clan", clan_id=1, role=role, user_id=self.player.user_id)
            _, body = self.player.send("UploadClanImage", params, "upload_clan_profile.php")
            self.assertEqual(self.player.decode(body).status, status, role)

    def test_only_its_stylist_uploads_a_looks_picture(self):
        outfit = self.server.decent_outfit()
        own_look = self.player.call("CreateOutfit", garments=outfit, skin_tone="_tan")["UserOutfitData"][0]
        user_id = self.player.user_id
        form = f"user_id={user_id}&user_outfit_id=%d&img_sig={self.signature(f'{PNG[1024:1034]}{user_id}')}&img={PNG}"
        self.assertEqual(self.server.request("upload_outfit.php", (form % 1).encode())[0], 403)
        _, body = self.server.request("upload_outfit.php", (form % own_look).encode())
        self.assertTrue(self.server.download(json.loads(body)["Data"]["image_url"]).startswith(b"\xff\xd8"))


class Faults(ServerTest):
    def order(self, kind: str, target: str = "SetLanguage", **details) -> None:
        self.player.set(language="en")
        self.server.control("fault", target=target, kind=kind, **details)

    def send(self):
        return self.player.send("SetLanguage", {"language": "de"})

    def test_faults_before_the_action_change_nothing_and_are_spent(self):
        self.order("http_error", times=2)
        self.assertEqual([self.send()[0], self.send()[0]], [500, 500])
        self.order("drop")
        self.assertRaises(http.client.HTTPException, self.send)
        self.order("metadata", value=5, data={"retry": True})
        metadata = json.loads(self.send()[1])["Data"]["ResponseMetadata"]
        self.assertEqual((metadata["status"], metadata["type"], metadata["retry"]), (2, 5, True))
        self.assertEqual(self.player.state()["language"], "en")
        self.assertEqual(self.player.call("SetLanguage", language="de").status, 0)

    def test_faults_after_the_action_spoil_only_the_reply(self):
        for kind in ("cut_body", "truncate", "garbage", "corrupt", "wrong_signature"):
            with self.subTest(kind):
                self.order(kind)
                with self.assertRaises((http.client.IncompleteRead, ValueError, AssertionError)):
                    self.player.decode(self.send()[1])
                self.assertEqual(self.player.state()["language"], "de")

    def test_a_held_call_is_journalled_at_once_and_served_on_release(self):
        self.server.control("clear_journal")
        self.order("hold")
        with ThreadPoolExecutor() as pool:
            pending = pool.submit(self.send)
            (call,) = self.server.control("journal", kind="calls", name="SetLanguage", at_least=1)
            language_while_held = self.player.state()["language"]
            self.server.control("release")
            self.assertEqual(pending.result()[0], 200)
        self.assertEqual((call["params"]["language"], language_while_held), ("de", "en"))

    def test_a_held_call_with_data_is_answered_with_it_on_release_and_not_run(self):
        self.server.control("clear_journal")
        self.order("hold", data={"ResponseMetadata": {"status": 1}})
        with ThreadPoolExecutor() as pool:
            pending = pool.submit(self.send)
            self.server.control("journal", kind="calls", name="SetLanguage", at_least=1)
            self.assertFalse(pending.done())
            self.server.control("release")
            reply = self.player.decode(pending.result()[1])
        self.assertEqual((reply.status, self.player.state()["language"]), (1, "en"))
        self.assertEqual(self.player.call("SetLanguage", language="de").status, 0)

    def test_calls_and_downloads_come_in_one_answer_that_may_empty_the_journal(self):
        self.server.control("clear_journal")
        self.player.call("SetLanguage", language="de")
        self.server.download(self.installed["garment_bin"]["full_source"])
        found = self.server.control("calls_and_downloads", clear=True)
        self.assertEqual([call["name"] for call in found["calls"]], ["SetLanguage"])
        self.assertEqual(len(found["downloads"]), 1)
        self.assertEqual(self.server.control("calls_and_downloads"), {"calls": [], "downloads": []})

    def test_a_corrupt_catalogue_fails_its_digest_once(self):
        offer = self.installed["garment_bin"]
        self.order("corrupt", target="catalogue/garments")
        digests = [md5(self.server.download(offer["full_source"])) for _ in range(2)]
        self.assertEqual([digest == offer["full_source_md5"] for digest in digests], [False, True])
