"""What players tell the game about others and about the game: reports of content, and answers to the rating prompt."""

from ..core.actions import Call, action
from ..core.control import control
from ..core.database import table
from ..core.server import Server
from .account import chosen_account

table("content_flags (id INTEGER PRIMARY KEY AUTOINCREMENT, reporter_id INTEGER NOT NULL, type TEXT NOT NULL, "
      "offender_id INTEGER NOT NULL, clan_id INTEGER NOT NULL, text TEXT NOT NULL)")

REPORT_TYPES = ("username", "profile_image", "chat_message", "clan_name", "clan_description")


@action("FlagContent")
def flag_content(call: Call) -> dict:
    """Records one reported item, made in the caller's own name and of a known kind; the client does not wait for the
    answer, so anything else is quietly left out."""
    if call.integer("reporter_id") == call.account.id and call.text("type") in REPORT_TYPES:
        call.db.execute("INSERT INTO content_flags (reporter_id, type, offender_id, clan_id, text) "
                        "VALUES (?, ?, ?, ?, ?)", call.account.id, call.text("type"), call.integer("offender_id"),
                        call.integer("clan_id"), call.text("text", ""))
    return {}


@action("RatePopup")
def rate_popup(call: Call) -> dict:
    """Whatever the player answered, the inbox asks for a rating no more."""
    call.db.set_setting(f"rated_{call.account.id}", True)
    call.db.set_setting(f"rating_answer_{call.account.id}", call.integer("button_clicked"))
    return {}


@control
def reports(server: Server, user_id: int = 0) -> list[dict]:
    """The reports that a player made (0: the one who came last), oldest first."""
    account = chosen_account(server, user_id)
    rows = server.db.execute("SELECT type, offender_id, clan_id, text FROM content_flags WHERE reporter_id = ? "
                             "ORDER BY id", account.id).fetchall()
    return [dict(row) for row in rows]
