"""Usage pixels and error reports, written to pixels.log and errors.log in the data folder."""

import time
from datetime import datetime
from urllib.parse import unquote, unquote_plus

from aiohttp import web

from . import wire
from .errors import Forbidden
from .server import Server


async def handle_pixel(server: Server, request: web.Request) -> web.Response:
    params = dict(request.query)
    name = params.get("action", "")
    is_realtime = request.path == "/realtime"
    server.journal.record("pixels", name, {"name": name, "params": params, "realtime": is_realtime})
    _append(server, "pixels.log", f"{name} (real time)" if is_realtime else name, params)
    return web.Response(status=200)


async def handle_error_report(server: Server, request: web.Request) -> web.Response:
    envelope = wire.decode_request(unquote(request.rel_url.raw_query_string).encode())
    # A report does not say when it was signed, and may come before the client has learnt the server's time.
    window = server.keys.signing_window
    times = [now + step for now in (server.now(), int(time.time())) for step in (0, -window, window)]
    if not any(server.keys.signs(envelope, "", moment) for moment in times):
        raise Forbidden("the signature is wrong")

    params = {key: unquote_plus(value) for key, value in envelope.params.items()}
    name = params.get("error_type", "")
    server.journal.record("errors", name, {"name": name, "params": params})
    # The field "name" of a failed request quotes that request, session id and all.
    _append(server, "errors.log", name, {key: value for key, value in params.items() if key not in ("sid", "name")})
    return web.Response(status=200)


def _append(server: Server, file_name: str, title: str, params: dict[str, str]) -> None:
    fields = " ".join(f"{key}={value}" for key, value in params.items())
    line = f"{datetime.now():%Y-%m-%d %H:%M:%S} {title}: {fields}"
    with open(server.options.data / file_name, "a", encoding="utf-8", errors="replace") as file:
        print(" ".join(line.splitlines()), file=file)
