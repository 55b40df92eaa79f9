"""A lender's congratulations on the looks that wore their garment."""

from Tests.LocalServer.harness import ServerTest

EVENT = 3


class Congratulations(ServerTest):
    def look_of_a_borrower(self) -> tuple[int, int]:
        borrower = self.server.control("create_account")["user_id"]
        garment = self.server.product(type="Dresses")["id"]
        look = self.server.control("enter_event", event_id=EVENT, garments=[garment], user_id=borrower)["look_id"]
        return borrower, look

    def congratulate(self, *look_ids: int):
        self.player.call("CongratulateUserOutfit", outfit_id=",".join(map(str, look_ids)), subject="Congratulations",
                         content="Well done in ****!")

    def congratulations_to(self, user_id: int) -> list[dict]:
        return [message for message in self.server.control("messages_of", user_id=user_id)
                if message["subject"] == "Congratulations"]

    def test_each_owner_is_mailed_once_with_the_event_in_place_of_the_mark(self):
        first_owner, first = self.look_of_a_borrower()
        second_owner, second = self.look_of_a_borrower()
        self.congratulate(first, second)
        self.congratulate(first)  # sent again: nobody is mailed twice
        title = self.player.call("GetRestrictedGarments", event_id=EVENT).model("EventData")["module_header_title"]
        for owner in (first_owner, second_owner):
            messages = self.congratulations_to(owner)
            self.assertEqual(len(messages), 1)
            self.assertEqual(messages[0]["content"], f"Well done in {title}!")
            self.assertEqual(messages[0]["from_id"], str(self.player.user_id))

    def test_a_congratulated_look_says_so(self):
        _, look = self.look_of_a_borrower()
        self.congratulate(look, 987654)  # a look that does not exist is passed over
        reply = self.player.call("GetRelatedOutfit", garment_id=self.server.product(type="Dresses")["id"])
        self.assertTrue(reply.models("UserOutfitData")[look]["congratulated"])
