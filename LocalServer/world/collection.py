"""Multiplies the drawn cuts into the garments of four seasons."""

import random

from .. import art
from .brands import BRANDS, HOUSE_BRAND_ID, Brand
from .products import CURRENT_SEASON, SEASONS, Prize, Product, SuperType

FIRST_GARMENT_ID = 2001
NEW_ARRIVALS = 36
SET_COUNT = 3

# By filter type: how many garments each cut is made up into, and its price before brand and cloth.
_RANGE = {
    "Dresses": (12, 420), "Jumpsuits": (8, 380), "Tops": (8, 140), "Sweaters": (8, 220), "Vests": (6, 190),
    "Jackets": (8, 460), "Pants": (7, 210), "Shorts": (7, 120), "Skirts": (8, 200), "Leggings": (6, 90),
    "Hosiery": (5, 40), "Socks": (5, 25), "Swimwear": (7, 110), "Shoes": (9, 260), "Bags": (8, 320),
    "Jewelry": (6, 180), "Accessories": (6, 110),
}
_DEARER = {"Gowns": 2.0, "Coats": 1.4, "Sequin": 1.5, "Leather": 1.3, "Velvet": 1.25, "Silk": 1.2, "Lace": 1.2}
# Cloths that come only in some shades, and those whose own texture leaves no room for a print.
_SHADES = {
    "Denim": ("Indigo", "Sky", "Navy", "Charcoal", "Snow", "Noir", "Olive"),
    "Straw": ("Sand", "Camel", "Ivory"),
    "Pearl": ("Ivory", "Blush", "Dove", "Gold", "Silver", "Charcoal"),
}
_UNPRINTED = {"Sequin", "Lace", "Velvet", "Leather", "Denim", "Straw", "Faux Fur", "Tweed"}
_SEASON_WEIGHTS = (48, 28, 14, 10)

# A new player owns these outfits; the first counts as worn.
STARTER_OUTFITS = ("downtown", "left_bank", "riviera", "boardroom", "weekend", "garden")


def placeholders() -> list[Product]:
    """What the shop's mannequin wears beside the garment on show."""
    return [Product(garment_id, SuperType.DEFAULT, item.design.name, item)
            for garment_id, item in art.DEFAULT_GARMENTS.items()]


def garments() -> list[Product]:
    chance = random.Random("collection")
    styled = _styled_designs(chance)
    designs = [*styled.items(), *_further_designs(chance, styled).items()]
    products = [_product(chance, FIRST_GARMENT_ID + index, item, brand) for index, (item, brand) in enumerate(designs)]

    # The hand-styled outfits stay plain purchases of the current season; the rest take the special parts.
    signature, rest = products[:len(styled)], products[len(styled):]
    signature = [garment._replace(season=CURRENT_SEASON) for garment in signature]
    return signature + _with_new_arrivals(_with_sets(_with_prizes(rest)))


def _styled_designs(chance: random.Random) -> dict[art.Garment, Brand]:
    starters = {item for name in STARTER_OUTFITS for item in art.OUTFITS[name]}
    designs = {}
    for item in (item for outfit in art.OUTFITS.values() for item in outfit):
        makers = [brand for brand in _makers(item.design) if brand.is_designer != (item in starters)]
        designs.setdefault(item, chance.choice(makers or _makers(item.design)))
    return designs


def _further_designs(chance: random.Random, styled: dict[art.Garment, Brand]) -> dict[art.Garment, Brand]:
    """In a shuffled order, so that any run of ids is a mixed rail. No cut comes twice in the same colour."""
    designs = []
    for cut in art.CUTS.values():
        taken = {item.colour for item in styled if item.cut == cut.key}
        count = _RANGE[cut.filter_type][0]
        for _ in range(count * 10):
            makers = _makers(cut)
            brand = chance.choices(makers, [1 if maker.makes else 0.5 for maker in makers])[0]
            item = _make_up(chance, cut, brand)
            if item.colour not in taken and len(taken) < count:
                taken.add(item.colour)
                designs.append((item, brand))
            if len(taken) >= count:
                break
    chance.shuffle(designs)
    return dict(designs)


def _makers(cut: art.Cut) -> list[Brand]:
    return [brand for brand in BRANDS.values() if brand.would_make(cut)]


def _make_up(chance: random.Random, cut: art.Cut, brand: Brand) -> art.Garment:
    material = chance.choice((cut.materials[0], *cut.materials))
    colour = chance.choice(_SHADES.get(material, brand.colours))
    is_printed = cut.takes_patterns and brand.patterns and material not in _UNPRINTED and chance.random() < 0.4
    return art.Garment(cut.key, colour, material, chance.choice(brand.patterns) if is_printed else "Solid")


def _product(chance: random.Random, garment_id: int, item: art.Garment, brand: Brand) -> Product:
    cut = item.design
    material = item.material or cut.materials[0]
    price = _RANGE[cut.filter_type][1] * brand.price_factor * chance.uniform(0.85, 1.2)
    price *= _DEARER.get(cut.filter_subtype, 1) * _DEARER.get(material, 1)
    return Product(
        garment_id,
        SuperType.GARMENT,
        name=_name(item, material),
        item=item,
        secondary_title=f"{item.colour} {material}",
        brand_id=brand.id,
        price=5 * round(price / 5),
        season=chance.choices(SEASONS, _SEASON_WEIGHTS)[0],
        uses_webp=garment_id % 7 == 0,
        uses_body_type_url=garment_id % 11 == 0,
    )


def _name(item: art.Garment, material: str) -> str:
    """As a shop would put it: the print if there is one, a cloth worth mentioning, or else the colour."""
    if item.pattern != "Solid":
        lead = "Striped" if item.pattern == "Stripes" else item.pattern
    elif material in ("Sequin", "Velvet", "Suede") and material not in item.design.name:
        lead = material
    else:
        lead = item.colour
    return f"{lead} {item.design.name}"


def _with_prizes(products: list[Product]) -> list[Product]:
    """Every fourth of the designer pieces is a prize."""
    kinds = (Prize.FOR_SALE, Prize.EVENT_ONLY, Prize.FOR_SALE, Prize.RALLY_ONLY)
    chosen = [garment.id for garment in products if BRANDS[garment.brand_id].is_designer][::4]
    prizes = {garment_id: kinds[index % len(kinds)] for index, garment_id in enumerate(chosen)}
    return [garment._replace(prize=prizes.get(garment.id, Prize.NONE)) for garment in products]


def _with_sets(products: list[Product]) -> list[Product]:
    """Bikinis are sold in pairs; each bottom is made over to match its top."""
    tops, bottoms = ([garment for garment in products if garment.item.cut == cut]
                     for cut in ("bikini_top", "bikini_bottom"))
    paired = {}
    for top, bottom in list(zip(tops, bottoms))[:SET_COUNT]:
        item = art.Garment(bottom.item.cut, top.item.colour, top.item.material, top.item.pattern)
        paired[top.id] = top._replace(set_item=bottom.id, season=CURRENT_SEASON)
        paired[bottom.id] = bottom._replace(set_item=top.id, season=CURRENT_SEASON, item=item, brand_id=top.brand_id,
                                            name=_name(item, item.material), secondary_title=top.secondary_title)
    twins = {garment.item for garment in paired.values()}
    return [paired.get(garment.id, garment) for garment in products
            if garment.id in paired or garment.item not in twins]


def _with_new_arrivals(products: list[Product]) -> list[Product]:
    showpieces = ("Dresses", "Jumpsuits", "Jackets", "Skirts", "Tops", "Sweaters", "Shoes", "Bags", "Jewelry")
    candidates = [garment.id for garment in products
                  if garment.item.design.filter_type in showpieces and garment.prize is Prize.NONE]
    newest = set(candidates[-NEW_ARRIVALS:])
    return [garment._replace(is_new=True, season=CURRENT_SEASON) if garment.id in newest else garment
            for garment in products]


def starter_items() -> list[art.Garment]:
    return list(dict.fromkeys(item for name in STARTER_OUTFITS for item in art.OUTFITS[name]))


def worn_starter_items() -> tuple[art.Garment, ...]:
    return art.OUTFITS[STARTER_OUTFITS[0]]


def house_basics(products: list[Product]) -> list[Product]:
    """One piece of the house label for each type of garment, to round off a first closet."""
    basics = {}
    for garment in products:
        if garment.brand_id == HOUSE_BRAND_ID and not (garment.set_item or garment.is_new):
            basics.setdefault(garment.item.design.filter_type, garment)
    return list(basics.values())
