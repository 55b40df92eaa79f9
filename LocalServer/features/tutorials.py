"""Guided tutorials: the instruction sets that the client runs, and the tactical tours that players finish.

An instruction set's text lives once, in the package's sources; the server hands out the same text as the model's
"instruction", so that a client reading its sets from the server and one reading them from its package run alike."""

from dataclasses import dataclass
from pathlib import Path

from ..core.actions import Call, action
from ..core.content import Download, Drawing, content
from ..core.accounts import Account
from ..core.control import control
from ..core.errors import BadRequest
from ..core.server import Server
from ..world import World
from ..world.events import FIRST_TUTORIAL_EVENT, SECOND_TUTORIAL_EVENT
from .avatar import SIZE_SUFFIX
from .looks import model as looks_model

SETS_FOLDER = Path(__file__).resolve().parents[2] / "Resources" / "Tutorials" / "files"


@dataclass(frozen=True)
class InstructionSet:
    id: int
    name: str
    description: str
    priority_group: str = ""
    priority: int = 0

    def text(self) -> str:
        return (SETS_FOLDER / f"{self.name}.json").read_text()


INSTRUCTION_SETS = {
    instruction_set.id: instruction_set
    for instruction_set in (
        InstructionSet(901, "feed_top_looks_tip", "Points at the filter of the top looks the first time they show.",
                       "feed", 1),
        InstructionSet(902, "tour_events", "The first visit to the events hub: the offer, the style tour, how an "
                       "event runs and the video tour.", "events_tour", 2),
        InstructionSet(903, "tour_events_tip", "After the events tour, a tip on the top bar's balances.",
                       "events_tour", 1),
        InstructionSet(904, "nuf_main", "A new player's welcome, up to the starting gift."),
        InstructionSet(905, "nuf_main_classic", "A new player's welcome in the classic interface."),
        InstructionSet(906, "rally_join", "The rally tab of a member who sits out her house's rally: a tip on the "
                       "participation switch.", "rally", 1),
        InstructionSet(907, "nuf_first_steps", "A new player without a tracker: the clips and the way into the "
                       "first event."),
        InstructionSet(908, "promo_front_row", "A front-row code that came with the install: offered and claimed "
                       "once the tutorial is over."),
    )
}


def instruction_models(ids: list[int]) -> list[dict]:
    """The models that a reply naming these sets carries, so that the client can read them when it gets to them."""
    models = []
    for set_id in ids:
        instruction_set = INSTRUCTION_SETS.get(set_id)
        if instruction_set is None:
            continue
        models.append({"$": "InstructionSetData", "id": set_id, "name": instruction_set.name,
                       "instruction": instruction_set.text(), "description": instruction_set.description})
        if instruction_set.priority_group:
            models.append({"$": "TacticalTutorialData", "id": set_id, "instruction_set_id": set_id,
                           "priority_group": instruction_set.priority_group, "priority": instruction_set.priority})
    return models


def session_fields(call: Call) -> dict:
    """What a reply that begins a session tells of the player's tutorials."""
    account = call.account
    fields = {"hide_nuf_videos": account.hide_nuf_videos}
    if event_id := current_tutorial_event(account):
        fields["tutorial_event_id"] = event_id
    cache = dict(account.session_cache) | _first_look(call)
    waiting = [set_id for set_id in account.instruction_set_ids if set_id not in account.finished_tutorials]
    if not waiting:
        return fields | ({"session_cache": cache} if cache else {})
    call.send(*instruction_models(waiting))
    return fields | {"instruction_set_ids": waiting, "session_cache": cache}


def _first_look(call: Call) -> dict:
    """A player who entered the first event and left before its card showed finds the card again: the flow reads the
    look under the name of the event that told it of the look."""
    from .events import entry_of  # which reads the tutorials

    account = call.account
    if account.tutorial_state != FIRST_EVENT_ENTERED:
        return {}
    look = entry_of(call.server, account.id, FIRST_TUTORIAL_EVENT)
    if look is None:
        return {}
    call.send(looks_model(call.server, look))
    return {"USER_OUTFIT_CREATED": str(look.id)}


RALLY_TOUR = 906
# Every new install is named the front-row offer: a celebrity's link may have brought a code, which waits on the device
# for the tutorial to end; the set looks for it then.
FRONT_ROW_OFFER = 908


def rally_tour(call: Call, taking_part: bool) -> dict:
    """What the rally tab's reply names for a member on the rally's board who has switched herself off: the tour of
    the participation switch, until she has seen it."""
    account = call.account
    if taking_part or RALLY_TOUR in account.finished_tutorials:
        return {}
    # Under test control, as for the new-user tutorial, only a player whose account names the tour takes it.
    if call.server.options.control and RALLY_TOUR not in account.instruction_set_ids:
        return {}
    call.send(*instruction_models([RALLY_TOUR]))
    return {"instruction_set_ids": [RALLY_TOUR]}


@action("UpdateTacticalTutorial")
def update_tactical_tutorial(call: Call) -> dict:
    """A tour is finished: it is not named again, and the flows may read that it is."""
    set_id = call.integer("instruction_set_id")
    if set_id not in INSTRUCTION_SETS:
        raise BadRequest("no such instruction set")
    account = call.account
    if set_id not in account.finished_tutorials:
        account.finished_tutorials.append(set_id)
    account.session_cache[f"tutorial_{set_id}_finished"] = "true"
    return {"session_cache": dict(account.session_cache)}



# The new-user tutorial: its two events, the closet that its second event is dressed from, and what a new player is
# given when it ends.
TUTORIALS = {
    1: {"main_instruction_set_id": 904, "first_event_id": FIRST_TUTORIAL_EVENT,
        "second_event_id": SECOND_TUTORIAL_EVENT, "starting_cash": 1500, "starting_diamonds": 25},
    2: {"main_instruction_set_id": 905, "first_event_id": FIRST_TUTORIAL_EVENT,
        "second_event_id": SECOND_TUTORIAL_EVENT, "starting_cash": 1500, "starting_diamonds": 25},
}
MODERN_TUTORIAL, CLASSIC_TUTORIAL = 1, 2
# What a player is led by whose progress the client is not told of: the new-user data names a shorter set.
UNTRACKED_MAIN_SET = 907
# The states of the tutorial, each reached by the player's own doing; its flows resume at the step of the same number.
IN_TUTORIAL, FIRST_EVENT_ENTERED, NAMED, SECOND_EVENT_ENTERED, FINISHED = 1, 2, 3, 4, 6


def start_tutorial(account: Account) -> None:
    """A new install follows the tutorial of its interface from its first state."""
    account.tutorial_id = CLASSIC_TUTORIAL if account.uses_old_login_flow else MODERN_TUTORIAL
    account.tutorial_state = IN_TUTORIAL
    for set_id in (main_set_id(account), FRONT_ROW_OFFER):
        if set_id not in account.instruction_set_ids:
            account.instruction_set_ids.append(set_id)


def main_set_id(account: Account) -> int:
    """The set that leads the player through the tutorial: the tutorial's own, or without a tracker the one that the
    new-user data names."""
    if account.tutorial_tracker_withheld:
        return UNTRACKED_MAIN_SET
    return TUTORIALS.get(account.tutorial_id, {}).get("main_instruction_set_id", 0)


def progress_models(server: Server, account: Account) -> list[dict]:
    """What the client is told of the player's place in the tutorial: the tracker and its tutorial, or without a
    tracker only the new-user data, which names the events and the set but no state to resume at."""
    if account.tutorial_tracker_withheld:
        return [{"$": "NUFData", "id": 0, "main_instruction_set_id": UNTRACKED_MAIN_SET,
                 "event_id": FIRST_TUTORIAL_EVENT, "second_event_id": SECOND_TUTORIAL_EVENT}]
    # Nothing is locked unless a test asks for it; a player outside the new-user tutorial is in state 0.
    tracker = {"$": "UserTutorialProgressTrackerData", "id": account.id, "state": account.tutorial_state,
               "locked_features": dict.fromkeys(account.locked_features, True),
               "unlock_feature_thresholds": account.locked_features}
    if not account.tutorial_id:
        return [tracker]
    tracker["tutorial_id"] = account.tutorial_id
    return [tracker, tutorial_model(server, account.tutorial_id)]


@control
def withhold_tutorial_tracker(server: Server, withheld: bool = True, user_id: int = 0) -> None:
    """From the next reply on, the player's client hears of no tracker, only of the new-user data."""
    from .account import chosen_account  # which starts the tutorial of a new player

    account = chosen_account(server, user_id)
    account.tutorial_tracker_withheld = withheld
    if withheld and account.tutorial_id and UNTRACKED_MAIN_SET not in account.instruction_set_ids:
        account.instruction_set_ids.append(UNTRACKED_MAIN_SET)
    server.accounts.save(account)


def _advance(account: Account, reached: int) -> None:
    """The tutorial only moves forward, and only while it runs."""
    if IN_TUTORIAL <= account.tutorial_state < reached:
        account.tutorial_state = reached


def player_named(account: Account) -> None:
    _advance(account, NAMED)


def awaits_name(account: Account) -> bool:
    """Whether the player still goes by the name that her account was given, which the tutorial asks her to change."""
    return bool(account.tutorial_id) and IN_TUTORIAL <= account.tutorial_state < NAMED


def event_entered(account: Account, event_id: int) -> int:
    """An entry in one of the tutorial's events moves it on. Returns the tutorial event that comes next, or 0."""
    if account.tutorial_state in (0, FINISHED):
        return 0
    if event_id == FIRST_TUTORIAL_EVENT:
        _advance(account, FIRST_EVENT_ENTERED)
        return SECOND_TUTORIAL_EVENT
    if event_id == SECOND_TUTORIAL_EVENT:
        _advance(account, SECOND_EVENT_ENTERED)
    return 0


def tutorial_events_shown(account: Account) -> list[int]:
    """The feed lists the tutorial's events to a player in it: the second once the first is entered."""
    if not account.tutorial_id or not IN_TUTORIAL <= account.tutorial_state < FINISHED:
        return []
    second = [SECOND_TUTORIAL_EVENT] if account.tutorial_state >= FIRST_EVENT_ENTERED else []
    return [FIRST_TUTORIAL_EVENT, *second]


def current_tutorial_event(account: Account) -> int:
    """The tutorial's event that the player is to enter next, or 0."""
    if not account.tutorial_id:
        return 0
    if IN_TUTORIAL <= account.tutorial_state < FIRST_EVENT_ENTERED:
        return FIRST_TUTORIAL_EVENT
    if NAMED <= account.tutorial_state < SECOND_EVENT_ENTERED:
        return SECOND_TUTORIAL_EVENT
    return 0


def tutorial_model(server: Server, tutorial_id: int) -> dict:
    closet_ids = tutorial_closet(server.world)
    return {"$": "TutorialData", "id": tutorial_id, **TUTORIALS.get(tutorial_id, {}), "second_closet": closet_ids}


def tutorial_closet(world: World) -> list[int]:
    """What the tutorial's second event is dressed from: the first closet that every player is given, so that any look
    of it can be entered."""
    from .closet import starter_ids  # which the tutorial's closet reads

    return starter_ids(world)


def _tactical_set_ids() -> list[int]:
    """The tours that the end of the new-user tutorial names; the rally's tour is named by the rally tab."""
    return [set_id for set_id, instruction_set in INSTRUCTION_SETS.items()
            if instruction_set.priority_group and set_id != RALLY_TOUR]


@action("FinalizeUser")
def finalize_user(call: Call) -> dict:
    """The new-user tutorial ends: its starting amounts are given once, however often the client asks, and the tactical
    tours are named."""
    from .profiles import own_models

    account = call.account
    tutorial = TUTORIALS.get(account.tutorial_id, {})
    if not account.starting_gift_granted:
        account.cash += tutorial.get("starting_cash", 0)
        account.diamonds += tutorial.get("starting_diamonds", 0)
        account.starting_gift_granted = True
    account.tutorial_state = FINISHED
    # The welcome is over and is not named again.
    main = main_set_id(account)
    account.instruction_set_ids = [set_id for set_id in account.instruction_set_ids if set_id != main]
    call.send(*own_models(call.server, account))
    tours = [set_id for set_id in _tactical_set_ids() if set_id not in account.finished_tutorials]
    call.send(*instruction_models(tours))
    return {"UserData": [account.id], "instruction_set_ids": tours}


# The pictures of the new player's popups fill their frame, which is 1280 by 784 points.
_PICTURE_SIZE = (960, 588)


@content(rf"_misc/nuf_gift{SIZE_SUFFIX}?[.]png")
def gift_picture(download: Download, size_class: str | None) -> Drawing:
    """The new player's gift: a rose box tied with gold, its lid lifted."""
    return Drawing(_render_gift, _PICTURE_SIZE)


def _render_gift(size: tuple[int, int]) -> bytes:
    from PIL import Image, ImageDraw

    from .. import art
    from ..art.palette import GOLD, PAPER, ROSE

    width, height = size
    picture = Image.new("RGBA", size, PAPER)
    pen = ImageDraw.Draw(picture)
    box = (width * 0.3, height * 0.42, width * 0.7, height * 0.92)
    pen.rectangle(box, fill=ROSE)
    pen.rectangle((width * 0.47, box[1], width * 0.53, box[3]), fill=GOLD)
    pen.polygon([(width * 0.27, height * 0.3), (width * 0.73, height * 0.24), (width * 0.74, height * 0.33),
                 (width * 0.28, height * 0.39)], fill=ROSE)
    pen.polygon([(width * 0.47, height * 0.28), (width * 0.53, height * 0.27), (width * 0.54, height * 0.36),
                 (width * 0.48, height * 0.37)], fill=GOLD)
    for index in range(9):
        x = width * (0.2 + 0.075 * index)
        y = height * (0.12 + 0.06 * (index % 3))
        radius = width * (0.012 + 0.006 * (index % 2))
        pen.ellipse((x - radius, y - radius, x + radius, y + radius), fill=GOLD if index % 2 else ROSE)
    return art.encode(picture, "png")


@content(rf"_misc/nuf_front_row{SIZE_SUFFIX}?[.]jpg")
def front_row_picture(download: Download, size_class: str | None) -> Drawing:
    """The celebrity look that the front-row promotion offers: a figure in the midnight gown under the spotlights."""
    return Drawing(_render_front_row, _PICTURE_SIZE)


@content(rf"_misc/tour_runway{SIZE_SUFFIX}?[.]jpg")
def runway_picture(download: Download, size_class: str | None) -> Drawing:
    """The events hub's welcome: a look on the catwalk, as every entered look walks it."""
    return Drawing(_render_runway, _PICTURE_SIZE)


# The picture of the event tour's tip fills a frame of 1280 by 480 points: a picture of the new player's shape would
# lose the figure's head and feet to the crop.
_TIP_PICTURE_SIZE = (960, 360)


@content(rf"_misc/tip_event_timing{SIZE_SUFFIX}?[.]jpg")
def tip_timing_picture(download: Download, size_class: str | None) -> Drawing:
    """The tip on an event's timing: the midnight gown on the runway, whole from head to foot."""
    return Drawing(_render_front_row, _TIP_PICTURE_SIZE)


def _render_runway(size: tuple[int, int]) -> bytes:
    from .. import art
    from ..art import scenery
    from ..art.looks import OUTFITS, PERSONS

    return art.encode(scenery.photograph(PERSONS[1].wearing(*OUTFITS["gala"]), size, "full", "runway"), "jpg")


def _render_front_row(size: tuple[int, int]) -> bytes:
    from .. import art
    from ..art import scenery
    from ..art.looks import OUTFITS, PERSONS

    return art.encode(scenery.photograph(PERSONS[2].wearing(*OUTFITS["midnight"]), size, "full", "runway"), "jpg")
