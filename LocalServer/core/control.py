"""The control interface for tests: POST /control/<name> with the handler's arguments as a JSON object.

A feature adds a control with the decorator; the handler's name is the control's name.
"""

import asyncio
import inspect
import json

from aiohttp import web

from .errors import BadRequest, NotFound
from .faults import Fault, FaultKind
from .server import Server
from .wire import ReplyForm

LONGEST_WAIT_SECONDS = 60

_CONTROLS = {}


def control(handler):
    _CONTROLS[handler.__name__] = handler
    return handler


async def handle_control(server: Server, request: web.Request) -> web.Response:
    handler = _CONTROLS.get(request.match_info["name"])
    if handler is None:
        raise NotFound(f"the controls are {', '.join(sorted(_CONTROLS))}")
    return await _run(server, request, handler)


async def handle_clock_control(server: Server, request: web.Request) -> web.Response:
    """The clock alone, for a world that is played by hand and otherwise behaves as it always does."""
    return await _run(server, request, advance_clock)


async def _run(server: Server, request: web.Request, handler) -> web.Response:
    try:
        arguments = json.loads(await request.read() or "{}")
        if inspect.iscoroutinefunction(handler):
            result = await handler(server, **arguments)
        else:
            with server.db.transaction():
                result = handler(server, **arguments)
    except (TypeError, ValueError) as error:
        raise BadRequest(str(error)) from None
    return web.json_response({} if result is None else result)


@control
async def journal(server: Server, kind: str, name: str = "", at_least: int = 0) -> list[dict]:
    """What was received, once there are at_least so many entries."""
    try:
        await asyncio.wait_for(server.journal.wait_for(kind, name, at_least), LONGEST_WAIT_SECONDS)
    except TimeoutError:
        raise BadRequest(f"fewer than {at_least} {kind} of {name!r} arrived") from None
    return server.journal.entries(kind, name)


@control
def clear_journal(server: Server) -> None:
    server.journal.clear()


@control
async def calls_and_downloads(server: Server, name: str = "", clear: bool = False) -> dict:
    """Both lists in one question, and with clear the journal emptied in the same breath, so that nothing is lost in
    between: for a test that asks after every step. It reads no database, so it takes no transaction."""
    found = {kind: server.journal.entries(kind, name) for kind in ("calls", "downloads")}
    if clear:
        server.journal.clear()
    return found


@control
def advance_clock(server: Server, seconds: int) -> dict:
    server.db.set_setting("clock_offset", server.db.setting("clock_offset", 0) + int(seconds))
    return {"now": server.now()}


@control
def fault(server: Server, target: str, kind: str, times: int = 1, value: int = 0, data: dict | None = None) -> None:
    server.faults.add(Fault(target, FaultKind(kind), times, value, data or {}))


@control
def release(server: Server) -> None:
    server.faults.release()


@control
def clear_faults(server: Server) -> None:
    server.faults.clear()


@control
def set_reply_form(server: Server, form: str) -> None:
    server.db.set_setting("reply_form", ReplyForm(form).value)


@control
def set_cache_rules(server: Server, rules: dict | None = None, tokens: dict | None = None) -> None:
    """Adds to the "TimestampMap" and the "static_action_map" of every later reply."""
    server.db.update_setting("cache_rules", rules or {})
    server.db.update_setting("static_tokens", tokens or {})
