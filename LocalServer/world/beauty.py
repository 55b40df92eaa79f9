"""Hair, hair accessories and makeup, with the tags that refine their lists."""

from itertools import count

from .. import art
from .products import Product, SuperType

DEFAULT_HAIR_ID = 207
DEFAULT_MAKEUP = "Golden Eyes"

_FIRST_HAIR_ID, _FIRST_MAKEUP_ID, _FIRST_ACCESSORY_ID = 300, 700, 900

# The client has these faces built in, under these ids.
_BUILT_IN_MAKEUP = {
    art.Makeup(look, skin): first_id + index
    for look, first_id, skins in (
        ("Golden Eyes", 619, "_dark _fair _light_olive _medium_dark _olive _tan"),
        ("Killing Softly", 1406, "_dark _medium_dark _olive _tan _light_olive _fair"),
    )
    for index, skin in enumerate(skins.split())
}

# For each group, tag name -> the name of the client's glyph or swatch for it.
TAG_GROUPS = {
    "hair_style": {"Long": "long", "Shoulder Length": "shoulder-length", "Short": "short", "Straight": "straight",
                   "Curly": "curly", "Updo": "updo", "Bangs": "bangs", "Braids": "braids", "Ponytail": "ponytail"},
    "hair_color": {"Black": "black", "Brown": "brown", "Red": "red", "Blonde": "gold", "Pink": "pink"},
    "makeup_style": {"Natural": "natural", "Bold": "bold", "Smokey": "smokey", "Shimmer": "shimmer"},
    "makeup_color": {"Gold": "gold", "Neutral": "beige", "Red": "red", "Pink": "pink", "Coral": "orange",
                     "Purple": "purple", "Gray": "gray"},
}
TAG_IDS = {tag: tag_id for tag_id, tag in enumerate(
    ((group, name) for group, tags in TAG_GROUPS.items() for name in tags), start=1)}

# Style -> (closet level that unlocks it, tags)
_HAIR_STYLES = {
    "soft_waves": (1, ("Long", "Curly")),
    "sleek_lob": (1, ("Shoulder Length", "Straight")),
    "pixie": (1, ("Short",)),
    "french_bob": (1, ("Short", "Straight", "Bangs")),
    "long_straight": (1, ("Long", "Straight")),
    "siren_waves": (1, ("Long", "Curly")),
    "top_knot": (1, ("Updo",)),
    "curls": (1, ("Shoulder Length", "Curly")),
    "ponytail": (2, ("Long", "Ponytail")),
    "chignon": (4, ("Updo",)),
    "side_braid": (5, ("Long", "Braids")),
    "fringe": (7, ("Long", "Straight", "Bangs")),
}
_HAIR_COLOUR_TAGS = {"Black": "Black", "Brunette": "Brown", "Auburn": "Red", "Honey": "Blonde", "Platinum": "Blonde",
                     "Rose Gold": "Pink"}
# Look -> (closet level that unlocks it, style tag, colour tag)
_MAKEUP_LOOKS = {
    "Golden Eyes": (1, "Shimmer", "Gold"),
    "Killing Softly": (1, "Smokey", "Red"),
    "Barely There": (1, "Natural", "Neutral"),
    "Red Carpet": (1, "Bold", "Red"),
    "Rose Petal": (1, "Natural", "Pink"),
    "Coral Sunset": (1, "Shimmer", "Coral"),
    "Midnight Smoke": (4, "Smokey", "Gray"),
    "Violet Hour": (6, "Bold", "Purple"),
}

ACCESSORY_STYLES = ("soft_waves", "sleek_lob", "french_bob", "siren_waves", "top_knot", "chignon")
FREE_ACCESSORIES = ("Pearl Headband",)
UPCOMING_ACCESSORIES = ("Velvet Bow",)


def products() -> list[Product]:
    return [*_hair(), *_makeup(), *_accessories()]


def _hair():
    built_in = {item: hair_id for hair_id, item in art.BUILT_IN_HAIR.items()}
    ids = count(_FIRST_HAIR_ID)
    for style, (level, style_tags) in _HAIR_STYLES.items():
        for colour, colour_tag in _HAIR_COLOUR_TAGS.items():
            item = art.Hair(style, colour)
            tags = (*(TAG_IDS["hair_style", tag] for tag in style_tags), TAG_IDS["hair_color", colour_tag])
            yield Product(built_in.get(item) or next(ids), SuperType.HAIR, item.design.name, item, colour, tags=tags,
                          closet_level=level)


def _makeup():
    ids = count(_FIRST_MAKEUP_ID)
    for look, (level, style_tag, colour_tag) in _MAKEUP_LOOKS.items():
        tags = (TAG_IDS["makeup_style", style_tag], TAG_IDS["makeup_color", colour_tag])
        for skin in art.SKINS:
            item = art.Makeup(look, skin)
            yield Product(_BUILT_IN_MAKEUP.get(item) or next(ids), SuperType.MAKEUP, look, item, style_tag, tags=tags,
                          closet_level=level)


def _accessories():
    ids = count(_FIRST_ACCESSORY_ID)
    for kind, design in art.HAIR_ACCESSORIES.items():
        for style in ACCESSORY_STYLES:
            yield Product(next(ids), SuperType.HAIR_ACCESSORY, design.name, art.HairAccessory(kind, style),
                          art.HAIR_STYLES[style].name)
