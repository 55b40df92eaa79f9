"""The runway rally: a clan's timed challenge, in which the members who take part earn stars in the season's events
and win the pieces of a board of three trunks, each of which fills into a prize.

A rally runs on the server's clock. Its events are the limited-time and daily events whose entries open while it
runs; each is settled on the first request after its voting ends. New pieces go to the smallest trunk first and to
its lowest free number, so that a test can foresee which trunk a claim fills.
"""

import json
from dataclasses import asdict, dataclass, field

from .. import art
from ..core.accounts import Account
from ..core.actions import Call, action
from ..core.content import Download, Drawing, content
from ..core.control import control
from ..core.database import table
from ..core.errors import Refusal
from ..core.server import Server
from ..world.events import Kind
from ..world.products import Prize
from . import closet, configuration, events, profiles, results, shop, tutorials
from .account import chosen_account
from .avatar import SIZE_SUFFIX

table("rally_clans (clan_id INTEGER PRIMARY KEY, state TEXT NOT NULL)")
table("rallies (id INTEGER PRIMARY KEY, state TEXT NOT NULL)")
table("rally_players (user_id INTEGER PRIMARY KEY, state TEXT NOT NULL)")

BOARD_ID = 1
# The trunks by the letter that claims name them with, and their number of pieces.
TRUNKS = {"s": 3, "m": 6, "l": 9}
_TRUNK_NAMES = {"s": "small", "m": "medium", "l": "large"}
DIFFICULTIES = ("easy", "medium", "hard")
START_BONUS_PIECES = 2
RALLY_DAYS = 7
MINIMUM_PARTICIPANTS = 3

# Piece types, as the client derives them from the flags.
BONUS, EVENT_BONUS, PLAIN, PLACEHOLDER, GIFT = range(5)


@dataclass(frozen=True)
class Goals:
    events_needed: int
    stars_needed: float  # stars for each bonus piece
    stars_needed_to_win: float  # stars that an event must bring the clan
    pieces_for_reward: int
    pieces_for_bonus: int


GOALS = {
    "easy": Goals(events_needed=3, stars_needed=20.0, stars_needed_to_win=15.0, pieces_for_reward=3,
                  pieces_for_bonus=1),
    "medium": Goals(events_needed=4, stars_needed=40.0, stars_needed_to_win=25.0, pieces_for_reward=5,
                    pieces_for_bonus=1),
    "hard": Goals(events_needed=5, stars_needed=60.0, stars_needed_to_win=35.0, pieces_for_reward=6,
                  pieces_for_bonus=2),
}


@dataclass(frozen=True)
class PrizeDefinition:
    id: int
    prize_type: str  # "cash", "diamonds", "tickets", "garment" or "garments_pack"
    value: int = 0  # an amount; a garment's id is looked up in the world
    is_consolation: bool = False


# The first prize not won yet, then the consolation, for each trunk that fills.
_PRIZES = {
    "s": (PrizeDefinition(101, "cash", 1000), PrizeDefinition(102, "tickets", 25)),
    "m": (PrizeDefinition(201, "diamonds", 25), PrizeDefinition(202, "garment")),
    "l": (PrizeDefinition(301, "garments_pack"), PrizeDefinition(302, "diamonds", 100)),
}
_CONSOLATIONS = {
    "s": PrizeDefinition(109, "cash", 1500, is_consolation=True),
    "m": PrizeDefinition(209, "diamonds", 10, is_consolation=True),
    "l": PrizeDefinition(309, "cash", 5000, is_consolation=True),
}


# State

@dataclass
class ClanRally:
    """What a clan keeps of the rally between rallies too."""

    current_frenzy_id: int = 0
    frenzy_users: list[int] = field(default_factory=list)
    default_frenzy_difficulty: int = 1
    unlocked_frenzy_difficulty: int = 1
    claimed: dict[str, list[int]] = field(default_factory=lambda: {size: [] for size in TRUNKS})


@dataclass
class Rally:
    id: int
    clan_id: int
    difficulty: str
    start_time: int
    end_time: int
    participants: list[int]
    events_needed: int
    stars_needed: float
    stars_needed_to_win: float
    pieces_for_reward: int
    pieces_for_bonus: int
    stars_earned: float = 0.0
    events_won: int = 0
    # By event id: the stars that the event brought, and the stars earned before it was settled.
    settled: dict[str, dict] = field(default_factory=dict)

    @property
    def is_won(self) -> bool:
        return self.events_won >= self.events_needed


@dataclass
class PlayerBoard:
    current_frenzy_id: int = 0
    prizes_won: list[int] = field(default_factory=list)
    claimed: dict[str, list[int]] = field(default_factory=lambda: {size: [] for size in TRUNKS})
    pending: list[dict] = field(default_factory=list)


def _load(server: Server, table_name: str, key: str, key_value: int, kind):
    text = server.db.value(f"SELECT state FROM {table_name} WHERE {key} = ?", key_value)
    return None if text is None else kind(**json.loads(text))


def clan_state(server: Server, clan_id: int) -> ClanRally:
    return _load(server, "rally_clans", "clan_id", clan_id, ClanRally) or ClanRally()


def _save_clan(server: Server, clan_id: int, state: ClanRally) -> None:
    server.db.execute("INSERT OR REPLACE INTO rally_clans VALUES (?, ?)", clan_id, json.dumps(asdict(state)))


def _rally(server: Server, rally_id: int) -> Rally | None:
    return _load(server, "rallies", "id", rally_id, Rally) if rally_id > 0 else None


def _save_rally(server: Server, rally: Rally) -> None:
    server.db.execute("INSERT OR REPLACE INTO rallies VALUES (?, ?)", rally.id, json.dumps(asdict(rally)))


def player_board(server: Server, user_id: int) -> PlayerBoard:
    return _load(server, "rally_players", "user_id", user_id, PlayerBoard) or PlayerBoard()


def _save_board(server: Server, user_id: int, board: PlayerBoard) -> None:
    server.db.execute("INSERT OR REPLACE INTO rally_players VALUES (?, ?)", user_id, json.dumps(asdict(board)))


def clan_board_id(clan_id: int) -> int:
    """The clan's board record; the players' records have their own ids, so the two never meet."""
    return clan_id


def _clan_members(server: Server, clan_id: int) -> list[Account]:
    return server.accounts.having("clan_id", clan_id) if clan_id > 0 else []


# Models

def clan_fields(server: Server, clan_id: int) -> dict:
    """What ClanData tells of the rally."""
    state = clan_state(server, clan_id)
    return {
        "current_frenzy_id": state.current_frenzy_id,
        "clan_frenzy_board_id": clan_board_id(clan_id),
        "frenzy_users": state.frenzy_users,
        "active_frenzy_users": _rally(server, state.current_frenzy_id).participants
        if state.current_frenzy_id else [],
        "default_frenzy_difficulty": state.default_frenzy_difficulty,
        "unlocked_frenzy_difficulty": state.unlocked_frenzy_difficulty,
    }


def user_data_fields(server: Server, account: Account) -> dict:
    """What UserData tells of the rally: the player's board record, and the board played."""
    return {"current_user_frenzy_board_id": account.id, "current_frenzy_board_id": BOARD_ID,
            "show_popup_index": account.show_popup_index}


def _prize_definitions() -> list[PrizeDefinition]:
    return [prize for size in TRUNKS for prize in (*_PRIZES[size], _CONSOLATIONS[size])]


def _prize_by_id(prize_id: int) -> PrizeDefinition | None:
    return next((prize for prize in _prize_definitions() if prize.id == prize_id), None)


def _prize_garment(server: Server) -> int:
    rally_garments = [garment.id for garment in server.world.designed_garments if garment.prize is Prize.RALLY_ONLY]
    return rally_garments[0] if rally_garments else 0


def _prize_model(server: Server, prize: PrizeDefinition) -> dict:
    value = prize.value
    pack = []
    image = ""
    if prize.prize_type == "garment":
        value = _prize_garment(server)
    elif prize.prize_type == "garments_pack":
        pack_model = shop.pack_model(server.world)
        value, pack, image = pack_model["id"], pack_model["garment_ids"], pack_model["image"]
    return {"$": "FrenzyBoardPrizeData", "id": prize.id, "prize_type": prize.prize_type, "prize_value": value,
            "is_consolation": prize.is_consolation, "garments_pack_value": pack, "prize_pack_image": image}


def board_models(server: Server) -> list[dict]:
    """The board definition, then its prizes: it must reach the client before the records that it resolves."""
    end = server.now() // events.DAY * events.DAY + 28 * events.DAY
    board = {
        "$": "FrenzyBoardData",
        "id": BOARD_ID,
        "title": "The Runway Rally",
        "start_date": end - 56 * events.DAY,
        "end_date": end,
        "minimum_participants_required": MINIMUM_PARTICIPANTS,
        "trunk_images": {name: [f"rally/trunk/{name}_%d_open.png", f"rally/trunk/{name}_%d_closed.png"]
                         for name in _TRUNK_NAMES.values()},
        **{f"{name}_prizes": [prize.id for prize in _PRIZES[size]] for size, name in _TRUNK_NAMES.items()},
        **{f"{name}_consolation_prize": _CONSOLATIONS[size].id for size, name in _TRUNK_NAMES.items()},
        **{f"full_{name}_trunk_image": f"rally/trunk/{name}_full.png" for name in _TRUNK_NAMES.values()},
    }
    return [board, *(_prize_model(server, prize) for prize in _prize_definitions())]


def _piece_list(claimed: dict[str, list[int]]) -> dict:
    return {size: [{"piece_number": number} for number in sorted(numbers)] for size, numbers in claimed.items()}


def player_board_model(server: Server, account: Account) -> dict:
    board = player_board(server, account.id)
    return {"$": "UserFrenzyBoardData", "id": account.id, "frenzy_board_id": BOARD_ID,
            "current_frenzy_id": board.current_frenzy_id, "prizes_won": board.prizes_won,
            "pieces_claimed": _piece_list(board.claimed), "pieces_pending": board.pending}


def clan_board_model(server: Server, clan_id: int) -> dict:
    return {"$": "ClanFrenzyBoardData", "id": clan_board_id(clan_id), "frenzy_board_id": BOARD_ID,
            "pieces_claimed": _piece_list(clan_state(server, clan_id).claimed)}


def rally_model(rally: Rally) -> dict:
    return {"$": "FrenzyData", "id": rally.id, "frenzy_board_id": BOARD_ID, "start_time": rally.start_time,
            "end_time": rally.end_time, "difficulty": rally.difficulty, "events_needed": rally.events_needed,
            "events_won": rally.events_won, "stars_needed": rally.stars_needed, "stars_earned": rally.stars_earned,
            "pieces_for_reward": rally.pieces_for_reward, "pieces_for_bonus": rally.pieces_for_bonus}


def _send_boards(call: Call, account: Account) -> None:
    call.send(*board_models(call.server), player_board_model(call.server, account))
    if account.clan_id > 0:
        call.send(clan_board_model(call.server, account.clan_id))


def _send_clan(call: Call) -> None:
    from . import clans  # which adds the rally's fields to its model

    if call.account.clan_id > 0:
        clans.send_clan_of(call, call.account.clan_id)


# The rally's events

def _rally_event_ids(server: Server, rally: Rally) -> list[int]:
    """The limited-time and daily events whose entries open while the rally runs, in order of opening."""
    chosen = []
    for timed in events.current_events(server):
        is_rally_kind = timed.kind in (Kind.LIMITED, Kind.DAILY)
        if is_rally_kind and rally.start_time - events.DAY < timed.entry_start < rally.end_time:
            chosen.append(timed)
    return [timed.id for timed in sorted(chosen, key=lambda timed: (timed.entry_start, timed.id))]


def _entries_of(server: Server, rally: Rally, event_id: int) -> dict[int, object]:
    from . import voting  # which reads the rally's events

    entries = voting.sample_entries(server, event_id)
    return {user_id: look for user_id, look in entries.items() if user_id in rally.participants}


def _event_stars(server: Server, rally: Rally, event_id: int) -> float:
    """The sum of the participants' ratings in a closed event."""
    total = 0.0
    for look in _entries_of(server, rally, event_id).values():
        result = results.result_of(server, look.id)
        total += result.look_rating if result else 0.0
    return round(total, 3)


def event_model(server: Server, account: Account, rally: Rally, event_id: int) -> dict | None:
    """The event as the player sees it, with the clan's goal in it and the progress towards the next bonus piece
    before it: the stars that the bonus pieces already given have not used up, which the result counts on from."""
    built = events.model(server, account, event_id)
    if built is None:
        return None
    settled = rally.settled.get(str(event_id), {})
    timed = events.season_event(server, event_id)
    built |= {
        "tag_label": "Rally" if timed and timed.kind == Kind.LIMITED else "",
        "stars_needed_to_win": rally.stars_needed_to_win,
        "event_stars": settled.get("event_stars", 0.0),
        "entered_user_count": len(_entries_of(server, rally, event_id)),
        "stars_before": _towards_next_bonus(settled.get("stars_before", 0.0), rally.stars_needed),
    }
    return built


def settle_due(server: Server) -> None:
    """Settles every event of a running rally whose voting has ended, and ends the rallies whose time is up."""
    for clan_id in server.db.column("SELECT clan_id FROM rally_clans"):
        state = clan_state(server, clan_id)
        rally = _rally(server, state.current_frenzy_id)
        if rally is None:
            continue
        _settle_events(server, rally)
        if server.now() >= rally.end_time:
            _end(server, clan_id, state, rally)


def _settle_events(server: Server, rally: Rally) -> None:
    due = []
    for event_id in _rally_event_ids(server, rally):
        timed = events.season_event(server, event_id)
        if str(event_id) not in rally.settled and timed and timed.voting_end <= server.now():
            due.append(event_id)
    if not due:
        return
    for event_id in due:
        _entries_of(server, rally, event_id)  # the clan mates' looks are in before the event closes
    results.close_due_events(server)
    for event_id in due:
        _settle_event(server, rally, event_id)
    _save_rally(server, rally)


def _settle_event(server: Server, rally: Rally, event_id: int) -> None:
    stars = _event_stars(server, rally, event_id)
    before = rally.stars_earned
    had_won = rally.is_won
    rally.stars_earned = round(before + stars, 3)
    rally.settled[str(event_id)] = {"event_stars": stars, "stars_before": before}
    if stars >= rally.stars_needed_to_win:
        rally.events_won += 1
    for user_id in rally.participants:
        board = player_board(server, user_id)
        crossed = _thresholds_crossed(before, rally.stars_earned, rally.stars_needed)
        if crossed:
            _add_pieces(board, crossed * rally.pieces_for_bonus, rally.id, is_bonus=True, event_id=event_id)
        else:
            _add_pieces(board, 1, rally.id, is_placeholder=True, event_id=event_id)
        if rally.is_won and not had_won:
            _add_pieces(board, rally.pieces_for_reward, rally.id)
        _save_board(server, user_id, board)


def _towards_next_bonus(stars: float, step: float) -> float:
    return round(stars % step, 3) if step > 0 else stars


def _thresholds_crossed(before: float, after: float, step: float) -> int:
    if step <= 0:
        return 0
    return int(after // step) - int(before // step)


def _end(server: Server, clan_id: int, state: ClanRally, rally: Rally) -> None:
    if rally.is_won:
        state.unlocked_frenzy_difficulty = min(len(DIFFICULTIES),
                                               max(state.unlocked_frenzy_difficulty,
                                                   DIFFICULTIES.index(rally.difficulty) + 2))
    state.current_frenzy_id = 0
    _save_clan(server, clan_id, state)
    for user_id in rally.participants:
        board = player_board(server, user_id)
        if board.current_frenzy_id == rally.id:
            board.current_frenzy_id = 0
            _save_board(server, user_id, board)


# Pieces

def _free_pieces(board: PlayerBoard) -> list[tuple[str, int]]:
    """Every piece that is neither claimed nor pending: small first, lowest number first."""
    taken = {(piece["trunk_size"], piece["piece_number"]) for piece in board.pending}
    return [(size, number) for size, count in TRUNKS.items() for number in range(1, count + 1)
            if number not in board.claimed[size] and (size, number) not in taken]


def _add_pieces(board: PlayerBoard, count: int, rally_id: int, is_bonus: bool = False, is_gift: bool = False,
                is_placeholder: bool = False, event_id: int = 0) -> None:
    for size, number in _free_pieces(board)[:max(0, count)]:
        board.pending.append({"trunk_size": size, "piece_number": number, "is_bonus": is_bonus, "is_gift": is_gift,
                              "is_placeholder": is_placeholder, "event_id": event_id, "frenzy_id": rally_id})


def piece_type(piece: dict) -> int:
    """As the client reads the flags."""
    if piece.get("is_gift"):
        return GIFT
    if piece.get("is_bonus") and piece.get("event_id", -1) > 0:
        return EVENT_BONUS
    if piece.get("is_placeholder") and piece.get("event_id", -1) > 0:
        return PLACEHOLDER
    return BONUS if piece.get("is_bonus") else PLAIN


def _claimed_group(board: PlayerBoard, kind: int, event_id: int) -> list[dict]:
    of_kind = [piece for piece in board.pending if piece_type(piece) == kind]
    if kind == EVENT_BONUS:
        return [piece for piece in of_kind if piece["event_id"] == event_id]
    if kind == PLACEHOLDER:
        return of_kind[:1]  # the client shows one at a time
    return of_kind


def _grant(server: Server, account: Account, prize: PrizeDefinition) -> None:
    model = _prize_model(server, prize)
    if prize.prize_type == "cash":
        account.cash += model["prize_value"]
    elif prize.prize_type == "diamonds":
        account.diamonds += model["prize_value"]
    elif prize.prize_type == "tickets":
        account.tickets += model["prize_value"]
    elif prize.prize_type == "garment" and model["prize_value"]:
        closet.give(server, account, [model["prize_value"]])
    elif prize.prize_type == "garments_pack":
        closet.give(server, account, model["garments_pack_value"])


def _fill(claimed: dict[str, list[int]], size: str, number: int) -> bool:
    """Claims a piece; a trunk that is full empties. Returns whether it filled."""
    if number not in claimed[size]:
        claimed[size].append(number)
    if len(claimed[size]) < TRUNKS[size]:
        return False
    claimed[size] = []
    return True


@action("ClaimFrenzyPieces")
def claim_frenzy_pieces(call: Call) -> dict:
    call.run_shared(settle_due)
    if call.integer("frenzy_board_id", default=0) != BOARD_ID:
        raise Refusal("Not this board", "That runway board is not the one you are playing.")
    kind = call.integer("type")
    board = player_board(call.server, call.account.id)
    group = _claimed_group(board, kind, call.integer("event_id", default=0))
    if not group:
        raise Refusal("Nothing to claim", "There are no pieces of that kind waiting for you.")

    clan = clan_state(call.server, call.account.clan_id) if call.account.clan_id > 0 else None
    won = {size: [] for size in TRUNKS}
    for piece in group:
        board.pending.remove(piece)
        if kind == PLACEHOLDER:
            continue  # a missed goal: nothing to put on the board
        size, number = piece["trunk_size"], piece["piece_number"]
        if _fill(board.claimed, size, number):
            prize = next((prize for prize in _PRIZES[size] if prize.id not in board.prizes_won), _CONSOLATIONS[size])
            _grant(call.server, call.account, prize)
            if prize.id not in board.prizes_won:
                board.prizes_won.append(prize.id)
            won[size].append(prize.id)
        if clan is not None:
            _fill(clan.claimed, size, number)
    _save_board(call.server, call.account.id, board)
    if clan is not None:
        _save_clan(call.server, call.account.clan_id, clan)

    call.server.accounts.save(call.account)
    _send_boards(call, call.account)
    call.send(profiles.user_data_model(call.server, call.account), closet.garments_model(call.server, call.account))
    return {f"{name}_prizes_won": won[size] for size, name in reversed(_TRUNK_NAMES.items())}


# The board and the rally

@action("GetFrenzyBoard")
def get_frenzy_board(call: Call) -> dict:
    call.run_shared(settle_due)
    account = call.account
    clan = clan_state(call.server, account.clan_id) if account.clan_id > 0 else ClanRally()
    board = player_board(call.server, account.id)
    rally = _rally(call.server, board.current_frenzy_id)
    clan_rally = _rally(call.server, clan.current_frenzy_id)

    _send_boards(call, account)
    for running in {rally.id: rally for rally in (rally, clan_rally) if rally}.values():
        call.send(rally_model(running))
    _send_pending_results(call, account, board, {r.id for r in (rally, clan_rally) if r})
    _send_clan(call)
    call.send(profiles.user_data_model(call.server, account))

    lists = {name: [] for name in ("daily_available_stories", "limited_time_available_stories", "entered_stories",
                                   "in_voting_stories", "completed_stories")}
    if rally is None:
        return lists
    for event_id in _rally_event_ids(call.server, rally):
        model = event_model(call.server, account, rally, event_id)
        if model is None or model["status"] == events.COMING_SOON:
            continue
        lists[_feed_list(model)].append(event_id)
        call.send(model)
    return lists | tutorials.rally_tour(call, taking_part=account.id in clan.frenzy_users)


def _send_pending_results(call: Call, account: Account, board: PlayerBoard, sent: set[int]) -> None:
    """The rally and the event that each piece still to be claimed comes from, which its claim shows: its event's name,
    the house's goal and the stars towards the next bonus piece. A rally that has ended is no longer the board's, so
    without them a result claimed after the end, or on a device that had not cached them, showed nothing but naughts."""
    events_of: dict[int, set[int]] = {}
    for piece in board.pending:
        if piece["event_id"] > 0:
            events_of.setdefault(piece["frenzy_id"], set()).add(piece["event_id"])
    for rally_id, event_ids in sorted(events_of.items()):
        past = _rally(call.server, rally_id)
        if past is None or rally_id in sent:  # a running rally's model and events go with the board's lists
            continue
        call.send(rally_model(past))
        for event_id in sorted(event_ids):
            model = event_model(call.server, account, past, event_id)
            if model is not None:
                call.send(model)


def _feed_list(model: dict) -> str:
    status = model["status"]
    if status == events.AVAILABLE:
        return "daily_available_stories" if model["is_daily"] else "limited_time_available_stories"
    return {events.ENTERED: "entered_stories", events.VOTE: "in_voting_stories"}.get(status, "completed_stories")


@action("FrenzyParticipate")
def frenzy_participate(call: Call) -> dict:
    clan_id = call.account.clan_id
    if clan_id <= 0:
        raise Refusal("No fashion house", "Join a fashion house to take part in its runway rally.")
    state = clan_state(call.server, clan_id)
    users = set(state.frenzy_users)
    if call.choice("participate", ("true", "false")) == "true":
        users.add(call.account.id)
    else:
        users.discard(call.account.id)
    state.frenzy_users = sorted(users)
    _save_clan(call.server, clan_id, state)
    _send_clan(call)
    return {}


def _leaders(server: Server, clan_id: int) -> set[int]:
    from . import clans

    return clans.leader_and_coleaders(server, clan_id)


@action("StartFrenzy")
def start_frenzy(call: Call) -> dict:
    call.run_shared(settle_due)
    clan_id = call.integer("clan_id")
    difficulty = call.choice("difficulty", DIFFICULTIES)
    if clan_id <= 0 or call.account.clan_id != clan_id or call.account.id not in _leaders(call.server, clan_id):
        raise Refusal("Only for leaders", "Only the leader and co-leaders of your fashion house can start a rally.")
    state = clan_state(call.server, clan_id)
    if call.account.id not in state.frenzy_users:
        raise Refusal("Take part first", "Switch your own participation on before you start a rally.")
    if state.current_frenzy_id > 0:
        raise Refusal("A rally is running", "Your fashion house is already on the runway.")
    if DIFFICULTIES.index(difficulty) + 1 > state.unlocked_frenzy_difficulty:
        raise Refusal("Locked", "Win a rally of the difficulty below to unlock this one.")
    members = {member.id for member in _clan_members(call.server, clan_id)}
    participants = [user_id for user_id in state.frenzy_users if user_id in members]
    if len(participants) < MINIMUM_PARTICIPANTS:
        raise Refusal("Not enough members",
                      f"At least {MINIMUM_PARTICIPANTS} members must take part before the rally can start.")
    _start(call.server, clan_id, state, difficulty, participants)
    _send_boards(call, call.account)
    call.send(rally_model(_rally(call.server, state.current_frenzy_id)))
    _send_clan(call)
    return {}


def _start(server: Server, clan_id: int, state: ClanRally, difficulty: str, participants: list[int]) -> Rally:
    goals = GOALS[difficulty]
    rally_id = (server.db.value("SELECT max(id) FROM rallies") or 0) + 1
    rally = Rally(rally_id, clan_id, difficulty, server.now(), server.now() + RALLY_DAYS * events.DAY,
                  sorted(participants), **asdict(goals))
    _save_rally(server, rally)
    state.current_frenzy_id = rally_id
    state.default_frenzy_difficulty = DIFFICULTIES.index(difficulty) + 1
    _save_clan(server, clan_id, state)
    for user_id in participants:
        board = player_board(server, user_id)
        board.current_frenzy_id = rally_id
        _add_pieces(board, START_BONUS_PIECES, rally_id, is_bonus=True)
        _save_board(server, user_id, board)
    return rally


def join_house_rally(server: Server, account: Account) -> None:
    """A person trying the game joins the sample house in the middle of its rally: when none runs, its head starts an
    easy one with the members who are awake, and the newcomer takes part from the day she joins."""
    clan_id = account.clan_id
    state = clan_state(server, clan_id)
    rally = _rally(server, state.current_frenzy_id)
    if rally is None:
        awake = [member.id for member in _clan_members(server, clan_id) if member.is_active]
        state.frenzy_users = sorted(set(state.frenzy_users) | set(awake))
        rally = _start(server, clan_id, state, DIFFICULTIES[0], awake)
    rally.participants = sorted(set(rally.participants) | {account.id})
    _save_rally(server, rally)
    state.frenzy_users = sorted(set(state.frenzy_users) | {account.id})
    _save_clan(server, clan_id, state)
    board = player_board(server, account.id)
    board.current_frenzy_id = rally.id
    _add_pieces(board, START_BONUS_PIECES, rally.id, is_bonus=True)
    _save_board(server, account.id, board)


def suggested_clans(server: Server, account: Account, limit: int = 5) -> list[int]:
    """Open clans with room that run a rally or have members taking part, but the player's own."""
    from . import clans

    suggested = []
    for clan_id in clans.clan_ids(server):
        if clan_id == account.clan_id or not clans.is_open_with_room(server, clan_id):
            continue
        state = clan_state(server, clan_id)
        if state.current_frenzy_id > 0 or state.frenzy_users:
            suggested.append(clan_id)
    return suggested[:limit]


# Controls

def _clan_of(server: Server, clan_id: int) -> int:
    if clan_id <= 0 or not _clan_members(server, clan_id):
        raise ValueError("no such clan")
    return clan_id


@control
def start_clan_rally(server: Server, clan_id: int, difficulty: str = "easy", participants: list[int] | None = None,
                     user_id: int = -1) -> dict:
    """Starts a rally in a clan as its leader would, with the members who take part, or all the active ones. With a
    user_id (0 for the player who came last), that player takes part too."""
    _clan_of(server, clan_id)
    if difficulty not in DIFFICULTIES:
        raise ValueError(f"difficulty is none of {', '.join(DIFFICULTIES)}")
    state = clan_state(server, clan_id)
    if state.current_frenzy_id > 0:
        raise ValueError("the clan runs a rally already")
    members = _clan_members(server, clan_id)
    chosen = set(participants if participants is not None else
                 [member.id for member in members if member.is_active and member.id < 1000])
    if user_id >= 0:
        chosen.add(chosen_account(server, user_id).id)
    state.frenzy_users = sorted(set(state.frenzy_users) | chosen)
    rally = _start(server, clan_id, state, difficulty, sorted(chosen))
    return {"frenzy_id": rally.id}


@control
def set_rally(server: Server, clan_id: int, **fields) -> dict:
    """Changes the clan's rally settings (the fields of ClanRally) or its running rally (those of Rally)."""
    _clan_of(server, clan_id)
    state = clan_state(server, clan_id)
    clan_keys = set(asdict(state)) - {"claimed"}
    rally = _rally(server, state.current_frenzy_id)
    for name, value in fields.items():
        if name in clan_keys:
            setattr(state, name, value)
        elif rally is not None and name in asdict(rally) and name not in ("id", "clan_id", "settled"):
            setattr(rally, name, value)
        else:
            raise ValueError(f"no rally field {name}")
    _save_clan(server, clan_id, state)
    if rally is not None:
        _save_rally(server, rally)
    return {"frenzy_id": state.current_frenzy_id}


@control
def give_rally_pieces(server: Server, type: int, count: int = 1, event_id: int = 0, user_id: int = 0) -> dict:
    """Adds pending pieces of a kind (0 start bonus, 1 an event's bonus, 2 plain, 3 a missed goal, 4 gifts)."""
    if type not in range(5) or (type in (EVENT_BONUS, PLACEHOLDER)) != (event_id > 0):
        raise ValueError("an event's bonus and a missed goal need an event, the others none")
    account = chosen_account(server, user_id)
    board = player_board(server, account.id)
    flags = {BONUS: {"is_bonus": True}, EVENT_BONUS: {"is_bonus": True}, PLAIN: {}, PLACEHOLDER:
             {"is_placeholder": True}, GIFT: {"is_gift": True}}[type]
    _add_pieces(board, count, board.current_frenzy_id, event_id=event_id, **flags)
    _save_board(server, account.id, board)
    return {"pending": board.pending}


@control
def rally_board(server: Server, user_id: int = 0) -> dict:
    """The player's board record, as the server keeps it."""
    return asdict(player_board(server, chosen_account(server, user_id).id))


@control
def rally_state(server: Server, clan_id: int) -> dict:
    """The clan's rally settings, and its running rally."""
    state = clan_state(server, clan_id)
    rally = _rally(server, state.current_frenzy_id)
    return {"clan": asdict(state), "rally": asdict(rally) if rally else None,
            "event_ids": _rally_event_ids(server, rally) if rally else []}


# Pictures

@content(rf"rally/trunk/(?P<trunk>small|medium|large)_(?P<number_id>[0-9]+)_(?P<look>open|closed){SIZE_SUFFIX}?[.]png")
def trunk_piece(download: Download, trunk: str, number_id: int, look: str, size_class: str | None) -> Drawing:
    return Drawing(art.render_trunk_piece, trunk, number_id, look == "open", size_class or "_hd")


@content(rf"rally/trunk/(?P<trunk>small|medium|large)_full{SIZE_SUFFIX}?[.]png")
def full_trunk(download: Download, trunk: str, size_class: str | None) -> Drawing:
    return Drawing(art.render_full_trunk, trunk, size_class or "_hd")


@content(rf"rally/mystery{SIZE_SUFFIX}?[.]png")
def mystery_piece(download: Download, size_class: str | None) -> Drawing:
    return Drawing(art.render_trunk_piece, "small", 0, False, size_class or "_hd")
