"""The inbox: what other features mail a player, and how it is paged."""

from Tests.LocalServer.harness import ServerTest


class Inbox(ServerTest):
    def setUp(self):
        super().setUp()
        self.server.control("clear_inbox", user_id=self.player.user_id)

    def mail(self, **message) -> int:
        return self.server.control("send_message", message=message, user_id=self.player.user_id)["message_id"]

    def page(self, last_id: int = -1, index: int = -1):
        return self.player.call("GetUserInbox", last_message_id=last_id, last_message_index=index,
                                enable_launch_popup="true")

    def cursors(self, reply) -> tuple[int, int]:
        return reply["last_id"], reply["index"]

    def test_a_posted_message_comes_whole_with_its_sender(self):
        sender = self.server.control("create_account", state={"user_name": "Mara"})["user_id"]
        first = self.mail(subject="Welcome", content="Hello there")
        second = self.mail(from_id=sender, message_type="best_look", content=[7, 9], item_value=25)
        reply = self.page()
        self.assertEqual(reply["UserMessageData"], [second, first])
        messages = reply.models("UserMessageData")
        self.assertEqual(messages[first]["from_id"], "0")
        self.assertEqual(messages[first]["to_id"], str(self.player.user_id))
        self.assertEqual((messages[first]["subject"], messages[first]["content"]), ("Welcome", "Hello there"))
        self.assertEqual((messages[second]["from_id"], messages[second]["content"]), (str(sender), [7, 9]))
        self.assertFalse(messages[second]["is_read"])
        senders = reply.models("UserProfileData")
        self.assertEqual((senders[0]["user_name"], senders[sender]["user_name"]), ("Tivro Fashion", "Mara"))
        self.assertTrue(reply["new_messages"])

    def test_pages_follow_the_last_id_and_end_empty(self):
        ids = [self.mail(subject=f"Number {number}") for number in range(25)]
        first = self.page()
        self.assertEqual(first["UserMessageData"], ids[::-1][:20])
        self.assertEqual((first["last_id"], first["index"]), (ids[5], 20))
        second = self.page(first["last_id"], first["index"])
        self.assertEqual(second["UserMessageData"], ids[4::-1])
        self.assertEqual((second["last_id"], second["index"]), (ids[0], 25))
        self.assertEqual(self.page(second["last_id"], second["index"])["UserMessageData"], [])

    def test_a_message_sent_many_times_over_fills_pages_of_copies(self):
        last = self.server.control("send_message", message={"subject": "Again"}, user_id=self.player.user_id,
                                   count=45)["message_id"]
        first = self.page()
        self.assertEqual(first["UserMessageData"], list(range(last, last - 20, -1)))
        self.assertEqual({message["subject"] for message in first.models("UserMessageData").values()}, {"Again"})
        third = self.page(*self.cursors(self.page(*self.cursors(first))))
        self.assertEqual(len(third["UserMessageData"]), 5)

    def test_each_player_reads_only_their_own_mail(self):
        other = self.server.control("create_account")["user_id"]
        self.server.control("send_message", message={"subject": "Not yours"}, user_id=other)
        reply = self.page()
        self.assertEqual(reply["UserMessageData"], [])
        self.assertFalse(reply["new_messages"])

    def test_an_event_result_goes_with_its_message(self):
        result = {"outfit_id": 31, "status": "top", "rewards_cost": 0, "rewards_afford": 1}
        self.server.control("send_message", message={"message_type": "event_results", "event_id": 4},
                            user_id=self.player.user_id, event_result=result)
        self.assertEqual(self.page()["UserEventResults"], {"4": result})


class Claiming(ServerTest):
    def setUp(self):
        super().setUp()
        self.server.control("clear_inbox", user_id=self.player.user_id)

    def mail(self, **message) -> int:
        return self.server.control("send_message", message=message, user_id=self.player.user_id)["message_id"]

    def claim(self, message_id: int, **params):
        return self.player.call("ClaimUserMessage", user_message_id=message_id, **params)

    def test_a_claim_pays_once_and_marks_the_message_read(self):
        self.player.set(diamonds=10)
        message_id = self.mail(item_type="diamonds", item_value=25, is_updated=True)
        reply = self.claim(message_id)
        self.assertEqual(reply.model("UserData")["diamonds"], 35)
        message = reply.model("UserMessageData")
        self.assertEqual((message["is_read"], message["is_updated"]), (True, False))
        self.claim(message_id)
        self.assertEqual(self.player.state()["diamonds"], 35)

    def test_the_claims_listed_are_those_paid(self):
        read_only = self.mail(item_type="tickets", item_value=3)
        paid = self.mail(item_type="cash", item_value=3)
        self.mail(subject="Never opened")
        self.claim(read_only, read_only="true")
        self.claim(paid)
        self.claim(paid)
        self.assertEqual(self.server.control("claimed_messages", user_id=self.player.user_id), [paid])

    def test_a_read_only_claim_pays_nothing(self):
        self.player.set(tickets=5)
        message_id = self.mail(item_type="tickets", item_value=3)
        self.assertTrue(self.claim(message_id, read_only="true").model("UserMessageData")["is_read"])
        self.assertEqual(self.player.state()["tickets"], 5)

    def test_another_players_message_is_refused_for_claims_and_deletion(self):
        other = self.server.control("create_account")["user_id"]
        foreign = self.server.control("send_message", message={"item_type": "cash", "item_value": 9},
                                      user_id=other)["message_id"]
        for action in ("ClaimUserMessage", "DeleteUserMessage"):
            with self.subTest(action):
                self.assertEqual(self.player.call(action, user_message_id=foreign).status, 1)
        self.assertEqual(self.server.control("get_message", message_id=foreign)["is_read"], False)

    def test_a_deleted_message_leaves_the_inbox(self):
        kept, deleted = self.mail(subject="Kept"), self.mail(subject="Deleted")
        self.player.call("DeleteUserMessage", user_message_id=deleted)
        self.assertEqual(self.player.call("GetUserInbox")["UserMessageData"], [kept])

    def test_the_lenders_mails_go_to_the_friend_activity(self):
        letter = self.mail(subject="Hello")
        mail = self.mail(message_type="combined_borrowed_garment", content=[4, 5])
        self.assertEqual(self.player.call("GetUserInbox")["UserMessageData"], [letter])
        activity = self.player.call("GetFriendActivity", last_message_id=-1, last_message_index=-1)
        self.assertEqual((activity["UserMessageData"], activity["Unread"]), ([mail], 1))
        self.assertEqual(activity["BorrowedGarmentMap"], {})


class Welcome(ServerTest):
    def test_a_new_player_finds_a_welcome_a_rich_message_and_the_allowance(self):
        reply = self.player.call("GetUserInbox", last_message_id=-1, last_message_index=-1, enable_launch_popup="true")
        messages = [reply.models("UserMessageData")[message_id] for message_id in reply["UserMessageData"]]
        self.assertEqual([message["message_type"] for message in messages], ["allowance", "cms_message", "generic"])
        self.assertIn("\\uE022", messages[0]["content"])
        self.assertIn("video", [element["element_name"] for element in messages[1]["layout"]])
        self.assertTrue(reply["can_claim_allowance"])
        self.assertEqual(reply["rate_me_button"], ["RATE IT", "LATER", "NO THANKS"])
        again = self.player.call("GetUserInbox", last_message_id=-1, last_message_index=-1)
        self.assertEqual(again["UserMessageData"], reply["UserMessageData"])


class Allowance(ServerTest):
    def allowance(self) -> int:
        reply = self.player.call("GetUserInbox", last_message_id=-1, last_message_index=-1)
        return next(message_id for message_id, message in reply.models("UserMessageData").items()
                    if message["message_type"] == "allowance" and not message["is_read"])

    def test_it_pays_up_to_the_cap_once_a_day_and_offers_a_video_every_third_time(self):
        cap = self.player.state()["tickets"]  # below the cap of a new player's level
        self.player.set(tickets=0)
        upsells = []
        for day in range(3):
            reply = self.player.call("ClaimAllowance", user_message_id=self.allowance())
            upsells.append(reply["video_upsell"])
            self.assertEqual(reply.model("UserData")["tickets"], 25 * (day + 1))
            self.server.control("advance_clock", seconds=24 * 60 * 60)
        self.assertEqual(upsells, [0, 0, 1])
        self.player.set(tickets=cap + 140)
        reply = self.player.call("ClaimAllowance", user_message_id=self.allowance())
        self.assertEqual(reply.model("UserData")["tickets"], cap + 140, "over the cap nothing is added or taken")

    def test_an_early_claim_is_refused(self):
        self.player.call("ClaimAllowance", user_message_id=self.allowance())
        early = self.server.control("send_message", message={"message_type": "allowance"},
                                    user_id=self.player.user_id)["message_id"]
        self.assertEqual(self.player.call("ClaimAllowance", user_message_id=early).status, 1)


class Leadership(ServerTest):
    def setUp(self):
        super().setUp()
        self.player.set(clan_id=1)
        self.question = self.server.control(
            "send_message", message={"message_type": "demote_clan_leader", "subject": "Lead your house?"},
            user_id=self.player.user_id)["message_id"]

    def answer(self, clan_id: int):
        return self.player.call("Clan", operation="demote_leader_accept", user_message_id=self.question,
                                clan_id=clan_id)

    def test_an_answer_settles_only_the_players_own_house_and_only_once(self):
        self.assertEqual(self.answer(2).status, 1, "a house the player is not in")
        self.assertFalse(self.server.control("get_message", message_id=self.question)["is_read"])
        reply = self.answer(1)
        self.assertEqual(reply.status, 0)
        self.assertIn("message", reply)
        self.assertEqual(self.answer(1).status, 1, "nothing is pending any more")
