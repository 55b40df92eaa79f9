"""Reports of content, and the answer to the rating prompt."""

from Tests.LocalServer.harness import ServerTest


class Reports(ServerTest):
    def flag(self, **params):
        return self.player.call("FlagContent", **({"reporter_id": self.player.user_id, "offender_id": 7,
                                                  "clan_id": 0} | params))

    def test_a_report_in_the_callers_name_of_a_known_kind_is_kept_in_order(self):
        self.flag(type="username")
        self.flag(type="chat_message", clan_id=3, text="rude words")
        self.flag(type="clan_name", offender_id=0, clan_id=3)
        self.assertEqual(self.server.control("reports", user_id=self.player.user_id), [
            {"type": "username", "offender_id": 7, "clan_id": 0, "text": ""},
            {"type": "chat_message", "offender_id": 7, "clan_id": 3, "text": "rude words"},
            {"type": "clan_name", "offender_id": 0, "clan_id": 3, "text": ""},
        ])

    def test_a_report_in_another_name_or_of_an_unknown_kind_is_left_out(self):
        other = self.server.control("create_account")["user_id"]
        self.flag(type="username", reporter_id=other)
        self.flag(type="outfit")
        self.assertEqual(self.server.control("reports", user_id=self.player.user_id), [])
        self.assertEqual(self.server.control("reports", user_id=other), [])


class Rating(ServerTest):
    def test_any_answer_ends_the_prompt(self):
        self.server.control("clear_inbox", user_id=self.player.user_id)
        first = self.player.call("GetUserInbox", last_message_id=-1, enable_launch_popup="true")
        self.assertTrue(first["rate_me"])
        self.player.call("RatePopup", button_clicked=1, item_id=1)
        after = self.player.call("GetUserInbox", last_message_id=-1, enable_launch_popup="true")
        self.assertFalse(after["rate_me"])
