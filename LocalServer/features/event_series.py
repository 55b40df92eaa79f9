"""The player's view of the series of events."""

from ..core.actions import Call, action
from . import events


@action("SetViewedEventSeries")
def set_viewed_event_series(call: Call) -> dict:
    """The series popup was opened: the feed's footer loses its badge for the rest of the round."""
    events.mark_series_seen(call.server, call.account)
    return {}
