"""The shop: what is on sale, buying it, and the looks that other players have made with it."""

import struct

from ..core.accounts import Account
from ..core.actions import Call, action
from ..core.control import control
from ..core.errors import BadRequest, Refusal
from ..core.server import Server
from ..world import World, beauty, tiers
from ..world.brands import BRANDS
from ..world.products import SEASONS, Prize, Product, SuperType
from . import avatar, brands, closet, configuration, likes, looks, profiles

PACK_ID = 1
PACK_PRODUCT = "fashion_pack_t5"  # the store product that sells it
MOST_RELATED_LOOKS = 8
CASH_FOR_A_DIAMOND = 1

_LOOKS_TOKEN = "looks"
_RELATED_LOOKS_SECONDS = 300
_UPCOMING_SECONDS = (3 * 24 + 5) * 60 * 60
_ARRIVAL_SECTIONS = {
    "Just In: Dresses": ("Dresses", "Jumpsuits"),
    "The New Separates": ("Jackets", "Tops", "Sweaters", "Skirts"),
    "Finishing Touches": ("Shoes", "Bags", "Jewelry"),
}


@action("GetStoreData")
def get_store_data(call: Call) -> dict:
    garments = call.world.garments
    prizes = [garment for garment in garments if garment.prize is not Prize.NONE]
    # A brand decides as it arrives whether it is blocked in the player's country. On a first launch the game data
    # can overtake the reply that names the country; this one cannot.
    call.send(*brands.models(call.server))
    return {
        "GarmentData": [garment.id for garment in sorted(garments, key=_shop_order)],
        "RewardItems": [garment.id for garment in prizes],
        "PurchasableRewardItems": [garment.id for garment in prizes if garment.is_for_sale],
        "frenzy_prize_garments": [garment.id for garment in prizes if garment.prize is Prize.RALLY_ONLY],
        "FeaturedBrands": [brand.id for brand in BRANDS.values() if brand.is_designer],
        "NewestGarments": _new_arrivals(call.world),
        "ShopByType": _type_tiles(call.world),
        **_hair_accessories(call),
    }


def _shop_order(garment: Product) -> tuple:
    """The latest season first, and in it the new arrivals; prizes close each season."""
    return SEASONS.index(garment.season), not garment.is_new, garment.prize is not Prize.NONE


def _new_arrivals(world: World) -> dict[str, list[int]]:
    arrivals = [garment for garment in world.designed_garments if garment.is_new]
    return {title: [garment.id for garment in arrivals if garment.item.design.filter_type in types]
            for title, types in _ARRIVAL_SECTIONS.items()}


def _type_tiles(world: World) -> dict[str, int]:
    """Each type, with the garment that stands for it."""
    tiles = {}
    for garment in world.designed_garments:
        tiles.setdefault(garment.item.design.filter_type, garment.id)
    return dict(sorted(tiles.items()))


def accessory_start_date(account: Account, name: str) -> int:
    """An upcoming accessory comes out some days after the player began; the others were out before."""
    return account.installed_at + _UPCOMING_SECONDS if name in beauty.UPCOMING_ACCESSORIES else 1


def _hair_accessories(call: Call) -> dict:
    accessories = call.world.beauty_of_type(SuperType.HAIR_ACCESSORY)
    return {
        "HairAccessoriesBaseRenderUrl": avatar.accessory_picture_template(call.server.url),
        "HairAccessories": {str(item.id): accessory_start_date(call.account, item.name) for item in accessories},
        "HairAccessoriesByName": {name: {
            "hair_accessory_ids": [item.id for item in accessories if item.name == name],
            "featured_events": [],
            "is_hair_accessory_locked": not closet.has_accessory(call.account, name),
            "is_new_tag": name in beauty.UPCOMING_ACCESSORIES,
        } for name in dict.fromkeys(item.name for item in accessories)},
    }


def pack_model(world: World, purchase_num: int = 0) -> dict:
    """The one garment pack; `purchase_num` is how often the player has bought it."""
    evening = [garment.id for garment in world.designed_garments
               if garment.prize is Prize.NONE and BRANDS[garment.brand_id].is_designer]
    return {
        "$": "GarmentPackData",
        "id": PACK_ID,
        "package_name": PACK_PRODUCT,
        "name": "The Evening Edit",
        "description": "Choose any four of these designer pieces.",
        "garment_ids": evening[:12],
        "garment_count": 4,
        "purchase_limit": 1,
        "purchase_num": purchase_num,
        "image": "brand_banner/11.jpg",
        "version": 1,
    }


@action("BuyGarment")
def buy_garment(call: Call) -> dict:
    """Buys one garment or a set. Buying what is owned already makes it unworn again, for its price in cash."""
    from . import results  # which imports the events, and they the shop

    if (offer := results.buy_one_time_offer(call)) is not None:
        return offer
    account = call.account
    garments = _garments_asked_for(call)
    owned = set(closet.owned_ids(call.server, account.id))
    missing = [garment for garment in garments if garment.id not in owned]
    if not all(garment.is_for_sale for garment in missing):
        raise Refusal("Not for sale", "This piece is a prize. It can only be won.")
    if not missing and {garment.id for garment in garments} <= set(closet.unworn_ids(call.server, account.id)):
        raise Refusal("Already yours", "This piece is in your closet and has not been worn.")

    bought = missing or garments
    in_diamonds = [garment for garment in missing if garment.costs_diamonds]
    _pay(account,
         cash=sum(_price(call, garment) for garment in bought if garment not in in_diamonds),
         diamonds=sum(_price(call, garment) for garment in in_diamonds),
         may_convert=call.flag("premium"))
    level_before = tiers.level_of(account.closet_value)
    added_value = closet.give(call.server, account, [garment.id for garment in bought])
    closet.mail_level_ups(call.server, account, level_before)

    call.send(profiles.user_data_model(call.server, account), closet.garments_model(call.server, account))
    data = {"UserData": [account.id], "userGarmentData": [garment.id for garment in bought]}
    if account.clan_id:
        data["clan_closet_increase_amount"] = added_value
    return data


def _garments_asked_for(call: Call) -> list[Product]:
    garments = [call.world.garment(garment_id) for garment_id in dict.fromkeys(call.integers("garment_id"))]
    if not garments:
        raise BadRequest("garment_id is empty")
    if not all(garments):
        raise Refusal("Not available", "The shop does not have this piece.")
    return garments


def _price(call: Call, garment: Product) -> int:
    if call.account.fh_boost_expires <= call.now:
        return garment.price
    # Rounded as the client rounds it, so that the price shown is the price paid.
    factor = _single_precision((100 - configuration.value(call.server, "fh_boost_discount_percentage")) / 100)
    return int(_single_precision(garment.price * factor))


def _single_precision(number: float) -> float:
    return struct.unpack("f", struct.pack("f", number))[0]


def _pay(account: Account, cash: int, diamonds: int, may_convert: bool) -> None:
    missing_cash = max(0, cash - account.cash)
    conversion = -(-missing_cash // CASH_FOR_A_DIAMOND)
    if missing_cash and not may_convert:
        raise _shortfall("cash", missing_cash, conversion, "convert_diamonds")
    missing_diamonds = diamonds + conversion - account.diamonds
    if missing_diamonds > 0:
        raise _shortfall("diamonds", missing_diamonds, missing_diamonds, "more_diamonds")
    account.cash -= cash - missing_cash
    account.diamonds -= diamonds + conversion


def _shortfall(currency: str, missing: int, cost: int, remedy: str) -> Refusal:
    """Without a message: the screens then offer the remedy instead of showing one."""
    return Refusal(not_enough="true", currency=currency, missing=missing, cost=cost, cost_currency="diamonds",
                   action=remedy)


def cache_rules(server: Server) -> dict:
    """Related looks may be cached for a while, but no longer than the looks stay as they are."""
    looks_changed(server)  # the client ignores a token that it has never been told
    token = server.db.setting("static_tokens")[_LOOKS_TOKEN]
    return {"GetRelatedOutfit": {"ttl": _RELATED_LOOKS_SECONDS, _LOOKS_TOKEN: token}}


def looks_changed(server: Server) -> None:
    token = server.db.setting("static_tokens", {}).get(_LOOKS_TOKEN, 0)
    server.db.update_setting("static_tokens", {_LOOKS_TOKEN: token + 1})


@action("GetRelatedOutfit")
def get_related_outfit(call: Call) -> dict:
    related = sorted(looks.with_garment(call.server, call.integer("garment_id")), key=lambda look: -look.rating)
    related = related[:MOST_RELATED_LOOKS]
    stylists = [call.server.accounts.get(user_id) for user_id in dict.fromkeys(look.user_id for look in related)]
    call.send(*(looks.model(call.server, look) for look in related))
    call.send(*(profiles.profile_model(call.server, stylist) for stylist in stylists))
    return {
        "UserOutfitData": [look.id for look in related],
        "UserProfiles": {str(stylist.id): profiles.summary(stylist) for stylist in stylists},
    }


def _set_look_liked(call: Call, is_liked: bool) -> dict:
    look = looks.get(call.server, call.integer("outfit_id"))
    if look is None:
        raise Refusal("Not found", "This look is no longer here.")
    likes.set_liked(call, likes.LOOK, look.id, is_liked)
    call.send(looks.model(call.server, look))
    return likes.liked_by(call.server, call.account.id)


@action("LikeOutfit")
def like_outfit(call: Call) -> dict:
    return _set_look_liked(call, is_liked=True)


@action("UnLikeOutfit")
def unlike_outfit(call: Call) -> dict:
    return _set_look_liked(call, is_liked=False)


@control
def find_products(server: Server, wanted: dict, limit: int = 50, user_id: int = 0) -> list[dict]:
    """The products whose description has the wanted values, in the shop's order; garments unless it says otherwise."""
    account = server.accounts.get(user_id) if user_id else server.accounts.newest_player()
    owned = set(closet.owned_ids(server, account.id) if account else closet.starter_ids(server.world))
    wanted = {"super_type": SuperType.GARMENT} | wanted if "id" not in wanted else wanted
    worn_by_others = {product_id for look in looks.listed(server) for product_id in look.product_ids}
    matches = []
    for product in sorted(server.world.products.values(), key=lambda product: (_shop_order(product), product.id)):
        description = _describe(product) | {"owned": product.id in owned, "in_looks": product.id in worn_by_others}
        if unknown := set(wanted) - set(description):
            raise ValueError(f"a product has no {sorted(unknown)}; it has {list(description)}")
        if wanted.items() <= description.items():
            matches.append(description)
        if len(matches) == limit:
            break
    return matches


def _describe(product: Product) -> dict:
    design, values = product.item.design, product.filter_values()
    return {
        "id": product.id,
        "super_type": product.super_type,
        "name": product.name,
        "secondary_title": product.secondary_title,
        "brand_id": product.brand_id,
        "price": product.price,
        "currency": "diamonds" if product.costs_diamonds else "cash",
        "season": "{} {}".format(*product.season),
        "prize": product.prize.name.lower(),
        "is_new": product.is_new,
        "set_item": product.set_item,
        "is_in_set": bool(product.set_item),
        "closet_level": product.closet_level,
        "cut": design.key,
        "tech_type": design.tech_type,
        "skin": getattr(product.item, "skin", ""),
        "type": values.get("user_filter_type", ""),
        "sub_type": values.get("user_sub_filter_type", ""),
        "color": values.get("game_color", ""),
        "material": values.get("material", ""),
        "pattern": values.get("pattern", ""),
        "uses_webp": product.uses_webp,
        "uses_body_type_url": product.uses_body_type_url,
    }
