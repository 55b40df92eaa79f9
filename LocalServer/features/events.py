"""Styling events, as far as the dressing room needs them: their rules, and the player's entry."""

from .. import art
from ..core import wire
from ..core.accounts import Account
from ..core.actions import Call, action
from ..core.content import Download, Drawing, content, found
from ..core.errors import Refusal
from ..core.server import Server
from ..world import bodies
from ..world.events import EVENTS, Event, Rule
from ..world.products import CURRENT_SEASON, TRANSITION_SEASON
from . import looks, shop
from .avatar import SIZE_SUFFIX

_DAY = 24 * 60 * 60
_BANNER_SIZE = (1200, 600)


@action("GetRestrictedGarments")
def get_restricted_garments(call: Call) -> dict:
    event = EVENTS.get(call.integer("event_id"))
    if event is None:
        raise Refusal("Event not found", "This event is over.")
    entry = looks.entered_in(call.server, event.id).get(call.account.id)
    call.send(_event_model(call.server, call.account, event, entry))
    if entry:
        call.send(looks.model(call.server, entry))
    return {"EventData": [event.id]}


def _event_model(server: Server, account: Account, event: Event, entry: looks.Look | None) -> dict:
    today = server.now() // _DAY * _DAY
    person_ids = [person_id for person_id in bodies.PERSONS if person_id != bodies.FALLBACK_PERSON_ID]
    return {
        "$": "EventData",
        "id": event.id,
        "version": 1,
        "event_type": "timed",
        "judge_criteria": event.title,
        "module_header_title": event.title,
        "module_header_text": event.text,
        "module_expansion_title": event.title,
        "module_expansion_text": event.text,
        "img_url": f"event/{event.id}.jpg",
        "event_background_img_url": f"background/{event.background}.jpg",

        "available": True,
        "status": "entered" if entry else "available",
        "is_entered": int(entry is not None),
        "entered_outfit": entry.id if entry else 0,
        "entry_start_date": today,
        "entry_end_date": today + 2 * _DAY,
        "voting_start_date": today + 2 * _DAY,
        "voting_end_date": today + 3 * _DAY,
        "ticket_cost": 10,
        "entry_prizes": {"cash": 100, "diamonds": 0},

        "year": CURRENT_SEASON.year,
        "collection": CURRENT_SEASON.collection,
        "secondary_year": TRANSITION_SEASON.year,
        "secondary_collection": TRANSITION_SEASON.collection,
        "social": int(event.allows_borrowing),
        "hair_unlocked": event.unlocks_beauty,
        "makeup_unlocked": event.unlocks_beauty,
        "garment_pack_id": shop.PACK_ID if event.unlocks_beauty else 0,
        "person_id": person_ids[event.id % len(person_ids)],
        "possible_person_ids": person_ids,
        "skins": list(art.SKINS),
        "skin_version": 1,
        "previous_modern_makeup": account.previous_modern_makeup,

        **{f"rule_{number}": rule.text for number, rule in enumerate(event.rules.values(), start=1)},
        "restriction_filters": [_restriction(rule_id, rule) for rule_id, rule in event.rules.items()],
        "garment_restrictions": {
            str(rule_id): wire.garment_set(garment.id for garment in server.world.garments if rule.allows(garment))
            for rule_id, rule in event.rules.items() if rule.bars_garments
        },
    }


def _restriction(rule_id: int, rule: Rule) -> dict:
    negations = {"none": list(rule.negated)} if rule.negated else {}
    return {"id": rule_id, "text": rule.text, "display_text": rule.text, "type": rule.kind, "value": rule.count,
            **rule.conditions, **negations}


@content(rf"event/(?P<event_id>[0-9]+){SIZE_SUFFIX}?[.]jpg")
def banner(download: Download, event_id: int, size_class: str | None) -> Drawing:
    event = found(EVENTS.get(event_id))
    figure = art.PERSONS[event_id % len(art.PERSONS)].wearing(*art.OUTFITS[event.outfit])
    return Drawing(art.render_banner, event.title, "", (figure,), _BANNER_SIZE)
