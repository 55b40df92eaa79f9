"""Judging pairs of other players' entries: batches of pairs, votes, the tickets they earn, and reports of looks.

Every vote is kept, so that an event's results can count it: votes_for() and win_rating() read them.
"""

import json
import random
from dataclasses import dataclass

from ..core.accounts import FIRST_PLAYER_ID, Account
from ..core.actions import Call, action
from ..core.control import control
from ..core.database import table
from ..core.errors import Refusal
from ..core.server import Server
from ..world import tiers
from ..world.events import Kind
from . import configuration, events, looks, profiles, shop
from .account import chosen_account

table("voting_batches (user_id INTEGER PRIMARY KEY, event_id INTEGER NOT NULL, pairs TEXT NOT NULL)")
table("votes (user_id INTEGER NOT NULL, event_id INTEGER NOT NULL, left_id INTEGER NOT NULL, "
      "right_id INTEGER NOT NULL, left_points REAL NOT NULL, right_points REAL NOT NULL, "
      "PRIMARY KEY (user_id, left_id, right_id))")
table("reports (user_id INTEGER NOT NULL, look_id INTEGER NOT NULL, PRIMARY KEY (user_id, look_id))")

PAIRS_IN_A_BATCH = 10
SAMPLE_ENTRIES = 30
# A side's points by its number in "vote_pair": a win, a draw, a loss.
_POINTS = {1: 1.0, 0: 0.5, -1: 0.0}
_PAIRINGS = {(1, -1), (-1, 1), (1, 1), (-1, -1), (0, 0)}
# How often the imagined crowd has seen an entry, at least and at most.
_CROWD_APPEARANCES = (40, 400)
# The share of its pairs that a player's entry wins with the crowd, at least and at most: 1.75 to 4.5 stars.
_PLAYERS_SHARE = (0.35, 0.9)
_MOST_IN_A_BATCH = 2
_WITHOUT_VOTING = (Kind.INSTANT, Kind.TOUR)


@dataclass(frozen=True)
class Vote:
    voter_id: int
    event_id: int
    opponent_id: int
    points: float  # 1 for a win, 0.5 for a draw, 0 for a loss


def votes_for(server: Server, look_id: int) -> list[Vote]:
    """The players' votes on a look, in the order they came."""
    rows = server.db.execute(
        "SELECT user_id, event_id, left_id, right_id, left_points, right_points FROM votes "
        "WHERE ? IN (left_id, right_id) ORDER BY rowid", look_id)
    return [Vote(user_id, event_id, right_id if left_id == look_id else left_id,
                 left_points if left_id == look_id else right_points)
            for user_id, event_id, left_id, right_id, left_points, right_points in rows]


def crowd_for(look: looks.Look) -> tuple[int, float]:
    """How often an imagined crowd has seen an entry, and the points it gave: seeded by the look, so always the same.
    It stands for the players that a world of one or a few lacks: a sample entry fares better the higher the sample
    world rates it, a player's entry somewhere between a poor and a fine look."""
    chance = random.Random(f"crowd {look.id}")
    appearances = chance.randrange(*_CROWD_APPEARANCES)
    if look.user_id >= FIRST_PLAYER_ID:
        share = chance.uniform(*_PLAYERS_SHARE)
    else:
        share = min(1.0, max(0.0, 0.2 + 0.3 * (look.rating - 3) + chance.uniform(-0.2, 0.2)))
    return appearances, round(appearances * share * 2) / 2


def win_rating(server: Server, look: looks.Look) -> float:
    """5 × points ÷ appearances, over the crowd's votes and the players'; 0 for a look that nobody has judged."""
    appearances, points = crowd_for(look)
    votes = votes_for(server, look.id)
    appearances += len(votes)
    points += sum(vote.points for vote in votes)
    return round(5 * points / appearances, 3) if appearances else 0.0


def events_in_voting(server: Server) -> list[int]:
    """The events whose entries are being judged, in the order of their ids: the season's between the end of entry and
    the end of voting, but for instant events and tours, which have no voting; and whatever set_voting() decided."""
    if not server.db.setting("voting_open", True):
        return []
    now = server.now()
    season = {timed.id for timed in events.current_events(server)
              if timed.entry_end <= now < timed.voting_end and timed.kind not in _WITHOUT_VOTING}
    chosen = set(server.db.setting("voting_events", []))
    shut = set(server.db.setting("voting_shut", []))
    return sorted((season | chosen) - shut)


def sample_entries(server: Server, event_id: int) -> dict[int, looks.Look]:
    """The event's entries by owner, with one look of each sample player among them."""
    entries = looks.entered_in(server, event_id)
    theme = events.theme_of(server, event_id)
    missing = [player for player in range(1, SAMPLE_ENTRIES + 1) if player not in entries]
    for user_id in missing:
        first = looks.first_by(server, user_id)
        if first is None or theme is None:
            continue
        state = {name: value for name, value in vars(first).items() if name not in ("id", "event_id", "label")}
        looks.save(server, entry := looks.Look(**state, event_id=event_id, label=theme.title))
        entries[user_id] = entry
    if missing:
        shop.looks_changed(server)
    return entries


@control
def set_voting(server: Server, open: bool, event_id: int = 0) -> dict:
    """Opens an event's voting, or shuts it, whatever the season says. Event 0 stands for voting as a whole, which
    the season then runs again, or which stays shut."""
    if event_id == 0:
        server.db.set_setting("voting_open", bool(open))
        server.db.set_setting("voting_events", [])
        server.db.set_setting("voting_shut", [])
    elif not events.exists(server, event_id):
        raise ValueError("no such event")
    else:
        chosen = set(server.db.setting("voting_events", []))
        shut = set(server.db.setting("voting_shut", []))
        server.db.set_setting("voting_events", sorted(chosen | {event_id} if open else chosen - {event_id}))
        server.db.set_setting("voting_shut", sorted(shut - {event_id} if open else shut | {event_id}))
        if open:
            server.db.set_setting("voting_open", True)
            sample_entries(server, event_id)
    return {"events": events_in_voting(server)}


@control
def votes_of(server: Server, user_id: int = 0) -> list[dict]:
    """The votes that a player has cast and the server counted, in the order they came."""
    account = chosen_account(server, user_id)
    rows = server.db.execute("SELECT event_id, left_id, right_id FROM votes WHERE user_id = ? ORDER BY rowid",
                             account.id).fetchall()
    return [{"event_id": row["event_id"], "left_id": row["left_id"], "right_id": row["right_id"]} for row in rows]


_RELATIONS = ("friend", "clan", "stranger")

# The names of the players that a test adds: a first and a last name, so that a hundred and fifty of them in a row
# read apart (the two counts have no factor in common), and neighbours share neither.
_GUEST_FIRST_NAMES = ("Noor", "Elena", "Sofia", "Lena", "Aiko", "Priya", "Chloe", "Amara", "Mila", "Rosa", "Jade",
                      "Esme", "Talia")
_GUEST_LAST_NAMES = ("Brandt", "Moreau", "Tanaka", "Novak", "Ferri", "Alvarez", "Lund", "Osei", "Castillo", "Berg",
                     "Quinn", "Sato")


def _guest_name(owner_id: int) -> str:
    first = _GUEST_FIRST_NAMES[owner_id % len(_GUEST_FIRST_NAMES)]
    last = _GUEST_LAST_NAMES[owner_id * 7 % len(_GUEST_LAST_NAMES)]
    return f"{first} {last}"


@control
def add_entries(server: Server, event_id: int, count: int, relation: str = "stranger", user_id: int = 0) -> dict:
    """Makes that many new players, each with an entry in the event: new friends of the player (who needs Facebook to
    see them), new mates in the player's clan, or strangers. Their ids lie below the players', beside the sample
    players', so that the player who came last stays the newest; the crowd judges their entries as it does the
    sample's."""
    if relation not in _RELATIONS:
        raise ValueError(f"the relations are {', '.join(_RELATIONS)}")
    if count < 1 or not events.exists(server, event_id):
        raise ValueError("no such event, or nothing to add")
    player = chosen_account(server, user_id)
    if relation == "clan" and not player.clan_id:
        raise ValueError("the player is in no clan")
    theme = events.theme_of(server, event_id)
    samples = looks.listed(server)
    added = []
    for _ in range(count):
        owner_id = (server.db.value("SELECT max(id) FROM accounts WHERE id < ?", FIRST_PLAYER_ID) or 0) + 1
        if owner_id >= FIRST_PLAYER_ID:
            raise ValueError("no room for more players")
        model = samples[owner_id % len(samples)]
        owner = Account(owner_id, user_name=_guest_name(owner_id), location="Lisbon",
                        profile_url=f"profile/{owner_id}.jpg", profile_version=1, style_stars=model.rating,
                        clan_id=player.clan_id if relation == "clan" else 0)
        server.accounts.save(owner)
        state = {name: value for name, value in vars(model).items() if name not in ("id", "event_id", "label")}
        looks.save(server, entry := looks.Look(**{**state, "user_id": owner_id}, event_id=event_id,
                                               label=theme.title if theme else model.label))
        added.append(entry.id)
        if relation == "friend":
            player.added_friend_ids.append(owner_id)
    server.accounts.save(player)
    shop.looks_changed(server)
    return {"look_ids": added}


@action("PrepForJudging")
def prep_for_judging(call: Call) -> dict:
    batch = None if call.flag("ResetPairs") else _unfinished_batch(call)
    if batch is None:
        batch = _new_batch(call)
    event_id, pairs = batch
    call.db.execute("INSERT OR REPLACE INTO voting_batches VALUES (?, ?, ?)", call.account.id, event_id,
                    json.dumps(pairs))
    if not pairs:
        return {"JudgingOutfitPairs": [], "EventData": [], "votesData": {}}
    return _batch_reply(call, event_id, pairs)


def _unfinished_batch(call: Call) -> tuple[int, list[list[int]]] | None:
    row = call.db.row("SELECT event_id, pairs FROM voting_batches WHERE user_id = ?", call.account.id)
    if row is None or row["event_id"] not in events_in_voting(call.server):
        return None
    # A look reported since the batch was drawn leaves it with its pairs, as it leaves every batch drawn afterwards.
    reported = set(call.db.column("SELECT look_id FROM reports WHERE user_id = ?", call.account.id))
    unvoted = [pair for pair in json.loads(row["pairs"])
               if not _has_voted(call, *pair) and not reported.intersection(pair)]
    return (row["event_id"], unvoted) if unvoted else None


def _new_batch(call: Call) -> tuple[int, list[list[int]]]:
    for event_id in events_in_voting(call.server):
        pairs = _draw_pairs(call, event_id)
        if pairs:
            return event_id, pairs
    return 0, []


def _draw_pairs(call: Call, event_id: int) -> list[list[int]]:
    """Up to ten pairs of two other owners' entries, none reported by the player nor judged by them before. A look
    comes up at most twice in a batch while others are left, so that a batch shows many of the entries."""
    reported = set(call.db.column("SELECT look_id FROM reports WHERE user_id = ?", call.account.id))
    entries = [look.id for user_id, look in sample_entries(call.server, event_id).items()
               if user_id != call.account.id and look.id not in reported]
    chance = random.Random(f"pairs {call.account.id} {call.now}")
    candidates = [[left, right] for index, left in enumerate(entries) for right in entries[index + 1:]
                  if not _has_voted(call, left, right)]
    chance.shuffle(candidates)
    pairs: list[list[int]] = []
    for most_each in (_MOST_IN_A_BATCH, len(candidates)):
        for pair in candidates:
            shown = max(sum(look_id in chosen for chosen in pairs) for look_id in pair)
            if len(pairs) < PAIRS_IN_A_BATCH and pair not in pairs and shown < most_each:
                pairs.append(pair)
    return [pair if chance.random() < 0.5 else pair[::-1] for pair in pairs]


def _has_voted(call: Call, left_id: int, right_id: int) -> bool:
    query = ("SELECT count(*) FROM votes WHERE user_id = ? AND "
             "((left_id = ? AND right_id = ?) OR (left_id = ? AND right_id = ?))")
    return call.db.value(query, call.account.id, left_id, right_id, right_id, left_id) > 0


def _batch_reply(call: Call, event_id: int, pairs: list[list[int]]) -> dict:
    look_ids = list(dict.fromkeys(look_id for pair in pairs for look_id in pair))
    entries = [looks.get(call.server, look_id) for look_id in look_ids]
    owners = {look.user_id: call.server.accounts.get(look.user_id) for look in entries}
    call.send(_event_model(call, event_id))
    call.send(*(looks.model(call.server, look) for look in entries))
    call.send(*(profiles.profile_model(call.server, owner) for owner in owners.values() if owner))
    return {
        "JudgingOutfitPairs": pairs,
        "EventData": [event_id],
        "votesData": {
            str(look.id): {"win_rating": win_rating(call.server, look),
                           "name": owners[look.user_id].user_name if owners[look.user_id] else ""}
            for look in entries
        },
    }


def _event_model(call: Call, event_id: int) -> dict:
    return events.model(call.server, call.account, event_id)


@action("SubmitVote")
def submit_vote(call: Call) -> dict:
    event_id = call.integer("event_id")
    left_id, right_id = _pair(call.text("outfit_pair"))
    left_vote, right_vote = _pair(call.text("vote_pair", "0_0"))
    if (left_vote, right_vote) not in _PAIRINGS:
        raise Refusal("Vote not counted", "That is not a way to vote.")
    if call.text("outfit_winner") != str({(1, -1): left_id, (-1, 1): right_id}.get((left_vote, right_vote), 0)):
        raise Refusal("Vote not counted", "The winner does not match the vote.")

    row = call.db.row("SELECT event_id, pairs FROM voting_batches WHERE user_id = ?", call.account.id)
    batch = json.loads(row["pairs"]) if row else []
    if row is None or row["event_id"] != event_id or [left_id, right_id] not in batch:
        raise Refusal("Vote not counted", "This pair was not yours to judge.")
    if event_id not in events_in_voting(call.server):
        return {"votingFinished": True}

    if not _has_voted(call, left_id, right_id):  # a retry of a vote that arrived counts once
        call.db.execute("INSERT INTO votes VALUES (?, ?, ?, ?, ?, ?)", call.account.id, event_id, left_id, right_id,
                        _POINTS[left_vote], _POINTS[right_vote])
        _reward(call.server, call.account)
    finished = all(_has_voted(call, *pair) for pair in batch)
    call.send(profiles.user_data_model(call.server, call.account))
    return {"votingFinished": finished, "UserData": [call.account.id]}


def _pair(text: str) -> tuple[int, int]:
    parts = text.split("_")
    if len(parts) != 2 or not all(part.lstrip("-").isdigit() for part in parts):
        raise Refusal("Vote not counted", "That pair is not two looks.")
    return int(parts[0]), int(parts[1])


def _reward(server: Server, account: Account) -> None:
    """Tickets for each vote, up to the cap; tickets already above it stay."""
    cap = tiers.ticket_cap(tiers.level_of(account.closet_value))
    if account.tickets < cap:
        account.tickets = min(cap, account.tickets + configuration.value(server, "judge_tickets_reward"))


@action("ReportOutfit")
def report_outfit(call: Call) -> dict:
    look = looks.get(call.server, call.integer("outfit_id"))
    if look is None:
        raise Refusal("Not found", "This look is no longer here.")
    if look.user_id == call.account.id:
        raise Refusal("Not reported", "This look is your own.")
    if call.db.value("SELECT count(*) FROM reports WHERE user_id = ? AND look_id = ?", call.account.id, look.id):
        raise Refusal("Already reported", "You have reported this look before.")
    call.db.execute("INSERT INTO reports VALUES (?, ?)", call.account.id, look.id)
    return {}
