"""A crowd of clan mates who post at a steady rate, to load the chat server and the game's chat with real traffic.

    /usr/bin/python3 -m LocalServer.chat.crowd --port PORT --anchor PEM --sessions FILE [--rate 10] [--seconds 60]

The sessions file is a JSON list of {"user_id", "sid", "name"}: players of the sample clan with a session open. Each
logs in over TLS and enters the clan's room; then "ready" is printed, and every mate posts `rate` text messages a
second for `seconds`, the n-th of a mate starting "#n from <user id>". Once the room has passed on every message (each
mate's last has come back to it), or after five minutes more, one JSON line tells how many each mate sent, how many of
them the room passed on, how long the posting took and how long until then:
{"sent": {"<user id>": count}, "passed": {"<user id>": count}, "posting": seconds, "seconds": seconds}.

A mate is a few lines of XMPP rather than a slixmpp client, logged in under the resource "crowd": the local chat
server passes such a session only its own messages back (mod_tivro_rooms.lua), since fifty copies of the room for
mates that read nothing of it would take the server's time from the players in the room. What arrives is read for the
number of the mate's own last message.
"""

import argparse
import asyncio
import base64
import ctypes
import json
import os
import re
import signal
import ssl
import sys
import time
from xml.sax.saxutils import escape, quoteattr

from . import messages
from .prosody import HOST, ROOMS_HOST, ROOM_PREFIX

CLAN_ID = 1
RESOURCE = "crowd"
LOGIN_SECONDS = 30
PASSING_SECONDS = 300  # for the room to pass on what the mates sent, when the server is behind them
LEAVING_SECONDS = 10  # for the server to end a mate's TLS session, once the mate has ended its stream
_PR_SET_PDEATHSIG = 1
_HEADER = (f"<?xml version='1.0'?><stream:stream to='{HOST}' version='1.0' xmlns='jabber:client' "
           "xmlns:stream='http://etherx.jabber.org/streams'>").encode()


class Refused(RuntimeError):
    pass


class _Mate:
    def __init__(self, user_id: int, sid: str, name: str):
        self.user_id = user_id
        self.sid = sid
        self.name = name
        self.sent = 0
        self.echoed = 0  # the number of the last own message that the room sent back
        self.posting_done = False
        self.all_echoed = asyncio.Event()
        self._reader: asyncio.StreamReader | None = None
        self._writer: asyncio.StreamWriter | None = None
        self._heard = b""

    @property
    def room(self) -> str:
        return f"{ROOM_PREFIX}{CLAN_ID}@{ROOMS_HOST}"

    async def _until(self, *markers: bytes) -> bytes:
        """Reads until one of the markers has arrived; returns what came up to and with it, and keeps the rest."""
        while True:
            found = [(self._heard.find(marker), marker) for marker in markers if marker in self._heard]
            if found:
                at, marker = min(found)
                heard, self._heard = self._heard[:at + len(marker)], self._heard[at + len(marker):]
                return heard
            more = await self._reader.read(65536)
            if not more:
                raise Refused(f"{self.user_id}: the chat server ended the stream: {self._heard[-300:]!r}")
            self._heard += more

    async def _open_stream(self) -> bytes:
        self._writer.write(_HEADER)
        return await self._until(b"</stream:features>")

    async def log_in(self, port: int, context: ssl.SSLContext) -> None:
        self._reader, self._writer = await asyncio.open_connection("127.0.0.1", port)
        await self._open_stream()
        self._writer.write(b"<starttls xmlns='urn:ietf:params:xml:ns:xmpp-tls'/>")
        if b"<proceed" not in await self._until(b"<proceed", b"<failure"):
            raise Refused(f"{self.user_id}: no TLS")
        await self._until(b"/>")
        self._heard = b""
        await self._writer.start_tls(context, server_hostname=HOST)
        await self._open_stream()
        plain = base64.b64encode(f"\0{self.user_id}\0{self.sid}".encode()).decode()
        self._writer.write(f"<auth xmlns='urn:ietf:params:xml:ns:xmpp-sasl' mechanism='PLAIN'>{plain}</auth>".encode())
        if b"<success" not in await self._until(b"<success", b"<failure"):
            raise Refused(f"{self.user_id}: the login was refused")
        self._heard = b""
        await self._open_stream()
        self._writer.write(f"<iq type='set' id='bind'><bind xmlns='urn:ietf:params:xml:ns:xmpp-bind'>"
                           f"<resource>{RESOURCE}</resource></bind></iq>".encode())
        await self._until(b"</iq>")

    async def join(self) -> None:
        self._writer.write(f"<presence to={quoteattr(f'{self.room}/{self.user_id}')}>"
                           "<x xmlns='http://jabber.org/protocol/muc'><history maxstanzas='0'/></x>"
                           "</presence>".encode())
        # The room tells an occupant of itself with the status 110, after the others' presences.
        joined = await self._until(b"code='110'", b'code="110"', b"type='error'", b'type="error"')
        if b"110" not in joined:
            raise Refused(f"{self.user_id} may not enter {self.room}")
        self._heard = b""

    def post(self, now: int) -> None:
        self.sent += 1
        text = f"#{self.sent} from {self.user_id}: the velvet one or the silk?"
        body = messages.body(messages.TEXT, self.user_id, self.name, text, now)
        self._writer.write(f"<message to='{self.room}' type='groupchat' id='{self.user_id}-{self.sent}'>"
                           f"<body>{escape(body)}</body></message>".encode())

    async def drop_what_arrives(self) -> None:
        """Reads what the room sends until the stream ends, and notes how far the mate's own messages have come back:
        the room passes a sender's messages on in order, so all before that one have been passed on too."""
        own = re.compile(rb"id=['\"]" + str(self.user_id).encode() + rb"-(\d+)['\"]")
        tail = b""
        while more := await self._reader.read(65536):
            seen = tail + more
            for match in own.finditer(seen):
                self.echoed = max(self.echoed, int(match[1]))
            if self.posting_done and self.echoed >= self.sent:
                self.all_echoed.set()
            tail = seen[-64:]

    async def flush(self) -> None:
        await self._writer.drain()

    async def leave(self) -> None:
        """Ends the stream. A server that is still behind sends what it holds for the mate before it ends the TLS
        session, if it answers at all: one that has not ended it in time is cut off."""
        self._writer.write(b"</stream:stream>")
        self._writer.close()
        try:
            async with asyncio.timeout(LEAVING_SECONDS):
                await self._writer.wait_closed()
        except (ConnectionError, ssl.SSLError, TimeoutError):
            self._writer.transport.abort()


async def _post(mate: _Mate, rate: float, start: float, seconds: float, server_start: int) -> None:
    loop = asyncio.get_running_loop()
    count = int(rate * seconds)
    for index in range(count):
        await asyncio.sleep(max(0.0, start + index / rate - loop.time()))
        mate.post(server_start + int(loop.time() - start))
        await mate.flush()  # a server that cannot keep up slows the mate down, as it would a real client


async def run(arguments: argparse.Namespace) -> None:
    context = ssl.create_default_context(cafile=arguments.anchor)
    people = json.loads(open(arguments.sessions).read())
    crowd = [_Mate(int(person["user_id"]), person["sid"], person["name"]) for person in people]
    async with asyncio.timeout(LOGIN_SECONDS):
        await asyncio.gather(*(mate.log_in(arguments.port, context) for mate in crowd))
        for mate in crowd:
            await mate.join()
    readers = [asyncio.create_task(mate.drop_what_arrives()) for mate in crowd]
    print("ready", flush=True)

    loop = asyncio.get_running_loop()
    start = loop.time()
    await asyncio.gather(*(_post(mate, arguments.rate, start, arguments.seconds, arguments.now) for mate in crowd))
    posting = loop.time() - start
    for mate in crowd:
        mate.posting_done = True
        if mate.echoed >= mate.sent:
            mate.all_echoed.set()
    # A mate that left now would take what the server has not read yet with it. A server that is too far behind is
    # given up on, and what it did pass on is told.
    try:
        async with asyncio.timeout(PASSING_SECONDS):
            await asyncio.gather(*(mate.all_echoed.wait() for mate in crowd))
    except TimeoutError:
        pass
    passed = loop.time() - start
    # What was sent and passed on is known now, and told before the mates leave: leaving waits for a server that is
    # behind, and can fail where it is far behind.
    print(json.dumps({"sent": {str(mate.user_id): mate.sent for mate in crowd},
                      "passed": {str(mate.user_id): mate.echoed for mate in crowd}, "posting": posting,
                      "seconds": passed}), flush=True)
    # Each mate reads on while it leaves, so that the end of its TLS session can come through what the server sends.
    await asyncio.gather(*(mate.leave() for mate in crowd))
    for reader in readers:
        reader.cancel()
    await asyncio.gather(*readers, return_exceptions=True)


def main() -> None:
    ctypes.CDLL("libc.so.6", use_errno=True).prctl(_PR_SET_PDEATHSIG, signal.SIGTERM)
    os.closerange(3, os.sysconf("SC_OPEN_MAX"))  # the game's sockets, which a shell that started us may hand down
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--port", type=int, required=True)
    parser.add_argument("--anchor", required=True)
    parser.add_argument("--sessions", required=True)
    parser.add_argument("--rate", type=float, default=10)
    parser.add_argument("--seconds", type=float, default=60)
    parser.add_argument("--now", type=int, default=int(time.time()), help="the server's clock at the start")
    arguments = parser.parse_args()
    try:
        asyncio.run(run(arguments))
    except (Refused, TimeoutError, OSError) as error:
        print(f"The crowd could not post: {error}", file=sys.stderr)
        sys.exit(1)


if __name__ == "__main__":
    main()
