"""Which address is served by what."""

import logging
from functools import partial

from aiohttp import web

from .actions import ACTIONS
from .api import handle_action
from .content import handle_download
from .control import handle_clock_control, handle_control
from .errors import HttpError
from .server import Server
from .telemetry import handle_error_report, handle_pixel

log = logging.getLogger(__name__)

LARGEST_REQUEST_BYTES = 16 * 1024 * 1024

_ENDPOINTS = {}
_PAGES = {}


def endpoint(path: str):
    """Registers a coroutine function (server, request) for POST requests that are no actions."""

    def register(handler):
        _ENDPOINTS[path] = handler
        return handler

    return register


def get_endpoint(path: str, handler) -> None:
    """Registers a coroutine function (server, request) for GET requests of a page that is no download."""
    _PAGES[path] = handler


def make_application(server: Server) -> web.Application:
    def route(make_route, path: str, handler) -> web.RouteDef:
        return make_route(path, partial(_answer, handler, server))

    posts = {action.endpoint: handle_action for action in ACTIONS.values()} | _ENDPOINTS
    if server.options.control:
        posts["/control/{name}"] = handle_control
    elif server.options.clock_control:
        posts["/control/advance_clock"] = handle_clock_control

    application = web.Application(client_max_size=LARGEST_REQUEST_BYTES)
    application.add_routes(route(web.post, path, handler) for path, handler in posts.items())
    application.add_routes(route(web.get, path, handler) for path, handler in _PAGES.items())
    application.add_routes(
        [
            route(web.get, "/error.php", handle_error_report),
            route(web.get, "/pixel", handle_pixel),
            route(web.get, "/realtime", handle_pixel),
            route(web.get, "/{path:.*}", handle_download),
        ]
    )
    return application


async def _answer(handler, server: Server, request: web.Request) -> web.StreamResponse:
    try:
        return await handler(server, request)
    except HttpError as error:
        log.info("%d for %s %s: %s", error.status, request.path, request.query.get("a", ""), error)
        return web.Response(status=error.status, text=str(error))
