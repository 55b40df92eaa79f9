"""Fashion-fix entries, and the survey that follows an entry."""

from ..core.actions import Call, action
from ..core.control import control
from ..core.database import table
from ..core.errors import Refusal
from ..core.server import Server

table("event_ratings (user_id INTEGER, event_id INTEGER, amount INTEGER, PRIMARY KEY (user_id, event_id))")

RATING_AMOUNTS = range(-2, 3)


@action("SubmitEventRating")
def submit_event_rating(call: Call) -> dict:
    """How the player liked an event, from -2 to 2. The first answer stands."""
    event_id = call.integer("event_id")
    amount = call.integer("amount")
    if amount not in RATING_AMOUNTS:
        raise Refusal("Rating", "That is not one of the answers.")
    call.db.execute("INSERT OR IGNORE INTO event_ratings VALUES (?, ?, ?)", call.account.id, event_id, amount)
    return {}


@control
def event_ratings(server: Server, event_id: int) -> dict:
    """The answers given for an event, by player."""
    rows = server.db.execute("SELECT user_id, amount FROM event_ratings WHERE event_id = ?", event_id)
    return {str(row["user_id"]): row["amount"] for row in rows}
