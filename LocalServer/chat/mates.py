"""The sample clan's players as chat partners: small XMPP clients in the local server's event loop, each logged in
with a session that the server opens for it, so that their messages reach the game through the real chat server."""

import asyncio
import logging

# Its pure-Python fallback is fast enough for a few mates; it need not say so on the terminal.
logging.getLogger("slixmpp.stringprep").setLevel(logging.ERROR)

import slixmpp  # noqa: E402

from .prosody import HOST, ROOMS_HOST, ROOM_PREFIX  # noqa: E402

log = logging.getLogger(__name__)

RESOURCE = "TivroClient"
CONNECT_SECONDS = 15


class _Client(slixmpp.ClientXMPP):
    def __init__(self, user_id: int, session_id: str, anchor: str, resource: str):
        super().__init__(f"{user_id}@{HOST}/{resource}", session_id)
        self.ca_certs = anchor
        self.register_plugin("xep_0045")
        self.register_plugin("xep_0199")
        self.started = asyncio.Event()
        self.ended = asyncio.Event()
        self.add_event_handler("session_start", lambda _: self.started.set())
        self.add_event_handler("disconnected", lambda _: self.ended.set())
        self.add_event_handler("failed_auth", lambda _: self.ended.set())
        self.add_event_handler("connection_failed", lambda _: self.ended.set())


class Mate:
    """One player's connection. A mate may also stand for a player of the game, to log in as that player elsewhere."""

    def __init__(self, user_id: int, name: str, session_id: str, chat, resource: str = RESOURCE):
        self.user_id = user_id
        self.name = name
        self._session_id = session_id
        self._chat = chat
        self._resource = resource
        self._client: _Client | None = None
        self.room = ""
        self.on_message = None  # called with (nickname, body) for every room message after the join
        self._echoes: dict[str, asyncio.Future] = {}  # by message id: what say waits for

    @property
    def connected(self) -> bool:
        return self._client is not None and self._client.started.is_set() and not self._client.ended.is_set()

    async def connect(self) -> None:
        if self.connected:
            return
        client = _Client(self.user_id, self._session_id, str(self._chat.anchor), self._resource)
        client.add_event_handler("groupchat_message", self._heard)
        client.add_event_handler("groupchat_message_error", self._refused)
        client.add_event_handler("disconnected", lambda _: self._end_echoes("the connection ended"))
        client.default_port = self._chat.port  # what its resolver gives the host it looks up
        client.connect(("localhost", self._chat.port))
        done, _ = await asyncio.wait([asyncio.ensure_future(client.started.wait()),
                                      asyncio.ensure_future(client.ended.wait())],
                                     timeout=CONNECT_SECONDS, return_when=asyncio.FIRST_COMPLETED)
        if not client.started.is_set():
            client.abort()
            raise RuntimeError(f"{self.user_id} could not log in to the chat server")
        client.send_presence()
        self._client = client

    async def join(self, clan_id: int, show: str = "") -> None:
        """Enters the clan's room, or shows another presence there; "away" is one."""
        await self.connect()
        room = f"{ROOM_PREFIX}{clan_id}@{ROOMS_HOST}"
        if self.room == room:
            self._client.send_presence(pto=f"{room}/{self.user_id}", pshow=show)
            return
        self.room = room
        # The plugin waits for the joined presence alone, so a refusal is watched for here.
        refusal = asyncio.get_running_loop().create_future()

        def refused(presence) -> None:
            if presence["from"].bare == room and not refusal.done():
                refusal.set_result(presence["error"]["condition"])

        self._client.add_event_handler("presence_error", refused)
        joining = asyncio.ensure_future(self._client.plugin["xep_0045"].join_muc_wait(
            room, str(self.user_id), maxstanzas=0, presence_options={"pshow": show} if show else None))
        try:
            await asyncio.wait([joining, refusal], timeout=CONNECT_SECONDS, return_when=asyncio.FIRST_COMPLETED)
        finally:
            self._client.del_event_handler("presence_error", refused)
        if not joining.done() or joining.exception() is not None or refusal.done():
            joining.cancel()
            self.room = ""
            reason = refusal.result() if refusal.done() else "no answer"
            raise RuntimeError(f"{self.user_id} may not enter {room}: {reason}")

    def leave(self) -> None:
        if self.connected and self.room:
            self._client.plugin["xep_0045"].leave_muc(self.room, str(self.user_id))
        self.room = ""

    async def say(self, body: str) -> None:
        """Returns once the room has passed the message on, back to the mate too. Then the room has it, and the
        mate's next message cannot overtake it, as the library would let it overtake a stanza that its outgoing
        filters keep for more than a second."""
        if not self.room:
            raise RuntimeError(f"{self.user_id} is in no room")
        message = self._client.make_message(mto=self.room, mbody=body, mtype="groupchat")
        message["id"] = self._client.new_id()
        echo = asyncio.get_running_loop().create_future()
        self._echoes[message["id"]] = echo
        try:
            message.send()
            await asyncio.wait_for(echo, CONNECT_SECONDS)
        except TimeoutError:
            raise RuntimeError(f"{self.room} did not pass on a message of {self.user_id}") from None
        finally:
            self._echoes.pop(message["id"], None)

    async def disconnect(self) -> None:
        if self._client is not None:
            client, self._client = self._client, None
            if not client.ended.is_set():
                client.disconnect(wait=0)
                try:
                    await asyncio.wait_for(client.ended.wait(), CONNECT_SECONDS)
                except TimeoutError:
                    client.abort()
            self._end_echoes("the mate logged out")
            # The library keeps a task for its outgoing filters past the end of the stream; it would be reported
            # as destroyed while pending once the client is gone.
            if client._run_out_filters is not None:
                client._run_out_filters.cancel()
        self.room = ""

    def _heard(self, message) -> None:
        if message["mucnick"] == str(self.user_id):
            self._settle_echo(message["id"], None)
        if self.on_message and message["mucroom"] == self.room.split("/")[0] and not message["delay"]["stamp"]:
            self.on_message(message["mucnick"], message["body"])

    def _refused(self, message) -> None:
        self._settle_echo(message["id"], RuntimeError(
            f"{message['from'].bare} refused a message of {self.user_id}: {message['error']['condition']}"))

    def _settle_echo(self, message_id: str, error: Exception | None) -> None:
        echo = self._echoes.get(message_id)
        if echo is None or echo.done():
            return
        if error is None:
            echo.set_result(None)
        else:
            echo.set_exception(error)

    def _end_echoes(self, reason: str) -> None:
        for echo in self._echoes.values():
            if not echo.done():
                echo.set_exception(RuntimeError(f"{self.user_id} said nothing more: {reason}"))
