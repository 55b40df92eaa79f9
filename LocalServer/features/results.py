"""How events end: each entry's score and prizes, the message that tells its owner, and the top looks of everyone."""

import json
import math
import struct
from dataclasses import asdict, dataclass

from ..core.accounts import Account
from ..core.actions import Call, action
from ..core.control import control
from ..core.database import table
from ..core.errors import BadRequest, Refusal
from ..core.server import Server
from ..world import tiers
from . import borrowing, closet, configuration, events, inbox, looks, profiles

table("closed_events (event_id INTEGER PRIMARY KEY, closed_at INTEGER NOT NULL)")
table("results (look_id INTEGER PRIMARY KEY, event_id INTEGER NOT NULL, user_id INTEGER NOT NULL, "
      "look_rating REAL NOT NULL, state TEXT NOT NULL)")
table("one_time_offers_bought (look_id INTEGER PRIMARY KEY)")

PAGE = 24
TOP_LOOKS = 3
TOP_PRIZE_RATING = 4.0
_HIGHEST_RATING = 5.0


@dataclass
class Result:
    """What closing gave one entry. Ratings are 0 until then, which is what an open entry shows."""

    look_rating: float = 0.0
    bonus_look_rating: float = 0.0
    bonus_season_rating: float = 0.0
    bonus_closet_rating: float = 0.0
    look_score_before_stars: float = 0.0
    look_score_after_stars: float = 0.0
    is_top_look: bool = False
    is_personal_best: bool = False
    status: str = "lose"
    prizes_won: int = 0
    travel_points: float = 0.0
    rewards_cost: int | None = None
    rewards_afford: bool = False

    def rating_fields(self) -> dict:
        names = ("look_rating", "bonus_look_rating", "bonus_season_rating", "bonus_closet_rating",
                 "look_score_before_stars", "look_score_after_stars", "is_top_look", "is_personal_best")
        return {name: getattr(self, name) for name in names}


def result_of(server: Server, look_id: int) -> Result | None:
    state = server.db.value("SELECT state FROM results WHERE look_id = ?", look_id)
    return None if state is None else Result(**json.loads(state))


def rating_fields(server: Server, look: looks.Look) -> dict:
    """Every rating key of a look's model: those of its result, or zero before its event closed."""
    result = result_of(server, look.id)
    if result is None:
        # An open entry shows the bonuses it was entered with.
        result = Result(bonus_look_rating=_entry_bonus(look, "bonus_look_rating"),
                        bonus_season_rating=_entry_bonus(look, "bonus_season_rating"))
        fields = result.rating_fields()
        # Looks that no event judges keep the rating of the sample world.
        fields["look_rating"] = look.rating if not look.event_id else 0.0
        return fields
    return result.rating_fields()


def _event_model(server: Server, account: Account, event_id: int) -> dict | None:
    """The event as the player sees it."""
    return events.model(server, account, event_id)


def _voting_ends(server: Server) -> dict[int, int]:
    """The end of voting of every event of the season that has entries; the standing events judge each entry apart."""
    entered = server.db.column("SELECT DISTINCT event_id FROM looks WHERE is_listed AND event_id != 0")
    ends = {}
    for event_id in entered:
        if (timed := events.season_event(server, event_id)) is not None:
            ends[event_id] = timed.voting_end
    return ends


def is_closed(server: Server, event_id: int) -> bool:
    return server.db.value("SELECT 1 FROM closed_events WHERE event_id = ?", event_id) is not None


def _is_over_for(server: Server, account: Account, event_id: int) -> bool:
    """A season event is over for everyone at once; a standing one for a player once her entry is judged."""
    if is_closed(server, event_id):
        return True
    entry = looks.entry_by(server, account.id, event_id) if events.is_standing(event_id) else None
    return entry is not None and result_of(server, entry.id) is not None


# Closing


def close_due_events(server: Server) -> None:
    """Closes every season event whose voting has ended on the server's clock, and judges every entry of a standing
    event whose own judging has."""
    for event_id, voting_end in _voting_ends(server).items():
        if voting_end <= server.now() and not is_closed(server, event_id):
            close(server, event_id, {})
    for look in events.standing_entries_due(server):
        if result_of(server, look.id) is None:
            _judge(server, look.event_id, [look], {})


def close(server: Server, event_id: int, voting_ratings: dict[int, float]) -> list[int]:
    """Scores, ranks and pays every entry of the event that is not judged yet, and tells each owner. Returns those
    entries, best first."""
    if is_closed(server, event_id):
        raise ValueError(f"event {event_id} is closed already")
    server.db.execute("INSERT INTO closed_events VALUES (?, ?)", event_id, server.now())
    entries = [look for look in looks.entered_in(server, event_id).values() if result_of(server, look.id) is None]
    return _judge(server, event_id, entries, voting_ratings)


def _judge(server: Server, event_id: int, entries: list[looks.Look], voting_ratings: dict[int, float]) -> list[int]:
    """Settles the entries; a top look is one of the best few among them and those of the event judged before."""
    ratings = {look.id: _final_rating(server, look, voting_ratings) for look in entries}
    ranked = sorted(entries, key=lambda look: (-ratings[look.id], look.id))
    judged = server.db.column("SELECT look_rating FROM results WHERE event_id = ?", event_id)
    for position, look in enumerate(ranked):
        rank = position + sum(1 for rating in judged if rating > ratings[look.id])
        _settle(server, look, ratings[look.id], rank=rank + 1)
    borrowing.rated(server, [(look, ratings[look.id]) for look in ranked])
    return [look.id for look in ranked]


def _final_rating(server: Server, look: looks.Look, voting_ratings: dict[int, float]) -> float:
    votes = voting_ratings.get(look.id)
    if votes is None:
        votes = _voting_rating(server, look)
    total = votes + _entry_bonus(look, "bonus_look_rating") + _entry_bonus(look, "bonus_season_rating")
    return round(min(_HIGHEST_RATING, max(0.0, total)), 3)


def _voting_rating(server: Server, look: looks.Look) -> float:
    """What the votes on the look gave it: the players' and, for a sample entry, a seeded crowd's."""
    from . import voting  # which reads the looks too

    return voting.win_rating(server, look)


def _entry_bonus(look: looks.Look, name: str) -> float:
    """A bonus that the entry stored; a look saved before bonuses were kept has none."""
    return float(getattr(look, name, 0.0) or 0.0)


def _settle(server: Server, look: looks.Look, rating: float, rank: int) -> None:
    """Scores and pays one entry, whose rank counts from 1 among every entry of its event."""
    account = server.accounts.get(look.user_id)
    if account is None:
        return
    event = _event_model(server, account, look.event_id) or {}
    prizes = _prizes_won(event.get("score_prizes") or {}, rating)
    result = Result(look_rating=rating,
                    bonus_look_rating=_entry_bonus(look, "bonus_look_rating"),
                    bonus_season_rating=_entry_bonus(look, "bonus_season_rating"),
                    bonus_closet_rating=_closet_bonus(server, account),
                    is_top_look=rank <= TOP_LOOKS,
                    is_personal_best=rating > 0 and rating > _best_before(server, account.id),
                    status="win" if prizes else "lose",
                    prizes_won=len(prizes))
    result.look_score_before_stars = account.style_stars
    _pay(server, account, prizes)
    server.db.execute("INSERT INTO results VALUES (?, ?, ?, ?, ?)", look.id, look.event_id, account.id, rating,
                      json.dumps(asdict(result)))
    account.style_stars = _style_stars(server, account.id)
    result.look_score_after_stars = account.style_stars
    if event.get("event_que") == "tour":
        # The event was read before this result was kept, so its "stars" are still the best before it.
        result.travel_points = max(0.0, rating - float(event.get("stars") or 0))
    _offer_missed_prize(server, account, event, rating, result)
    server.db.execute("UPDATE results SET state = ? WHERE look_id = ?", json.dumps(asdict(result)), look.id)
    server.accounts.save(account)
    _tell(server, account, look, result, rank)


def _prizes_won(score_prizes: dict, rating: float) -> list[tuple[str, str]]:
    """Each value of every threshold at most the rating, as (kind, value)."""
    won = []
    for threshold, kinds in sorted(score_prizes.items(), key=lambda item: float(item[0])):
        if float(threshold) <= rating + 1e-9:
            won.extend((kind, str(value)) for kind, values in kinds.items() for value in values
                       if str(value) not in ("", "null"))
    return won


def _top_prize(event: dict) -> int:
    for threshold, kinds in (event.get("score_prizes") or {}).items():
        if math.isclose(float(threshold), TOP_PRIZE_RATING):
            garments = [int(value) for value in kinds.get("garment", []) if str(value).isdigit()]
            return garments[0] if garments else 0
    return 0


def _closet_bonus(server: Server, account: Account) -> float:
    """The perk that the closet levels' story promises: the unlock value of the player's level over the bonus amount."""
    amount = float(configuration.value(server, "closet_level_bonus_amount"))
    if not configuration.value(server, "closet_level_bonus_flag") or amount <= 0:
        return 0.0
    return round(tiers.unlock_value(tiers.level_of(account.closet_value)) / amount, 3)


def _best_before(server: Server, user_id: int) -> float:
    return server.db.value("SELECT max(look_rating) FROM results WHERE user_id = ?", user_id) or 0.0


def _style_stars(server: Server, user_id: int) -> float:
    scores = [result.look_rating + result.bonus_closet_rating
              for result in (Result(**json.loads(state)) for state in
                             server.db.column("SELECT state FROM results WHERE user_id = ?", user_id))]
    return round(sum(scores) / len(scores), 3) if scores else 0.0


def _pay(server: Server, account: Account, prizes: list[tuple[str, str]]) -> None:
    garments = [int(value) for kind, value in prizes if kind == "garment" and value.isdigit()
                and server.world.garment(int(value))]
    account.diamonds += sum(int(value) for kind, value in prizes if kind == "diamonds" and value.isdigit())
    owned = set(closet.owned_ids(server, account.id))
    closet.give(server, account, [garment_id for garment_id in garments if garment_id not in owned])


def _offer_missed_prize(server: Server, account: Account, event: dict, rating: float, result: Result) -> None:
    top_prize = _top_prize(event)
    garment = server.world.garment(top_prize) if top_prize else None
    if garment is None or rating >= TOP_PRIZE_RATING or top_prize in closet.owned_ids(server, account.id):
        return
    # The full price: the offer shows it struck beside the discounted one, which it works out itself.
    result.rewards_cost = garment.price
    result.rewards_afford = account.diamonds >= one_time_offer_price(server, garment.price)


def one_time_offer_price(server: Server, cost: int) -> int:
    """The offer's price, worked out as the offer shows it: in single precision, truncated, the full price when the
    discount leaves less than one diamond."""
    percent = _single(float(configuration.value(server, "one_time_offer_discount_percent") or 0))
    price = int(_single(cost - _single(cost * _single(percent / 100))))
    return price if price >= 1 else cost


def _single(number: float) -> float:
    return struct.unpack("f", struct.pack("f", number))[0]


def _tell(server: Server, account: Account, look: looks.Look, result: Result, rank: int) -> None:
    event = _event_model(server, account, look.event_id) or {}
    item_value = result.travel_points if event.get("event_que") == "tour" else result.prizes_won
    entry = {"outfit_id": look.id, "status": result.status}
    if result.rewards_cost is not None:
        entry |= {"rewards_cost": result.rewards_cost, "rewards_afford": result.rewards_afford}
    inbox.post(server, account.id, {
        "message_type": "event",
        "subject": event.get("module_header_title", ""),
        "event_id": look.event_id,
        "item_type": "event",
        "item_value": item_value,
        "content": str(look.id),
        # Claiming the result of a look in the top three offers to share it.
        "rank": rank,
    }, entry)
    if look.borrowed_user_id and server.accounts.get(look.borrowed_user_id):
        inbox.post(server, look.borrowed_user_id, {
            "message_type": "borrow_top_look",
            "subject": event.get("module_header_title", ""),
            "from_id": str(account.id),
            "event_id": look.event_id,
            "item_type": "outfit",
            "item_value": look.id,
            "content": str(look.id),
        })


def inbox_models(server: Server, account: Account) -> list[dict]:
    """What the results screens that the inbox opens read: each closed event the player entered or lent to, with the
    entry and its owner."""
    rows = server.db.execute("SELECT look_id, event_id, user_id FROM results").fetchall()
    models = []
    for look_id, event_id, user_id in rows:
        look = looks.get(server, look_id)
        if look is None or account.id not in (user_id, look.borrowed_user_id):
            continue
        owner = server.accounts.get(user_id)
        event = _event_model(server, account, event_id)
        models.extend(model for model in (event, looks.model(server, look),
                                          owner and profiles.profile_model(server, owner)) if model)
    return models


def _bought(server: Server, look_id: int) -> bool:
    return server.db.value("SELECT 1 FROM one_time_offers_bought WHERE look_id = ?", look_id) is not None


# Reading the results


def _ranked(server: Server, event_id: int, user_ids: set[int] | None = None) -> list[int]:
    query = "SELECT look_id, user_id FROM results WHERE event_id = ? ORDER BY look_rating DESC, look_id"
    return [look_id for look_id, user_id in server.db.execute(query, event_id)
            if user_ids is None or user_id in user_ids]


def _send_looks(call: Call, look_ids: list[int]) -> None:
    """The looks with their owners' profiles, which the rows name."""
    owners = {}
    for look_id in look_ids:
        look = looks.get(call.server, look_id)
        if look is None:
            continue
        call.send(looks.model(call.server, look))
        owners.setdefault(look.user_id, call.server.accounts.get(look.user_id))
    call.send(*(profiles.profile_model(call.server, owner) for owner in owners.values() if owner))


def _closed_event_id(call: Call) -> int:
    call.run_shared(close_due_events)
    event_id = call.integer("event_id")
    if not _is_over_for(call.server, call.account, event_id):
        raise Refusal("Not over yet", "The results of this event are not in yet.")
    return event_id


def _offset(call: Call) -> int:
    offset = call.integer("offset", default=0)
    if offset < 0:
        raise BadRequest("offset is negative")
    return offset


def _limit(call: Call) -> int:
    limit = call.integer("limit", default=PAGE)
    if limit < 0:
        raise BadRequest("limit is negative")
    return min(limit, PAGE)


def _friends(account: Account) -> set[int]:
    return {*profiles.friend_ids(account), account.id}


def _clan(server: Server, account: Account) -> set[int]:
    if not account.clan_id:
        return set()
    return {mate.id for mate in server.accounts.having("clan_id", account.clan_id)}


@action("ViewResultsAndGetRewards")
def view_results_and_get_rewards(call: Call) -> dict:
    """The player's result in the event and its top looks. The prizes were paid at the close, so nothing is paid here."""
    event_id = _closed_event_id(call)
    top = _ranked(call.server, event_id)[:PAGE]
    _send_looks(call, top)
    data = {"UserOutfitData": top}
    entry = looks.entry_by(call.server, call.account.id, event_id)
    result = result_of(call.server, entry.id) if entry else None
    if result is not None:
        event = _event_model(call.server, call.account, event_id) or {}
        data["UserGotReward"] = _reward(call.server, event, result)
        call.send(looks.model(call.server, entry))
    return data


def _reward(server: Server, event: dict, result: Result) -> dict:
    title = event.get("module_header_title", "")
    garment = _top_prize(event) if result.look_rating >= TOP_PRIZE_RATING else 0
    diamonds = sum(int(value) for kind, value in _prizes_won(event.get("score_prizes") or {}, result.look_rating)
                   if kind == "diamonds" and value.isdigit())
    if result.status == "win":
        return {"status": "win", "reward_title": "You won", "rewards_text": f"{diamonds} diamonds",
                "txt_body": f"Your look scored {result.look_rating:.2f} stars.",
                "txt_footer": "Your prizes are in your closet.", "txt_title": title, "garment": garment}
    return {"status": "lose", "reward_title": "Your score", "rewards_text": f"{result.look_rating:.2f}",
            "txt_body": f"Your look scored {result.look_rating:.2f} stars.",
            "txt_footer": "Better luck in the next event.", "txt_title": title, "garment": 0}


_TOP_LOOK_KINDS = {"generic": "generic", "clan": "clan", "friend": "friend"}


@action("GetTopLooks")
def get_top_looks(call: Call) -> dict:
    event_id = _closed_event_id(call)
    kind = call.choice("type", ("all", *_TOP_LOOK_KINDS))
    groups = {
        "generic": _ranked(call.server, event_id),
        "clan": _ranked(call.server, event_id, _clan(call.server, call.account)),
        "friend": _ranked(call.server, event_id, _friends(call.account)),
    }
    data = {}
    if kind == "all":
        pages = {name: (ids[:TOP_LOOKS], TOP_LOOKS) for name, ids in groups.items()}
        last_page = True
    else:
        offset = _offset(call)
        page = groups[kind][offset:offset + PAGE]
        pages = {kind: (page, offset + len(page))}
        last_page = offset + PAGE >= len(groups[kind])
    for name, (ids, next_offset) in pages.items():
        data[f"{name}OutfitIds"] = ids
        data[f"{name}Offset"] = next_offset
        _send_looks(call, ids)
    data["lastPage"] = last_page
    return data


@action("GetTopLookFriends")
def get_top_look_friends(call: Call) -> dict:
    event_id = _closed_event_id(call)
    offset, limit = _offset(call), _limit(call)
    page = _ranked(call.server, event_id, _friends(call.account))[offset:offset + limit]
    _send_looks(call, page)
    return {"UserOutfitData": page}


@action("GetClanTopLooks")
def get_clan_top_looks(call: Call) -> dict:
    event_id = _closed_event_id(call)
    offset, limit = _offset(call), _limit(call)
    page = _ranked(call.server, event_id, _clan(call.server, call.account))[offset:offset + limit]
    _send_looks(call, page)
    return {"UserOutfitData": page}


def buy_one_time_offer(call: Call) -> dict | None:
    """"BuyGarment" with "event_one_time": the top prize that the player's entry missed, at the offer's price.

    Answers None when the call is an ordinary purchase.
    """
    if not call.flag("event_one_time"):
        return None
    event_id = call.integer("eventid")
    garment_id = call.integer("garment_id")
    entry = looks.entry_by(call.server, call.account.id, event_id)
    result = result_of(call.server, entry.id) if entry else None
    event = _event_model(call.server, call.account, event_id) or {}
    if result is None or result.rewards_cost is None or garment_id != _top_prize(event):
        raise Refusal("No offer", "There is no offer of this piece.")
    if not _bought(call.server, entry.id):
        price = one_time_offer_price(call.server, result.rewards_cost)
        if call.account.diamonds < price:
            missing = price - call.account.diamonds
            raise Refusal(not_enough="true", currency="diamonds", missing=missing, cost=price,
                          cost_currency="diamonds", action="more_diamonds")
        call.account.diamonds -= price
        closet.give(call.server, call.account, [garment_id])
        call.db.execute("INSERT INTO one_time_offers_bought VALUES (?)", entry.id)
    call.send(profiles.user_data_model(call.server, call.account), closet.garments_model(call.server, call.account))
    return {"UserData": [call.account.id], "userGarmentData": [garment_id]}


@control
def close_event(server: Server, event_id: int, voting_ratings: dict | None = None) -> dict:
    """Closes an event now; voting_ratings gives looks, by id, the rating that their votes earned."""
    ratings = {int(look_id): float(rating) for look_id, rating in (voting_ratings or {}).items()}
    return {"ranked": close(server, event_id, ratings)}
