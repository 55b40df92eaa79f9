"""Style advice: a player asks the house about up to three pictured looks of an event, and mates answer."""

import json
import re

from ..core.accounts import FIRST_PLAYER_ID
from ..core.actions import Call, action
from ..core.control import control
from ..core.database import table
from ..core.errors import BadRequest, Refusal
from ..core.server import Server
from . import clan_state, configuration, events, looks

table("advice (id INTEGER PRIMARY KEY, user_id INTEGER NOT NULL, event_id INTEGER NOT NULL, state TEXT NOT NULL)")

MOST_LOOKS = 3


def _picture_pattern(server: Server) -> re.Pattern:
    """The share pictures of this server's looks: nothing else may be asked about."""
    return re.compile(re.escape(f"{server.url}/look/share/") + r"[0-9]+[.]jpg")


def create(server: Server, user_id: int, event_id: int, urls: list[str]) -> int:
    """The id of a new request; refused unless it names one to three of this server's share pictures."""
    pattern = _picture_pattern(server)
    if not 1 <= len(urls) <= MOST_LOOKS or not all(pattern.fullmatch(url) for url in urls):
        raise Refusal("Advice not sent", "Add one to three of your looks and try again.")
    state = json.dumps({"urls": urls, "advices": []})
    return server.db.execute("INSERT INTO advice VALUES (NULL, ?, ?, ?)", user_id, event_id, state).lastrowid


def _get(server: Server, advice_id: int) -> dict | None:
    row = server.db.row("SELECT user_id, event_id, state FROM advice WHERE id = ?", advice_id)
    return row and {"id": advice_id, "user_id": row["user_id"], "event_id": row["event_id"], **json.loads(row["state"])}


def _save(server: Server, advice: dict) -> None:
    state = json.dumps({"urls": advice["urls"], "advices": advice["advices"]})
    server.db.execute("UPDATE advice SET state = ? WHERE id = ?", state, advice["id"])


def give(server: Server, advice_id: int, giver_id: int, text: str) -> dict:
    """Appends an answer; refused when it is empty, too long or the asker's own."""
    advice = _get(server, advice_id)
    if advice is None:
        raise Refusal("Not found", "This request for advice is no longer there.")
    if giver_id == advice["user_id"]:
        raise Refusal("Advice not sent", "You cannot answer your own request.")
    if not text.strip() or len(text) > configuration.value(server, "chat_character_limit"):
        raise Refusal("Advice not sent", "Write a few words, within the limit, and try again.")
    advice["advices"].append({"user_id": giver_id, "advice": text, "time": server.now()})
    _save(server, advice)
    return advice


def _clan_of(server: Server, user_id: int) -> int:
    account = server.accounts.get(user_id)
    if account:
        return account.clan_id
    return server.db.value("SELECT clan_id FROM computer_players WHERE id = ?", user_id) or 0


def model(advice: dict) -> dict:
    return {
        "$": "AdviceData",
        "id": advice["id"],
        "user_id": advice["user_id"],
        "event_id": advice["event_id"],
        "numOfAdvices": len(advice["advices"]),
        "urls": advice["urls"],
        "advices": advice["advices"],
    }


def _people(call: Call, advice: dict) -> list[dict]:
    ids = dict.fromkeys([advice["user_id"], *(answer["user_id"] for answer in advice["advices"])])
    members = (clan_state.person(call.server, user_id) for user_id in ids)
    return [clan_state.profile_of(call.server, member) for member in members if member]


def _send_thread(call: Call, advice: dict) -> None:
    call.send(model(advice), *_people(call, advice))
    if event := events.model(call.server, call.account, advice["event_id"]):
        call.send(event)


@action("Advice")
def advice_action(call: Call) -> dict:
    operation = call.text("operation")
    if operation == "create":
        urls = [url for url in call.text("urls").split(",") if url]
        advice_id = create(call.server, call.account.id, call.integer("event_id", default=0), urls)
        call.send(model(_get(call.server, advice_id)))
        return {"adviceId": advice_id, "AdviceData": [advice_id]}
    advice = _get(call.server, call.integer("advice_id"))
    if advice is None:
        raise Refusal("Not found", "This request for advice is no longer there.")
    asker_clan = _clan_of(call.server, advice["user_id"])
    if call.account.id != advice["user_id"] and (not asker_clan or call.account.clan_id != asker_clan):
        raise Refusal("Not in the house", "Only the house of the player who asked can see this.")
    if operation == "get":
        _send_thread(call, advice)
        return {"AdviceData": [advice["id"]]}
    if operation == "give":
        advice = give(call.server, advice["id"], call.account.id, call.text("advice", default=""))
        _send_thread(call, advice)
        return {"adviceId": advice["id"], "AdviceData": [advice["id"]]}
    raise BadRequest(f"no advice operation {operation!r}")


@control
def sample_look(server: Server, index: int = 0) -> dict:
    """A listed look of the sample world, with its owner and its share picture."""
    look = looks.listed(server)[index]
    return {"look_id": look.id, "user_id": look.user_id, "url": looks.share_url(server, look)}


@control
def advice_request(server: Server, advice_id: int) -> dict:
    return _get(server, advice_id) or {}


@control
def create_advice(server: Server, clan_id: int, looks_count: int = 2, event_id: int = 0) -> dict:
    """A request of a sample member of the house, about that many sample looks, for the first event running unless
    another is named."""
    event_id = event_id or events.current_events(server)[0].id
    house = clan_state.get(server, clan_id)
    sample_members = [member for member in clan_state.members(server, house) if member.id < FIRST_PLAYER_ID] \
        if house else []
    if not sample_members:
        raise BadRequest("the house has no sample member")
    asker = sample_members[0]
    urls = [looks.share_url(server, look) for look in looks.listed(server)[:looks_count]]
    advice_id = create(server, asker.id, event_id, urls)
    return {"advice_id": advice_id, "user_id": asker.id, "name": asker.name}


@control
def delete_look(server: Server, look_id: int) -> None:
    """Takes a look away, as its owner may, so that what still names it is refused."""
    server.db.execute("DELETE FROM looks WHERE id = ?", look_id)


@control
def give_advice(server: Server, advice_id: int, user_id: int, advice: str) -> dict:
    """An answer of that player, refused as the action refuses it."""
    return model(give(server, advice_id, user_id, advice))
