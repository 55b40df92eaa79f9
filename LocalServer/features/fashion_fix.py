"""Fashion-fix entries, and the survey that follows an entry of any event."""

import json

from ..core.actions import Call, action
from ..core.control import control
from ..core.database import table
from ..core.errors import Refusal
from ..core.server import Server
from ..world.events import Kind, Timed
from ..world.products import Product, SuperType
from . import events, looks, profiles, shop

table("event_ratings (user_id INTEGER, event_id INTEGER, amount INTEGER, PRIMARY KEY (user_id, event_id))")
table("fix_entries (user_id INTEGER, event_id INTEGER, reply TEXT NOT NULL, PRIMARY KEY (user_id, event_id))")

RATING_AMOUNTS = range(-2, 3)
FIX_MESSAGE = "Your fix is in. Voting opens when the fix closes."


@action("CanEnterFashionFixEvent")
def can_enter_fashion_fix_event(call: Call) -> dict:
    timed = _fix_event(call)
    _check_entry(call, timed, _look(call))
    return {"can_enter": True}


@action("SubmitFashionFixEvent")
def submit_fashion_fix_event(call: Call) -> dict:
    """Checks again and keeps the look. Sent again, as after a return from the background, it gives the first reply
    unchanged and keeps nothing more."""
    timed = _fix_event(call)
    account = call.account
    first = call.db.value("SELECT reply FROM fix_entries WHERE user_id = ? AND event_id = ?", account.id, timed.id)
    if first is not None:
        return json.loads(first)

    products = _look(call)
    _check_entry(call, timed, products)
    account.tickets = max(0, account.tickets - timed.ticket_cost)
    call.server.accounts.save(account)
    look = looks.Look(account.id, [product.id for product in products], call.text("skin_tone", "_fair"),
                      is_tucked=call.flag("is_tucked"), event_id=timed.id, label=timed.theme.title,
                      background=timed.theme.background)
    looks.save(call.server, look)
    events.record_entry(call.server, account.id, timed.id)
    shop.looks_changed(call.server)

    entries = sum(1 for other in looks.listed(call.server) if other.user_id == account.id and other.event_id)
    reply = {
        "event_successful": True,
        "UserOutfitId": look.id,
        "callback_message": FIX_MESSAGE,
        "rating_eligible": True,
        "show_popup_index": 1 if entries == 3 or entries % 5 == 0 else 2,
        "UserData": [account.id],
        "EventData": [timed.id],
    }
    call.db.execute("INSERT INTO fix_entries VALUES (?, ?, ?)", account.id, timed.id, json.dumps(reply))
    call.send(looks.model(call.server, look), profiles.user_data_model(call.server, account),
              events.model(call.server, account, timed.id))
    return reply


def _fix_event(call: Call) -> Timed:
    timed = events.season_event(call.server, call.integer("event_id"))
    if timed is None or timed.kind != Kind.FASHION_FIX:
        raise Refusal("Not a fashion fix", "This event is not a fashion fix.")
    return timed


def _look(call: Call) -> list[Product]:
    products = [call.world.products.get(garment_id) for garment_id in call.integers("garments")]
    if not all(products):
        raise Refusal("Not available", "Part of this look is no longer available.")
    return products


def _check_entry(call: Call, timed: Timed, products: list[Product]) -> None:
    """A fix is entered while it is open, in its own garments only; they need not be owned. Its garments need not
    make a decent look, so decency is not asked."""
    if events.status_of(call.server, call.account.id, timed.id) != events.AVAILABLE:
        raise Refusal("Event closed", "This fashion fix is no longer open for entries.")
    offered = set(events.model(call.server, call.account, timed.id)["garments"])
    for product in products:
        if product.super_type == SuperType.GARMENT and product.id not in offered:
            raise Refusal("Not in the fix", f"{product.item.design.name} is not one of this fix's garments.")


@action("SubmitEventRating")
def submit_event_rating(call: Call) -> dict:
    """How the player liked an event, from -2 to 2. The first answer stands."""
    event_id = call.integer("event_id")
    amount = call.integer("amount")
    if amount not in RATING_AMOUNTS:
        raise Refusal("Rating", "That is not one of the answers.")
    call.db.execute("INSERT OR IGNORE INTO event_ratings VALUES (?, ?, ?)", call.account.id, event_id, amount)
    return {}


@control
def event_ratings(server: Server, event_id: int) -> dict:
    """The answers given for an event, by player."""
    rows = server.db.execute("SELECT user_id, amount FROM event_ratings WHERE event_id = ?", event_id)
    return {str(row["user_id"]): row["amount"] for row in rows}
