"""The match-me quiz: a player without a house is placed in one, and leaders ask for the players it finds."""

from ..core.actions import Call, action
from ..core.errors import BadRequest, Refusal
from . import clan_state
from .clan_membership import join, match_me_answers

_SOURCES = ("match_me_inbox", "first_time_clan", "glass_icon", "houseless")


@action("FindClanMatchMe")
def find_clan_match_me(call: Call) -> dict:
    """An open house with room, preferring those that asked for quiz players and those of the player's language."""
    account = call.account
    if call.text("sign_up") != "yes":
        raise BadRequest("sign_up is yes")
    if not match_me_answers(call):
        raise BadRequest("answers are missing")
    if call.params.get("source", _SOURCES[0]) not in _SOURCES:
        raise BadRequest(f"source is none of {', '.join(_SOURCES)}")
    if account.clan_id or account.pending_clan_id:
        raise Refusal("Not placed", "Leave your fashion house, or take back your application, to take the quiz.")
    clan_state.refuse_while_on_probation(call.server, account)
    candidates = [house for house in clan_state.all_houses(call.server)
                  if not house.invite_only and not clan_state.is_full(call.server, house)]
    if not candidates:
        raise Refusal("Not placed", "No fashion house has room for you at the moment.")
    best = min(candidates, key=lambda house: (not house.match_me, house.language != account.language, house.id))
    join(call.server, account, best)
    clan_state.send_house(call, best)
    return {"ClanData": [best.id]}


@action("SignUpClanMatchMe")
def sign_up_clan_match_me(call: Call) -> dict:
    house = clan_state.asked_for(call)
    if call.text("sign_up") != "yes":
        raise BadRequest("sign_up is yes")
    if house.leader_id != call.account.id or house.invite_only:
        raise Refusal("Not allowed", "Only the leader of an open fashion house can ask for new members.")
    house.match_me = True
    clan_state.save(call.server, house)
    clan_state.send_house(call, house)
    return {"ClanData": [house.id]}
