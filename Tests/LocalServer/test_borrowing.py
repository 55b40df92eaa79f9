"""Borrowing: who can lend to the player, page by page, and what a loan leaves behind."""

from Tests.LocalServer.harness import ServerTest

FRIENDS = list(range(9, 15))  # whoever links Facebook finds them; 14 is snoozing
MATES = list(range(1, 9))  # the sample clan; 7 and 8 are snoozing
LISTS = ("AvailableClanUsers", "AvailableUsers", "InactiveClanUsers", "InactiveUsers", "CooldownClanUsers",
         "CooldownUsers")


class Lenders(ServerTest):
    def listed(self, reply) -> list:
        return [(name, int(person)) for name in LISTS for person in reply[name]]

    def test_pages_of_ten_list_the_clan_before_friends_in_each_state(self):
        self.player.set(facebook_id=77, clan_id=1)
        self.server.control("set_lend_cooldown", lender_id=2, ends=self.server.control("advance_clock", seconds=0)[
            "now"] + 600)
        first = self.player.call("GetFriendsBorrow", event_id=1)
        second = self.player.call("GetFriendsBorrow", event_id=1, page=first["page"])
        self.assertEqual((first["page"], first["lastPage"], second["lastPage"]), ("2", "false", "true"))
        everyone = self.listed(first) + self.listed(second)
        self.assertEqual(everyone[:5], [("AvailableClanUsers", mate) for mate in (1, 3, 4, 5, 6)])
        self.assertEqual(everyone[5:10], [("AvailableUsers", friend) for friend in FRIENDS[:5]])
        self.assertEqual(everyone[10:], [("InactiveClanUsers", 7), ("InactiveClanUsers", 8), ("InactiveUsers", 14),
                                         ("CooldownClanUsers", 2)])
        self.assertEqual(len(self.listed(first)), 10)
        self.assertIsInstance(second["CooldownClanUsers"]["2"], int)
        # Both kinds of profile for everyone on the page, and every lender's loans on every page.
        self.assertEqual(set(second.models("UserFacebookProfileData")), {7, 8, 14, 2})
        self.assertEqual(set(second.models("UserProfileData")), {7, 8, 14, 2})
        self.assertEqual(set(map(int, second["UsersBorrowedGarments"])), set(MATES + FRIENDS) - {self.player.user_id})

    def test_without_facebook_or_a_clan_nobody_lends(self):
        reply = self.player.call("GetFriendsBorrow", event_id=1)
        self.assertEqual(self.listed(reply), [])
        self.assertEqual(reply["lastPage"], "true")



class Loans(ServerTest):
    def test_a_loan_rests_the_lender_and_counts_against_the_clan_allowance(self):
        self.player.set(facebook_id=77, clan_id=1)
        self.server.control("set_borrow_page_size", size=50)
        self.server.control("set_game_data", clan_borrow_daily_threshold=1)
        garment = self.server.control("get_account", user_id=3)["garments"][0]
        look = self.server.control("enter_event", event_id=1, garments=[garment], user_id=self.player.user_id,
                                   borrowed_garment_id=garment, borrowed_user_id=3, borrowed_clan_id=1)
        self.assertTrue(look["look_id"])
        reply = self.player.call("GetFriendsBorrow", event_id=1)
        self.assertIn("3", reply["CooldownClanUsers"])
        self.assertIn(garment, reply["UsersBorrowedGarments"]["3"])
        user = self.player.call("GetUserData").model("UserData")
        self.assertEqual(user["clan_borrow_count"], 1)
        self.assertGreater(user["clan_borrow_off_cooldown_time"], 0)


class Reauthentication(ServerTest):
    def test_the_linked_facebook_user_renews_the_login_and_no_other_is_linked(self):
        self.player.set(facebook_id=77, require_facebook_reauth=True)
        refused = self.player.call("SetUserDetails", facebook_id="78", access_token="t", user_name="Ana")
        self.assertEqual(refused.status, 1)
        self.assertEqual(self.player.state()["facebook_id"], 77)
        self.player.call("SetUserDetails", facebook_id="77", access_token="t", user_name="Ana")
        self.assertFalse(self.player.call("GetUserData").model("UserData")["require_facebook_reauth"])


class LendersMail(ServerTest):
    def borrow_from_player(self, borrower: int = 9) -> int:
        """A sample player enters a look with the player's garment."""
        garment = self.player.state()["garments"][0]
        return self.server.control("enter_event", event_id=1, garments=[garment], user_id=borrower,
                                   borrowed_garment_id=garment, borrowed_user_id=self.player.user_id)["look_id"]

    def test_each_loan_mails_the_lender_once_and_adds_to_the_days_mail(self):
        first = self.borrow_from_player(9)
        second = self.borrow_from_player(10)
        activity = self.player.call("GetFriendActivity", last_message_id=-1, last_message_index=-1)
        messages = activity.models("UserMessageData")
        singles = [message for message in messages.values() if message["message_type"] == "borrowed_garment"]
        self.assertEqual(sorted(int(message["content"]) for message in singles), [first, second])
        self.assertEqual({(message["item_value"], message["from_id"]) for message in singles}, {(5, "9"), (5, "10")})
        daily = [message for message in messages.values() if message["message_type"].startswith("combined_")]
        self.assertEqual(len(daily), 1)
        self.assertEqual((daily[0]["content"], daily[0]["tickets_array"]), ([first, second], [5, 5]))
        self.assertEqual(set(activity["BorrowedGarmentMap"]), {str(first), str(second)})

    def test_collecting_the_days_mail_pays_its_tickets_once(self):
        mail_id = self.server.control(
            "send_message", user_id=self.player.user_id,
            message={"message_type": "combined_borrowed_garment", "content": [1, 2], "tickets_array": [3, -2],
                     "original_tickets_array": [3, 4]})["message_id"]
        tickets = self.player.state()["tickets"]
        self.player.call("ClaimUserMessage", user_message_id=mail_id, read_only="true")
        self.assertEqual(self.player.state()["tickets"], tickets)
        self.player.call("ClaimUserMessage", user_message_id=mail_id)
        self.player.call("ClaimUserMessage", user_message_id=mail_id)
        self.assertEqual(self.player.state()["tickets"], tickets + 3)
        self.assertEqual(self.server.control("get_message", message_id=mail_id)["tickets_array"], [0, 0])

    def test_a_five_star_look_goes_into_the_lenders_mail_of_top_looks(self):
        top = self.borrow_from_player(9)
        other = self.borrow_from_player(10)
        self.server.control("close_event", event_id=1, voting_ratings={str(top): 5, str(other): 4})
        activity = self.player.call("GetFriendActivity", last_message_id=-1, last_message_index=-1)
        mails = [message for message in activity.models("UserMessageData").values()
                 if message["message_type"] == "combined_borrow_top_looks_message"]
        self.assertEqual([mail["content"] for mail in mails], [[top]])
        self.assertEqual(activity.models("UserOutfitData")[top]["look_rating"], 5)
