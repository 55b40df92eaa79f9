"""The state of one running server, which every handler is given."""

import secrets
import time
from collections.abc import Callable
from dataclasses import dataclass
from pathlib import Path

from ..world import World
from .accounts import Accounts
from .cache import FileCache
from .database import Database
from .faults import Faults
from .journal import Journal
from .wire import Keys

SIGNING_WINDOW_SECONDS = 300
# Where a still clock stands before it is moved on: the start of a day (a Monday), the same in every run.
STILL_CLOCK_DAY = 1_780_272_000
UPLOAD_SALT_LENGTH = 23

_SEEDERS: list[Callable[["Server"], None]] = []


def seeder(function):
    """Registers a function that fills a database with sample state. It runs once in each database's life."""
    _SEEDERS.append(function)
    return function


@dataclass(frozen=True)
class Options:
    data: Path
    port: int = 0
    cache: Path | None = None
    texts: Path | None = None
    interface: int = 3
    large: bool = False
    control: bool = False
    clock_control: bool = False
    exit_with_stdin: bool = False
    no_chat: bool = False
    start_hour: int | None = None
    still_clock: bool = False


class Server:
    def __init__(self, options: Options, url: str):
        self.options = options
        self.url = url
        self.world = World(large=options.large)
        self.db = Database(options.data / "server.sqlite")
        self.accounts = Accounts(self.db)
        self.cache = FileCache(options.cache or options.data / "cache")
        self.journal = Journal(enabled=options.control)
        self.faults = Faults()
        self.chat = None  # the chat server and its mates, once they run
        with self.db.transaction():
            self.keys = self._load_keys()
            self.outside_keys()
            self._seed()

    def now(self) -> int:
        return self._clock_base() + self.db.setting("clock_offset", 0)

    def _clock_base(self) -> int:
        """Real time; a still clock moves only when told, so that a run that is repeated meets the same moments."""
        return STILL_CLOCK_DAY if self.options.still_clock else int(time.time())

    def client_settings(self) -> dict:
        """What a client needs to talk to this server."""
        return {
            "api_base": self.url,
            "content_base": self.url,
            "pixel_base": self.url,
            "pixel_endpoint": f"{self.url}/pixel",
            "realtime_pixel_endpoint": f"{self.url}/realtime",
            "facebook_page_url": f"{self.url}/pages/facebook",
            "twitter_page_url": f"{self.url}/pages/twitter",
            "instagram_page_url": f"{self.url}/pages/instagram",
            **vars(self.keys),
            **self.outside_keys(),
            **({"chat_trust_anchor": str(self.chat.chat_server.anchor)} if self.chat else {}),
        }

    def outside_keys(self) -> dict:
        """The keys with which the platform's store signs receipts and the ad partners their rewards. Only they and
        this server hold them: the game ignores them in its settings, which are where the desktop's stand-ins read
        them."""
        keys = self.db.setting("outside_keys")
        if keys is None:
            keys = {"store_key": secrets.token_hex(16), "partner_key": secrets.token_hex(16)}
            self.db.set_setting("outside_keys", keys)
        return keys

    def _load_keys(self) -> Keys:
        """Each data folder has keys of its own, made on first use."""
        if self.db.setting("keys") is None:
            salt = secrets.token_hex(UPLOAD_SALT_LENGTH)[:UPLOAD_SALT_LENGTH]
            secret = f"{1000 + secrets.randbelow(9000)}{secrets.token_hex(5)}"
            self.db.set_setting("keys", vars(Keys(secret, salt, SIGNING_WINDOW_SECONDS)))
        return Keys(**self.db.setting("keys"))

    def _seed(self) -> None:
        seeded = self.db.setting("seeded", {})
        if not seeded and self.options.start_hour is not None:
            # A new world's clock starts at that hour of today, before anything is dated by it: what the world holds
            # at a moment (a daily event opens at six) then does not hang on when the server happens to start.
            day = 24 * 60 * 60
            real = self._clock_base()
            self.db.set_setting("clock_offset", real // day * day + self.options.start_hour * 60 * 60 - real)
        for function in _SEEDERS:
            if function.__name__ not in seeded:
                function(self)
                self.db.update_setting("seeded", {function.__name__: True})
