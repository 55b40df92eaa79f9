"""Saved looks and their pictures."""

import json
import struct
from dataclasses import dataclass, field

from .. import art
from ..core.accounts import FIRST_PLAYER_ID
from ..core.content import Download, Drawing, content, found
from ..core.database import table
from ..core.server import Server
from ..world import World, beauty, bodies
from . import likes

table("looks (id INTEGER PRIMARY KEY, user_id INTEGER NOT NULL, event_id INTEGER NOT NULL, "
      "is_listed INTEGER NOT NULL, state TEXT NOT NULL)")
table("congratulated_looks (look_id INTEGER PRIMARY KEY)")

# A figure's picture says where it lies on a canvas that is larger by this much, which the client takes off again.
_FIGURE_PADDING = (160, 480)
_SHARE_SIZES = {"share": (768, 1024), "mini": (384, 512)}
_DEVICE_FOLDER = "(?P<device>ipad-hd|hd|phone)"


@dataclass
class Look:
    user_id: int
    product_ids: list[int]
    skin: str
    person_id: int = 0  # 0 on the classic body
    is_tucked: bool = False
    event_id: int = 0
    label: str = ""
    background: str = "studio"
    rating: float = 0.0
    unworn_ids: list[int] = field(default_factory=list)
    borrowed_garment_id: int = 0
    borrowed_user_id: int = 0
    borrowed_clan_id: int = 0
    # What the entry earns on top of its votes, as the event's card promised it: for pieces never worn before, and
    # for pieces of the event's season.
    bonus_look_rating: float = 0.0
    bonus_season_rating: float = 0.0
    id: int = 0

    def figure(self, world: World) -> art.Look:
        body_type = bodies.PERSONS[self.person_id].body_type if self.person_id else art.BODY_TYPES[0]
        defaults = (art.Makeup(beauty.DEFAULT_MAKEUP, self.skin), world.products[beauty.DEFAULT_HAIR_ID].item)
        worn = (world.products[product_id].item for product_id in self.product_ids if product_id in world.products)
        return art.Look(self.skin, (*defaults, *worn), body_type, self.is_tucked)


def save(server: Server, look: Look, is_listed: bool = True) -> None:
    """Gives the look its id, unless it has one already. A look that is not listed exists only to be pictured."""
    state = json.dumps({name: value for name, value in vars(look).items() if name != "id"})
    values = (look.id or None, look.user_id, look.event_id, is_listed, state)
    look.id = server.db.execute("INSERT INTO looks VALUES (?, ?, ?, ?, ?)", *values).lastrowid


def unlisted_like(server: Server, look: Look) -> Look | None:
    """A look saved only to be pictured that is this one, garment for garment."""
    state = json.dumps({name: value for name, value in vars(look).items() if name != "id"})
    look_id = server.db.value("SELECT id FROM looks WHERE NOT is_listed AND user_id = ? AND state = ? ORDER BY id",
                              look.user_id, state)
    return get(server, look_id) if look_id else None


def _select(server: Server, condition: str, *values) -> list[Look]:
    rows = server.db.execute(f"SELECT id, state FROM looks WHERE {condition} ORDER BY id", *values)
    return [Look(id=look_id, **json.loads(state)) for look_id, state in rows]


def get(server: Server, look_id: int) -> Look | None:
    return next(iter(_select(server, "id = ?", look_id)), None)


def congratulate(server: Server, look_id: int) -> bool:
    """Marks the look as congratulated; false when it was already."""
    return server.db.execute("INSERT OR IGNORE INTO congratulated_looks VALUES (?)", look_id).rowcount == 1


def is_congratulated(server: Server, look_id: int) -> bool:
    return server.db.value("SELECT count(*) FROM congratulated_looks WHERE look_id = ?", look_id) > 0


def listed(server: Server) -> list[Look]:
    return _select(server, "is_listed")


def first_by(server: Server, user_id: int) -> Look | None:
    return next(iter(_select(server, "is_listed AND user_id = ?", user_id)), None)


def by_user(server: Server, user_id: int) -> list[Look]:
    """Oldest first."""
    return _select(server, "is_listed AND user_id = ?", user_id)


def entered_in(server: Server, event_id: int) -> dict[int, Look]:
    """Each player's latest entry, by user id."""
    return {look.user_id: look for look in _select(server, "is_listed AND event_id = ?", event_id)}


def entry_by(server: Server, user_id: int, event_id: int) -> Look | None:
    """The player's latest entry, as entered_in() has it, without reading everybody else's."""
    entries = _select(server, "is_listed AND event_id = ? AND user_id = ?", event_id, user_id)
    return entries[-1] if entries else None


def with_garment(server: Server, garment_id: int) -> list[Look]:
    return _select(server, "is_listed AND ? IN (SELECT value FROM json_each(state, '$.product_ids'))", garment_id)


def count_by(server: Server, user_id: int) -> int:
    return server.db.value("SELECT count(*) FROM looks WHERE is_listed AND user_id = ?", user_id)


def likes_of(server: Server, look_id: int, user_id: int) -> int:
    return likes.count(server, likes.LOOK, look_id, is_sample=user_id < FIRST_PLAYER_ID)


def likes_received(server: Server, user_id: int) -> int:
    look_ids = server.db.column("SELECT id FROM looks WHERE is_listed AND user_id = ?", user_id)
    return sum(likes_of(server, look_id, user_id) for look_id in look_ids)


def share_url(server: Server, look: Look, size: str = "share") -> str:
    return f"{server.url}/look/{size}/{look.id}.jpg"


def model(server: Server, look: Look) -> dict:
    from . import results  # which reads the looks

    return {
        "$": "UserOutfitData",
        "id": look.id,
        "user_id": look.user_id,
        "garments": look.product_ids,
        "skin_tone": look.skin,
        "person_id": look.person_id,
        "is_classic_layout": not look.person_id,
        "is_tucked": look.is_tucked,
        "event_id": look.event_id,
        "label": look.label,
        **results.rating_fields(server, look),
        "likes": likes_of(server, look.id, look.user_id),
        "unworn_garments": look.unworn_ids,
        "borrowed_garment_id": look.borrowed_garment_id,
        "borrowed_user_id": look.borrowed_user_id,
        "borrowed_clan_id": look.borrowed_clan_id,
        "background_image": f"background/{look.background}.jpg",
        "background_image_version": 1,
        # The client puts its device's folder in place of "#/".
        "avatar_url": f"{server.url}/look/#/default/{look.id}.png",
        "avatar_icon_url": f"{server.url}/look/#/outfit_icon/{look.id}.jpg",
        "share_avatar_url": share_url(server, look),
        "mini_share_avatar_url": share_url(server, look, "mini"),
        "congratulated": is_congratulated(server, look.id),
    }


def _canvas(device: str) -> tuple[int, int]:
    factor = art.SIZE_FACTORS[f"_{device}"]
    return round(art.CANVAS[0] / factor), round(art.CANVAS[1] / factor)


def _placed_figure(figure: art.Look, size: tuple[int, int]) -> bytes:
    (width, height), (pad_width, pad_height) = size, _FIGURE_PADDING
    header = struct.pack("<4H", pad_width // 2, pad_height // 2, width + pad_width, height + pad_height)
    return header + art.render_look(figure, size, "full", None, "png")


@content(rf"look/{_DEVICE_FOLDER}/default/(?P<look_id>[0-9]+)[.]png")
def figure_picture(download: Download, device: str, look_id: int) -> Drawing:
    look = found(get(download.server, look_id))
    return Drawing(_placed_figure, look.figure(download.server.world), _canvas(device))


@content(rf"look/{_DEVICE_FOLDER}/outfit_icon/(?P<look_id>[0-9]+)[.]jpg")
def icon(download: Download, device: str, look_id: int) -> Drawing:
    look = found(get(download.server, look_id))
    height = art.ICON_HEIGHTS[f"_{device}"]
    return Drawing(art.render_look, look.figure(download.server.world), (height * 3 // 4, height), "full", "#FFFFFF")


@content(r"look/(?P<size>share|mini)/(?P<look_id>[0-9]+)[.]jpg")
def share_picture(download: Download, size: str, look_id: int) -> Drawing:
    look = found(get(download.server, look_id))
    return Drawing(art.render_look, look.figure(download.server.world), _SHARE_SIZES[size], "full", look.background)
