"""The clan chat's side of the game server.

The chat server asks it, over loopback HTTP and under a secret of the data folder, whether a session is open and
whether a player is in a clan; it records every room message in the journal; and it is told of every change of a
player's clan. The sample clan's players talk in the chat as the tests' controls bid them, or, under ./play, on their
own.
"""

from __future__ import annotations

import asyncio
import hmac
import json
import logging
import random
from typing import TYPE_CHECKING

import aiohttp
from aiohttp import web

from ..chat import messages
from ..chat.prosody import ChatServer
from ..core.application import endpoint
from ..core.control import control
from ..core.errors import BadRequest, Forbidden, NotFound, Refusal
from ..core.faults import disturb
from ..core.server import Server
from ..world import players
from . import advice, clan_state, events, looks, tutorials

if TYPE_CHECKING:
    from ..chat.mates import Mate
    from ..core.accounts import Account

log = logging.getLogger(__name__)

LIVELY_MATES = (2, 3)  # present in the sample clan's room under ./play
_ANSWERS = ("Love it!", "That sounds gorgeous.", "Ooh, tell me more.", "Count me in!", "So chic.",
            "Ha, same here.", "Great idea, let's do it.")
_GREETING = "Welcome to {house}, {name}! Say hi any time."
_WELCOMED = "chat_welcomed"  # the players whom the sample house has welcomed since they last joined it
ANSWER_DELAY_SECONDS = (1.5, 4.0)
ADVICE_DELAY_SECONDS = (10.0, 25.0)
_ADVICE = ("The second one, with gold shoes.", "Go bolder on the colour!", "The first look is stunning.",
           "Add a belt and it is perfect.")


class Chat:
    """The running chat server and the mates who are logged in to it."""

    def __init__(self, server: Server, chat_server: ChatServer):
        self.server = server
        self.chat_server = chat_server
        self.mates: dict[int, Mate] = {}
        self.impostors: list[Mate] = []  # logins as a player of the game, from elsewhere
        self.lively = not server.options.control
        self._tasks: set[asyncio.Task] = set()
        server.accounts.clan_listeners.append(self._clan_changed)

    def run(self, coroutine) -> None:
        task = asyncio.get_running_loop().create_task(coroutine)
        self._tasks.add(task)
        task.add_done_callback(self._tasks.discard)

    # Membership

    def _clan_changed(self, user_id: int, before: int, after: int) -> None:
        self._set_welcomed(user_id, False)
        # Told once the change is stored, and as the database has it then: a change that was undone is not told.
        for clan_id in {before, after} - {0}:
            self.run(self._tell_membership(user_id, clan_id))

    async def _tell_membership(self, user_id: int, clan_id: int) -> None:
        member = clan_of(self.server, user_id) == clan_id
        await self.post_to_chat_server("membership", {"clan_id": clan_id, "user_id": user_id, "member": member})

    async def post_to_chat_server(self, path: str, content: dict) -> dict:
        if not self.chat_server.running:
            return {}
        address = f"http://127.0.0.1:{self.chat_server.http_port}/tivro/{path}"
        try:
            async with aiohttp.ClientSession() as session:
                async with session.post(address, json=content,
                                        headers={"X-Chat-Secret": self.chat_server.secret}) as response:
                    if response.status >= 300:
                        log.warning("The chat server answered %s to %s", response.status, path)
                        return {}
                    return await response.json(content_type=None) if response.status == 200 else {}
        except aiohttp.ClientError as error:
            log.warning("The chat server could not be told of %s: %s", path, error)
            return {}

    # Mates

    async def mate(self, user_id: int) -> Mate:
        # The mates' client library takes a tenth of the server's start to load, and most servers run no chat.
        from ..chat.mates import Mate

        if user_id not in self.mates:
            member = clan_state.person(self.server, user_id)
            if member is None:
                raise BadRequest("there is no such player")
            self.mates[user_id] = Mate(user_id, member.name, open_session(self.server, user_id), self.chat_server)
            if self.lively:
                self.mates[user_id].on_message = lambda nickname, body, mate=self.mates[user_id]: self._heard(
                    mate, nickname, body)
        return self.mates[user_id]

    def body(self, mate: Mate, kind: int, text: str, **fields) -> str:
        return messages.body(kind, fields.pop("sender_id", mate.user_id), fields.pop("sender_name", mate.name), text,
                             fields.pop("ts", 0) or self.server.now(), **fields)

    def _heard(self, mate: Mate, nickname: str, body: str) -> None:
        """Under ./play the first mate answers the players' messages after a moment, and their requests for advice
        within half a minute."""
        if mate.user_id != LIVELY_MATES[0] or not nickname.isdigit() or int(nickname) in self.mates:
            return
        advice_id = _requested_advice(body)
        if advice_id:
            self.later(ADVICE_DELAY_SECONDS, self._advise_if_present(mate, advice_id))
            return
        answer = self.body(mate, messages.TEXT, random.choice(_ANSWERS))
        self.later(ANSWER_DELAY_SECONDS, self._say_if_present(mate, answer))

    def later(self, seconds: tuple[float, float], coroutine) -> None:
        """Runs the coroutine after a random time within those bounds."""

        async def wait_and_run() -> None:
            try:
                await asyncio.sleep(random.uniform(*seconds))
            except asyncio.CancelledError:
                coroutine.close()
                raise
            await coroutine

        self.run(wait_and_run())

    async def _advise_if_present(self, mate: Mate, advice_id: int) -> None:
        if mate.room and mate.connected:
            try:
                await mate.say(self.give_advice(mate, advice_id, random.choice(_ADVICE)))
            except Refusal as refusal:
                log.info("A mate's advice was refused: %s", refusal)
            except RuntimeError as error:
                log.info("A mate's advice did not reach the room: %s", error)

    def give_advice(self, mate: Mate, advice_id: int, text: str, quote: str = "") -> str:
        """Stores the answer as the advice thread's "give" would, and returns its room message."""
        with self.server.db.transaction():
            advice.give(self.server, advice_id, mate.user_id, quote + text)
        return self.body(mate, messages.ADVICE_ANSWER, quote + text, advice_id=advice_id,
                         appended_length=len(quote.encode()))

    def ask_advice(self, mate: Mate, looks_count: int, text: str) -> str:
        """Makes a request of the mate about sample looks, and returns its room message."""
        urls = [looks.share_url(self.server, look) for look in looks.listed(self.server)[:looks_count]]
        with self.server.db.transaction():
            advice_id = advice.create(self.server, mate.user_id, events.current_events(self.server)[0].id, urls)
        return self.body(mate, messages.ADVICE_REQUEST, text, advice_id=advice_id)

    @staticmethod
    async def _say_if_present(mate: Mate, body: str) -> None:
        if mate.room and mate.connected:
            try:
                await mate.say(body)
            except RuntimeError as error:
                log.info("A mate's words did not reach the room: %s", error)

    async def greet(self, user_id: int, clan_id: int) -> None:
        """The first mate welcomes a member of the sample house once, as she first comes into its room after joining
        it: the room lets her in again each time her chat connects, after every return from the background or the
        network, and the members of other houses meet in rooms of their own."""
        mate = self.mates.get(LIVELY_MATES[0])
        if clan_id != players.CLAN_ID or user_id in self.server.db.setting(_WELCOMED, []):
            return
        person = clan_state.person(self.server, user_id)
        # A new player joins the house before the tutorial asks for her name: the welcome waits for the name she
        # chooses, and the room's history would otherwise keep greeting her by the one her account was given.
        if person and person.account and tutorials.awaits_name(person.account):
            return
        if mate and mate.room and person:
            self._set_welcomed(user_id, True)
            text = _GREETING.format(house=players.CLAN_NAME, name=person.name)
            self.later(ANSWER_DELAY_SECONDS, self._say_if_present(mate, self.body(mate, messages.TEXT, text)))

    def player_named(self, account: Account) -> None:
        """A player of the sample house who has chosen her name is welcomed now if her welcome waited for it."""
        if self.lively:
            self.run(self.greet(account.id, account.clan_id))

    def _set_welcomed(self, user_id: int, welcomed: bool) -> None:
        # Kept with the server's state, as the room keeps its history: a restarted server welcomes nobody again.
        before = set(self.server.db.setting(_WELCOMED, []))
        after = before | {user_id} if welcomed else before - {user_id}
        if after != before:
            self.server.db.set_setting(_WELCOMED, sorted(after))

    async def bring_lively_mates(self) -> None:
        for user_id in LIVELY_MATES:
            try:
                await (await self.mate(user_id)).join(players.CLAN_ID)
            except RuntimeError as error:
                log.warning("A mate stays away from the chat: %s", error)


def _requested_advice(body: str) -> int:
    """The advice id of a request for advice, or 0 for any other body."""
    try:
        content = json.loads(body)
        if int(content.get("msgType", -1)) == messages.ADVICE_REQUEST:
            return int(content.get("adviceID", 0))
    except (ValueError, TypeError, AttributeError):
        pass
    return 0


def clan_of(server: Server, user_id: int) -> int:
    if account := server.accounts.get(user_id):
        return account.clan_id
    return server.db.value("SELECT clan_id FROM computer_players WHERE id = ?", user_id) or 0


def open_session(server: Server, user_id: int) -> str:
    """A session of the player or computer player, as a login opens one: what the chat server's login checks."""
    if account := server.accounts.get(user_id):
        with server.db.transaction():
            return server.accounts.open_session(account)
    import secrets

    session_id = secrets.token_hex(16)
    with server.db.transaction():
        server.db.execute("INSERT INTO sessions VALUES (?, ?)", session_id, user_id)
    return session_id


async def start(server: Server) -> None:
    """Starts the chat server beside the game server; `ready` is announced after this returns."""
    chat_server = ChatServer(server.options.data / "chat", server.url, journal=server.options.control)
    await chat_server.start()
    server.chat = Chat(server, chat_server)
    if server.chat.lively:
        await server.chat.bring_lively_mates()


def running_chat(server: Server) -> Chat:
    if server.chat is None:
        raise NotFound("this server runs no chat server")
    return server.chat


# What the chat server asks


async def _question(server: Server, request: web.Request) -> dict:
    chat = running_chat(server)
    if not hmac.compare_digest(request.headers.get("X-Chat-Secret", ""), chat.chat_server.secret):
        raise Forbidden("the chat server's secret is wrong")
    content = await request.json()
    if not isinstance(content, dict):
        raise BadRequest("a question is a JSON object")
    return content


def _user_id(content: dict) -> int:
    user_id = content.get("user_id")
    if not isinstance(user_id, int) or isinstance(user_id, bool) or user_id < 1:
        raise BadRequest("user_id is a positive integer")
    return user_id


@endpoint("/chat/session")
async def session_is_open(server: Server, request: web.Request) -> web.Response:
    content = await _question(server, request)
    user_id, session_id = _user_id(content), content.get("sid")
    if not isinstance(session_id, str) or not session_id:
        return web.json_response({"open": False})
    holder = server.db.value("SELECT user_id FROM sessions WHERE id = ?", session_id)
    return web.json_response({"open": holder == user_id})


@endpoint("/chat/member")
async def is_member(server: Server, request: web.Request) -> web.Response:
    content = await _question(server, request)
    user_id, clan_id = _user_id(content), content.get("clan_id")
    if not isinstance(clan_id, int) or clan_id < 1:
        raise BadRequest("clan_id is a positive integer")
    member = clan_of(server, user_id) == clan_id
    if member and server.chat.lively and user_id not in server.chat.mates:
        await server.chat.greet(user_id, clan_id)
    return web.json_response({"member": member})


@endpoint("/chat/journal")
async def room_messages(server: Server, request: web.Request) -> web.Response:
    """The room's messages in its order, as many as came while the chat server's previous post was on its way."""
    content = await _question(server, request)
    told = content.get("entries")
    if not isinstance(told, list) or not all(isinstance(entry, dict) for entry in told):
        raise BadRequest("entries is a list of objects")
    entries = [{key: str(entry.get(key, "")) for key in ("room", "nickname", "body")} for entry in told]

    async def serve() -> web.Response:
        for entry in entries:
            server.journal.record("chat", entry["room"], entry)
        return web.Response(status=204, body=b"")

    return await disturb(server.faults.for_question(request.path), request, serve)


# Controls


@control
async def chat_mate(server: Server, user_id: int, presence: str = "available", clan_id: int = 0) -> None:
    """A player of the sample world enters the room of its clan (or of clan_id), shows "away" there, or leaves
    ("unavailable"), logging out."""
    chat = running_chat(server)
    mate = await chat.mate(user_id)
    if presence == "unavailable":
        mate.leave()
        await mate.disconnect()
    elif presence in ("available", "away"):
        try:
            await mate.join(clan_id or clan_of(server, user_id), "away" if presence == "away" else "")
        except RuntimeError as refusal:
            raise BadRequest(str(refusal)) from None
    else:
        raise ValueError("the presences are available, away and unavailable")


async def _say(mate: Mate, body: str) -> None:
    try:
        await mate.say(body)
    except RuntimeError as refusal:
        raise BadRequest(str(refusal)) from None


@control
async def chat_say(server: Server, user_id: int, text: str = "", kind: int = messages.TEXT, body: str = "",
                   **fields) -> dict:
    """A mate in a room says a message of that kind (see messages.body for the fields), or sends the raw body."""
    chat = running_chat(server)
    mate = await chat.mate(user_id)
    sent = body or chat.body(mate, kind, text, **fields)
    await _say(mate, sent)
    return {"body": sent}


@control
async def chat_ask_advice(server: Server, user_id: int, looks_count: int = 2, text: str = "") -> dict:
    """A mate asks the house for advice on that many sample looks: the request is made on the server, and its card
    said in the room. Returns the `advice_id` and the `body`."""
    chat = running_chat(server)
    mate = await chat.mate(user_id)
    sent = chat.ask_advice(mate, looks_count, text)
    await _say(mate, sent)
    return {"advice_id": int(json.loads(sent)["adviceID"]), "body": sent}


@control
async def chat_give_advice(server: Server, user_id: int, advice_id: int, text: str, quote: str = "") -> dict:
    """A mate answers a request for advice, with `quote` before its words as the advice thread writes it."""
    chat = running_chat(server)
    mate = await chat.mate(user_id)
    try:
        sent = chat.give_advice(mate, advice_id, text, quote)
    except Refusal as refusal:
        raise BadRequest(str(refusal)) from None
    await _say(mate, sent)
    return {"body": sent}


@control
async def chat_drop(server: Server, user_id: int = 0) -> dict:
    """Ends the player's streams as a broken connection would, without a conflict."""
    from .account import chosen_account

    chat = running_chat(server)
    return await chat.post_to_chat_server("drop", {"user_id": chosen_account(server, user_id).id})


@control
async def chat_login_as(server: Server, user_id: int = 0) -> None:
    """Logs in to the chat as the player, as the game does, which throws the game's own login out."""
    from ..chat.mates import Mate
    from .account import chosen_account

    chat = running_chat(server)
    account = chosen_account(server, user_id)
    impostor = Mate(account.id, account.user_name, open_session(server, account.id), chat.chat_server)
    await impostor.connect()
    chat.impostors.append(impostor)


@control
async def chat_server(server: Server, action: str) -> dict:
    """"stop"s the chat server, "start"s it again on the same port and data, or restarts it under a certificate of
    an "other_authority"."""
    chat = running_chat(server)
    if action == "stop":
        await chat.chat_server.stop()
    elif action == "start":
        await chat.chat_server.start()
    elif action == "other_authority":
        await chat.chat_server.restart_with_other_authority()
    else:
        raise ValueError("the actions are stop, start and other_authority")
    if action != "start":
        for mate in [*chat.mates.values(), *chat.impostors]:
            await mate.disconnect()
        chat.impostors.clear()
    return {"port": chat.chat_server.port}
