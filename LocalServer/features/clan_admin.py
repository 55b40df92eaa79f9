"""Joining a fashion house, and running one: its leaders answer applications, remove members, raise and lower them,
and hand the house over; and only the head changes its picture."""

from ..core.accounts import Account
from ..core.actions import Call
from ..core.control import control
from ..core.errors import Refusal
from ..core.server import Server
from ..world import tiers
from . import clan_state, configuration
from .account import chosen_account
from .clan_membership import join
from .clan_state import House
from .clans import verb


def _refuse(title: str, message: str) -> Refusal:
    return Refusal(title, message)


def _reply(call: Call, house: House | None, **data) -> dict:
    if house is None:
        clan_state.send_caller(call)
        return data
    clan_state.send_house(call, house)
    return {"ClanData": [house.id], **data}


# Joining


@verb("apply")
def apply(call: Call) -> dict:
    """A public house takes the player at once; a private one files an application."""
    account, house = call.account, clan_state.asked_for(call)
    if account.clan_id > 0:
        raise _refuse("Already in a house", "Leave your fashion house before you join another.")
    if account.pending_clan_id:
        raise _refuse("Request pending", "You have asked to join another fashion house. Cancel that request first.")
    if tiers.level_of(account.closet_value) < configuration.value(call.server, "fashion_house_minimum_join_level"):
        raise _refuse("Not yet", "Your closet needs a higher level before you can join a fashion house.")
    clan_state.refuse_while_on_probation(call.server, account)
    if house.status == clan_state.sample.CLOSED:
        raise _refuse("Closed", "This fashion house takes no new members.")
    if clan_state.is_full(call.server, house):
        raise _refuse("Full", "This fashion house is full.")
    if house.invite_only:
        house.applications[str(account.id)] = call.now
        account.pending_clan_id = house.id
        clan_state.save(call.server, house)
    else:
        join(call.server, account, house)
    return _reply(call, clan_state.get(call.server, house.id))


# The officers


def _officer_house(call: Call) -> House:
    house = clan_state.asked_for(call)
    if call.account.clan_id != house.id or not _is_officer(house, call.account.id):
        raise _refuse("Not allowed", "Only the head of the house and its co-leaders can do that.")
    return house


def _leader_house(call: Call) -> House:
    house = clan_state.asked_for(call)
    if call.account.clan_id != house.id or house.leader_id != call.account.id:
        raise _refuse("Not allowed", "Only the head of the house can do that.")
    return house


def _is_officer(house: House, user_id: int) -> bool:
    return user_id == house.leader_id or user_id in house.coleader_ids


def _target(call: Call) -> clan_state.Member:
    target = clan_state.person(call.server, call.integer("target_user_id"))
    if target is None:
        raise _refuse("Not found", "There is no such player.")
    return target


def _clan_of(server: Server, member: clan_state.Member) -> int:
    if member.account:
        return member.account.clan_id
    return server.db.value("SELECT clan_id FROM computer_players WHERE id = ?", member.id) or 0


def _pending_of(server: Server, member: clan_state.Member) -> int:
    return member.account.pending_clan_id if member.account else clan_state.computer_pending_clan(server, member.id)


def _place(call: Call, member: clan_state.Member, clan_id: int, pending_clan_id: int) -> None:
    """Sets the house and the application of a player or a computer player other than the caller."""
    if member.account:
        account = call.server.accounts.get(member.id)
        account.clan_id, account.pending_clan_id = clan_id, pending_clan_id
        account.clan_joined_at = call.now if clan_id else 0
        call.server.accounts.save(account)
    else:
        call.db.execute("UPDATE computer_players SET clan_id = ?, pending_clan_id = ?, joined_at = ? WHERE id = ?",
                        clan_id, pending_clan_id, call.now if clan_id else 0, member.id)


@verb("accept")
def accept(call: Call) -> dict:
    house = _officer_house(call)
    target = _target(call)
    if str(target.id) not in house.applications or _pending_of(call.server, target) != house.id:
        raise _refuse("No request", "That player has not asked to join.")
    if _clan_of(call.server, target) > 0:
        raise _refuse("Too late", "That player has joined another fashion house.")
    if clan_state.is_full(call.server, house):
        raise _refuse("Full", "Your fashion house is full.")
    del house.applications[str(target.id)]
    clan_state.save(call.server, house)
    _place(call, target, house.id, 0)
    return _reply(call, house)


@verb("reject")
def reject(call: Call) -> dict:
    """One applicant, or with "all" every one."""
    house = _officer_house(call)
    if call.text("target_user_id") == "all":
        rejected = [person for user_id in house.applications if (person := clan_state.person(call.server, int(user_id)))]
    else:
        target = _target(call)
        if str(target.id) not in house.applications:
            raise _refuse("No request", "That player has not asked to join.")
        rejected = [target]
    for applicant in rejected:
        house.applications.pop(str(applicant.id), None)
        if _pending_of(call.server, applicant) == house.id:
            _place(call, applicant, _clan_of(call.server, applicant), 0)
    clan_state.save(call.server, house)
    return _reply(call, house)


@verb("kick")
def kick(call: Call) -> dict:
    """The head removes anyone but himself; a co-leader only plain members."""
    house = _officer_house(call)
    target = _target(call)
    if _clan_of(call.server, target) != house.id or target.id == call.account.id:
        raise _refuse("Not allowed", "That player is not a member you can remove.")
    if call.account.id != house.leader_id and _is_officer(house, target.id):
        raise _refuse("Not allowed", "Co-leaders can only remove plain members.")
    _forget(house, target.id)
    clan_state.save(call.server, house)
    _place(call, target, 0, 0)
    return _reply(call, house)


def _forget(house: House, user_id: int) -> None:
    house.coleader_ids = [coleader for coleader in house.coleader_ids if coleader != user_id]
    if house.pending_leader_id == user_id:
        house.pending_leader_id = 0


@verb("promote")
def promote(call: Call) -> dict:
    """A member becomes a co-leader; a co-leader is offered the lead, in place of an open offer."""
    house = _leader_house(call)
    target = _target(call)
    if _clan_of(call.server, target) != house.id or target.id == house.leader_id:
        raise _refuse("Not allowed", "That player is not a member you can promote.")
    if target.id in house.coleader_ids:
        house.pending_leader_id = target.id
    else:
        house.coleader_ids.append(target.id)
    clan_state.save(call.server, house)
    return _reply(call, house)


@verb("demote")
def demote(call: Call) -> dict:
    house = _leader_house(call)
    target = _target(call)
    if target.id not in house.coleader_ids:
        raise _refuse("Not allowed", "That player is no co-leader.")
    _forget(house, target.id)
    clan_state.save(call.server, house)
    return _reply(call, house)


def _offered_house(call: Call) -> House:
    house = clan_state.asked_for(call)
    if call.account.clan_id != house.id or house.pending_leader_id != call.account.id:
        raise _refuse("No offer", "Nobody has offered you the lead of this house.")
    return house


@verb("accept_promotion")
def accept_promotion(call: Call) -> dict:
    house = _offered_house(call)
    take_over(call.server, house.id, call.account.id)
    return _reply(call, clan_state.get(call.server, house.id))


@verb("decline_promotion")
def decline_promotion(call: Call) -> dict:
    house = _offered_house(call)
    house.pending_leader_id = 0
    clan_state.save(call.server, house)
    return _reply(call, house)


@verb("cancel_promotion")
def cancel_promotion(call: Call) -> dict:
    house = _leader_house(call)
    house.pending_leader_id = 0
    clan_state.save(call.server, house)
    return _reply(call, house)


def take_over(server: Server, clan_id: int, user_id: int) -> None:
    """The player leads the house from now on; the head before steps down to co-leader."""
    house = clan_state.get(server, clan_id)
    if house is None:
        return
    house.coleader_ids = [coleader for coleader in house.coleader_ids if coleader != user_id]
    if house.leader_id and house.leader_id != user_id:
        house.coleader_ids.append(house.leader_id)
    house.leader_id, house.pending_leader_id = user_id, 0
    clan_state.save(server, house)


def note_info_asked(call: Call, house: House) -> dict:
    """An officer who asks with "pending_request" has seen the applications; a member hears whether newer ones wait."""
    if call.flag("pending_request") and call.account.clan_id == house.id and _is_officer(house, call.account.id):
        house.applications_seen = call.now
        clan_state.save(call.server, house)
    if call.account.clan_id != house.id:
        return {}
    return {"new_pending_request": any(filed > house.applications_seen for filed in house.applications.values())}


# The picture


def upload_allowed(server: Server, account: Account, clan_id: int) -> bool:
    house = clan_state.get(server, clan_id) if clan_id > 0 else None
    return house is not None and account.clan_id == clan_id and house.leader_id == account.id


def photo_changed(call: Call, clan_id: int) -> dict:
    """The "ClanData" after an upload, whose model carries the new picture."""
    house = clan_state.get(call.server, clan_id)
    clan_state.send_house(call, house)
    return {"ClanData": [clan_id]}


# Controls: what other players do to the player's house


@control
def clan_apply(server: Server, clan_id: int, user_id: int = 0) -> None:
    """A player (0: the one who came last) or a computer player asks to join a house."""
    house = clan_state.get(server, clan_id)
    if house is None:
        raise ValueError("there is no such house")
    account = server.accounts.get(user_id) if user_id else chosen_account(server, 0)
    if account:
        if account.clan_id > 0:
            raise ValueError("the player is in a house")
        if old := clan_state.get(server, account.pending_clan_id):
            old.applications.pop(str(account.id), None)
            clan_state.save(server, old)
            house = clan_state.get(server, clan_id)
        account.pending_clan_id = clan_id
        server.accounts.save(account)
    elif server.db.value("SELECT clan_id FROM computer_players WHERE id = ?", user_id) == 0:
        server.db.execute("UPDATE computer_players SET pending_clan_id = ? WHERE id = ?", clan_id, user_id)
    else:
        raise ValueError("no such clanless player")
    house.applications[str(account.id if account else user_id)] = server.now()
    clan_state.save(server, house)


@control
def clan_answer(server: Server, accept: bool, user_id: int = 0) -> None:
    """The head of the house that the player (0: the one who came last) applied to answers."""
    account = chosen_account(server, user_id)
    house = clan_state.get(server, account.pending_clan_id)
    if house is None:
        raise ValueError("the player has applied nowhere")
    house.applications.pop(str(account.id), None)
    clan_state.save(server, house)
    account.pending_clan_id = 0
    if accept:
        account.clan_id, account.clan_joined_at = house.id, server.now()
    server.accounts.save(account)


@control
def clan_act(server: Server, act: str, user_id: int = 0) -> None:
    """An officer of the player's house kicks, promotes or demotes the player, or offers the player the lead."""
    account = chosen_account(server, user_id)
    house = clan_state.get(server, account.clan_id) if account.clan_id > 0 else None
    if house is None:
        raise ValueError("the player is in no house")
    if act == "kick":
        _forget(house, account.id)
        account.clan_id, account.clan_joined_at = 0, 0
    elif act == "promote":
        if account.id not in house.coleader_ids:
            house.coleader_ids.append(account.id)
    elif act == "demote":
        _forget(house, account.id)
    elif act == "offer_lead":
        if account.id not in house.coleader_ids:
            house.coleader_ids.append(account.id)
        house.pending_leader_id = account.id
    else:
        raise ValueError("the acts are kick, promote, demote and offer_lead")
    server.accounts.save(account)
    clan_state.save(server, house)
