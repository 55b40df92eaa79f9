"""Whether a player has looked at the current series of events since it began."""

from ..core.actions import Call, action
from ..core.database import table
from ..core.server import Server

table("viewed_series (user_id INTEGER PRIMARY KEY, viewed_at INTEGER)")


def is_new(server: Server, user_id: int, series_start: int) -> bool:
    """A series is new to a player until they open it in the run that began at `series_start`."""
    viewed_at = server.db.value("SELECT viewed_at FROM viewed_series WHERE user_id = ?", user_id)
    return viewed_at is None or viewed_at < series_start


@action("SetViewedEventSeries")
def set_viewed_event_series(call: Call) -> dict:
    call.db.execute("INSERT OR REPLACE INTO viewed_series VALUES (?, ?)", call.account.id, call.server.now())
    return {}
