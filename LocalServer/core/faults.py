"""Failures that a test orders for the next requests of an action or a download."""

import asyncio
from dataclasses import dataclass, field
from enum import Enum

from aiohttp import web

from .errors import HttpError

GARBAGE = b"\x89<html>\xff\xfe nothing that a client could read {[</html>"


class FaultKind(Enum):
    # Before the request is served, so that nothing changes:
    HTTP_ERROR = "http_error"  # the status is the value, 500 without one
    DROP = "drop"  # the connection dies
    METADATA = "metadata"  # a status-2 reply whose type is the value; data joins its metadata
    REPLY = "reply"  # data is the reply's "Data"
    # The request is served late:
    DELAY = "delay"  # by the value, in milliseconds
    HOLD = "hold"  # when the test releases it; with data, answered as REPLY is
    # The request is served, and its reply spoiled:
    CUT_BODY = "cut_body"  # the connection dies half way through the body
    TRUNCATE = "truncate"  # half the body arrives as if it were all
    GARBAGE = "garbage"
    CORRUPT = "corrupt"  # bytes in the middle are changed
    WRONG_SIGNATURE = "wrong_signature"


@dataclass
class Fault:
    target: str  # an action's name, a part of a download's address, "*" for every action, or the path of a question
    kind: FaultKind
    times: int = 1  # below zero: until it is cleared
    value: int = 0
    data: dict = field(default_factory=dict)
    released: asyncio.Event = field(default_factory=asyncio.Event)


class Faults:
    def __init__(self):
        self._faults: list[Fault] = []

    def add(self, fault: Fault) -> None:
        self._faults.append(fault)

    def for_action(self, name: str) -> Fault | None:
        return self._take(lambda target: target in (name, "*"))

    def for_download(self, address: str) -> Fault | None:
        return self._take(lambda target: target in address)

    def for_question(self, path: str) -> Fault | None:
        """What the chat server asks is chosen by its whole path, such as "/chat/journal"."""
        return self._take(lambda target: target == path)

    def release(self) -> None:
        """Lets every held request go on, and holds no more."""
        for fault in self._faults:
            fault.released.set()
        self._faults = [fault for fault in self._faults if fault.kind is not FaultKind.HOLD]

    def clear(self) -> None:
        self.release()
        self._faults.clear()

    def _take(self, aims_here) -> Fault | None:
        for fault in self._faults:
            if fault.times != 0 and aims_here(fault.target):
                fault.times -= 1
                return fault
        return None


def kind_of(fault: Fault | None) -> str:
    """The fault that a request took, as the journal tells it, so that a test that arms faults one after the other
    learns when the last has been spent; empty for none."""
    return fault.kind.value if fault else ""


async def disturb(fault: Fault | None, request: web.Request, serve) -> web.StreamResponse:
    """Runs the coroutine function that serves a request, under those faults that act on HTTP itself."""
    kind = fault and fault.kind
    if kind is FaultKind.HTTP_ERROR:
        error = HttpError("a test asked for this failure")
        error.status = fault.value or 500
        raise error
    if kind is FaultKind.DROP:
        # Given no byte of a reply on a reused connection, HTTP clients silently send the request again, as often as
        # they have idle connections to try; and a part of a status line is not a reply. So the connection dies just
        # after the headers of a reply whose body never comes.
        return _hang_up(request, b"HTTP/1.1 200 OK\r\nContent-Length: 1\r\n\r\n")
    if kind is FaultKind.DELAY:
        await asyncio.sleep(fault.value / 1000)
    if kind is FaultKind.HOLD:
        await fault.released.wait()

    response = await serve()
    body, middle = response.body, len(response.body) // 2
    if kind is FaultKind.CUT_BODY:
        return _hang_up(request, b"HTTP/1.1 200 OK\r\nContent-Length: %d\r\n\r\n" % len(body) + body[:middle])
    if kind is FaultKind.TRUNCATE:
        response.body = body[:middle]
    if kind is FaultKind.GARBAGE:
        response.body = GARBAGE
    if kind is FaultKind.CORRUPT:
        response.body = body[:middle] + bytes(byte ^ 0xFF for byte in body[middle : middle + 16]) + body[middle + 16 :]
    return response


def _hang_up(request: web.Request, last_words: bytes) -> web.Response:
    if request.transport:
        request.transport.write(last_words)
        request.transport.close()
    return web.Response()
