"""The sample clan and the player's friends, as far as borrowing from them goes."""

from collections import Counter

from ..core import wire
from ..core.accounts import Account
from ..core.actions import Call, action
from ..core.control import control
from ..core.database import table
from ..core.errors import Refusal
from ..core.server import Server
from ..world import players
from . import closet, profiles, uploads

table("loans (lender_id INTEGER, garment_id INTEGER, event_id INTEGER, PRIMARY KEY (lender_id, garment_id, event_id))")

CAPACITY = 20


def _members(server: Server) -> list[Account]:
    return server.accounts.having("clan_id", players.CLAN_ID)


def _clan_mates(call: Call) -> list[Account]:
    is_member = call.account.clan_id == players.CLAN_ID
    return [member for member in _members(call.server) if is_member and member.id != call.account.id]


@action("Clan")
def clan(call: Call) -> dict:
    from . import inbox  # which needs the accounts, which need the clans

    if call.text("operation") in inbox.LEADERSHIP_OPERATIONS:
        return inbox.answer_leadership(call)
    if call.text("operation") == "suggest":
        return _suggest(call)
    if call.text("operation") != "getinfo":
        raise Refusal("Not available", "This server only tells about fashion houses; it cannot change them.")
    if call.integer("clan_id") != players.CLAN_ID:
        raise Refusal("Not found", "There is no such fashion house.")

    closets = send_clan(call)
    data = {"ClanData": [players.CLAN_ID]}
    if closets and call.flag("get_borrowable_closet"):
        data["currentEventGarmentCount"] = _free_copies(call, closets)
    return data


def send_clan(call: Call) -> dict[int, list[int]]:
    """Sends the clan and its members. Returns their closets, which only a member gets to see."""
    members = _members(call.server)
    member_profiles = [profiles.profile_model(call.server, member) for member in members]
    model = _clan_model(call.server, members, member_profiles)
    closets = {}
    if call.account.clan_id == players.CLAN_ID:
        # The client empties its copy of the closets whenever they are missing, so members always get them.
        closets = {member.id: closet.owned_ids(call.server, member.id) for member in members}
        model["user_closets"] = {str(user_id): wire.garment_set(ids) for user_id, ids in closets.items()}
    call.send(model, *member_profiles)
    return closets


def send_clan_of(call: Call, clan_id: int) -> None:
    """Sends a clan's model and its members' profiles, without the closets."""
    if clan_id != players.CLAN_ID:
        return
    members = _members(call.server)
    member_profiles = [profiles.profile_model(call.server, member) for member in members]
    call.send(_clan_model(call.server, members, member_profiles), *member_profiles)


def clan_ids(server: Server) -> list[int]:
    return [players.CLAN_ID]


def is_open_with_room(server: Server, clan_id: int) -> bool:
    return clan_id == players.CLAN_ID and len(_members(server)) < CAPACITY


def _roles(server: Server) -> tuple[int, list[int]]:
    """The leader and the co-leaders; a test may hand the roles to others."""
    roles = server.db.setting("clan_roles", {})
    return roles.get("leader", players.CLAN_MEMBER_IDS[0]), roles.get("coleaders", [players.CLAN_MEMBER_IDS[1]])


def leader_and_coleaders(server: Server, clan_id: int) -> set[int]:
    if clan_id != players.CLAN_ID:
        return set()
    leader_id, coleader_ids = _roles(server)
    return {leader_id, *coleader_ids}


@control
def set_clan_roles(server: Server, leader: int, coleaders: list[int]) -> None:
    """Who leads the sample clan; 0 stands for the player who came last."""
    newest = server.accounts.newest_player()

    def chosen(user_id: int) -> int:
        return newest.id if user_id == 0 and newest else user_id

    server.db.set_setting("clan_roles", {"leader": chosen(leader), "coleaders": [chosen(id_) for id_ in coleaders]})


def _suggest(call: Call) -> dict:
    """Clans worth joining for the runway rally."""
    from . import rally  # which reads the events, and they the accounts

    clan_ids = rally.suggested_clans(call.server, call.account)
    leaders = []
    for clan_id in clan_ids:
        send_clan_of(call, clan_id)
        leaders.append(_roles(call.server)[0])
    leader_profiles = [profiles.profile_model(call.server, account) for user_id in leaders
                       if (account := call.server.accounts.get(user_id))]
    call.send(*leader_profiles)
    return {"clanIds": clan_ids, "leaderUserProfileIds": leaders,
            "userProfileIds": [member.id for member in _members(call.server)] if clan_ids else []}


def _clan_model(server: Server, members: list[Account], member_profiles: list[dict]) -> dict:
    from . import rally

    leader_id, coleader_ids = _roles(server)
    photo, photo_version = (uploads.address_and_version(server, "clan", players.CLAN_ID)
                            or (f"profile/{leader_id}.jpg", 1))
    return {
        "$": "ClanData",
        "id": players.CLAN_ID,
        "name": players.CLAN_NAME,
        "desc": "We lend generously and vote kindly.",
        "language": "en",
        "max_clan_capacity": CAPACITY,
        "clan_photo": photo,
        "clan_photo_version": photo_version,
        "closet_value": sum(member.closet_value for member in members),
        "seasonal_closet_value": sum(profile["user_seasonal_closet_value"] for profile in member_profiles),
        "active_users": {str(member.id): int(member.is_active) for member in members},
        "user_lists": {"leader": {str(leader_id): 1}, "coleader": {str(user_id): 1 for user_id in coleader_ids},
                       "requested": {}, "pending_leader": {}},
        **rally.clan_fields(server, players.CLAN_ID),
    }


def _free_copies(call: Call, closets: dict[int, list[int]]) -> dict[str, int]:
    """For each garment with a loan in this event: the copies that active clan mates can still lend."""
    lenders = {mate.id for mate in _clan_mates(call) if mate.is_active}
    loans = call.db.execute("SELECT lender_id, garment_id FROM loans WHERE event_id = ?",
                            call.integer("event_id", default=0))
    lent = Counter(garment_id for lender_id, garment_id in loans if lender_id in lenders)
    held = Counter(garment_id for lender_id in lenders for garment_id in closets[lender_id])
    return {str(garment_id): max(0, held[garment_id] - count) for garment_id, count in lent.items()}


@control
def lend(server: Server, lender_id: int, garment_id: int, event_id: int) -> None:
    """Somebody else has borrowed this garment for the event."""
    if garment_id not in closet.owned_ids(server, lender_id):
        raise ValueError("the lender does not own that garment")
    server.db.execute("INSERT OR IGNORE INTO loans VALUES (?, ?, ?)", lender_id, garment_id, event_id)
