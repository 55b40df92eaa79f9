"""The premium store's checks, receipts and exchanges, with receipts signed as the platform's stores sign them."""

import base64
import hashlib
import hmac
import json
import re
import unittest
import uuid

from urllib.parse import urlencode

from Tests.LocalServer.harness import Client, ServerTest

AMAZON_USER = "amzn1.account.test"


class Receipts(ServerTest):
    def google(self, product_id: str, state: int = 0, token: str | None = None) -> dict:
        receipt = json.dumps({"orderId": "GPA.1", "productId": product_id, "purchaseState": state,
                              "purchaseToken": token or uuid.uuid4().hex})
        key = self.server.settings["store_key"].encode()
        signature = base64.b64encode(hmac.new(key, receipt.encode(), hashlib.sha256).digest()).decode()
        return {"marketplace": "google", "receipt": receipt, "signature": signature, "sku": product_id}

    def amazon(self, product_id: str, state: str = "paid", user: str = AMAZON_USER) -> dict:
        body = f"{uuid.uuid4().hex}.{product_id}.{state}"
        key = self.server.settings["store_key"].encode()
        receipt_id = body + "." + hmac.new(key, f"{user}:{body}".encode(), hashlib.sha256).hexdigest()
        return {"marketplace": "amazon", "receipt": receipt_id, "amzuser": user}

    def setUp(self):
        super().setUp()
        self.player.set(diamonds=0, cash=0, hair_accessory_credits=0)

    def diamonds(self, client: Client | None = None) -> int:
        return (client or self.player).state()["diamonds"]

    def test_a_receipt_grants_once_whoever_sends_it_again(self):
        purchase = self.google("diamonds_t10")
        first = self.player.call("BuyDiamonds", **purchase)
        self.assertEqual(first.status, 0)
        self.assertEqual(first["Receipt"]["receipt"]["product_id"], "diamonds_t10")
        self.assertFalse(first["Receipt"]["retried_receipt"])
        self.assertEqual(self.diamonds(), 1200)

        other = Client(self.server, device_id="other")
        other.install()
        other.set(diamonds=0)
        for client, wallet in ((self.player, 1200), (other, 0)):
            again = client.call("BuyDiamonds", **purchase)
            self.assertTrue(again["Receipt"]["retried_receipt"])
            self.assertEqual(again["Receipt"]["receipt"]["purchase_id"], first["Receipt"]["receipt"]["purchase_id"])
            # The answer that granted it may have been lost on its way: this one tells the sender's wallet as it is.
            self.assertEqual(again.model("UserData")["diamonds"], wallet)
        self.assertEqual(self.diamonds(), 1200)
        self.assertEqual(self.diamonds(other), 0)

    def test_forged_altered_pending_and_unknown_receipts_grant_nothing(self):
        altered = self.google("diamonds_t2")
        altered["receipt"] = altered["receipt"].replace("diamonds_t2", "diamonds_t60")
        forged = self.amazon("diamonds_t60", user="amzn1.account.somebody")
        forged["amzuser"] = AMAZON_USER
        for name, purchase in (("altered", altered), ("unsigned", {**self.google("diamonds_t5"), "signature": ""}),
                               ("pending", self.google("diamonds_t5", state=4)),
                               ("amazon pending", self.amazon("diamonds_t5", state="pending")),
                               ("foreign user", forged), ("unknown", self.google("diamonds_t7"))):
            with self.subTest(name):
                reply = self.player.call("BuyDiamonds", **purchase)
                self.assertEqual(reply.status, 1)
                self.assertTrue(reply["ResponseMetadata"]["message"])
        self.assertEqual(self.diamonds(), 0)

    def test_an_approved_payment_is_granted_after_its_pending_receipt_was_refused(self):
        token = uuid.uuid4().hex
        self.assertEqual(self.player.call("BuyDiamonds", **self.google("diamonds_t5", 4, token)).status, 1)
        self.assertEqual(self.player.call("BuyDiamonds", **self.google("diamonds_t5", 0, token)).status, 0)
        self.assertEqual(self.diamonds(), 500)

    def test_amazon_names_its_receipt_by_id(self):
        purchase = self.amazon("tivro_credit_t9")
        reply = self.player.call("BuyDiamonds", **purchase)
        self.assertEqual(reply["Receipt"]["receiptId"], purchase["receipt"])
        self.assertEqual(self.player.state()["hair_accessory_credits"], 1)

    def test_a_one_time_pack_is_available_until_it_is_bought(self):
        self.assertTrue(self.player.call("CanPurchaseIAP", iap_name="user_package_1")["available"])
        self.player.call("BuyDiamonds", **self.google("user_package_1"))
        refused = self.player.call("CanPurchaseIAP", iap_name="user_package_1")
        self.assertEqual(refused.status, 1)
        self.assertEqual(refused["ResponseMetadata"]["title"], "Already bought")
        self.assertFalse(self.player.call("CanPurchaseIAP", iap_name="diamonds_t7")["available"])

    def test_a_one_time_pack_leaves_the_store_once_it_is_bought_and_the_other_packs_stay(self):
        def listed(section: str) -> list[str]:
            return [row.get("package_name", "") for row in self.player.call("GetPremiumStoreData")[section]]

        self.assertIn("user_package_1", listed("value_pack"))
        self.assertIn("user_package_1", listed("specials"))
        self.player.call("BuyDiamonds", **self.google("user_package_1"))
        self.player.call("BuyDiamonds", **self.google("diamonds_t10"))
        for section in ("value_pack", "specials"):
            with self.subTest(section):
                self.assertNotIn("user_package_1", listed(section))
                self.assertIn("sale_pack_t3_t2", listed(section))
        self.assertIn("diamonds_t10", listed("value_pack"))

        other = Client(self.server, device_id="other")
        other.install()
        specials = other.call("GetPremiumStoreData")["specials"]
        self.assertIn("user_package_1", [row.get("package_name") for row in specials])

    def test_each_pack_row_says_what_buying_it_gives(self):
        rows = self.player.call("GetPremiumStoreData")
        for section in ("value_pack", "specials"):
            for row in rows[section]:
                if row.get("package_name") not in ("diamonds_t10", "user_package_1", "sale_pack_t3_t2"):
                    continue
                with self.subTest(section=section, row=row["title"]):
                    buyer = Client(self.server, device_id=f"{section}-{row['package_name']}")
                    buyer.install()
                    buyer.set(diamonds=0, cash=0)
                    buyer.call("BuyDiamonds", **self.google(row["package_name"]))
                    state = buyer.state()
                    said = {word: int(amount.replace(",", "")) for amount, word in
                            re.findall(r"([\d,]+) (diamonds|cash)", row["sub_title"])}
                    self.assertEqual(said, {key: state[key] for key in ("diamonds", "cash") if state[key]})

    def pack(self) -> dict:
        (pack,) = self.player.call("GetGarments", season_key="game").models("GarmentPackData").values()
        return pack

    def test_a_garment_pack_sells_only_for_as_many_unowned_pieces_of_its_own_and_grants_them_once(self):
        pack = self.pack()
        self.assertEqual(pack["package_name"], "fashion_pack_t5")
        ids = pack["garment_ids"]
        count = pack["garment_count"]
        for name, garments in (("too few", ids[:count - 1]), ("twice the same", [ids[0]] * count),
                               ("not of the pack", [*ids[:count - 1], 1]), ("none", None)):
            with self.subTest(name):
                params = {"iap_name": "fashion_pack_t5", "item_type": "garment_pack", "item_id": pack["id"]}
                if garments is not None:
                    params["garments"] = ",".join(map(str, garments))
                self.assertEqual(self.player.call("CanPurchaseIAP", **params).status, 1)

        chosen = ids[:count]
        check = self.player.call("CanPurchaseIAP", iap_name="fashion_pack_t5", item_type="garment_pack",
                                 item_id=pack["id"], garments=",".join(map(str, chosen)))
        self.assertTrue(check["available"])
        # A receipt replayed after a kill comes without the picks; those of the check are granted.
        purchase = self.google("fashion_pack_t5")
        reply = self.player.call("BuyDiamonds", **purchase)
        (closet,) = reply.models("UserGarmentsData").values()
        self.assertTrue(set(chosen) <= set(closet["garments"]))
        self.assertEqual(self.pack()["purchase_num"], 1)
        again = self.player.call("BuyDiamonds", **purchase)
        self.assertTrue(again["Receipt"]["retried_receipt"])
        (closet,) = again.models("UserGarmentsData").values()
        self.assertTrue(set(chosen) <= set(closet["garments"]))
        self.assertEqual(self.pack()["purchase_num"], 1)
        refused = self.player.call("CanPurchaseIAP", iap_name="fashion_pack_t5",
                                   garments=",".join(map(str, ids[count:2 * count])))
        self.assertEqual(refused["ResponseMetadata"]["title"], "Already yours")

    def test_a_sale_is_in_the_players_data_until_it_is_bought(self):
        self.server.control("start_store_sale", package_name="diamonds_t5", sale_package_name="diamonds_t5_t3",
                            seconds=60)
        (user,) = self.player.call("GetUserData").models("UserData").values()
        (sale,) = user["sale_data"]
        self.assertEqual((sale["original_product_id"], sale["new_product_id"], sale["diamonds"]),
                         ("diamonds_t5", "diamonds_t5_t3", 500))
        self.assertTrue(self.player.call("GetUserData")["is_sale_active"])
        reply = self.player.call("BuyDiamonds", **self.google("diamonds_t5_t3"))
        (user,) = reply.models("UserData").values()
        self.assertEqual(user["sale_data"], [])
        self.assertEqual(self.diamonds(), 500)

    def test_a_sale_tier_is_sold_until_thirty_seconds_after_its_sale(self):
        self.assertEqual(self.player.call("CanPurchaseIAP", iap_name="diamonds_t20_t8").status, 1)
        self.server.control("start_store_sale", package_name="diamonds_t20", sale_package_name="diamonds_t20_t8",
                            seconds=60)
        rows = self.player.call("GetPremiumStoreData")["diamond_data"]
        self.assertEqual([row.get("sale_package_name") for row in rows if row["package_name"] == "diamonds_t20"],
                         ["diamonds_t20_t8"])
        # The server's clock runs on between calls: ten seconds either side of the sale's end and its thirty seconds
        # more tell the rule apart.
        for seconds, available in ((0, True), (80, True), (20, False)):
            self.server.control("advance_clock", seconds=seconds)
            with self.subTest(after=seconds):
                self.assertEqual(self.player.call("CanPurchaseIAP", iap_name="diamonds_t20_t8").status,
                                 0 if available else 1)

    def test_a_house_boost_runs_for_the_whole_house_until_its_last_second(self):
        mate = Client(self.server, device_id="house mate")
        mate.install()
        for client in (self.player, mate):
            client.set(clan_id=3, fh_boost_expires=0)
        self.assertTrue(mate.call("CanPurchaseIAP", iap_name="fh_boost_t3")["available"])

        reply = self.player.call("BuyDiamonds", **self.google("fh_boost_t3"))
        ends = self.player.state()["fh_boost_expires"]
        self.assertEqual(reply.models("ClanData")[3]["fh_boost_purchase_end_time"], ends)
        refused = mate.call("CanPurchaseIAP", iap_name="fh_boost_t3")
        self.assertEqual((refused.status, refused["ResponseMetadata"]["title"]), (1, "Boost running"),
                         "a mate who gave nothing still finds the house's boost running")

        # The server's clock runs on between calls: a minute either side of the end tells the rule apart.
        now = self.server.control("advance_clock", seconds=0)["now"]
        self.server.control("advance_clock", seconds=ends - now - 60)
        self.assertEqual(mate.call("CanPurchaseIAP", iap_name="fh_boost_t3").status, 1)
        self.server.control("advance_clock", seconds=120)
        self.assertTrue(mate.call("CanPurchaseIAP", iap_name="fh_boost_t3")["available"])

    def test_a_gift_is_claimed_once(self):
        first = self.player.call("ClaimGift", product_id="gift_welcome")
        self.assertEqual(first["ResponseMetadata"]["status"], 0)
        self.assertTrue(first["ResponseMetadata"]["message"])
        self.assertEqual(self.player.call("ClaimGift", product_id="gift_welcome").status, 1)
        self.assertEqual(self.diamonds(), 25)

    def test_an_exchange_spends_diamonds_and_says_so_on_refusal_too(self):
        self.player.set(diamonds=50)
        reply = self.player.call("ConvertDiamonds", package_name="cash_t2")
        self.assertTrue(reply["title"])
        self.assertEqual((self.player.state()["diamonds"], self.player.state()["cash"]), (5, 5000))
        refused = self.player.call("ConvertDiamonds", package_name="cash_t2")
        self.assertEqual(refused.status, 1)
        self.assertEqual(refused["title"], "Not enough diamonds")


class PartnerRewards(ServerTest):
    """The ad partners' servers pay for finished videos and offers, signed with the partner key of the settings."""

    def setUp(self):
        super().setUp()
        self.player.set(diamonds=0)
        self.server.control("set_store_data", video_cap=2)

    def reward(self, partner: str = "fyber", transaction_id: str | None = None, key: str | None = None,
               sent: dict | None = None) -> tuple[int, dict]:
        """Posts a reward for the player as the partner's server would, with the fields of sent in place of those
        signed."""
        user = str(self.player.user_id)
        transaction_id = transaction_id or uuid.uuid4().hex
        key = self.server.settings["partner_key"] if key is None else key
        signature = hmac.new(key.encode(), f"{partner}:{user}:{transaction_id}".encode(), hashlib.sha256).hexdigest()
        form = {"user_id": user, "transaction_id": transaction_id, "signature": signature} | (sent or {})
        status, body = self.server.request(f"rewards/{partner}", urlencode(form).encode(),
                                           {"Content-Type": "application/x-www-form-urlencoded"})
        return status, json.loads(body) if status == 200 else {}

    def user_data(self) -> dict:
        return self.player.call("GetUserInbox").model("UserData")

    def test_a_transaction_pays_once_and_the_inbox_tells_the_player(self):
        status, answer = self.reward("fyber", "tx-1")
        self.assertEqual((status, answer["credited"], answer["diamonds"]), (200, True, 2))
        status, again = self.reward("fyber", "tx-1")
        self.assertEqual((status, again["credited"]), (200, False))
        # The same id from another partner is another transaction.
        self.assertTrue(self.reward("tapjoy", "tx-1")[1]["credited"])
        user = self.user_data()
        self.assertEqual((user["diamonds"], user["video_view_count"], user["video_eligible"]), (12, 1, True))

    def test_forged_altered_and_misaddressed_rewards_pay_nothing(self):
        cases = (("unsigned", {"sent": {"signature": ""}}, 403), ("another key", {"key": "not the partner key"}, 403),
                 ("sent for another player", {"sent": {"user_id": "1001"}}, 403),
                 ("sent as another transaction", {"sent": {"transaction_id": "tx-other"}}, 403),
                 ("no player", {"sent": {"user_id": ""}}, 400), ("a player of no digits", {"sent": {"user_id": "1 OR 1"}}, 400),
                 ("no partner of ours", {"partner": "vungle"}, 404))
        for name, change, expected in cases:
            with self.subTest(name):
                self.assertEqual(self.reward(**change)[0], expected)
        self.assertEqual(self.player.state()["diamonds"], 0)

    def test_videos_pay_up_to_the_days_cap_and_again_the_next_day(self):
        self.assertTrue(self.reward("adcolony")[1]["credited"])
        self.assertTrue(self.reward("hypermx")[1]["credited"])
        over = self.reward("fyber")[1]
        self.assertEqual((over["credited"], over["diamonds"]), (False, 0))
        self.assertTrue(self.reward("peanut_labs")[1]["credited"], "the cap is of videos only")
        user = self.user_data()
        self.assertEqual((user["diamonds"], user["video_view_count"], user["video_eligible"]), (19, 2, False))

        now = self.server.control("advance_clock", seconds=0)["now"]
        self.server.control("advance_clock", seconds=24 * 3600 - now % (24 * 3600))
        self.assertEqual((self.user_data()["video_view_count"], self.user_data()["video_eligible"]), (0, True))
        self.assertTrue(self.reward("fyber")[1]["credited"])
        self.assertEqual(self.user_data()["video_view_count"], 1)


if __name__ == "__main__":
    unittest.main()
