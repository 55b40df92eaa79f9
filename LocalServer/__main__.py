"""Runs the server on the loopback interface until it is told to stop."""

import argparse
import asyncio
import json
import logging
import os
import signal
import socket
import sys
import threading
from pathlib import Path

from aiohttp import web

from . import features
from .core.application import make_application
from .core.cache import write_atomically
from .core.server import Options, Server
from .features import chat


def parse_options(arguments: list[str]) -> Options:
    parser = argparse.ArgumentParser(prog="python3 -m LocalServer", description=__doc__)
    parser.add_argument("--data", type=Path, required=True, help="folder for the database and the logs")
    parser.add_argument("--port", type=int, default=0, help="port to listen on; 0 takes any free one")
    parser.add_argument("--cache", type=Path, help="folder for rendered art; servers may share it")
    parser.add_argument("--texts", type=Path, help="folder that holds textmap_<language>.json")
    parser.add_argument("--interface", type=int, choices=(2, 3), default=3, help="interface version of new players")
    parser.add_argument("--large", action="store_true", help="150,000 garments and a closet of 10,000")
    parser.add_argument("--control", action="store_true", help="serve the control interface that tests use")
    parser.add_argument("--clock-control", action="store_true", help="serve the one control that moves the clock on")
    parser.add_argument("--exit-with-stdin", action="store_true", help="stop when standard input is closed")
    parser.add_argument("--no-chat", action="store_true", help="start no chat server: the game's chat stays off")
    parser.add_argument("--start-hour", type=int, choices=range(24), metavar="HOUR",
                        help="a new world's clock starts at this hour (UTC) of today")
    parser.add_argument("--still-clock", action="store_true",
                        help="the clock stands on one day, the same in every run, and moves only by the control")
    return Options(**vars(parser.parse_args(arguments)))


def start_logging(data_folder: Path) -> None:
    """Everything goes to server.log; warnings go to the terminal as well."""
    terminal = logging.StreamHandler()
    terminal.setLevel(logging.WARNING)
    terminal.setFormatter(logging.Formatter("local server: %(message)s"))
    file = logging.FileHandler(data_folder / "server.log", encoding="utf-8")
    file.setFormatter(logging.Formatter("%(asctime)s %(levelname)s %(message)s"))
    logging.basicConfig(level=logging.INFO, handlers=[terminal, file])


async def serve(options: Options) -> None:
    listener = socket.create_server(("127.0.0.1", options.port), backlog=128)
    server = Server(options, url=f"http://127.0.0.1:{listener.getsockname()[1]}")
    runner = web.AppRunner(make_application(server), access_log=None)
    await runner.setup()
    await web.SockSite(runner, listener).start()
    if not options.no_chat:
        await chat.start(server)

    loop = asyncio.get_running_loop()
    stop = asyncio.Event()
    for number in (signal.SIGINT, signal.SIGTERM):
        loop.add_signal_handler(number, stop.set)

    def stop_when_stdin_closes() -> None:
        while os.read(sys.stdin.fileno(), 4096):
            pass
        loop.call_soon_threadsafe(stop.set)

    if options.exit_with_stdin:
        threading.Thread(target=stop_when_stdin_closes, daemon=True).start()

    write_atomically(options.data / "settings.json", json.dumps(server.client_settings(), indent=2).encode())
    print("ready", server.url, flush=True)
    await stop.wait()
    if server.chat:
        await server.chat.chat_server.stop()  # before the data folder may go

    # No transaction spans an await and cache files appear atomically, so there is nothing worth waiting for:
    # neither a half-drawn picture nor a request that a test is holding back.
    server.db.close()
    logging.shutdown()
    os._exit(0)


def main() -> None:
    options = parse_options(sys.argv[1:])
    options.data.mkdir(parents=True, exist_ok=True)
    start_logging(options.data)
    features.load_all()
    asyncio.run(serve(options))


if __name__ == "__main__":
    main()
