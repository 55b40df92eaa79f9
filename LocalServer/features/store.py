"""The premium store: what real money buys, the checks before a purchase, and the receipts that grant it.

One table of products, by the platform store's product ids, feeds the store's rows, the checks and the grants. A
receipt is honoured once: the ledger, keyed by marketplace and purchase token (Google) or receipt id (Amazon), is
written in the same transaction as the grant, so a receipt sent again, by the same player or another, grants nothing.
The platform stores sign their receipts with the store key of the settings, which only they and this server hold.
"""

import base64
import hashlib
import hmac
import json
from dataclasses import dataclass

from .. import art
from ..core.actions import Call, action
from ..core.content import Download, Drawing, content
from ..core.control import control
from ..core.database import table
from ..core.errors import Refusal
from ..core.server import Server
from . import clan_state, closet, profiles, shop
from .avatar import SIZE_SUFFIX

table("store_ledger (marketplace TEXT NOT NULL, token TEXT NOT NULL, user_id INTEGER NOT NULL, "
      "product_id TEXT NOT NULL, PRIMARY KEY (marketplace, token))")
table("store_claims (user_id INTEGER NOT NULL, name TEXT NOT NULL, PRIMARY KEY (user_id, name))")
# The garment packs a player has bought, and the garments last chosen for the next purchase of each.
table("store_packs (user_id INTEGER NOT NULL, product_id TEXT NOT NULL, bought INTEGER NOT NULL DEFAULT 0, "
      "chosen TEXT NOT NULL DEFAULT '', PRIMARY KEY (user_id, product_id))")

AMAZON_USER_PREFIX = "amzn1.account."
SALE_GRACE_SECONDS = 30  # a tier bought just as its sale ends is still sold
WALLET_BUFF_SECONDS = {"wallet_buff_tier_7d": 7 * 24 * 3600, "wallet_buff_tier_1m": 30 * 24 * 3600}
USER_BUFF_SECONDS = 7 * 24 * 3600
CLAN_BOOST_SECONDS = 3 * 24 * 3600


@dataclass(frozen=True)
class Product:
    kind: str
    diamonds: int = 0
    once: bool = False  # a one-time pack
    multiplier: int = 0  # of a ticket boost


def _products() -> dict[str, Product]:
    packs = {"diamonds_t2": 200, "diamonds_t5": 500, "diamonds_t10": 1200, "diamonds_t20": 2500,
             "diamonds_t50": 6500, "diamonds_t60": 14000}
    tiers = {"diamonds_t2": (1,), "diamonds_t5": (1, 2, 3, 4), "diamonds_t10": tuple(range(1, 10)),
             "diamonds_t20": tuple(range(2, 19, 2)), "diamonds_t50": tuple(range(5, 46, 5)),
             "diamonds_t60": (10, 20, 30, 40, 50, 52, 54, 56, 58)}
    table_ = {name: Product("diamonds", amount) for name, amount in packs.items()}
    for name, suffixes in tiers.items():
        table_ |= {f"{name}_t{suffix}": Product("sale_tier", packs[name]) for suffix in suffixes}
    table_ |= {
        "wallet_buff_tier_7d": Product("wallet_buff"),
        "wallet_buff_tier_1m": Product("wallet_buff"),
        "user_package_1": Product("player_pack", 1000, once=True),
        "sale_pack_t3_t2": Product("starter_pack", 300, once=True),
        "sale_pack_t8_t5": Product("starter_pack", 800, once=True),
        "sale_pack_t14_t8": Product("starter_pack", 1400, once=True),
        "tickets_buff_2": Product("ticket_boost", multiplier=2),
        "tickets_buff_3": Product("ticket_boost", multiplier=3),
        "user_buff_1": Product("user_buff"),
        "fh_boost_t3": Product("clan_boost"),
        "tivro_credit_t9": Product("token"),
        "tivro_credit_t9_t1": Product("token"),
        "tivro_credit_t9_t5": Product("token"),
    }
    table_ |= {f"fashion_pack_t{tier}": Product("garment_pack") for tier in (1, 2, 3, 4, 5, 6, 10)}
    return table_


PRODUCTS = _products()

# The rows of the store, by section. Each row names a product of the table, or none.
_VALUE_PACKS = [
    {"type": 0, "title": "VALUE PACK", "sub_title": "1,200 diamonds, enough for a whole new look",
     "desc_txt_3": "THIS WEEK ONLY", "package_name": "diamonds_t10"},
    {"type": 1, "title": "STYLIST PACK", "sub_title": "1,000 diamonds and 5,000 cash",
     "desc_txt_3": "ONCE PER PLAYER", "package_name": "user_package_1"},
    {"type": 2, "title": "STARTER PACK", "sub_title": "300 diamonds and 1,500 cash to begin with",
     "desc_txt_3": "ONCE PER PLAYER", "package_name": "sale_pack_t3_t2"},
    {"type": 16, "title": "FREE GIFT", "sub_title": "25 diamonds from the team, once", "desc_txt_2": "COLLECT",
     "package_name": "gift_welcome"},
]
_DIAMOND_PACKS = [
    {"type": 1, "title": f"{amount:,}", "sub_title": "DIAMONDS", "package_name": name,
     "desc_txt_3": {"diamonds_t20": "MOST POPULAR", "diamonds_t60": "BEST VALUE"}.get(name, "")}
    for name, amount in (("diamonds_t2", 200), ("diamonds_t5", 500), ("diamonds_t10", 1200), ("diamonds_t20", 2500),
                         ("diamonds_t50", 6500), ("diamonds_t60", 14000))
]
_SPECIALS = [
    {"type": 1, "title": "STYLIST PACK", "sub_title": "1,000 diamonds and 5,000 cash",
     "desc_txt_3": "ONCE PER PLAYER", "package_name": "user_package_1"},
    {"type": 2, "title": "STARTER PACK", "sub_title": "300 diamonds and 1,500 cash",
     "desc_txt_3": "ONCE PER PLAYER", "package_name": "sale_pack_t3_t2"},
    {"type": 3, "title": "HAIR ACCESSORIES", "sub_title": "Tokens that unlock hair accessories",
     "desc_txt_2": "SHOP"},
    {"type": 4, "title": "TICKET BOOSTS", "sub_title": "Earn tickets faster for a week", "desc_txt_2": "BOOST"},
    {"type": 5, "title": "HOUSE BOOST", "sub_title": "A gift for your whole fashion house", "desc_txt_2": "GIFT"},
    {"type": 17, "title": "THE EVENING EDIT", "sub_title": "Pick four designer pieces", "desc_txt_2": "PICK",
     "garment_pack_id": 1, "package_name": "fashion_pack_t5"},
    {"type": 6, "title": "DIAMONDS TO CASH", "sub_title": "Exchange diamonds for cash", "desc_txt_2": "EXCHANGE"},
    {"type": 7, "title": "DIAMONDS TO TICKETS", "sub_title": "Exchange diamonds for tickets",
     "desc_txt_2": "EXCHANGE"},
]
# The offers that the specials open in popups of their own, by their list.
_TOKENS = [
    {"type": 3, "title": "ACCESSORY TOKEN", "desc_txt_2": "UNLOCK ANY ACCESSORY",
     "desc_txt_3": "One token unlocks the hair accessory of your choice.", "package_name": "tivro_credit_t9",
     "img": "story/premium/token_feature.jpg", "version": 2},
]
_TICKET_BOOSTS = [
    {"type": 4, "title": "DOUBLE TICKETS", "desc_txt_2": "FOR A WEEK",
     "desc_txt_3": "Every ticket you earn counts twice.", "package_name": "tickets_buff_2"},
    {"type": 4, "title": "TRIPLE TICKETS", "desc_txt_2": "FOR A WEEK",
     "desc_txt_3": "Every ticket you earn counts three times.", "package_name": "tickets_buff_3"},
]
_CLAN_BOOSTS = [
    {"type": 5, "title": "HOUSE BOOST", "desc_txt_2": "A GIFT FOR YOUR HOUSE",
     "desc_txt_3": "For three days every member of your house shops for less.", "package_name": "fh_boost_t3"},
]
_EARN = [
    {"type": 8, "title": "SHOP ONLINE", "sub_title": "Earn diamonds with our partners' deals"},
    {"type": 9, "title": "WATCH VIDEOS", "sub_title": "Earn 2 diamonds for each video"},
    {"type": 10, "title": "COMPLETE OFFERS", "sub_title": "Earn diamonds for trying apps"},
    {"type": 14, "title": "TAKE SURVEYS", "sub_title": "Earn diamonds for your opinion"},
    {"type": 15, "title": "MORE OFFERS", "sub_title": "Earn diamonds with more partners"},
]
# What the exchanges sell, by package name: diamonds spent, and the cash or tickets given.
EXCHANGES = {
    "cash_t1": ("cash", 10, 1000), "cash_t2": ("cash", 45, 5000), "cash_t3": ("cash", 80, 10000),
    "tickets_t1": ("tickets", 10, 5), "tickets_t2": ("tickets", 18, 10), "tickets_t3": ("tickets", 40, 25),
}
_GIFTS = {"gift_welcome": 25}


def _exchange_rows(currency: str) -> list[dict]:
    rows = []
    for name, (kind, cost, amount) in EXCHANGES.items():
        if kind == currency:
            rows.append({"type": 6 if kind == "cash" else 7, "title": f"{amount:,} {kind.upper()}",
                         "desc_txt_1": f"Exchange {cost} diamonds for {amount:,} {kind}?",
                         "desc_txt_2": f"{cost} DIAMONDS", "package_name": name})
    return rows


def sale(server: Server) -> dict | None:
    """The running sale of a diamond pack: {"package_name", "sale_package_name", "start", "end"}, or None."""
    running = server.db.setting("store_sale")
    return running if running and running["start"] <= server.now() < running["end"] else None


def sale_data(server: Server) -> list[dict]:
    """The user model's record of the last sale, in its one-element list; kept after the end, whose last moments
    still sell. Empty once the sale is bought or when there was none."""
    running = server.db.setting("store_sale")
    if not running:
        return []
    package = running["package_name"]
    return [{"time_started": running["start"], "time_ending": running["end"],
             "diamonds": PRODUCTS[package].diamonds, "original_product_id": package,
             "new_product_id": running["sale_package_name"], "title": "DIAMOND SALE",
             "sub_title": f"{PRODUCTS[package].diamonds:,} diamonds for less, for a short while",
             "sale_body": "%.0f%% OFF", "img_bg_url": ""}]


def _in_sale_window(server: Server, sale_package_name: str) -> bool:
    running = server.db.setting("store_sale")
    return bool(running) and running["sale_package_name"] == sale_package_name and \
        running["start"] <= server.now() < running["end"] + SALE_GRACE_SECONDS


@action("GetPremiumStoreData")
def get_premium_store_data(call: Call) -> dict:
    running = sale(call.server)
    packs = [row | {"sale_package_name": running["sale_package_name"]}
             if running and running["package_name"] == row["package_name"] else row for row in _DIAMOND_PACKS]
    return {
        "value_pack": _still_on_sale(call, _VALUE_PACKS),
        "diamond_data": packs,
        "specials": _still_on_sale(call, _SPECIALS),
        "earn_diamonds": _EARN,
        "3": _TOKENS,
        "4": _TICKET_BOOSTS,
        "5": _CLAN_BOOSTS,
        "6": _exchange_rows("cash"),
        "7": _exchange_rows("tickets"),
        "iap_promo_text": call.db.setting("iap_promo_text", ""),
        "iap_promo_type": call.db.setting("iap_promo_type", ""),
    }


def _bought(server: Server, user_id: int, product_id: str) -> bool:
    return bool(server.db.value("SELECT 1 FROM store_ledger WHERE user_id = ? AND product_id = ?", user_id, product_id))


def _claimed(server: Server, user_id: int, name: str) -> bool:
    return bool(server.db.value("SELECT 1 FROM store_claims WHERE user_id = ? AND name = ?", user_id, name))


def _still_on_sale(call: Call, rows: list[dict]) -> list[dict]:
    """The rows but for the one-time packs that the player has bought and the gifts that she has collected: a row that
    could only be refused is no offer."""
    def refused(row: dict) -> bool:
        name = row.get("package_name", "")
        if name in _GIFTS:
            return _claimed(call.server, call.account.id, name)
        product = PRODUCTS.get(name)
        return bool(product and product.once and _bought(call.server, call.account.id, name))

    return [row for row in rows if not refused(row)]


def refusal_of(call: Call, name: str) -> Refusal | None:
    """Why the player may not buy the product now; None when they may."""
    product = PRODUCTS[name]
    account = call.account
    if product.kind == "sale_tier" and not _in_sale_window(call.server, name):
        return Refusal("Sale over", "This sale has ended.")
    if product.once and _bought(call.server, account.id, name):
        return Refusal("Already bought", "This pack can be bought once.")
    if product.kind == "ticket_boost" and _ticket_multiplier(call) >= product.multiplier:
        return Refusal("Boost running", "A ticket boost as strong as this one is running already.")
    if product.kind == "garment_pack":
        return _pack_refusal(call, name)
    if product.kind == "clan_boost":
        if not account.clan_id:
            return Refusal("No fashion house", "Join a fashion house to buy its boost.")
        house = clan_state.get(call.server, account.clan_id)
        # The boost is the house's: once any member has given it, nobody gives another until it ends.
        if account.fh_boost_expires > call.now or (house and house.boost_ends > call.now):
            return Refusal("Boost running", "Your fashion house's boost is running already.")
    return None


def ticket_multiplier(server: Server, user_id: int) -> int:
    """The player's ticket multiplier: 1, or a running boost's."""
    boost = server.db.setting(f"ticket_boost_{user_id}", {"multiplier": 1, "expires": 0})
    return boost["multiplier"] if boost["expires"] > server.now() else 1


def packs_bought(server: Server, user_id: int, product_id: str = shop.PACK_PRODUCT) -> int:
    return server.db.value("SELECT bought FROM store_packs WHERE user_id = ? AND product_id = ?",
                           user_id, product_id) or 0


def _pack_refusal(call: Call, name: str) -> Refusal | None:
    """A pack sells while below its limit, and only for as many of its own garments as it offers, none owned. The
    choice is kept for the receipt, which may come back without it."""
    pack = shop.pack_model(call.world)
    if name != pack["package_name"]:
        return Refusal("Not on offer", "This pack is not on offer.")
    if packs_bought(call.server, call.account.id, name) >= pack["purchase_limit"]:
        return Refusal("Already yours", "You have bought this pack as often as it can be bought.")
    chosen = call.integers("garments") if "garments" in call.params else []
    owned = set(closet.owned_ids(call.server, call.account.id))
    if len(set(chosen)) != pack["garment_count"] or len(chosen) != len(set(chosen)) or \
            not set(chosen) <= set(pack["garment_ids"]) or set(chosen) & owned:
        return Refusal("Pick your pieces", f"Choose {pack['garment_count']} pieces of the pack that you do not own.")
    call.db.execute("INSERT INTO store_packs (user_id, product_id, chosen) VALUES (?, ?, ?) "
                    "ON CONFLICT (user_id, product_id) DO UPDATE SET chosen = excluded.chosen",
                    call.account.id, name, ",".join(map(str, chosen)))
    return None


def _grant_pack(call: Call, product_id: str) -> None:
    """The garments sent with the receipt, else those kept from the check; a paid pack is honoured either way."""
    account = call.account
    kept = call.db.value("SELECT chosen FROM store_packs WHERE user_id = ? AND product_id = ?",
                         account.id, product_id) or ""
    sent = call.text("garments", "")
    chosen = [int(entry) for entry in (sent or kept).split(",") if entry.strip().isdigit()]
    pack_ids = set(shop.pack_model(call.world)["garment_ids"])
    closet.give(call.server, account, [garment for garment in dict.fromkeys(chosen) if garment in pack_ids])
    call.db.execute("INSERT INTO store_packs (user_id, product_id, bought) VALUES (?, ?, 1) "
                    "ON CONFLICT (user_id, product_id) DO UPDATE SET bought = bought + 1, chosen = ''",
                    account.id, product_id)
    call.send(closet.garments_model(call.server, account),
              shop.pack_model(call.world, packs_bought(call.server, account.id, product_id)))


def _grant_clan_boost(call: Call) -> None:
    """Runs the boost for the buyer's house, which every member's copy of the house then shows; a buyer who has left
    the house since paying keeps the boost of their own."""
    house = clan_state.get(call.server, call.account.clan_id) if call.account.clan_id else None
    if house is None:
        return
    house.boost_ends = max(house.boost_ends, call.now) + CLAN_BOOST_SECONDS
    clan_state.save(call.server, house)
    clan_state.send_house(call, house, with_caller=False)


def _ticket_multiplier(call: Call) -> int:
    return ticket_multiplier(call.server, call.account.id)


@action("CanPurchaseIAP")
def can_purchase(call: Call) -> dict:
    """Only what may be bought now is "available"; a refusal says why. An unknown name is simply not available."""
    name = call.text("iap_name")
    if name not in PRODUCTS:
        return {"available": False}
    if reason := refusal_of(call, name):
        raise reason
    return {"available": True}


def _store_key(server: Server) -> str:
    return server.outside_keys()["store_key"]


def _signature_matches(server: Server, text: str, signature: str) -> bool:
    expected = base64.b64encode(hmac.new(_store_key(server).encode(), text.encode(), hashlib.sha256).digest())
    return hmac.compare_digest(expected.decode(), signature)


def _google_purchase(call: Call) -> tuple[str, str]:
    """The purchase token and product of a Google receipt that the store signed and that is paid for."""
    receipt, signature = call.text("receipt"), call.text("signature", "")
    if not _signature_matches(call.server, receipt, signature):
        raise Refusal("Purchase not verified", "We could not verify this purchase. It has not been charged twice.")
    try:
        purchase = json.loads(receipt)
        token, product_id, state = purchase["purchaseToken"], purchase["productId"], purchase["purchaseState"]
    except (ValueError, KeyError, TypeError):
        raise Refusal("Purchase not verified", "We could not read this purchase.") from None
    if state != 0:
        raise Refusal("Payment pending", "Your payment has not been approved yet. We will add your purchase then.")
    return str(token), str(product_id)


def _amazon_purchase(call: Call) -> tuple[str, str]:
    """The receipt id and product of an Amazon receipt id that the store signed for this user."""
    receipt_id, user = call.text("receipt"), call.text("amzuser", "")
    parts = receipt_id.split(".")
    if len(parts) != 4 or not user.startswith(AMAZON_USER_PREFIX):
        raise Refusal("Purchase not verified", "We could not read this purchase.")
    body = ".".join(parts[:3])
    expected = hmac.new(_store_key(call.server).encode(), f"{user}:{body}".encode(), hashlib.sha256).hexdigest()
    if not hmac.compare_digest(expected, parts[3]):
        raise Refusal("Purchase not verified", "We could not verify this purchase. It has not been charged twice.")
    if parts[2] != "paid":
        raise Refusal("Payment pending", "Your payment has not been approved yet. We will add your purchase then.")
    return receipt_id, parts[1]


@action("BuyDiamonds")
def buy_diamonds(call: Call) -> dict:
    marketplace = call.choice("marketplace", ("google", "amazon"))
    token, product_id = _google_purchase(call) if marketplace == "google" else _amazon_purchase(call)
    if product_id not in PRODUCTS:
        raise Refusal("Unknown product", "This product is not sold here.")
    receipt = {"receiptId": token} if marketplace == "amazon" else {"purchase_id": token, "product_id": product_id}
    retried = bool(call.db.value("SELECT 1 FROM store_ledger WHERE marketplace = ? AND token = ?", marketplace, token))
    if retried:
        # Paid and granted before: the platform is told to finish it, and nothing is granted again. The answer that
        # granted it may never have reached the game, as when the connection died on its way: this one tells the
        # wallet and the closet as they stand, or the player who paid would not see what she got until they next came.
        _send_what_a_grant_changes(call, product_id)
    else:
        call.db.execute("INSERT INTO store_ledger VALUES (?, ?, ?, ?)", marketplace, token, call.account.id,
                        product_id)
        _grant(call, product_id)
        call.send(profiles.user_data_model(call.server, call.account))
    return {"Receipt": {"receipt": receipt, **receipt, "retried_receipt": retried}, "UserData": [call.account.id]}


def _send_what_a_grant_changes(call: Call, product_id: str) -> None:
    """The caller's models that a grant of the product sends."""
    call.send(profiles.user_data_model(call.server, call.account))
    if PRODUCTS[product_id].kind == "garment_pack":
        call.send(closet.garments_model(call.server, call.account),
                  shop.pack_model(call.world, packs_bought(call.server, call.account.id, product_id)))


def _grant(call: Call, product_id: str) -> None:
    """What a paid receipt gives, whatever has changed since the purchase was checked."""
    product, account = PRODUCTS[product_id], call.account
    account.diamonds += product.diamonds
    if product.kind == "sale_tier" and (running := call.db.setting("store_sale")):
        if running["sale_package_name"] == product_id:
            call.db.set_setting("store_sale", None)
    elif product.kind == "wallet_buff":
        account.wallet_buff_expires = max(account.wallet_buff_expires, call.now) + WALLET_BUFF_SECONDS[product_id]
    elif product.kind == "user_buff":
        account.user_buff_expires = max(account.user_buff_expires, call.now) + USER_BUFF_SECONDS
    elif product.kind == "ticket_boost":
        call.db.set_setting(f"ticket_boost_{account.id}",
                            {"multiplier": product.multiplier, "expires": call.now + USER_BUFF_SECONDS})
    elif product.kind == "token":
        account.hair_accessory_credits += 1
    elif product.kind == "clan_boost":
        account.fh_boost_expires = max(account.fh_boost_expires, call.now) + CLAN_BOOST_SECONDS
        _grant_clan_boost(call)
    elif product.kind in ("player_pack", "starter_pack"):
        account.cash += product.diamonds * 5
    elif product.kind == "garment_pack":
        _grant_pack(call, product_id)


@action("ClaimGift")
def claim_gift(call: Call) -> dict:
    name = call.text("product_id")
    if name not in _GIFTS:
        raise Refusal("No such gift", "This gift is not on offer.")
    if _claimed(call.server, call.account.id, name):
        raise Refusal("Already claimed", "You have collected this gift.")
    call.db.execute("INSERT INTO store_claims VALUES (?, ?)", call.account.id, name)
    call.account.diamonds += _GIFTS[name]
    call.send(profiles.user_data_model(call.server, call.account))
    return {"ResponseMetadata": {"status": 0, "title": "GIFT COLLECTED",
                                 "message": f"{_GIFTS[name]} diamonds are yours."},
            "UserData": [call.account.id]}


@action("GetDiamondData")
def get_diamond_data(call: Call) -> dict:
    bonus = call.db.setting("diamond_bonus", {"diamonds_t20": 10, "diamonds_t60": 25})
    data = {"diamond": {name: product.diamonds for name, product in PRODUCTS.items() if product.kind == "diamonds"},
            "percent": bonus}
    if partner := call.db.setting("ad_partner", "tapjoy"):
        data["ad_partner"] = partner
    return data


def _exchange_refusal(title: str, message: str) -> Refusal:
    """The exchange popup reads its texts from the top of the reply, also when it is refused."""
    refusal = Refusal(title, message)
    refusal.data |= {"title": title, "message": message}
    return refusal


@action("ConvertDiamonds")
def convert_diamonds(call: Call) -> dict:
    name = call.text("package_name")
    if name not in EXCHANGES:
        raise _exchange_refusal("Not available", "This exchange is not on offer.")
    currency, cost, amount = EXCHANGES[name]
    account = call.account
    if account.diamonds < cost:
        raise _exchange_refusal("Not enough diamonds", f"You need {cost} diamonds for this exchange.")
    account.diamonds -= cost
    setattr(account, currency, getattr(account, currency) + amount)
    call.send(profiles.user_data_model(call.server, account))
    return {"title": "EXCHANGE COMPLETE", "message": f"{amount:,} {currency} have been added.",
            "UserData": [account.id]}


@action("Click")
def click(call: Call) -> dict:
    """Counted, and nothing else: the journal keeps it."""
    call.text("type")
    return {}


@control
def start_store_sale(server: Server, package_name: str, sale_package_name: str, seconds: int) -> None:
    if PRODUCTS.get(sale_package_name, Product("")).kind != "sale_tier" or not sale_package_name.startswith(
            package_name + "_t"):
        raise ValueError(f"{sale_package_name} is no sale tier of {package_name}")
    server.db.set_setting("store_sale", {"package_name": package_name, "sale_package_name": sale_package_name,
                                         "start": server.now(), "end": server.now() + int(seconds)})


@control
def set_store_data(server: Server, iap_promo_text: str = "", iap_promo_type: str = "",
                   ad_partner: str | None = None, video_order: list[str] | None = None,
                   video_cap: int | None = None, promo: bool | None = None,
                   upsell_popup: str | None = None) -> None:
    server.db.set_setting("iap_promo_text", iap_promo_text)
    server.db.set_setting("iap_promo_type", iap_promo_type)
    for name, value in (("ad_partner", ad_partner), ("video_order", video_order), ("video_cap", video_cap),
                        ("promo", promo), ("upsell_popup", upsell_popup)):
        if value is not None:
            server.db.set_setting(name, value)





# The pictures of the offers

_OFFER_PICTURES = {"out_of_cash": "riviera", "out_of_diamonds": "salon"}


@content(rf"store_art/(?P<name>{'|'.join(_OFFER_PICTURES)}){SIZE_SUFFIX}?[.]png")
def offer_picture(download: Download, name: str, size_class: str | None) -> Drawing:
    return Drawing(art.render_background, _OFFER_PICTURES[name], (320, 320), "png")


@content(rf"story/premium/token_feature{SIZE_SUFFIX}?[.]jpg")
def token_picture(download: Download, size_class: str | None) -> Drawing:
    return Drawing(art.render_background, "garden", (800, 600), "jpg")
