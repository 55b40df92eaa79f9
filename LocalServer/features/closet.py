"""What a player owns: garments, unlocked hair and makeup, and favourites among those."""

from collections.abc import Iterable
from enum import IntEnum

from ..core.accounts import Account
from ..core.actions import Call, action
from ..core.database import table
from ..core.errors import BadRequest, Refusal
from ..core.server import Server
from ..world import World, beauty, collection, tiers
from ..world.products import Product, SuperType
from . import configuration

table("closet (user_id INTEGER, garment_id INTEGER, is_unworn INTEGER NOT NULL, PRIMARY KEY (user_id, garment_id))")
table("favourites (user_id INTEGER, kind INTEGER, face_id INTEGER, item_id INTEGER, "
      "UNIQUE (user_id, kind, face_id, item_id))")

TUTORIAL_CLOSET_ID = 0
LARGE_CLOSET_SIZE = 10_000


class Favourite(IntEnum):
    HAIR_COLOUR = 0
    HAIR_STYLE = 1
    MAKEUP = 2
    MODERN_MAKEUP = 3


_LIMIT_KEYS = {
    Favourite.HAIR_COLOUR: "max_favorite_hair",
    Favourite.HAIR_STYLE: "max_favorite_hair",
    Favourite.MAKEUP: "max_favorite_makeup",
    Favourite.MODERN_MAKEUP: "max_favorite_modern_makeup",
}


def owned_ids(server: Server, user_id: int) -> list[int]:
    """Newest first. Garments that only the other size of world has are left out."""
    return list(_kept_lists(server, user_id)[0])


def unworn_ids(server: Server, user_id: int) -> list[int]:
    return list(_kept_lists(server, user_id)[1])


def _kept_lists(server: Server, user_id: int) -> tuple[tuple[int, ...], tuple[int, ...]]:
    """The owned and the unworn garments, read once: a profile asks for a closet at every opening, and a closet of
    10,000 took longer to read than to send. Only give() and empty() write the closet, and each forgets them."""

    def read() -> tuple[tuple[int, ...], tuple[int, ...]]:
        products = server.world.products
        owned = server.db.column("SELECT garment_id FROM closet WHERE user_id = ? ORDER BY rowid DESC", user_id)
        unworn = server.db.column("SELECT garment_id FROM closet WHERE user_id = ? AND is_unworn", user_id)
        return tuple(g for g in owned if g in products), tuple(g for g in unworn if g in products)

    return server.db.kept(("closet", user_id), read)


def give(server: Server, account: Account, garment_ids: Iterable[int], is_unworn: bool = True) -> int:
    """Adds garments, or marks those already there. Returns by how much the closet's value grew."""
    garment_ids = list(garment_ids)
    added = set(garment_ids) - set(owned_ids(server, account.id))
    server.db.forget(("closet", account.id))
    server.db.execute_many(
        "INSERT INTO closet VALUES (?, ?, ?) ON CONFLICT DO UPDATE SET is_unworn = excluded.is_unworn",
        ((account.id, garment_id, is_unworn) for garment_id in garment_ids),
    )
    value = sum(server.world.products[garment_id].price for garment_id in added)
    account.closet_value += value
    return value


def mail_level_ups(server: Server, account: Account, level_before: int) -> None:
    """Tells the player of each closet level that a purchase reached; claiming a message pays its level's rewards."""
    for level in range(level_before + 1, tiers.level_of(account.closet_value) + 1):
        _mail_level_up(server, account, level)


def _mail_level_up(server: Server, account: Account, level: int) -> None:
    from . import inbox  # which reads the closet
    from .shell import event_only_garments

    rewards = configuration.toggle(server, "level_up_rewards")
    prizes = tiers.reward_prizes(level, tiers.prize_garment(event_only_garments(server.world), level))
    inbox.post(server, account.id, {
        "subject": f"Your closet reached level {level}",
        "content": "New hair styles, makeup and prizes are waiting for you.",
        "message_type": "closet_level_v2" if rewards else "closet_level",
        "closet_value_tier_id": level,
        "level_prizes": prizes,
    })


def empty(server: Server, account: Account) -> None:
    server.db.forget(("closet", account.id))
    server.db.execute("DELETE FROM closet WHERE user_id = ?", account.id)
    account.closet_value = 0


def starter_ids(world: World) -> list[int]:
    basics = [garment.id for garment in collection.house_basics(world.designed_garments)]
    return list(dict.fromkeys(basics + world.ids_of(collection.starter_items())))


def give_first_closet(server: Server, account: Account) -> None:
    world = server.world
    if world.large:
        give(server, account, [garment.id for garment in world.garments[::14][:LARGE_CLOSET_SIZE]])
    give(server, account, starter_ids(world))
    give(server, account, world.ids_of(collection.worn_starter_items()), is_unworn=False)


def has_accessory(account: Account, name: str) -> bool:
    return name in beauty.FREE_ACCESSORIES or name in account.unlocked_accessories


def garments_model(server: Server, account: Account) -> dict:
    garment_ids = owned_ids(server, account.id)
    return _garments_model(server, account, garment_ids, unworn_ids(server, account.id))


def _garments_model(server: Server, account: Account, garment_ids: list[int], unworn: list[int]) -> dict:
    level = tiers.level_of(account.closet_value)

    def unlocked(super_type: SuperType) -> list[int]:
        return [item.id for item in server.world.beauty_of_type(super_type) if item.closet_level <= level]

    def locked(super_type: SuperType) -> list[dict]:
        return [_lock(item) for item in server.world.beauty_of_type(super_type) if item.closet_level > level]

    accessories = server.world.beauty_of_type(SuperType.HAIR_ACCESSORY)
    return {
        "$": "UserGarmentsData",
        "id": account.id,
        "garments": garment_ids,
        "unused_garments": unworn,
        "borrowable_garments": garment_ids,
        "unlocked_hair": unlocked(SuperType.HAIR),
        "unlocked_makeup": unlocked(SuperType.MAKEUP),
        "unlocked_hair_accessories": [item.id for item in accessories if has_accessory(account, item.name)],
        "locked_hair": locked(SuperType.HAIR),
        "locked_makeup": locked(SuperType.MAKEUP),
        "favorited_items": _favourites(server, account),
        "tag_data": _tag_data(),
    }


def _lock(item: Product) -> dict:
    value = tiers.unlock_value(item.closet_level)
    return {"id": item.id, "text": f"Reach a closet value of ${value:,} to unlock {item.name}.", "value": str(value)}


def _tag_data() -> dict:
    groups = beauty.TAG_GROUPS
    tags = {group: {name: beauty.TAG_IDS[group, name] for name in names} for group, names in groups.items()}
    resources = {str(tag_id): groups[group][name] for (group, name), tag_id in beauty.TAG_IDS.items()}
    return {**tags, "tag_resource_data": resources}


def _favourites(server: Server, account: Account) -> dict:
    hair, makeup, modern_makeup = {}, {}, {}
    query = "SELECT kind, face_id, item_id FROM favourites WHERE user_id = ? ORDER BY rowid"
    for kind, face_id, item_id in server.db.execute(query, account.id):
        if kind == Favourite.MAKEUP:
            makeup[str(item_id)] = server.world.products[item_id].name
        elif kind == Favourite.MODERN_MAKEUP:
            modern_makeup.setdefault(str(face_id), {})[str(item_id)] = item_id
        else:
            hair[str(item_id)] = kind
    return {"hair": hair, "makeup": makeup, "modern_makeup": modern_makeup}


@action("GetUserGarments")
def get_user_garments(call: Call) -> dict:
    """Anybody's closet may be looked into: profiles and borrowing show it."""
    user_id = call.integer("target_user_id", default=call.account.id)
    if user_id == TUTORIAL_CLOSET_ID:
        from .tutorials import tutorial_closet  # which reads the closets

        garment_ids = tutorial_closet(call.world)
        call.send(_garments_model(call.server, Account(user_id), garment_ids, unworn=garment_ids))
    elif owner := call.server.accounts.get(user_id):
        call.send(garments_model(call.server, owner))
    else:
        raise Refusal("Closet not found", "That player is no longer here.")
    return {"UserGarmentsData": [user_id]}


@action("FavoriteItem")
def favorite_item(call: Call) -> dict:
    kind = Favourite(int(call.choice("type_id", [str(int(kind)) for kind in Favourite])))
    is_hair = kind in (Favourite.HAIR_COLOUR, Favourite.HAIR_STYLE)
    item = call.world.products.get(call.integer("item_id"))
    if item is None or item.super_type != (SuperType.HAIR if is_hair else SuperType.MAKEUP):
        raise BadRequest("item_id is not of the kind that type_id names")
    if kind is Favourite.MAKEUP:
        # A classic favourite is a look, whichever skin it was chosen on.
        item = next(look for look in call.world.beauty_of_type(SuperType.MAKEUP) if look.name == item.name)
    face_id = call.integer("face_id") if kind is Favourite.MODERN_MAKEUP else 0

    row = (call.account.id, kind, face_id, item.id)
    if call.choice("type", ("favorite", "unfavorite")) == "unfavorite":
        call.db.execute("DELETE FROM favourites WHERE (user_id, kind, face_id, item_id) = (?, ?, ?, ?)", *row)
        return {}
    call.db.execute("INSERT OR IGNORE INTO favourites VALUES (?, ?, ?, ?)", *row)
    kinds = (Favourite.HAIR_COLOUR, Favourite.HAIR_STYLE) if is_hair else (kind, kind)
    count = call.db.value("SELECT count(*) FROM favourites WHERE user_id = ? AND face_id = ? AND kind IN (?, ?)",
                          call.account.id, face_id, *kinds)
    if count > configuration.value(call.server, _LIMIT_KEYS[kind]):
        raise Refusal("Too many favorites", "Remove a favorite before you add another.")
    return {}
