"""The player's inbox: messages from the game and from other players, newest first, a page at a time.

Other features mail a player with `post`; the message is kept whole and goes to the client as a "UserMessageData" model.
"""

import json

from .. import art
from ..core.actions import Call, action
from ..core.content import Download, Drawing, content
from ..core.control import control
from ..core.database import table
from ..core.errors import Refusal
from ..core.server import Server
from ..world import tiers
from . import configuration
from .account import chosen_account
from .avatar import SIZE_SUFFIX
from .profiles import profile_model, user_data_model

table("messages (id INTEGER PRIMARY KEY AUTOINCREMENT, user_id INTEGER NOT NULL, state TEXT NOT NULL, "
      "is_claimed INTEGER NOT NULL DEFAULT 0, event_result TEXT)")

PAGE_SIZE = 20
GAME_SENDER_ID = 0  # messages from the game itself, signed with its logo
GAME_NAME = "Tivro Fashion"
_FIRST_PAGE = -1
# The lender's daily mails, which the friend activity lists rather than the inbox.
FRIEND_ACTIVITY_TYPES = ("borrowed_garment", "combined_borrowed_garment", "combined_clan_borrowed_garment",
                         "combined_facebook_borrowed_garment", "combined_borrow_top_looks_message")
# What a claim of a message of "item_type" pays, in "item_value" of that currency.
_PAID_CURRENCIES = ("cash", "diamonds", "tickets")
_LOGO_SIZE = (360, 360)
_LEVEL_PICTURE_SIZE = (1280, 640)
ALLOWANCE = "allowance"
EVENT_TYPES = ("event", "borrow_top_look")
# How a claimed event message asks the results screen to go on when it closes.
SHOW_NOTHING, SHOW_SHARE, SHOW_RATING = 0, 3, 4
# Every third allowance offers free diamonds for a video.
_UPSELL_EVERY = 3
_RATE_ME_BUTTONS = ["RATE IT", "LATER", "NO THANKS"]

# What a message holds when its sender leaves a field out, in the order the client reads them.
_MESSAGE_DEFAULTS = {
    "from_id": str(GAME_SENDER_ID),
    "subject": "",
    "content": "",
    "message_type": "generic",
    "closet_value_tier_id": 0,
    "event_id": 0,
    "item_type": "",
    "item_value": 0,
    "is_read": False,
    "is_updated": False,
    "link_url": "",
    "link_text": "",
    "link_type": "",
    "deep_link": {},
}


def post(server: Server, account_id: int, message: dict, event_result: dict | None = None) -> int:
    """Mails a message to a player and returns its id.

    The message holds the fields of a "UserMessageData" model; those left out take their defaults, "to_id" is the
    player and "sent_ts" now. An event_result ({"outfit_id", "status", "rewards_cost", "rewards_afford"}) goes with the
    message under its "event_id" in "UserEventResults" while the message is in the page that the client reads.
    """
    state = _MESSAGE_DEFAULTS | {"sent_ts": server.now()} | message | {"to_id": str(account_id)}
    state["from_id"] = str(state["from_id"])
    state.pop("id", None)
    cursor = server.db.execute(
        "INSERT INTO messages (user_id, state, event_result) VALUES (?, ?, ?)", account_id, json.dumps(state),
        None if event_result is None else json.dumps(event_result))
    return cursor.lastrowid


def message_model(server: Server, message_id: int) -> dict | None:
    row = server.db.row("SELECT id, state FROM messages WHERE id = ?", message_id)
    return None if row is None else _model(row)


def _model(row) -> dict:
    return {"$": "UserMessageData", "id": row["id"], **json.loads(row["state"])}


def update(server: Server, message_id: int, **fields) -> None:
    """Changes fields of a message that is kept."""
    state = json.loads(server.db.value("SELECT state FROM messages WHERE id = ?", message_id))
    server.db.execute("UPDATE messages SET state = ? WHERE id = ?", json.dumps(state | fields), message_id)


def has_unread(server: Server, account_id: int) -> bool:
    query = "SELECT 1 FROM messages WHERE user_id = ? AND NOT json_extract(state, '$.is_read') LIMIT 1"
    return server.db.row(query, account_id) is not None


def _page(call: Call, friend_activity: bool) -> tuple[list, int]:
    """The messages of one list after the cursor "last_message_id", newest first, and the index that the page ends at."""
    last_id = call.integer("last_message_id", default=_FIRST_PAGE)
    last_index = call.integer("last_message_index", default=_FIRST_PAGE)
    kinds = ",".join("?" * len(FRIEND_ACTIVITY_TYPES))
    conditions = [f"json_extract(state, '$.message_type') {'' if friend_activity else 'NOT '}IN ({kinds})"]
    values = [call.account.id, *FRIEND_ACTIVITY_TYPES]
    if last_id != _FIRST_PAGE:
        conditions.append("id < ?")
        values.append(last_id)
    rows = call.db.execute(
        f"SELECT id, state, event_result FROM messages WHERE user_id = ? AND {' AND '.join(conditions)} "
        "ORDER BY id DESC LIMIT ?", *values, PAGE_SIZE).fetchall()
    return rows, max(last_index, 0) + len(rows)


def _own_message(call: Call) -> tuple[int, dict, bool]:
    """The message that "user_message_id" names, with whether it was claimed; another player's is refused."""
    message_id = call.integer("user_message_id")
    row = call.db.row("SELECT state, is_claimed FROM messages WHERE id = ? AND user_id = ?", message_id,
                      call.account.id)
    if row is None:
        raise Refusal("Message not found", "This message is no longer in your inbox.")
    return message_id, json.loads(row["state"]), bool(row["is_claimed"])


def _senders(call: Call, messages: list[dict]) -> list[dict]:
    sender_ids = {int(message["from_id"]) for message in messages if message["from_id"].isdecimal()}
    models = [game_sender_model()] if GAME_SENDER_ID in sender_ids else []
    for sender_id in sorted(sender_ids - {GAME_SENDER_ID}):
        if account := call.server.accounts.get(sender_id):
            models.append(profile_model(call.server, account))
    return models


def _events(call: Call, messages: list[dict]) -> list[dict]:
    from . import events  # which mail results through this module

    event_ids = sorted({message["event_id"] for message in messages if message.get("event_id")})
    return [model for event_id in event_ids if (model := events.model(call.server, call.account, event_id))]


def game_sender_model() -> dict:
    return {"$": "UserProfileData", "id": GAME_SENDER_ID, "user_id": GAME_SENDER_ID, "user_name": GAME_NAME,
            "user_closet_value": 0, "user_photo": "game/logo.png", "user_photo_version": 1}


def _welcome(server: Server, account_id: int) -> None:
    """What a new player finds: a welcome, a message that plays the studio's clip, and the first allowance."""
    post(server, account_id, {"subject": "Welcome to Tivro Fashion",
                              "content": "Your closet is ready and the runway is waiting. Style a look and show it off!"})
    post(server, account_id, {"subject": "Behind the scenes", "message_type": "cms_message", "layout": [
        {"element_name": "header", "title": "BEHIND THE SCENES"},
        {"element_name": "title", "text": "This season's studio"},
        {"element_name": "video", "name": "sample_clip.mp4"},
        {"element_name": "body", "text": "A first look at the pieces arriving in the shop this fall."},
        {"element_name": "footer", "button": {"text": "SHOP NOW", "deep_link": {"Scene": "ShopLevelOne"}}},
    ]})
    post(server, account_id, _allowance_message(server))


def _allowance_message(server: Server) -> dict:
    tickets = configuration.value(server, "allowance_tickets")
    return {"subject": "Your ticket allowance", "message_type": ALLOWANCE,
            "content": f"Here are your daily tickets: \\uE022 {tickets}. Come back tomorrow for more!"}


def _allowance_state(server: Server, account_id: int) -> dict:
    return server.db.setting(f"allowance_{account_id}", {"last_claim": 0, "claims": 0})


def _allowance_due(server: Server, account_id: int) -> bool:
    interval = configuration.value(server, "allowance_interval")
    return server.now() >= _allowance_state(server, account_id)["last_claim"] + interval


def _unclaimed_allowance(server: Server, account_id: int) -> int | None:
    query = ("SELECT id FROM messages WHERE user_id = ? AND NOT is_claimed "
             "AND json_extract(state, '$.message_type') = ? ORDER BY id DESC")
    return server.db.value(query, account_id, ALLOWANCE)


def _mail_due_allowance(server: Server, account_id: int) -> None:
    if _unclaimed_allowance(server, account_id) is None and _allowance_due(server, account_id):
        post(server, account_id, _allowance_message(server))


def _rate_me(call: Call) -> dict:
    if call.db.setting(f"rated_{call.account.id}", False):
        return {"rate_me": False}
    return {"rate_me": True, "rate_me_title": "ENJOYING TIVRO FASHION?",
            "rate_me_text": "Tell other stylists what you think: a rating helps us a lot.",
            "rate_me_button": _RATE_ME_BUTTONS,
            "rate_me_unread_events": call.db.setting("rate_me_unread_events", 2)}


@action("GetUserInbox")
def get_user_inbox(call: Call) -> dict:
    from . import results  # which mails here when an event closes

    call.run_shared(results.close_due_events)
    is_first_page = call.integer("last_message_id", default=_FIRST_PAGE) == _FIRST_PAGE
    if is_first_page:
        if not call.db.setting(f"welcomed_{call.account.id}", False):
            call.db.set_setting(f"welcomed_{call.account.id}", True)
            _welcome(call.server, call.account.id)
        else:
            _mail_due_allowance(call.server, call.account.id)
    rows, index = _page(call, friend_activity=False)
    messages = [_model(row) for row in rows]
    call.send(*messages, *_senders(call, messages), *_events(call, messages),
              *results.inbox_models(call.server, call.account))
    call.send({"$": "UserInboxData", "id": call.account.id, "user_messages": [message["id"] for message in messages]})
    # The player's own record too, which the ad partners' rewards and a house's answer to an application change.
    call.send(user_data_model(call.server, call.account))
    event_results = {str(message["event_id"]): json.loads(row["event_result"])
                     for message, row in zip(messages, rows) if row["event_result"] is not None}
    reply = {
        "new_messages": call.account.new_messages or has_unread(call.server, call.account.id),
        "can_claim_allowance": _unclaimed_allowance(call.server, call.account.id) is not None,
        # What the free video offer suggests once the player has watched enough: "get_cash_and_diamonds" or nothing.
        "upsell_popup": call.db.setting("upsell_popup", ""),
        "last_id": rows[-1]["id"] if rows else call.integer("last_message_id", default=_FIRST_PAGE),
        "index": index,
        "UserEventResults": event_results,
        "UserMessageData": [message["id"] for message in messages],
        "UserData": [call.account.id],
    }
    if is_first_page and call.flag("enable_launch_popup"):
        reply |= _rate_me(call) | _offers(call)
    return reply


def _offers(call: Call) -> dict:
    """The launch popup and the article that a control has put up for the player, each sent once."""
    key = f"inbox_offers_{call.account.id}"
    offers = call.db.setting(key, {})
    call.db.set_setting(key, {})
    keys = {}
    if popup := offers.get("launch_popup"):
        call.send({"$": "LaunchPopupData", **popup})
        keys["launch_popup_id"] = popup["id"]
    if offers.get("story_id"):
        keys |= {"show_popup_story_id": offers["story_id"], "launch_popup_news_id": offers.get("news_id", 0)}
    return keys


@action("GetFriendActivity")
def get_friend_activity(call: Call) -> dict:
    from . import borrowing  # which mails here

    rows, index = _page(call, friend_activity=True)
    messages = [_model(row) for row in rows]
    call.send(*messages, *_senders(call, messages), *borrowing.activity_models(call.server, messages))
    unread = sum(1 for message in messages if not message["is_read"] or message["is_updated"])
    reply = {
        "Unread": unread,
        "last_id": rows[-1]["id"] if rows else call.integer("last_message_id", default=_FIRST_PAGE),
        "index": index,
        "UserMessageData": [message["id"] for message in messages],
    }
    if call.integer("last_message_id", default=_FIRST_PAGE) == _FIRST_PAGE:
        reply["BorrowedGarmentMap"] = call.server.db.setting(f"borrowed_garments_{call.account.id}", {})
    return reply


@action("ClaimUserMessage")
def claim_user_message(call: Call) -> dict:
    """Marks the message read and no longer updated; the first claim that is not "read_only" pays what it carries."""
    message_id, message, is_claimed = _own_message(call)
    message |= {"is_read": True, "is_updated": False}
    closet_gain = 0
    if not call.flag("read_only") and not is_claimed:
        currency = message.get("item_type")
        if currency in _PAID_CURRENCIES:
            setattr(call.account, currency, getattr(call.account, currency) + max(int(message["item_value"]), 0))
        closet_gain = _pay_level_prizes(call, message.get("level_prizes"))
        call.db.execute("UPDATE messages SET is_claimed = 1 WHERE id = ?", message_id)
    if not call.flag("read_only") and message.get("tickets_array"):
        # A lender's daily mail pays what each look still holds, and holds nothing more until a look is added.
        call.account.tickets += sum(max(int(tickets), 0) for tickets in message["tickets_array"])
        message["tickets_array"] = [0] * len(message["tickets_array"])
    call.db.execute("UPDATE messages SET state = ? WHERE id = ?", json.dumps(message), message_id)
    call.send({"$": "UserMessageData", "id": message_id, **message}, user_data_model(call.server, call.account))
    reply = {"UserData": [call.account.id]}
    if closet_gain and call.account.clan_id:
        reply["clan_closet_increase_amount"] = closet_gain
    if message["message_type"] in EVENT_TYPES:
        reply["show_popup_index"] = _after_results(call, message)
    return reply


def _pay_level_prizes(call: Call, prizes: dict | None) -> int:
    """What a closet level pays, with the message that tells of it; returns by how much the closet's value grew."""
    from . import closet  # which mails the level-ups

    if not prizes:
        return 0
    for currency in _PAID_CURRENCIES:
        setattr(call.account, currency, getattr(call.account, currency) + max(int(prizes.get(currency, 0)), 0))
    garments = [int(garment_id) for garment_id in str(prizes.get("garments", "")).split(",") if garment_id.isdigit()]
    return closet.give(call.server, call.account,
                       [garment_id for garment_id in garments if garment_id in call.world.products])


def _after_results(call: Call, message: dict) -> int:
    """A look in the top three is offered for sharing; else, once enough results were read, the rating prompt."""
    if 1 <= int(message.get("rank", 0)) <= 3:
        return SHOW_SHARE
    key = f"event_claims_{call.account.id}"
    claims = call.db.setting(key, 0) + 1
    call.db.set_setting(key, claims)
    rating_due = claims >= call.db.setting("rate_me_unread_events", 2) and not call.db.setting(
        f"rated_{call.account.id}", False)
    return SHOW_RATING if rating_due else SHOW_NOTHING


@action("ClaimAllowance")
def claim_allowance(call: Call) -> dict:
    """Pays the allowance's tickets, up to the cap, once an interval has passed since the last claim."""
    message_id, message, is_claimed = _own_message(call)
    if message["message_type"] != ALLOWANCE or is_claimed:
        raise Refusal("Already claimed", "You have collected this allowance.")
    if not _allowance_due(call.server, call.account.id):
        raise Refusal("Not yet", "Your next allowance is not ready yet.")
    cap = tiers.ticket_cap(tiers.level_of(call.account.closet_value))
    gain = configuration.value(call.server, "allowance_tickets")
    call.account.tickets = max(call.account.tickets, min(cap, call.account.tickets + gain))
    state = _allowance_state(call.server, call.account.id)
    state = {"last_claim": call.now, "claims": state["claims"] + 1}
    call.db.set_setting(f"allowance_{call.account.id}", state)
    message |= {"is_read": True, "is_updated": False}
    call.db.execute("UPDATE messages SET state = ?, is_claimed = 1 WHERE id = ?", json.dumps(message), message_id)
    call.send({"$": "UserMessageData", "id": message_id, **message}, user_data_model(call.server, call.account))
    return {"UserData": [call.account.id], "video_upsell": int(state["claims"] % _UPSELL_EVERY == 0)}


LEADERSHIP_OPERATIONS = ("demote_leader_accept", "demote_leader_reject")


def answer_leadership(call: Call) -> dict:
    """Settles the hand-over of a clan's leadership that a "demote_clan_leader" message asked about."""
    message_id, message, is_claimed = _own_message(call)
    if message["message_type"] != "demote_clan_leader" or is_claimed:
        raise Refusal("Nothing to answer", "This question has already been settled.")
    # The house comes with the request; only a member may settle who leads it.
    if call.integer("clan_id") != call.account.clan_id:
        raise Refusal("Not your house", "You can only answer for the fashion house you belong to.")
    accepted = call.text("operation") == "demote_leader_accept"
    message |= {"is_read": True}
    call.db.execute("UPDATE messages SET state = ?, is_claimed = 1 WHERE id = ?", json.dumps(message), message_id)
    if accepted:
        from . import clan_admin  # which needs the accounts, as this module does

        clan_admin.take_over(call.server, call.integer("clan_id"), call.account.id)
    return {"message": "You lead your fashion house now. Make it shine!" if accepted
            else "Thanks: your fashion house will find another leader."}


@action("DeleteUserMessage")
def delete_user_message(call: Call) -> dict:
    message_id, _, _ = _own_message(call)
    call.db.execute("DELETE FROM messages WHERE id = ?", message_id)
    return {}


@control
def send_message(server: Server, message: dict, user_id: int = 0, event_result: dict | None = None,
                 count: int = 1) -> dict:
    """Mails a player (0: the one who came last), that many times over; the id is the last message's."""
    if count < 1:
        raise ValueError("no message to send")
    account_id = chosen_account(server, user_id).id
    for _ in range(count - 1):
        post(server, account_id, message, event_result)
    return {"message_id": post(server, account_id, message, event_result)}


@control
def offer_in_inbox(server: Server, user_id: int = 0, launch_popup: dict | None = None, story_id: int = 0,
                   news_id: int = 0) -> None:
    """Has the next first page of the inbox open a launch popup (a "LaunchPopupData" with its "id") or an article."""
    account = chosen_account(server, user_id)
    server.db.set_setting(f"inbox_offers_{account.id}",
                          {"launch_popup": launch_popup, "story_id": story_id, "news_id": news_id})


@control
def clear_inbox(server: Server, user_id: int = 0) -> None:
    """Empties a player's inbox and friend activity, welcome and allowance included; the next allowance is due in a
    day."""
    account = chosen_account(server, user_id)
    server.db.execute("DELETE FROM messages WHERE user_id = ?", account.id)
    server.db.set_setting(f"welcomed_{account.id}", True)
    server.db.set_setting(f"allowance_{account.id}", _allowance_state(server, account.id) | {"last_claim": server.now()})


@control
def messages_of(server: Server, user_id: int = 0) -> list[dict]:
    """A player's messages and friend activity (0: the one who came last), newest first."""
    account = chosen_account(server, user_id)
    ids = server.db.column("SELECT id FROM messages WHERE user_id = ? ORDER BY id DESC", account.id)
    return [message_model(server, message_id) for message_id in ids]


@control
def claimed_messages(server: Server, user_id: int = 0) -> list[int]:
    """The ids of a player's messages whose claim has been paid, oldest first."""
    account = chosen_account(server, user_id)
    return server.db.column("SELECT id FROM messages WHERE user_id = ? AND is_claimed ORDER BY id", account.id)


@control
def get_message(server: Server, message_id: int) -> dict:
    model = message_model(server, message_id)
    if model is None:
        raise ValueError("there is no such message")
    return model


@content(rf"level_up/(?P<level_id>[0-9]+){SIZE_SUFFIX}?[.]jpg")
def level_up_picture(download: Download, level_id: int, size_class: str | None) -> Drawing:
    """The picture of a closet level, which the level-up popups show: a stylist of the level in its arch."""
    outfits = list(art.OUTFITS.values())
    figure = art.PERSONS[level_id % len(art.PERSONS)].wearing(*outfits[level_id % len(outfits)])
    return Drawing(art.render_banner, f"LEVEL {level_id}", "New pieces to style", (figure,), _LEVEL_PICTURE_SIZE)


_PRIZE_PICTURES = {"cash": "CASH", "diamond_many": "GEMS", "ticket": "TICKET"}
_PRIZE_PICTURE_SIZE = (360, 360)


@content(rf"prizes/(?P<kind>{'|'.join(_PRIZE_PICTURES)}){SIZE_SUFFIX}?[.]png")
def prize_picture(download: Download, kind: str, size_class: str | None) -> Drawing:
    """The picture of a currency prize of a closet level, which the level progression shows."""
    return Drawing(_render_prize, kind, _PRIZE_PICTURE_SIZE)


def _render_prize(kind: str, size: tuple[int, int]) -> bytes:
    """The currency's word in white on a disc of its colour: ink for cash, rose for diamonds, gold for tickets."""
    from PIL import Image, ImageDraw

    from ..art.branding import Lettering
    from ..art.palette import GOLD, INK, PAPER, ROSE

    colour = {"cash": INK, "diamond_many": ROSE, "ticket": GOLD}[kind]
    picture = Image.new("RGBA", size, PAPER + "00")
    width, height = size
    ImageDraw.Draw(picture).ellipse((0, 0, width - 1, height - 1), fill=colour)
    Lettering("Lato-Black.ttf", 0.08).write(picture, _PRIZE_PICTURES[kind], (width / 2, height / 2),
                                           (width * 0.66, height * 0.22), PAPER)
    return art.encode(picture, "png")


@content(rf"game/logo{SIZE_SUFFIX}?[.]png")
def game_logo(download: Download, size_class: str | None) -> Drawing:
    return Drawing(_render_game_logo, _LOGO_SIZE)


def _render_game_logo(size: tuple[int, int]) -> bytes:
    """The game's monogram, in white on a rose disc: the face of the mail that the game itself sends."""
    from PIL import Image, ImageDraw

    from ..art.branding import Lettering
    from ..art.palette import PAPER, ROSE

    picture = Image.new("RGBA", size, ROSE + "00")
    width, height = size
    ImageDraw.Draw(picture).ellipse((0, 0, width - 1, height - 1), fill=ROSE)
    Lettering("Lato-Black.ttf", 0.04).write(picture, "TF", (width / 2, height / 2), (width * 0.56, height * 0.42),
                                           PAPER)
    return art.encode(picture, "png")
