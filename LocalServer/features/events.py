"""Styling events: the four that stand open to everyone, the tutorial's two, the season around them, and where each
player stands in them.

The standing events (the four and the tutorial's) take a player's look whenever she comes, and judge each entry on a
clock of its own: she may change her look for two days from the day she entered, her look is judged on the third, and
then its result comes to her inbox. Before she enters, the dates that she sees are those that an entry of today would
have."""

from .. import art
from ..core import wire
from ..core.accounts import Account
from ..core.actions import Call, action
from ..core.content import Download, Drawing, content, found
from ..core.control import control
from ..core.database import table
from ..core.errors import BadRequest, Refusal
from ..core.server import Server, seeder
from ..world import bodies
from ..world.beauty import DEFAULT_HAIR_ID
from ..world.brands import BRANDS
from ..world.events import (CLOSET_MINIMUM, DAY, EVENTS, SEASON_LENGTH, TOUR_EVENTS_PER_TIER, TOUR_TIERS,
                            TOUR_UNLOCK_STARS, TUTORIAL_EVENTS, Event, Kind, Rule, Timed, event_id, events_around,
                            timed_event, tour_event_number, tour_tier_id)
from ..world.products import CURRENT_SEASON, TRANSITION_SEASON, SuperType
from . import brands, configuration, looks, shop
from .account import chosen_account
from .avatar import SIZE_SUFFIX

table("event_entries (user_id INTEGER NOT NULL, event_id INTEGER NOT NULL, entered_at INTEGER NOT NULL, "
      "PRIMARY KEY (user_id, event_id))")
table("launch_popups_seen (user_id INTEGER NOT NULL, round INTEGER NOT NULL, PRIMARY KEY (user_id, round))")

_BANNER_SIZE = (1200, 600)
_FIXED_TICKET_COST = 10
_STANDING_ENTRY_DAYS = 2  # from the day of entry, for changing the look
_STANDING_JUDGING_DAYS = 1  # after that, until the result
_COMPLETED_PAGE = 6
_SERIES_ARTICLE_BRAND = 21
_FIX_GARMENTS = 16
_FIX_HAIR_STYLES = 2
_FIX_SKINS = ("fair", "tan", "dark")  # as the server names them; the client puts "_" in front
_STARTING_LOOK_SKINS = ("fair", "olive")

# Statuses, as the client reads them.
COMING_SOON = "coming_soon"
AVAILABLE = "available"
ENTERED = "entered"
VOTE = "vote"
COMPLETED = "completed"

# The id lists of the events feed, by the section that they fill.
_LIVE_LISTS = ("in_voting_stories", "entered_stories", "limited_time_available_stories", "daily_available_stories",
               "fashion_fix_available_stories", "tutorial_available_stories")


@seeder
def season_start(server: Server) -> None:
    """The season runs in rounds from the day the server first ran."""
    server.db.set_setting("season_start", server.now() // DAY * DAY)


def _season_start(server: Server) -> int:
    return server.db.setting("season_start", server.now() // DAY * DAY)


# Entries

def record_entry(server: Server, user_id: int, event_id_: int) -> None:
    """Notes when a player first entered an event; a later entry of a new look keeps that moment."""
    server.db.execute("INSERT OR IGNORE INTO event_entries VALUES (?, ?, ?)", user_id, event_id_, server.now())


def entered_at(server: Server, user_id: int, event_id_: int) -> int | None:
    return server.db.value("SELECT entered_at FROM event_entries WHERE user_id = ? AND event_id = ?",
                           user_id, event_id_)


def entry_of(server: Server, user_id: int, event_id_: int) -> looks.Look | None:
    return looks.entry_by(server, user_id, event_id_)


# The events themselves

def is_standing(event_id_: int) -> bool:
    return event_id_ in EVENTS or event_id_ in TUTORIAL_EVENTS


def standing_window(server: Server, user_id: int, event_id_: int) -> tuple[int, int, int]:
    """Entry start, entry end and voting end of a standing event for a player: those of her entry once she has entered,
    else those that an entry of today would have."""
    since = entered_at(server, user_id, event_id_) if entry_of(server, user_id, event_id_) else None
    start = (server.now() if since is None else since) // DAY * DAY
    entry_end = start + _STANDING_ENTRY_DAYS * DAY
    return start, entry_end, entry_end + _STANDING_JUDGING_DAYS * DAY


def season_event(server: Server, event_id_: int) -> Timed | None:
    return timed_event(_season_start(server), event_id_)


def ticket_cost(server: Server, event_id_: int) -> int:
    if event_id_ in TUTORIAL_EVENTS:
        return 0
    timed = season_event(server, event_id_)
    return timed.ticket_cost if timed else _FIXED_TICKET_COST


def exists(server: Server, event_id_: int) -> bool:
    return event_id_ in EVENTS or event_id_ in TUTORIAL_EVENTS or season_event(server, event_id_) is not None


def theme_of(server: Server, event_id_: int) -> Event | None:
    """The title, texts, background and rules of any event: fixed, of the tutorial or of the season."""
    if event_id_ in EVENTS:
        return EVENTS[event_id_]
    if event_id_ in TUTORIAL_EVENTS:
        return TUTORIAL_EVENTS[event_id_]
    timed = season_event(server, event_id_)
    return timed.theme if timed else None


def status_of(server: Server, user_id: int, event_id_: int) -> str:
    """Where a player stands in an event at the server's present moment."""
    entry = entry_of(server, user_id, event_id_)
    is_entered = entry is not None
    now = server.now()
    if is_standing(event_id_):
        return _standing_status(server, user_id, event_id_, entry)
    timed = season_event(server, event_id_)
    if timed is None:
        return ENTERED if is_entered else AVAILABLE
    if now < timed.entry_start:
        return COMING_SOON
    if is_entered and timed.kind == Kind.INSTANT:
        return COMPLETED
    if is_entered and timed.kind == Kind.TOUR:
        since = entered_at(server, user_id, event_id_)
        if since is None:  # entered by a path that did not note the moment: from now on, then
            record_entry(server, user_id, event_id_)
            since = now
        duration = configuration.value(server, "tour_event_duration")
        return COMPLETED if now >= since + duration else ENTERED
    if now >= timed.voting_end:
        return COMPLETED
    if now >= timed.entry_end:
        return VOTE
    return ENTERED if is_entered else AVAILABLE


def _standing_status(server: Server, user_id: int, event_id_: int, entry: looks.Look | None) -> str:
    from . import results  # which reads the events

    if entry is None:
        return AVAILABLE
    if entered_at(server, user_id, event_id_) is None:  # entered by a path that did not note the moment
        record_entry(server, user_id, event_id_)
    if results.result_of(server, entry.id) is not None:
        return COMPLETED
    _, entry_end, voting_end = standing_window(server, user_id, event_id_)
    now = server.now()
    if now >= voting_end:
        return COMPLETED
    return VOTE if now >= entry_end else ENTERED


def standing_entries_due(server: Server) -> list[looks.Look]:
    """The entries of standing events whose judging has ended on the server's clock, oldest first."""
    rows = server.db.execute("SELECT user_id, event_id FROM event_entries ORDER BY entered_at, user_id").fetchall()
    due = []
    for user_id, event_id_ in rows:
        if not is_standing(event_id_) or (entry := entry_of(server, user_id, event_id_)) is None:
            continue
        if server.now() >= standing_window(server, user_id, event_id_)[2]:
            due.append(entry)
    return due


def current_events(server: Server) -> list[Timed]:
    return events_around(_season_start(server), server.now())


def _round_now(server: Server) -> int:
    return (server.now() - _season_start(server)) // SEASON_LENGTH


# The event model

def model(server: Server, account: Account, event_id_: int) -> dict | None:
    if event_id_ in EVENTS:
        return _fixed_model(server, account, EVENTS[event_id_])
    if event_id_ in TUTORIAL_EVENTS:
        return _tutorial_model(server, account, TUTORIAL_EVENTS[event_id_])
    timed = season_event(server, event_id_)
    return _season_model(server, account, timed) if timed else None


def _fixed_model(server: Server, account: Account, event: Event) -> dict:
    start, entry_end, voting_end = standing_window(server, account.id, event.id)
    dates = {"entry_start_date": start, "entry_end_date": entry_end, "voting_start_date": entry_end,
             "voting_end_date": voting_end}
    return _common_model(server, account, event.id, event, dates, _FIXED_TICKET_COST) | {
        "event_type": "timed",
        "social": int(event.allows_borrowing),
        "hair_unlocked": event.unlocks_beauty,
        "makeup_unlocked": event.unlocks_beauty,
        "garment_pack_id": shop.PACK_ID if event.unlocks_beauty else 0,
        "entry_prizes": {"cash": 100, "diamonds": 0},
    }


def _tutorial_model(server: Server, account: Account, event: Event) -> dict:
    """A new player's event: free, without borrowing, and filed apart in the feed."""
    return _fixed_model(server, account, event) | {"event_que": "nuf", "ticket_cost": 0, "social": 0,
                                                   "hair_unlocked": False, "makeup_unlocked": False,
                                                   "garment_pack_id": 0, "entry_prizes": {"cash": 0, "diamonds": 0}}


def _event_model(server: Server, account: Account, event: Event, entry: looks.Look | None = None) -> dict:
    """The model of a fixed event; the entry is looked up again."""
    return model(server, account, event.id)


def _common_model(server: Server, account: Account, event_id_: int, event: Event, dates: dict,
                  ticket_cost: int) -> dict:
    """What every event's model holds; the season's kinds add to it."""
    entry = entry_of(server, account.id, event_id_)
    person_ids = [person_id for person_id in bodies.PERSONS if person_id != bodies.FALLBACK_PERSON_ID]
    event_status = status_of(server, account.id, event_id_)
    rules = {event_id_ * 10 + number: rule for number, rule in enumerate(event.rules.values(), start=1)} \
        if event_id_ not in EVENTS and event_id_ not in TUTORIAL_EVENTS else event.rules
    return {
        "$": "EventData",
        "id": event_id_,
        "version": 1,
        "event_que": "",
        "is_daily": False,
        "judge_criteria": event.title,
        "voting_criteria": event.text,
        "module_header_title": event.title,
        "module_header_text": event.text,
        "module_header_1": event.text,
        "module_expansion_title": event.title,
        "module_expansion_text": event.text,
        "img_url": f"event/{event_id_}.jpg",
        "event_background_img_url": f"background/{event.background}.jpg",
        **_viral_texts(event),

        "available": event_status in (AVAILABLE, ENTERED),
        "status": event_status,
        "is_entered": int(entry is not None),
        "entered_outfit": entry.id if entry else 0,
        **dates,
        "ticket_cost": ticket_cost,
        "stars": 0.5 if season_event(server, event_id_) else 0.0,
        "score_prizes": _score_prizes(server, event_id_),

        "year": CURRENT_SEASON.year,
        "collection": CURRENT_SEASON.collection,
        "secondary_year": TRANSITION_SEASON.year,
        "secondary_collection": TRANSITION_SEASON.collection,
        "social": 1,
        "person_id": person_ids[event_id_ % len(person_ids)],
        "possible_person_ids": person_ids,
        "skin_version": 1,
        "previous_modern_makeup": account.previous_modern_makeup,

        **{f"rule_{number}": rule.text for number, rule in enumerate(rules.values(), start=1)},
        "restriction_filters": [_restriction(rule_id, rule) for rule_id, rule in rules.items()],
        "garment_restrictions": {
            str(rule_id): wire.garment_set(garment.id for garment in server.world.garments if rule.allows(garment))
            for rule_id, rule in rules.items() if rule.bars_garments
        },
    }


def _viral_texts(event: Event) -> dict:
    line = f"I styled a look for \u201c{event.title}\u201d. Come and vote!"
    return {f"default_viral_{medium}post_text": line
            for medium in ("", "facebook_", "twitter_", "message_", "email_")}


def _score_prizes(server: Server, event_id_: int) -> dict:
    """From 3.0 to 5.8; the garment at 4.0 is the event's top prize."""
    garments = [garment.id for garment in server.world.designed_garments if garment.is_for_sale]
    garment = garments[event_id_ * 7 % len(garments)]
    better = garments[(event_id_ * 7 + 1) % len(garments)]
    return {
        "3.0": {"diamonds": ["2"]},
        "4.0": {"garment": [str(garment)], "diamonds": ["5"]},
        "5.0": {"garment": [str(better)], "diamonds": ["10"]},
        "5.8": {"diamonds": ["25"]},
    }


def _restriction(rule_id: int, rule: Rule) -> dict:
    negations = {"none": list(rule.negated)} if rule.negated else {}
    return {"id": rule_id, "text": rule.text, "display_text": rule.text, "type": rule.kind, "value": rule.count,
            **rule.conditions, **negations}


def _season_model(server: Server, account: Account, timed: Timed) -> dict:
    dates = {"entry_start_date": timed.entry_start, "entry_end_date": timed.entry_end,
             "voting_start_date": timed.entry_end, "voting_end_date": timed.voting_end}
    built = _common_model(server, account, timed.id, timed.theme, dates, timed.ticket_cost) | {
        "event_type": "instant" if timed.kind == Kind.INSTANT else "timed",
        "is_daily": timed.is_daily,
        "hair_unlocked": False,
        "makeup_unlocked": False,
        "garment_pack_id": 0,
        "entry_prizes": {"cash": 100 if timed.kind == Kind.INSTANT else 50, "diamonds": 0},
    }
    if title := _KIND_TITLES.get(timed.kind):
        built |= {name: title for name in ("judge_criteria", "module_header_title", "module_expansion_title")}
    _KIND_DETAILS.get(timed.kind, lambda *_: None)(server, timed, built)
    if timed.kind == Kind.TOUR:
        _tour_scores(server, account, timed.id, built)
    return built


def _tour_scores(server: Server, account: Account, event_id_: int, built: dict) -> None:
    """A tour event's "stars" are the player's best score in it; once the player's entry is scored, "previous_stars"
    holds the best before it, and "stars" the better of the two."""
    from . import results  # which reads the events

    entry = entry_of(server, account.id, event_id_)
    result = results.result_of(server, entry.id) if entry else None
    if result is None:
        return
    best_before = built["stars"]
    built["previous_stars"] = best_before
    built["stars"] = max(best_before, result.look_rating)


_KIND_TITLES = {
    Kind.CHARITY: "Style for Good",
    Kind.PROMOTION: "The Corvina Edit",
    Kind.WEB_PAGE: "Designer Showcase",
    Kind.STARTING_LOOK: "Finish the Look",
    Kind.HIDDEN_REQUIREMENTS: "Mystery Brief",
    Kind.CLOSET_MINIMUM: "Collectors' Soir\u00e9e",
    Kind.ARTICLE: "Behind the Seams",
}


def _fashion_fix(server: Server, timed: Timed, built: dict) -> None:
    world = server.world
    garments = [garment.id for garment in world.designed_garments if garment.is_for_sale]
    first = timed.number * 5 % len(garments)
    fix_garments = (garments * 2)[first:first + _FIX_GARMENTS]
    hair = [product.id for product in world.beauty_of_type(SuperType.HAIR)][:_FIX_HAIR_STYLES]
    makeups = [product.id for skin in _FIX_SKINS
               for product in [product for product in world.beauty_of_type(SuperType.MAKEUP)
                               if product.item.skin == f"_{skin}"][:3]]
    brand = sorted(brands.ids())[timed.number % len(brands.ids())]
    built.update({
        "event_que": "fashion_fix",
        "garments": [*fix_garments, *hair, *makeups],
        "initial_garments_list": fix_garments[:3],
        "skins": list(_FIX_SKINS),
        "brand_img_url": f"brands/{brand}.png",
        "brand_link_url": f"{server.url}/site/{brand}.html",
        "promo_data": [_element(timed.id, 1, "story_img_single", "Shop the fix",
                                [{"type": "picture", "url": f"brand_banner/{brand}.jpg", "version": "1",
                                  "cells": "1"}])],
        # The fix's story page tells the story from these.
        "article_data": [
            _element(timed.id, 2, "story",
                     f"{BRANDS[brand].name} lends this fix {_FIX_GARMENTS} pieces, {_FIX_HAIR_STYLES} hair styles and "
                     f"three makeups for each of {len(_FIX_SKINS)} skins. Restyle the look of the week from them "
                     "alone: nothing of your own closet goes in.", []),
            _element(timed.id, 3, "story_img_single", "",
                     [{"type": "picture", "url": f"brand_banner/{brand}.jpg", "version": "1", "cells": "1"}]),
        ],
        "entry_prizes": {"cash": 0, "diamonds": 0},
        "restriction_filters": [],
        "garment_restrictions": {},
    })
    for number in range(1, 6):
        built.pop(f"rule_{number}", None)


def _tour(server: Server, timed: Timed, built: dict) -> None:
    tier = timed.number // TOUR_EVENTS_PER_TIER + 1
    garments = [garment.id for garment in server.world.designed_garments if garment.is_for_sale]
    built.update({
        "event_que": "tour",
        "stars": float(tier),
        "entry_prizes": {"cash": 0, "diamonds": 5 * tier, "garments": str(garments[timed.id % len(garments)])},
    })


def _series(server: Server, timed: Timed, built: dict) -> None:
    built["tag_label"] = f"Series {timed.number + 1}/4"


def _charity(server: Server, timed: Timed, built: dict) -> None:
    built.update({"e": f"event/{timed.id}.jpg", "post_submission_img_url": f"event_after/{timed.id}.jpg"})


def _promotion(server: Server, timed: Timed, built: dict) -> None:
    built["promo_data"] = [
        _element(timed.id, 1, "story_img_single", "The Corvina Edit",
                 [{"type": "picture", "url": f"brand_banner/{_SERIES_ARTICLE_BRAND}.jpg", "version": "1",
                   "cells": "1"}]),
        _element(timed.id, 2, "story_txt", "Enter a look with a Corvina piece and win the season's coat.", []),
    ]


def _web_page(server: Server, timed: Timed, built: dict) -> None:
    built.update({
        "sub_webpage_link": f"{server.url}/site/{_SERIES_ARTICLE_BRAND}.html",
        "sub_webpage_link_button_text": "Visit the designer",
        "sub_email_subscribe_name": "Corvina",
        "sub_email_subscribe_link": f"{server.url}/site/{_SERIES_ARTICLE_BRAND}.html",
    })


def _starting_look(server: Server, timed: Timed, built: dict) -> None:
    garments = [garment.id for garment in server.world.designed_garments if garment.is_for_sale]
    built.update({"initial_garments_list": [DEFAULT_HAIR_ID, *garments[:2]], "skins": list(_STARTING_LOOK_SKINS)})


def _hidden_requirements(server: Server, timed: Timed, built: dict) -> None:
    for restriction in built["restriction_filters"]:
        restriction.update(hidden=True, url=f"{server.url}/site/{_SERIES_ARTICLE_BRAND}.html")


def _closet_minimum(server: Server, timed: Timed, built: dict) -> None:
    built["min_closet_value"] = CLOSET_MINIMUM


def _article(server: Server, timed: Timed, built: dict) -> None:
    brand = _SERIES_ARTICLE_BRAND
    built.update({
        "tag_label": "Interview",
        "event_foreground_img_url": f"brands/{brand}.png",
        "event_foreground_img_mask_url": f"brands/{brand}.png",
        "article_data": [
            _element(timed.id, 1, "story_img_double", "Two looks from the atelier", [
                {"type": "picture", "url": f"event/{timed.id}.jpg", "version": "1", "cells": "1"},
                {"type": "picture", "url": f"brand_banner/{brand}.jpg", "version": "1", "cells": "1",
                 "website": f"{server.url}/site/{brand}.html"},
            ]),
            _element(timed.id, 2, "story_txt", "The designer on cutting for movement, and why hems matter.", []),
        ],
    })


def _element(event_id_: int, number: int, layout: str, text: str, elements: list[dict]) -> dict:
    return {"$": "StoryElementData", "id": event_id_ * 10 + number, "layout": layout, "text": text,
            "elements": elements}


_KIND_DETAILS = {
    Kind.FASHION_FIX: _fashion_fix,
    Kind.TOUR: _tour,
    Kind.SERIES: _series,
    Kind.CHARITY: _charity,
    Kind.PROMOTION: _promotion,
    Kind.WEB_PAGE: _web_page,
    Kind.STARTING_LOOK: _starting_look,
    Kind.HIDDEN_REQUIREMENTS: _hidden_requirements,
    Kind.CLOSET_MINIMUM: _closet_minimum,
    Kind.ARTICLE: _article,
}


# The events feed

@action("GetUserEventStories")
def get_user_event_stories(call: Call) -> dict:
    server, account = call.server, call.account
    if "last_id" in call.params or "index" in call.params:
        data = _later_page(call)
    else:
        data = _first_page(call)
    data |= _series_modules(server, account)
    from .tutorials import tutorial_events_shown  # which reads the events

    in_tutorial = bool(tutorial_events_shown(account))
    if in_tutorial:
        del data["MiniModule"]  # a new player's hub opens on the tutorial's events
    # The round's popup counts as seen either way, but it never stands over the tips that lead a new player: a client
    # without the player's tutorial progress could not tell that it is to wait.
    if (popup := _launch_popup(server, account)) is not None and not in_tutorial:
        call.send(popup)
        data["launch_popup_id"] = popup["id"]
    shown = [event_id_ for key, ids in data.items() if key.endswith("_stories") for event_id_ in ids]
    call.send(*(model(server, account, event_id_) for event_id_ in shown))
    return data


def _feed_events(server: Server, account: Account) -> dict[str, list[int]]:
    """Every listed event of the feed by its list, in the order of display."""
    lists: dict[str, list[tuple]] = {key: [] for key in ("completed_stories", *_LIVE_LISTS)}
    from .tutorials import tutorial_events_shown  # which reads the events

    # A tutorial's event is open to a player in the tutorial, and stays with the looks entered in it.
    shown = tutorial_events_shown(account)
    for event_id_ in (*EVENTS, *TUTORIAL_EVENTS):
        event_status = status_of(server, account.id, event_id_)
        _, _, voting_end = standing_window(server, account.id, event_id_)
        if event_status == COMPLETED:
            lists["completed_stories"].append((-voting_end, -event_id_))
        elif event_status == VOTE:
            lists["in_voting_stories"].append((voting_end, event_id_))
        elif event_status == ENTERED:
            lists["entered_stories"].append((0, event_id_))
        elif event_id_ in EVENTS:
            lists["limited_time_available_stories"].append((0, event_id_))
        elif event_id_ in shown:
            lists["tutorial_available_stories"].append((0, event_id_))
    for timed in current_events(server):
        if timed.kind == Kind.TOUR:
            continue
        event_status = status_of(server, account.id, timed.id)
        if event_status == COMING_SOON:
            continue
        order = (timed.entry_end, timed.id)
        if event_status == COMPLETED:
            lists["completed_stories"].append((-timed.voting_end, -timed.id))
        elif event_status == VOTE:
            lists["in_voting_stories"].append((timed.voting_end, timed.id))
        elif event_status == ENTERED:
            lists["entered_stories"].append(order)
        elif timed.kind == Kind.DAILY:
            lists["daily_available_stories"].append(order)
        elif timed.kind == Kind.FASHION_FIX:
            lists["fashion_fix_available_stories"].append(order)
        else:
            lists["limited_time_available_stories"].append(order)
    return {key: [abs(entry[1]) for entry in sorted(entries)] for key, entries in lists.items()}


def _first_page(call: Call) -> dict:
    server, account = call.server, call.account
    lists = _feed_events(server, account)
    goto_id = call.integer("goto_id", default=-1)
    completed = lists["completed_stories"]
    page = completed[:_COMPLETED_PAGE]
    pulled_forward = goto_id if goto_id in completed[_COMPLETED_PAGE:] else None
    if pulled_forward is not None:
        page.append(pulled_forward)
    # The client takes each list from its end, so each goes in the reverse order of display.
    data = {key: lists[key][::-1] for key in _LIVE_LISTS} | {"completed_stories": page[::-1]}
    data |= _next_event_times(server, lists)
    data |= _cursors(completed, _COMPLETED_PAGE, pulled_forward)
    return data


def _later_page(call: Call) -> dict:
    completed = _feed_events(call.server, call.account)["completed_stories"]
    position, skipped = _read_index(call.text("index", ""))
    last_id = call.text("last_id", "")
    if last_id.isdigit() and int(last_id) in completed:  # the list moves on with the clock
        position = completed.index(int(last_id)) + 1
    rest = [event_id_ for event_id_ in completed[position:] if event_id_ != skipped]
    page = rest[:_COMPLETED_PAGE]
    consumed = completed.index(page[-1]) + 1 if page else len(completed)
    return {"completed_stories": page[::-1]} | _cursors(completed, consumed, skipped)


def _cursors(completed: list[int], position: int, skipped: int | None) -> dict:
    """"index" is where the next page starts, and the event that the first page brought forward, if any."""
    remaining = [event_id_ for event_id_ in completed[position:] if event_id_ != skipped]
    if not remaining:
        return {"last_id": "", "index": ""}
    index = str(position) if skipped is None else f"{position}:{skipped}"
    return {"last_id": str(completed[position - 1]) if position else "", "index": index}


def _read_index(index: str) -> tuple[int, int | None]:
    position, _, skipped = index.partition(":")
    if not position.isdigit() or (skipped and not skipped.isdigit()):
        raise BadRequest("index is not a cursor of this server")
    return int(position), int(skipped) if skipped else None


def _next_event_times(server: Server, lists: dict[str, list[int]]) -> dict:
    """For the sections that are empty now: when their next event opens."""
    now, start = server.now(), _season_start(server)
    upcoming = [timed for timed in events_around(start, now + SEASON_LENGTH) if timed.entry_start > now]
    times = {}
    for key, list_key, kinds in (
            ("next_limited_time_event_time", "limited_time_available_stories", (Kind.LIMITED,)),
            ("next_daily_event_time", "daily_available_stories", (Kind.DAILY,)),
            ("next_fashion_fix_event_time", "fashion_fix_available_stories", (Kind.FASHION_FIX,))):
        if not lists[list_key]:
            times[key] = min((timed.entry_start for timed in upcoming if timed.kind in kinds), default=0)
    return times


def _launch_popup(server: Server, account: Account) -> dict | None:
    """Once in every round of the season, the first look at the feed opens a popup about it."""
    round_number = _round_now(server)
    added = server.db.execute("INSERT OR IGNORE INTO launch_popups_seen VALUES (?, ?)", account.id,
                              round_number).rowcount
    if not added:
        return None
    return {
        "$": "LaunchPopupData",
        "id": round_number + 2,
        "title": "A new season of events",
        "body": "Fresh challenges open every day. Enter a look, climb the tour and follow the series to the end.",
        "image": f"brand_banner/{_SERIES_ARTICLE_BRAND}.jpg",
        "button_text": "Let's go",
        "deep_link": {"type": "scene", "value": "EventsScene"},
    }


def _series_modules(server: Server, account: Account) -> dict:
    """The summary rows of the round's series, and the full list that its popup shows."""
    round_number = _round_now(server)
    series = [season_event(server, event_id(round_number, Kind.SERIES, number)) for number in range(4)]
    entered = [entry_of(server, account.id, timed.id) is not None for timed in series]
    done = sum(entered)
    seen = bool(server.db.setting(f"series_seen_{account.id}_{round_number}", False))
    garments = [garment.id for garment in server.world.designed_garments if garment.is_for_sale]
    base = round_number * 100 + 1

    def row(number: int, kind: str, **fields) -> dict:
        return {"$": "ModuleLineItemDataObject", "id": base + number, "type": kind, "text": "", "title": "",
                "sub_title": "", "description": "", "fill": 0.0, "state": False, "story_id": 0, "is_new": False,
                "participation_prizes": [], "leaderboard_prizes": []} | fields

    progress = f"{done}/{len(series)} entered"
    mini = [
        row(1, "series_header"),
        row(2, "series_title", text="The Four Seasons Series", story_id=brands.article_id(_SERIES_ARTICLE_BRAND)),
        row(3, "series_progress", text=progress, fill=done / len(series)),
        *(row(4 + number, "series_check_mini", text=timed.theme.title, state=is_entered)
          for number, (timed, is_entered) in enumerate(zip(series, entered))),
        row(9, "series_spacer_small"),
        row(10, "series_footer", is_new=not seen),
    ]
    full = [
        row(21, "generic_series_txt", title="The Four Seasons Series", sub_title="Enter all four events to win.",
            text=progress),
        row(22, "series_progress", text=progress, fill=done / len(series)),
        row(23, "series_divider"),
        *(row(24 + number, "series_check", text=timed.theme.title, state=is_entered)
          for number, (timed, is_entered) in enumerate(zip(series, entered))),
        row(30, "series_info", text="Every entry counts towards the prizes; the best ratings climb the leaderboard."),
        row(31, "series_bullet", text="Participation prizes for entering all four"),
        row(32, "series_bullet", text="Leaderboard prizes for the top looks"),
        row(33, "series_links",
            participation_prizes=[{"type": "diamonds", "amount": 20},
                                  {"type": "garment", "amount": garments[round_number % len(garments)]}],
            leaderboard_prizes=[{"type": "garment", "amount": garments[(round_number + 1) % len(garments)],
                                 "min": 1, "max": 10},
                                {"type": "diamonds", "amount": 50, "min": 11, "max": 100}]),
        row(34, "series_spacer_big"),
    ]
    return {"MiniModule": mini, "SeriesModules": full}


def entry_series_items(server: Server, account: Account, event_id_: int) -> list[dict]:
    """What an entry advanced, for the popup that confirms it: the series of its round with the player's progress
    when the event is one of the series, else nothing."""
    timed = season_event(server, event_id_)
    if timed is None or timed.kind != Kind.SERIES:
        return []
    series = [event_id(timed.round, Kind.SERIES, number) for number in range(4)]
    done = sum(entry_of(server, account.id, series_id) is not None for series_id in series)
    return [{"$": "ModuleLineItemDataObject", "id": timed.round * 100 + 40, "type": "series_progress",
             "title": "The Four Seasons Series", "text": f"{done}/{len(series)} entered",
             "description": "Enter all four events to win.", "fill": done / len(series)}]


def mark_series_seen(server: Server, account: Account) -> None:
    """What opening the series popup does: the footer loses its badge for the round."""
    server.db.set_setting(f"series_seen_{account.id}_{_round_now(server)}", True)


# The tour

@action("GetUserTieredEvents")
def get_user_tiered_events(call: Call) -> dict:
    server, account = call.server, call.account
    round_number = _round_now(server)
    tier_ids = []
    for tier in range(1, TOUR_TIERS + 1):
        tier_id = tour_tier_id(round_number, tier)
        tier_ids.append(tier_id)
        call.send(_tier_model(server, round_number, tier))
        call.send(*(model(server, account, event_id(round_number, Kind.TOUR, tour_event_number(tier, position)))
                    for position in range(TOUR_EVENTS_PER_TIER)))
    # The feed builds from the end of the list, so the first tier goes last to stand on top.
    return {"tier_ids": tier_ids[::-1], "header_title": "The Tour",
            "header_description": "Earn career stars to unlock each tier."}


def _tier_model(server: Server, round_number: int, tier: int) -> dict:
    garments = [garment.id for garment in server.world.designed_garments if garment.is_for_sale]
    events = [event_id(round_number, Kind.TOUR, tour_event_number(tier, position))
              for position in range(TOUR_EVENTS_PER_TIER)]
    return {
        "$": "RecurringEventTierData",
        "id": tour_tier_id(round_number, tier),
        "name": f"Tier {tier}",
        "unlock_value": TOUR_UNLOCK_STARS[tier - 1],
        "prize": "diamonds",
        "prize_2": "garment",
        "prize_value": 10 * tier,
        "prize_2_value": garments[(round_number * 4 + tier) % len(garments)],
        "next_tier_id": tour_tier_id(round_number, tier + 1) if tier < TOUR_TIERS else 0,
        **{f"event_{position + 1}": event_id_ for position, event_id_ in enumerate(events)},
        "description": ("First steps on the runway", "The city circuit", "The capitals", "The grand finale")[tier - 1],
        "img_url": f"event/{events[0]}.jpg",
        "version": 1,
        "end_date": _season_start(server) + (round_number + 1) * SEASON_LENGTH,
    }


# The dressing room's view of an event

@action("GetRestrictedGarments")
def get_restricted_garments(call: Call) -> dict:
    event_id_ = call.integer("event_id")
    built = model(call.server, call.account, event_id_)
    if built is None:
        raise Refusal("Event not found", "This event is over.")
    call.send(built)
    if entry := entry_of(call.server, call.account.id, event_id_):
        call.send(looks.model(call.server, entry))
    return {"EventData": [event_id_]}


# Pictures

@content(rf"event/(?P<event_id>[0-9]+){SIZE_SUFFIX}?[.]jpg")
def banner(download: Download, event_id: int, size_class: str | None) -> Drawing:
    event = found(theme_of(download.server, event_id))
    figure = art.PERSONS[event_id % len(art.PERSONS)].wearing(*art.OUTFITS[event.outfit])
    title = _KIND_TITLES.get(getattr(season_event(download.server, event_id), "kind", ""), event.title)
    return Drawing(art.render_banner, title, "", (figure,), _BANNER_SIZE)


@content(rf"event_after/(?P<event_id>[0-9]+){SIZE_SUFFIX}?[.]jpg")
def after_entry(download: Download, event_id: int, size_class: str | None) -> Drawing:
    """What a charity event shows once a look is in."""
    event = found(theme_of(download.server, event_id))
    figure = art.PERSONS[event_id % len(art.PERSONS)].wearing(*art.OUTFITS[event.outfit])
    return Drawing(art.render_banner, "Thank you", "Your look helps a good cause.", (figure,), _BANNER_SIZE, "Sage")


@content(rf"event_art/tick{SIZE_SUFFIX}?[.]png")
def submit_tick(download: Download, size_class: str | None) -> Drawing:
    return Drawing(art.render_tick, (320, 320))


@content(rf"event_art/prize_diamonds_bg{SIZE_SUFFIX}?[.]png")
def prize_diamonds_background(download: Download, size_class: str | None) -> Drawing:
    return Drawing(art.render_background, "salon", (400, 400), "png")


# Controls

@control
def entries_of(server: Server, user_id: int = 0) -> list[dict]:
    """The events that a player has entered, each with the look that stands in it now, oldest first."""
    account = chosen_account(server, user_id)
    entries = {look.event_id: look.id for look in looks.by_user(server, account.id)}  # the latest wins
    return [{"event_id": event_id_, "look_id": look_id} for event_id_, look_id in entries.items()]


@control
def find_events(server: Server, kind: str = "", status: str = "", user_id: int = 0) -> list[dict]:
    """The season's events of a kind and a status for a player, with their windows, in order of opening."""
    account = chosen_account(server, user_id)
    found_events = []
    start, now = _season_start(server), server.now()
    known = {timed.id: timed for moment in (now, now + SEASON_LENGTH) for timed in events_around(start, moment)}
    for timed in sorted(known.values(), key=lambda timed: (timed.entry_start, timed.id)):
        event_status = status_of(server, account.id, timed.id)
        if (not kind or timed.kind == kind) and (not status or event_status == status):
            found_events.append({"id": timed.id, "kind": timed.kind, "status": event_status,
                                 "entry_start": timed.entry_start, "entry_end": timed.entry_end,
                                 "voting_end": timed.voting_end, "ticket_cost": timed.ticket_cost})
    return found_events
