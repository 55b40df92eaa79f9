"""Guided tutorials: the instruction sets that the client runs, and the tactical tours that players finish.

An instruction set's text lives once, in the package's sources; the server hands out the same text as the model's
"instruction", so that a client reading its sets from the server and one reading them from its package run alike."""

from dataclasses import dataclass
from pathlib import Path

from ..core.actions import Call, action
from ..core.errors import BadRequest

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
    waiting = [set_id for set_id in account.instruction_set_ids if set_id not in account.finished_tutorials]
    if not waiting:
        return {"session_cache": dict(account.session_cache)} if account.session_cache else {}
    call.send(*instruction_models(waiting))
    return {"instruction_set_ids": waiting, "session_cache": dict(account.session_cache)}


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

