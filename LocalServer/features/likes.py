"""Who likes which brands, garments and looks."""

import random

from ..core.actions import Call, action
from ..core.database import table
from ..core.errors import Refusal
from ..core.server import Server
from ..world.brands import BRANDS

table("likes (kind TEXT, item_id INTEGER, user_id INTEGER, PRIMARY KEY (kind, item_id, user_id))")

BRAND, GARMENT, LOOK = "brand", "garment", "look"

REPLY_KEYS = {BRAND: "UserBrandLikes", GARMENT: "UserGarmentLikes", LOOK: "UserLikes"}
_MOST_FROM_THE_CROWD = {BRAND: 24_000, GARMENT: 900, LOOK: 240}


def set_liked(call: Call, kind: str, item_id: int, is_liked: bool) -> None:
    statement = ("INSERT OR IGNORE INTO likes VALUES (?, ?, ?)" if is_liked
                 else "DELETE FROM likes WHERE (kind, item_id, user_id) = (?, ?, ?)")
    call.db.execute(statement, kind, item_id, call.account.id)


def set_liked_by(server: Server, user_id: int, kind: str, item_id: int) -> None:
    server.db.execute("INSERT OR IGNORE INTO likes VALUES (?, ?, ?)", kind, item_id, user_id)


def count(server: Server, kind: str, item_id: int, is_sample: bool = True) -> int:
    """What belongs to the sample world starts with the likes of an imagined crowd."""
    crowd = random.Random(f"{kind} {item_id}").randrange(2, _MOST_FROM_THE_CROWD[kind]) if is_sample else 0
    return crowd + server.db.value("SELECT count(*) FROM likes WHERE kind = ? AND item_id = ?", kind, item_id)


def liked_by(server: Server, user_id: int) -> dict[str, list[int]]:
    query = "SELECT item_id FROM likes WHERE kind = ? AND user_id = ? ORDER BY rowid DESC"
    return {key: server.db.column(query, kind, user_id) for kind, key in REPLY_KEYS.items()}


def _item(call: Call) -> tuple[str, int]:
    kind, item_id = call.choice("item_type", (BRAND, GARMENT)), call.integer("item_id")
    if not (item_id in BRANDS if kind == BRAND else call.world.garment(item_id)):
        raise Refusal("Not found", f"There is no such {kind}.")
    return kind, item_id


def _change(call: Call, is_liked: bool) -> dict:
    kind, item_id = _item(call)
    set_liked(call, kind, item_id, is_liked)
    may_be_asked = bool(call.account.email) and not call.account.email_permissions
    return {
        **liked_by(call.server, call.account.id),
        "LikeCount": count(call.server, kind, item_id),
        "ShowEmailPermissions": is_liked and may_be_asked,
    }


@action("Like")
def like(call: Call) -> dict:
    return _change(call, is_liked=True)


@action("Unlike")
def unlike(call: Call) -> dict:
    return _change(call, is_liked=False)


@action("GetLikes")
def get_likes(call: Call) -> dict:
    return {"count": count(call.server, *_item(call))}
