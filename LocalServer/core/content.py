"""Files by path and version.

    @content(r"brand/(?P<brand_id>[0-9]+)/logo[.]png")
    def logo(download: Download, brand_id: int) -> Drawing:
        ...

A path reaches nothing but the handler whose pattern matches all of it. Groups whose names end in "_id" or
"version" arrive as numbers. A handler runs on the event loop and may read the database; it returns bytes, or a
Drawing for anything slow.
"""

import asyncio
import re
from collections.abc import Callable, Mapping
from concurrent.futures import ThreadPoolExecutor
from dataclasses import dataclass
from pathlib import PurePosixPath

from aiohttp import web

from .errors import BadRequest, NotFound
from .faults import disturb, kind_of
from .server import Server

LONGEST_PATH = 300

_CONTENT_TYPES = {".png": "image/png", ".jpg": "image/jpeg", ".html": "text/html", ".php": "text/html"}
_ROUTES: list[tuple[re.Pattern, Callable]] = []
_painters = ThreadPoolExecutor(max_workers=4, thread_name_prefix="painter")


@dataclass(frozen=True)
class Download:
    server: Server
    version: int | None  # "?version=", when it was given
    query: Mapping[str, str]


class Drawing:
    """A file that is made on a worker thread on first request, and then kept.

    The function and the text form of its arguments are the cache key, so they must say all that the file depends on.
    """

    def __init__(self, function: Callable[..., bytes], *arguments):
        self.key = f"{function.__name__}{arguments!r} {function.__code__.co_code.hex()}"
        self.make = lambda: function(*arguments)


def content(pattern: str):
    def register(handler):
        _ROUTES.append((re.compile(pattern), handler))
        return handler

    return register


def found(thing):
    """The thing itself; HTTP 404 when it is None."""
    if thing is None:
        raise NotFound("no such file")
    return thing


async def handle_download(server: Server, request: web.Request) -> web.StreamResponse:
    address = request.path_qs
    agent = request.headers.get("VQUser-Agent", "")
    fault = server.faults.for_download(address)
    entry = {"name": address, "params": dict(request.query), "agent": agent, "fault": kind_of(fault)}
    server.journal.record("downloads", address, entry)

    async def serve() -> web.Response:
        # The art of a garment without a brand is asked for as "garment//...".
        path = re.sub("/+", "/", request.path).removeprefix("/")
        file = _look_up(Download(server, _version(request), request.query), path)
        if isinstance(file, Drawing):
            file = await asyncio.get_running_loop().run_in_executor(_painters, server.cache.get, file.key, file.make)
        content_type = _CONTENT_TYPES.get(PurePosixPath(path).suffix, "application/octet-stream")
        return web.Response(body=file, content_type=content_type)

    return await disturb(fault, request, serve)


def _version(request: web.Request) -> int | None:
    text = request.query.get("version")
    if text is not None and not re.fullmatch("[0-9]{1,10}", text):
        raise BadRequest("version is not a number")
    return None if text is None else int(text)


def _look_up(download: Download, path: str) -> bytes | Drawing:
    for pattern, handler in _ROUTES:
        if len(path) <= LONGEST_PATH and (match := pattern.fullmatch(path)):
            return handler(download, **{name: _argument(name, text) for name, text in match.groupdict().items()})
    raise NotFound("no such file")


def _argument(name: str, text: str | None) -> int | str | None:
    if text is None or not name.endswith(("_id", "version")):
        return text
    # Ids are 64-bit, as the database holds them: a look's id may pass 2^31. A longer number names nothing.
    if abs(int(text)) >= 2**63:
        raise NotFound("no such file")
    return int(text)
