"""What the server knows of every fashion house: its settings, its officers, its applications and its members.

A house's members are the accounts whose "clan_id" names it, and the computer players of the sample world who belong
to it. Every reply about a house carries the whole house, so that the client never holds half of one.
"""

import json
from dataclasses import dataclass, field

from ..core import wire
from ..core.accounts import Account
from ..core.actions import Call
from ..core.database import table
from ..core.errors import BadRequest, Refusal
from ..core.server import Server, seeder
from ..world import clans as sample, players
from . import closet, configuration, profiles, uploads

table("houses (id INTEGER PRIMARY KEY, state TEXT NOT NULL)")
table("computer_players (id INTEGER PRIMARY KEY, name TEXT NOT NULL, portrait_of INTEGER NOT NULL, "
      "is_active INTEGER NOT NULL, clan_id INTEGER NOT NULL, pending_clan_id INTEGER NOT NULL, "
      "joined_at INTEGER NOT NULL)")

REGIONS, LANGUAGES = sample.REGIONS, sample.LANGUAGES
STATUSES = (sample.PUBLIC, sample.PRIVATE, sample.CLOSED)
SAMPLE_CAPACITY = 20


@dataclass
class House:
    id: int
    name: str
    desc: str = ""
    status: str = sample.PUBLIC
    region: str = ""
    language: str = ""
    capacity: int = SAMPLE_CAPACITY
    photo: str = ""  # none when empty
    photo_version: int = 0
    leader_id: int = 0
    coleader_ids: list[int] = field(default_factory=list)
    pending_leader_id: int = 0
    applications: dict[str, int] = field(default_factory=dict)  # user id to the time it was filed
    applications_seen: int = 0  # when an officer last looked at the applications
    match_me: bool = False  # the leader has asked for members found by the match-me quiz
    answers: str = ""  # the founder's match-me answers
    boost_ends: int = 0
    lend_count: int = 0

    @property
    def invite_only(self) -> bool:
        return self.status != sample.PUBLIC


@dataclass(frozen=True)
class Member:
    id: int
    name: str
    is_active: bool
    account: Account | None  # None for a computer player
    portrait_of: int = 0


def get(server: Server, clan_id: int) -> House | None:
    state = server.db.value("SELECT state FROM houses WHERE id = ?", clan_id)
    return House(**json.loads(state)) if state else None


def save(server: Server, house: House) -> None:
    server.db.execute("INSERT OR REPLACE INTO houses VALUES (?, ?)", house.id, json.dumps(vars(house)))


def remove(server: Server, house: House) -> None:
    server.db.execute("DELETE FROM houses WHERE id = ?", house.id)


def all_houses(server: Server) -> list[House]:
    return [House(**json.loads(state)) for state in server.db.column("SELECT state FROM houses ORDER BY id")]


def next_id(server: Server) -> int:
    return (server.db.value("SELECT max(id) FROM houses") or 0) + 1


def asked_for(call: Call) -> House:
    """The house that the parameter "clan_id" names; refused when there is none."""
    house = get(call.server, call.integer("clan_id"))
    if house is None:
        raise Refusal("Not found", "There is no such fashion house.")
    return house


def members(server: Server, house: House, caller: Account | None = None) -> list[Member]:
    """With the caller of an action, whose account is saved only once the action ends, as the action leaves it."""
    accounts = [account for account in server.accounts.having("clan_id", house.id)
                if not caller or account.id != caller.id]
    if caller and caller.clan_id == house.id:
        accounts.append(caller)
    people = [Member(account.id, account.user_name, account.is_active, account) for account in accounts]
    rows = server.db.execute("SELECT id, name, is_active, portrait_of FROM computer_players WHERE clan_id = ?",
                             house.id)
    people += [Member(row["id"], row["name"], bool(row["is_active"]), None, row["portrait_of"]) for row in rows]
    return sorted(people, key=lambda member: member.id)


def person(server: Server, user_id: int) -> Member | None:
    """A player or a computer player, by id."""
    if account := server.accounts.get(user_id):
        return Member(account.id, account.user_name, account.is_active, account)
    row = server.db.row("SELECT id, name, is_active, portrait_of FROM computer_players WHERE id = ?", user_id)
    return row and Member(row["id"], row["name"], bool(row["is_active"]), None, row["portrait_of"])


def computer_pending_clan(server: Server, user_id: int) -> int:
    return server.db.value("SELECT pending_clan_id FROM computer_players WHERE id = ?", user_id) or 0


def is_full(server: Server, house: House) -> bool:
    return len(members(server, house)) >= house.capacity


def profile_of(server: Server, member: Member) -> dict:
    if member.account:
        return profiles.profile_model(server, member.account)
    return {
        "$": "UserProfileData",
        "id": member.id,
        "user_id": member.id,
        "user_name": member.name,
        "user_closet_value": 0,
        "user_photo": f"profile/{member.portrait_of}.jpg",
        "user_photo_version": 1,
        "user_facebook_id": 0,
        "user_sub_loc": "",
        "user_style_stars": 0,
        "user_likes": 0,
        "user_outfit_count": 0,
        "user_friends_count": 0,
        "user_seasonal_closet_value": 0,
        "closet_level": 1,
        "clan_id": server.db.value("SELECT clan_id FROM computer_players WHERE id = ?", member.id) or 0,
        "clan_profile_name": name_of(server, member.id),
    }


def name_of(server: Server, user_id: int) -> str:
    """The name of the house that the player or computer player belongs to; empty for none."""
    account = server.accounts.get(user_id)
    clan_id = account.clan_id if account else server.db.value(
        "SELECT clan_id FROM computer_players WHERE id = ?", user_id)
    house = get(server, clan_id) if clan_id else None
    return house.name if house else ""


def clan_model(server: Server, house: House, people: list[Member]) -> dict:
    from . import rally  # whose fields the model carries

    member_profiles = {member.id: profile_of(server, member) for member in people}
    photo, photo_version = uploads.address_and_version(server, "clan", house.id) or (house.photo, house.photo_version)
    return {
        "$": "ClanData",
        "id": house.id,
        "name": house.name,
        "desc": house.desc,
        "status": house.status,
        "invite_only": house.invite_only,
        "region": house.region,
        "language": house.language,
        "max_clan_capacity": house.capacity,
        "clan_photo": photo or "null",
        "clan_photo_version": photo_version,
        "closet_value": sum(member.account.closet_value for member in people if member.account),
        "seasonal_closet_value": sum(profile["user_seasonal_closet_value"] for profile in member_profiles.values()),
        "lend_count": house.lend_count,
        "fh_boost_purchase_end_time": house.boost_ends,
        "active_users": {str(member.id): int(member.is_active) for member in people},
        "user_lists": {
            "leader": {str(house.leader_id): 1} if house.leader_id else {},
            "coleader": {str(user_id): 1 for user_id in house.coleader_ids},
            "requested": {user_id: 1 for user_id in house.applications},
            "pending_leader": {str(house.pending_leader_id): 1} if house.pending_leader_id else {},
        },
        **rally.clan_fields(server, house.id),
    }


def send_house(call: Call, house: House, with_caller: bool = True) -> dict[int, list[int]]:
    """Sends the house, every member's and applicant's profile and, unless asked not to, the caller's own models.
    Returns the members' closets, which only a member gets to see."""
    people = members(call.server, house, call.account)
    model = clan_model(call.server, house, people)
    closets = {}
    if call.account.clan_id == house.id:
        # The client empties its copy of the closets whenever they are missing, so members always get them.
        closets = {member.id: closet.owned_ids(call.server, member.id) for member in people if member.account}
        model["user_closets"] = {str(user_id): wire.garment_set(ids) for user_id, ids in closets.items()}
    applicants = [applicant for user_id in house.applications if (applicant := person(call.server, int(user_id)))]
    call.send(model, *(profile_of(call.server, member) for member in [*people, *applicants]))
    if with_caller:
        send_caller(call)
    return closets


def send_caller(call: Call) -> None:
    """The caller's own user data and profile, which say which house the caller is in now."""
    account = call.account
    call.send(profiles.user_data_model(call.server, account), profiles.profile_model(call.server, account))


def code_of(call: Call, name: str, codes: tuple[str, ...]) -> str:
    """A region, language or status code, in any case; 400 for anything else."""
    code = call.text(name).lower()
    if code not in codes:
        raise BadRequest(f"{name} is none of {', '.join(codes)}")
    return code


def note_leaving(server: Server, account: Account) -> None:
    """The first leave is free; each later one bars the player from joining or founding a house for a while."""
    if account.probationary_free_join_used:
        account.clan_barred_until = server.now() + configuration.value(server, "clan_probationary_period")
    account.probationary_free_join_used = True


def probation_left(server: Server, account: Account) -> int:
    """Seconds until a player who has left a house may join or found another; 0 when free to."""
    return max(0, account.clan_barred_until - server.now())


def refuse_while_on_probation(server: Server, account: Account) -> None:
    if left := probation_left(server, account):
        hours, minutes = left // 3600, left % 3600 // 60
        raise Refusal("Not yet", f"You left a fashion house recently. You can join again in {hours}h {minutes}m.")


@seeder
def add_sample_houses(server: Server) -> None:
    leader_id, coleader_id = players.CLAN_MEMBER_IDS[:2]
    save(server, House(players.CLAN_ID, players.CLAN_NAME, "We lend generously and vote kindly.", region="na",
                       language="en", photo=f"profile/{leader_id}.jpg", photo_version=1, leader_id=leader_id,
                       coleader_ids=[coleader_id]))
    now = server.now()
    for house in sample.sample_houses():
        for member in house.everybody:
            server.db.execute("INSERT INTO computer_players VALUES (?, ?, ?, ?, ?, 0, ?)", member.id, member.name,
                              member.portrait_of, member.is_active, house.id, now)
        for applicant in house.applicants:
            server.db.execute("INSERT INTO computer_players VALUES (?, ?, ?, 1, 0, ?, 0)", applicant.id,
                              applicant.name, applicant.portrait_of, house.id)
        save(server, House(
            house.id, house.name, house.desc, house.status, house.region, house.language, house.capacity,
            photo=f"profile/{house.leader.portrait_of}.jpg" if house.has_photo else "",
            photo_version=1 if house.has_photo else 0, leader_id=house.leader.id,
            coleader_ids=[coleader.id for coleader in house.coleaders],
            pending_leader_id=house.coleaders[0].id if house.hands_over else 0,
            applications={str(applicant.id): now for applicant in house.applicants}, match_me=house.match_me))
