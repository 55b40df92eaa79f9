"""The action "Clan", whose verbs the clan features add, and what a house's members can lend."""

from collections import Counter
from collections.abc import Callable

from ..core.accounts import Account
from ..core.actions import Call, action
from ..core.control import control
from ..core.database import table
from ..core.errors import Refusal
from ..core.server import Server
from ..world import players
from . import clan_state, closet, profiles

table("loans (lender_id INTEGER, garment_id INTEGER, event_id INTEGER, PRIMARY KEY (lender_id, garment_id, event_id))")

# Each verb of the action "Clan", by its name. Features add theirs with @verb.
VERBS: dict[str, Callable[[Call], dict]] = {}


def verb(name: str):
    def register(handler):
        assert name not in VERBS, f"the verb {name} is registered twice"
        VERBS[name] = handler
        return handler

    return register


def _clan_mates(call: Call) -> list[Account]:
    """The other players in the caller's house; computer players lend nothing."""
    if not call.account.clan_id:
        return []
    return [mate for mate in call.server.accounts.having("clan_id", call.account.clan_id) if mate.id != call.account.id]


@action("Clan")
def clan(call: Call) -> dict:
    from . import inbox  # which needs the accounts, which need the clans

    operation = call.text("operation")
    if operation in inbox.LEADERSHIP_OPERATIONS:
        return inbox.answer_leadership(call)
    handler = VERBS.get(operation)
    if handler is None:
        raise Refusal("Not available", "This server cannot do that to a fashion house.")
    return handler(call)


@verb("getinfo")
def get_info(call: Call) -> dict:
    from . import clan_admin  # which adds its verbs here

    house = clan_state.asked_for(call)
    asked = clan_admin.note_info_asked(call, house)
    closets = clan_state.send_house(call, house)
    data = {"ClanData": [house.id], **asked}
    if closets and call.flag("get_borrowable_closet"):
        data["currentEventGarmentCount"] = _free_copies(call, closets)
    return data


def send_clan(call: Call) -> None:
    """The caller's house and its members, which the dressing room lists without asking."""
    if house := clan_state.get(call.server, call.account.clan_id):
        clan_state.send_house(call, house, with_caller=False)


def send_clan_of(call: Call, clan_id: int) -> None:
    """Sends a house's model and its members' profiles, without the closets."""
    if house := clan_state.get(call.server, clan_id):
        people = clan_state.members(call.server, house, call.account)
        call.send(clan_state.clan_model(call.server, house, people),
                  *(clan_state.profile_of(call.server, member) for member in people))


def clan_ids(server: Server) -> list[int]:
    return [house.id for house in clan_state.all_houses(server)]


def is_open_with_room(server: Server, clan_id: int) -> bool:
    house = clan_state.get(server, clan_id)
    return bool(house) and not house.invite_only and not clan_state.is_full(server, house)


def leader_and_coleaders(server: Server, clan_id: int) -> set[int]:
    house = clan_state.get(server, clan_id)
    return {house.leader_id, *house.coleader_ids} if house else set()


@control
def set_clan_roles(server: Server, leader: int, coleaders: list[int]) -> None:
    """Who leads the sample clan; 0 stands for the player who came last."""
    newest = server.accounts.newest_player()

    def chosen(user_id: int) -> int:
        return newest.id if user_id == 0 and newest else user_id

    house = clan_state.get(server, players.CLAN_ID)
    house.leader_id, house.coleader_ids = chosen(leader), [chosen(id_) for id_ in coleaders]
    clan_state.save(server, house)


@verb("suggest")
def suggest(call: Call) -> dict:
    """Clans worth joining for the runway rally."""
    from . import rally  # which reads the events, and they the accounts

    suggested = rally.suggested_clans(call.server, call.account)
    # Keyed by the clan's id, as the search has them.
    leaders = {}
    members = {}
    for clan_id in suggested:
        send_clan_of(call, clan_id)
        house = clan_state.get(call.server, clan_id)
        leaders[str(clan_id)] = house.leader_id
        members[str(clan_id)] = [member.id for member in clan_state.members(call.server, house)]
    leader_profiles = [profiles.profile_model(call.server, account) for user_id in leaders.values()
                       if (account := call.server.accounts.get(user_id))]
    call.send(*leader_profiles)
    return {"clanIds": suggested, "leaderUserProfileIds": leaders, "userProfileIds": members}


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
