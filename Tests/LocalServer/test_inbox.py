"""The inbox: what other features mail a player, and how it is paged."""

from Tests.LocalServer.harness import ServerTest


class Inbox(ServerTest):
    def mail(self, **message) -> int:
        return self.server.control("send_message", message=message, user_id=self.player.user_id)["message_id"]

    def page(self, last_id: int = -1, index: int = -1):
        return self.player.call("GetUserInbox", last_message_id=last_id, last_message_index=index,
                                enable_launch_popup="true")

    def test_a_posted_message_comes_whole_with_its_sender(self):
        sender = self.server.control("create_account", state={"user_name": "Mara"})["user_id"]
        first = self.mail(subject="Welcome", content="Hello there")
        second = self.mail(from_id=sender, message_type="borrowed_garment", content=[7, 9], item_value=25)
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
