"""Entering a look in a styling event: what may be worn, the checks before an entry, the entry itself, and nudges."""

import math

from ..core.accounts import Account
from ..core.actions import Call, action
from ..core.control import control
from ..core.database import table
from ..core.errors import Refusal
from ..core.server import Server
from ..world.events import Kind, Rule
from ..world.products import Product, SuperType
from . import borrowing, closet, configuration, events, looks, profiles, shop, tutorials
from .account import chosen_account
from .clans import _clan_mates
from .dressing import is_decent

table("nudges (sender_id INTEGER, kind TEXT, target INTEGER, day INTEGER, PRIMARY KEY (sender_id, kind, target, day))")

PREMIUM_FACTOR = 1.13  # diamonds for each missing ticket
LOW_TICKETS = 9  # below this an entry offers a video
INSTANT_REWARD = {"cash": 100, "tickets": 5}
_DAY = 24 * 60 * 60
_SHOW_RATING, _SHOW_LINK = 1, 10  # what the client shows when the player continues


@action("InitializeEvent")
def initialize_event(call: Call) -> dict:
    """Of the garments saved for the event, those that may be worn now: owned, for sale, or on loan from a holder."""
    event_id = _open_event(call)
    owned = set(closet.owned_ids(call.server, call.account.id))
    loan = _loan(call)
    valid = []
    for garment_id in call.integers("garments") if call.params.get("garments") else []:
        garment = call.world.products.get(garment_id)
        if garment is None:
            continue
        if garment_id in owned or garment.is_for_sale or (loan and loan == garment_id):
            valid.append(garment_id)
    call.send(events.model(call.server, call.account, event_id))
    return {"valid_garments": [str(garment_id) for garment_id in valid], "EventData": [event_id]}


@action("CanEnterEvent")
def can_enter_event(call: Call) -> dict:
    event_id = _open_event(call)
    products = _look(call)
    if call.flag("info_popup"):
        return {"can_enter": True, "restrictions": [
            {"text": rule.text, "status": int(_is_met(rule, products)), "id": rule_id}
            for rule_id, rule in _rules(call, event_id).items()]}
    _check_entry(call, event_id, products)
    return {"can_enter": True}


@action("SubmitEvent")
def submit_event(call: Call) -> dict:
    """Checks again, then takes the tickets (none for a look entered before) and keeps the look."""
    event_id = _open_event(call)
    products = _look(call)
    _check_entry(call, event_id, products)
    account = call.account
    entry = events.entry_of(call.server, account.id, event_id)
    cost = events.ticket_cost(call.server, event_id)
    if entry is None and account.tickets < cost:
        if not call.flag("premium"):
            return _tickets_short(account, cost)
        _pay_missing_tickets(account, cost)
    elif entry is None:
        account.tickets -= cost
    model = events.model(call.server, account, event_id) or {}
    if entry is None:
        account.cash += int(model.get("entry_prizes", {}).get("cash", 0))
        account.diamonds += int(model.get("entry_prizes", {}).get("diamonds", 0))

    look = _keep_look(call, event_id, products, model)
    events.record_entry(call.server, account.id, event_id)
    next_tutorial_event = tutorials.event_entered(account, event_id)
    timed = events.season_event(call.server, event_id)
    reply = {
        "event_successful": True,
        "UserOutfitId": look.id,
        "callback_message": "Your look is in. Voting opens when entries close.",
        "show_popup_index": _follow_up(call, account),
        "video_upsell": account.tickets < LOW_TICKETS,
        "SeriesModules": events.entry_series_items(call.server, account, event_id),
        "UserData": [account.id],
        "EventData": [event_id],
    }
    if next_tutorial_event:
        reply["tutorial_event_id"] = next_tutorial_event
    if timed and timed.kind == Kind.WEB_PAGE and model.get("sub_webpage_link"):
        reply |= {"show_popup_index": _SHOW_LINK, "link": model["sub_webpage_link"]}
    if timed and timed.kind == Kind.INSTANT and entry is None:
        account.cash += INSTANT_REWARD["cash"]
        account.tickets += INSTANT_REWARD["tickets"]
        reply["UserGotReward"] = {"txt_title": "INSTANT REWARD", "txt_body": "Thank you for your look!",
                                  "reward_title": "You earned", **INSTANT_REWARD}
    call.send(looks.model(call.server, look), profiles.user_data_model(call.server, account),
              closet.garments_model(call.server, account), events.model(call.server, account, event_id))
    return reply


def _follow_up(call: Call, account: Account) -> int:
    """The rating survey on a third entry, and on every fifth."""
    entries = sum(1 for look in looks.listed(call.server) if look.user_id == account.id and look.event_id)
    return _SHOW_RATING if entries == 3 or entries % 5 == 0 else 0


@action("SendPushNotification")
def send_push_notification(call: Call) -> dict:
    """Keeps the nudge for the inbox; a second one to the same target on the same day is dropped."""
    kind = call.choice("type", ("nudge", "clan_nudge"))
    target = call.integer("target_id" if kind == "nudge" else "target_garment_id")
    day = call.now // _DAY
    call.db.execute("INSERT OR IGNORE INTO nudges VALUES (?, ?, ?, ?)", call.account.id, kind, target, day)
    return {}


@control
def enter_event(server: Server, event_id: int, garments: list[int], user_id: int = 0, **details) -> dict:
    """Enters a look for a player, taking the tickets of a first entry; details are fields of looks.Look."""
    account = chosen_account(server, user_id)
    if not events.exists(server, event_id) or not all(product_id in server.world.products for product_id in garments):
        raise ValueError("no such event or garment")
    if events.entry_of(server, account.id, event_id) is None:
        account.tickets = max(0, account.tickets - events.ticket_cost(server, event_id))
        server.accounts.save(account)
    unworn = [garment_id for garment_id in closet.unworn_ids(server, account.id) if garment_id in garments]
    closet.give(server, account, unworn, is_unworn=False)
    theme = events.theme_of(server, event_id)
    state = {"skin": "_fair", "label": theme.title, "background": theme.background, "unworn_ids": unworn} | details
    looks.save(server, look := looks.Look(account.id, garments, event_id=event_id, **state))
    events.record_entry(server, account.id, event_id)
    shop.looks_changed(server)
    if look.borrowed_garment_id and look.borrowed_user_id:
        borrowing.lent(server, look.borrowed_user_id, account, look, from_clan=bool(look.borrowed_clan_id))
    return {"look_id": look.id}


def nudges(server: Server, sender_id: int) -> list[tuple[str, int]]:
    return [(kind, target) for kind, target in
            server.db.execute("SELECT kind, target FROM nudges WHERE sender_id = ? ORDER BY day", sender_id)]


def _open_event(call: Call) -> int:
    """The event, while it takes entries from this player."""
    event_id = call.integer("event_id")
    status = events.status_of(call.server, call.account.id, event_id) if events.exists(call.server, event_id) else ""
    if status not in (events.AVAILABLE, events.ENTERED):
        raise Refusal("Event closed", "This event is no longer open for entries.")
    return event_id


def _rules(call: Call, event_id: int) -> dict[int, Rule]:
    theme = events.theme_of(call.server, event_id)
    return theme.rules if theme else {}


def _look(call: Call) -> list[Product]:
    products = [call.world.products.get(garment_id) for garment_id in call.integers("garments")]
    if not all(products):
        raise Refusal("Not available", "Part of this look is no longer available.")
    return products


def _loan(call: Call) -> int:
    """The borrowed garment, when its lender holds it; 0 otherwise."""
    garment_id = call.integer("borrow_garment_id", default=0)
    lender_id = call.integer("borrow_user_id", default=0)
    if not garment_id:
        return 0
    if call.flag("clan_borrow"):
        holders = [mate for mate in _clan_mates(call) if garment_id in closet.owned_ids(call.server, mate.id)]
        return garment_id if holders else 0
    if not lender_id:
        # While clan loans are on, the check before an entry names the clan but never a friend who lent: any friend
        # who holds the garment may have lent it.
        holders = [friend for friend in profiles.friend_ids(call.account)
                   if garment_id in closet.owned_ids(call.server, friend)]
        return garment_id if holders else 0
    return garment_id if garment_id in closet.owned_ids(call.server, lender_id) else 0


def _check_entry(call: Call, event_id: int, products: list[Product]) -> None:
    if not is_decent(products):
        raise Refusal("Not dressed", "You must wear shoes, and a dress or a top and a bottom, to enter.")
    for rule in _rules(call, event_id).values():
        if not _is_met(rule, products):
            raise Refusal("Requirement not met", f"Your look does not meet the requirement: {rule.text}.")
    owned = set(closet.owned_ids(call.server, call.account.id))
    borrowed = call.integer("borrow_garment_id", default=0)
    if borrowed and _loan(call) != borrowed:
        raise Refusal("Loan not held", "The garment you borrowed is no longer held by its lender.")
    for product in products:
        if product.super_type == SuperType.GARMENT and product.id not in owned and product.id != borrowed:
            raise Refusal("Not owned", f"Buy {product.item.design.name} or take it off to enter.")
    minimum = int((events.model(call.server, call.account, event_id) or {}).get("min_closet_value", 0))
    if call.account.closet_value < minimum:
        raise Refusal("Closet value", f"Entering needs a closet worth ${minimum:,}.")


def _is_met(rule: Rule, products: list[Product]) -> bool:
    clothes = [product for product in products if product.super_type == SuperType.GARMENT]
    matching = sum(1 for product in clothes if rule.is_met_by(product))
    return {
        "all": matching == len(clothes),
        "none": matching == 0,
        "exactly": matching == rule.count,
        "or_more": matching >= rule.count,
        "or_less": matching <= rule.count,
    }[rule.kind]


def _tickets_short(account: Account, cost: int) -> dict:
    missing = cost - account.tickets
    return {"not_enough": "true", "currency": "Tickets", "missing": missing, "cost": _premium_cost(missing),
            "cost_currency": "diamonds", "action": "buy"}


def _premium_cost(missing_tickets: int) -> int:
    return math.floor(missing_tickets * PREMIUM_FACTOR)


def _pay_missing_tickets(account: Account, tickets: int) -> None:
    cost = _premium_cost(tickets - account.tickets)
    if account.diamonds < cost:
        raise Refusal(not_enough="true", currency="diamonds", missing=cost - account.diamonds, cost=cost,
                      cost_currency="diamonds", action="more_diamonds")
    account.diamonds -= cost
    account.tickets = 0


def _keep_look(call: Call, event_id: int, products: list[Product], event: dict) -> looks.Look:
    """The look, its loan, its bonuses, and the unworn garment that it uses up."""
    account = call.account
    product_ids = [product.id for product in products]
    owned = set(closet.owned_ids(call.server, account.id))
    unworn = [garment_id for garment_id in closet.unworn_ids(call.server, account.id) if garment_id in product_ids]
    never_worn = set(unworn)
    if burnt := call.integer("burn_unworn", default=0):
        unworn = [garment_id for garment_id in unworn if garment_id == burnt] or unworn
    closet.give(call.server, account, unworn, is_unworn=False)
    borrowed = _loan(call)
    bonuses = entry_bonuses(call.server, event, products, owned, never_worn)
    theme = events.theme_of(call.server, event_id)
    look = looks.Look(account.id, product_ids, call.text("skin_tone", "_fair"), call.integer("person_id", default=0),
                      call.flag("is_tucked"), event_id=event_id, label=theme.title, background=theme.background,
                      unworn_ids=unworn, borrowed_garment_id=borrowed,
                      borrowed_user_id=call.integer("borrow_user_id", default=0) if borrowed else 0,
                      borrowed_clan_id=account.clan_id if borrowed and call.flag("clan_borrow") else 0,
                      bonus_look_rating=bonuses[0], bonus_season_rating=bonuses[1])
    looks.save(call.server, look)
    shop.looks_changed(call.server)
    if borrowed and (lender_id := _lender(call, borrowed)):
        borrowing.lent(call.server, lender_id, account, look, from_clan=call.flag("clan_borrow") or
                       call.text("borrow_category", "") == "1")
    return look


def entry_bonuses(server: Server, event: dict, products: list[Product], owned: set[int],
                  never_worn: set[int]) -> tuple[float, float]:
    """The look's two bonuses, by the rules that the event's card shows the player before she enters.

    Pieces never worn before earn their price, and borrowed ones their price up to a cap, over the divisor of the
    game data, some kinds of piece counting more; up to the unworn cap. Of the look's worth, borrowed pieces again
    counted up to a cap of their own, the share that is of the event's season or of its second one earns that share
    of the season cap."""
    divisor = float(configuration.value(server, "new_items_bonus_divisor_constant"))
    unworn_cap = float(configuration.value(server, "new_items_bonus_cap"))
    season_cap = float(configuration.value(server, "season_percent_bonus_cap"))
    borrowed_unworn_cap = int(configuration.value(server, "borrowed_new_items_bonus_cap"))
    borrowed_season_cap = int(configuration.value(server, "borrowed_season_bonus_cap"))
    multipliers = configuration.value(server, "unworn_bonus_multipliers")
    seasons = {(event.get("year"), event.get("collection")),
               (event.get("secondary_year"), event.get("secondary_collection"))}

    unworn_worth = 0.0
    look_worth = season_worth = 0
    for product in products:
        is_owned = product.id in owned
        multiplier = float(multipliers.get(product.filter_values().get("user_filter_type", ""), 1))
        if product.id in never_worn:
            unworn_worth += product.price * multiplier
        if not is_owned:
            unworn_worth += min(product.price, borrowed_unworn_cap) * multiplier
        worth = product.price if is_owned else min(product.price, borrowed_season_cap)
        look_worth += worth
        if (product.season.year, product.season.collection) in seasons:
            season_worth += worth
    unworn_bonus = min(unworn_worth / divisor, unworn_cap) if divisor else 0.0
    season_bonus = season_worth / look_worth * season_cap if look_worth else 0.0
    return round(unworn_bonus, 4), round(season_bonus, 4)


def _lender(call: Call, garment_id: int) -> int:
    """Who lent the garment: the friend named, or the first clan mate who holds it."""
    if lender_id := call.integer("borrow_user_id", default=0):
        return lender_id
    holders = [mate.id for mate in _clan_mates(call) if garment_id in closet.owned_ids(call.server, mate.id)]
    return holders[0] if holders else 0

