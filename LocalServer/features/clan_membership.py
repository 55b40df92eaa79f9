"""Founding, changing and leaving a fashion house, and taking back an application."""

import re

from ..core.accounts import FIRST_PLAYER_ID, Account
from ..core.actions import Call
from ..core.control import control
from ..core.errors import BadRequest, Refusal
from ..core.server import Server
from ..world import clans as sample, tiers
from . import clan_state, configuration
from .account import chosen_account
from .clan_state import House
from .clans import verb

_NAME = re.compile(r"[A-Za-z0-9 ]*")
_ROLES = ("leader", "coleader", "pending_leader", "member")


@verb("cancel")
def cancel(call: Call) -> dict:
    """Takes back the caller's application to that house. Without one the client reloads the player's data."""
    account, house = call.account, clan_state.get(call.server, call.integer("clan_id"))
    if house is None or account.pending_clan_id != house.id or str(account.id) not in house.applications:
        raise Refusal("Nothing to cancel", "You have not applied to this fashion house.", status="EXCEPTION")
    del house.applications[str(account.id)]
    clan_state.save(call.server, house)
    account.pending_clan_id = 0
    clan_state.send_house(call, house)
    return {"ClanData": [house.id]}


@verb("create")
def create(call: Call) -> dict:
    account = call.account
    existing = clan_state.get(call.server, account.clan_id) if account.clan_id else None
    if existing and existing.leader_id == account.id and existing.name == call.text("name"):
        # The client sends its create again when it comes back from the background before the reply.
        clan_state.send_house(call, existing)
        return {"clanIds": [existing.id]}
    if account.clan_id:
        raise Refusal("Already in a house", "Leave your fashion house before you found another.")
    level = tiers.level_of(account.closet_value)
    if level < configuration.value(call.server, "fashion_house_minimum_create_level"):
        raise Refusal("Not yet", "Your closet needs a higher level before you can found a fashion house.")
    clan_state.refuse_while_on_probation(call.server, account)

    house = House(clan_state.next_id(call.server), "", leader_id=account.id)
    _apply_settings(call, house)
    house.answers = match_me_answers(call)
    _drop_application(call.server, account)
    clan_state.save(call.server, house)
    account.clan_id, account.clan_joined_at = house.id, call.now
    clan_state.send_house(call, house)
    return {"clanIds": [house.id]}


@verb("update")
def update(call: Call) -> dict:
    account, house = call.account, clan_state.asked_for(call)
    if account.clan_id != house.id or (account.id != house.leader_id and account.id not in house.coleader_ids):
        raise Refusal("Not allowed", "Only the leaders of a fashion house can change it.")
    _apply_settings(call, house)
    clan_state.save(call.server, house)
    clan_state.send_house(call, house)
    return {"clanIds": [house.id]}


@verb("leave")
def leave(call: Call) -> dict:
    account, house = call.account, clan_state.asked_for(call)
    if account.clan_id != house.id:
        raise Refusal("Not a member", "You are not in this fashion house.")
    others = [member for member in clan_state.members(call.server, house, account) if member.id != account.id]
    if account.id == house.leader_id and others:
        raise Refusal("Hand over first", "Make one of your co-leaders the head of the house before you leave.")
    account.clan_id, account.clan_joined_at = 0, 0
    clan_state.note_leaving(call.server, account)
    if others:
        _forget_member(house, account.id)
        clan_state.save(call.server, house)
        clan_state.send_house(call, house)
        return {"ClanData": [house.id]}
    clan_state.remove(call.server, house)  # the last one out closes the house
    clan_state.send_caller(call)
    return {}


def _forget_member(house: House, user_id: int) -> None:
    house.coleader_ids = [coleader for coleader in house.coleader_ids if coleader != user_id]
    if house.pending_leader_id == user_id:
        house.pending_leader_id = 0


def _apply_settings(call: Call, house: House) -> None:
    """Name and description, and either "invite_only" or the three codes."""
    name, desc = call.text("name"), call.text("desc", "")
    if not _NAME.fullmatch(name) or not name.strip():
        raise Refusal("Invalid name", "A fashion house's name holds letters, digits and spaces only.")
    if len(name) > configuration.value(call.server, "clan_name_character_limit"):
        raise Refusal("Invalid name", "That name is too long.")
    if len(desc) > configuration.value(call.server, "clan_desc_character_limit"):
        raise Refusal("Invalid description", "That description is too long.")
    taken = any(other.name.lower() == name.lower() and other.id != house.id
                for other in clan_state.all_houses(call.server))
    if taken:
        raise Refusal("Name taken", "Another fashion house has that name already.")
    if "invite_only" in call.params:
        house.status = clan_state.sample.PRIVATE if call.flag("invite_only") else clan_state.sample.PUBLIC
    else:
        house.status = clan_state.code_of(call, "status", clan_state.STATUSES)
        house.region = clan_state.code_of(call, "region", clan_state.REGIONS)
        house.language = clan_state.code_of(call, "language", clan_state.LANGUAGES)
    house.name, house.desc = name, desc


_ANSWERS = re.compile(r"[1-9][0-9]*_[0-9]+(,[1-9][0-9]*_[0-9]+)*")


def match_me_answers(call: Call) -> str:
    """The founder's match-me answers, as "1_0,2_1,..."; empty when none were sent."""
    answers = call.text("answers", "")
    if answers and not _ANSWERS.fullmatch(answers):
        raise BadRequest("answers are not question_answer pairs")
    return answers


def _drop_application(server: Server, account: Account) -> None:
    if house := clan_state.get(server, account.pending_clan_id):
        house.applications.pop(str(account.id), None)
        clan_state.save(server, house)
    account.pending_clan_id = 0


def join(server: Server, account: Account, house: House) -> None:
    """Makes the player a member, taking back an application elsewhere."""
    _drop_application(server, account)
    account.clan_id, account.clan_joined_at = house.id, server.now()


@control
def add_clan_members(server: Server, clan_id: int, count: int) -> dict:
    """Adds that many computer players to a house as members who are awake, with room for them. Returns the house,
    with "members" its count of members."""
    house = clan_state.get(server, clan_id)
    if house is None:
        raise ValueError("there is no such house")
    first = (server.db.value("SELECT max(id) FROM computer_players") or sample.FIRST_COMPUTER_ID - 1) + 1
    if first + count > FIRST_PLAYER_ID:
        raise ValueError(f"computer players have ids below {FIRST_PLAYER_ID}")
    for player_id in range(first, first + count):
        server.db.execute("INSERT INTO computer_players VALUES (?, ?, ?, 1, ?, 0, ?)", player_id,
                          sample.computer_name(player_id), sample.computer_portrait(player_id), clan_id, server.now())
    members = len(clan_state.members(server, house))
    house.capacity = max(house.capacity, members)
    clan_state.save(server, house)
    return vars(house) | {"members": members}


@control
def set_clan(server: Server, clan_id: int, fields: dict | None = None, user_id: int = 0, role: str = "") -> dict:
    """Changes any field of a house (see House); with a role, also puts the player (0: the one who came last) in it
    as "leader", "coleader", "pending_leader" or "member". Returns the house."""
    house = clan_state.get(server, clan_id)
    if house is None:
        raise ValueError("there is no such house")
    if unknown := set(fields or {}) - set(vars(house)) - {"id"}:
        raise ValueError(f"a house has no {sorted(unknown)}")
    vars(house).update(fields or {})
    if role:
        if role not in _ROLES:
            raise ValueError(f"the roles are {', '.join(_ROLES)}")
        account = chosen_account(server, user_id)
        join(server, account, house)
        _forget_member(house, account.id)
        if role == "leader":
            house.leader_id = account.id
        elif role in ("coleader", "pending_leader"):
            house.coleader_ids.append(account.id)
            if role == "pending_leader":
                house.pending_leader_id = account.id
        server.accounts.save(account)
    clan_state.save(server, house)
    return vars(house)
