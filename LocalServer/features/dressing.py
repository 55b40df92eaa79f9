"""The dressing room: saving and picturing a look, and unlocking hair accessories."""

from .. import art
from ..core.actions import Call, action
from ..core.errors import BadRequest, Refusal
from ..world import bodies
from ..world.products import Product, SuperType
from . import closet, events, looks, profiles, shop

MOST_RECENT = 4  # hair and makeup remembered as recently worn


def _look_described(call: Call) -> tuple[looks.Look, list[Product]]:
    products = [call.world.products.get(product_id) for product_id in call.integers("garments")]
    if not products or not all(products):
        raise Refusal("Look not saved", "Part of this look is no longer available.")
    if len({product.item.design.tech_type for product in products}) < len(products):
        raise BadRequest("garments names two of the same type")

    person_id = call.integer("person_id", default=0)
    if person_id and person_id not in bodies.PERSONS:
        raise BadRequest("there is no such person")
    skin = bodies.PERSONS[person_id].skin if person_id else call.choice("skin_tone", art.SKINS)
    product_ids = [product.id for product in products]
    return looks.Look(call.account.id, product_ids, skin, person_id, call.flag("is_tucked")), products


def is_decent(products: list[Product]) -> bool:
    """Shoes, with a dress or with a top and a bottom. Some jackets close far enough to be a top."""
    designs = [product.item.design for product in products if product.super_type == SuperType.GARMENT]
    slots = {design.tech_type for design in designs}
    has_top = slots & {"bra", "upper_base"} or any(design.decent for design in designs)
    has_bottom = slots & {"underwear", "lower_mid", "lower_outer"}
    return "shoes" in slots and bool(slots & {"full_body", "one_piece"} or (has_top and has_bottom))


@action("CreateOutfit")
def create_outfit(call: Call) -> dict:
    """A look made outside an event may hold garments that the player does not own, and uses up no unworn bonus."""
    if call.integer("event_id", default=0):
        raise Refusal("Not available", "This server does not take entries for events.")
    look, products = _look_described(call)
    if not is_decent(products):
        return {"UserOutfitData": []}
    look.label = "My Look"
    looks.save(call.server, look)
    shop.looks_changed(call.server)
    _remember_hair_and_makeup(call, products, is_modern=bool(look.person_id))
    call.send(looks.model(call.server, look), *profiles.own_models(call.server, call.account))
    return {"UserOutfitData": [look.id]}


def _remember_hair_and_makeup(call: Call, products: list[Product], is_modern: bool) -> None:
    def to_front(recent: list, entry) -> None:
        recent[:] = list(dict.fromkeys((entry, *recent)))[:MOST_RECENT]

    for product in products:
        if product.super_type == SuperType.HAIR:
            to_front(call.account.previous_hair, product.id)
        elif product.super_type == SuperType.MAKEUP:
            to_front(call.account.previous_modern_makeup if is_modern else call.account.previous_makeup, product.name)


@action("GetOutfitUrl")
def get_outfit_url(call: Call) -> dict:
    """Either a saved look's picture, with the look and its owner, or the picture of a look described by its garments.

    The same described look gives the same picture, so that a player who asks twice can be told it is one look."""
    if "outfit_id" in call.params:
        return _saved_look_url(call)
    look, _ = _look_described(call)
    if event := events.theme_of(call.server, call.integer("event_id", default=0)):
        look.background = event.background
    if same := looks.unlisted_like(call.server, look):
        return {"outfitUrl": looks.share_url(call.server, same)}
    looks.save(call.server, look, is_listed=False)
    return {"outfitUrl": looks.share_url(call.server, look)}


def _saved_look_url(call: Call) -> dict:
    look = looks.get(call.server, call.integer("outfit_id"))
    if look is None:
        raise Refusal("Look not found", "This look is no longer available.")
    owner = call.server.accounts.get(look.user_id)
    look_model = {**looks.model(call.server, look), "user_id": str(look.user_id)}
    call.send(look_model, *([profiles.profile_model(call.server, owner)] if owner else []))
    return {"outfitUrl": looks.share_url(call.server, look), "UserOutfitData": [look.id]}


@action("BuyHairAccessory")
def buy_hair_accessory(call: Call) -> dict:
    account, name = call.account, call.text("hair_accessory_name")
    exists = any(item.name == name for item in call.world.beauty_of_type(SuperType.HAIR_ACCESSORY))
    if not exists or call.now <= shop.accessory_start_date(account, name):
        raise Refusal("Not available", "This accessory is not available.")
    if not closet.has_accessory(account, name):
        if account.hair_accessory_credits < 1:
            raise Refusal("No token", "You need a token to unlock this accessory.")
        account.hair_accessory_credits -= 1
        account.unlocked_accessories.append(name)
    call.send(profiles.user_data_model(call.server, account), closet.garments_model(call.server, account))
    return {"UserData": [account.id], "UserGarmentsData": [account.id]}
