"""How a feature declares an action, and what the action's handler is given.

    @action("Like")
    def like(call: Call) -> dict:
        ...

The handler returns the reply's "Data". It runs in one transaction, after which `call.account` is saved.
"""

import re
from collections.abc import Callable
from dataclasses import dataclass
from enum import Enum, auto

from .accounts import Account
from .errors import BadRequest
from .server import Server

_INTEGER = re.compile(r"-?[0-9]{1,18}")


class Access(Enum):
    """How the caller of an action is known."""

    SESSION = auto()  # by "sid"; signed with that player's token
    USER = auto()  # by "user_id"; signed with that player's token
    PRE_LOGIN = auto()  # not yet; signed without a token
    ANONYMOUS = auto()  # not at all; signed with whatever token the device holds
    OPEN = auto()  # as SESSION when it is signed, but it need not be


@dataclass(frozen=True)
class Action:
    handler: Callable[["Call"], dict]
    access: Access
    endpoint: str
    kept_by_client: bool


ACTIONS: dict[str, Action] = {}


def action(name: str, access: Access = Access.SESSION, endpoint: str = "/api.php", kept_by_client: bool = False):
    """Registers a handler.

    The reply of an action that is kept_by_client holds nothing that changes with time, and shrinks to "HASH_MATCH"
    when the parameter "md5" is its digest.
    """

    def register(handler):
        assert name not in ACTIONS, f"{name} is registered twice"
        ACTIONS[name] = Action(handler, access, endpoint, kept_by_client)
        return handler

    return register


class Call:
    """One request being served. The parameter readers answer a missing or ill-formed value with HTTP 400."""

    def __init__(self, server: Server, params: dict[str, str], account: Account | None):
        self.server = server
        self.db = server.db
        self.world = server.world
        self.now = server.now()
        self.params = params
        self.account = account
        self.models: list[dict] = []
        self.cache_rules: dict[str, dict[str, int]] = {}

    def run_shared(self, work: Callable[[Server], None]) -> None:
        """Runs work that loads, changes and saves accounts of its own, the caller's among them, as closing an event does
        when it pays each entry. The caller's copy is saved before the work and read again after it: else the save at
        the end of the call would write the old copy over what the work gave her."""
        if self.account is None:
            work(self.server)
            return
        self.server.accounts.save(self.account)
        work(self.server)
        self.account = self.server.accounts.get(self.account.id)

    def send(self, *models: dict) -> None:
        """Adds models to the reply. Send them whole: the client resets every field whose key is missing."""
        self.models.extend(models)

    def text(self, name: str, default: str | None = None) -> str:
        value = self.params.get(name, default)
        if value is None:
            raise BadRequest(f"{name} is missing")
        return value

    def choice(self, name: str, choices) -> str:
        if self.text(name) not in choices:
            raise BadRequest(f"{name} is none of {', '.join(choices)}")
        return self.text(name)

    def integer(self, name: str, default: int | None = None) -> int:
        if default is not None and not self.params.get(name):
            return default
        return _integer(name, self.text(name))

    def integers(self, name: str) -> list[int]:
        """A comma-separated list. Empty entries are dropped: the client leaves one for each built-in garment."""
        return [_integer(name, entry) for entry in self.text(name).split(",") if entry]

    def flag(self, name: str) -> bool:
        return self.params.get(name) in ("true", "1")


def _integer(name: str, text: str) -> int:
    if not _INTEGER.fullmatch(text):
        raise BadRequest(f"{name} is not a whole number")
    return int(text)
