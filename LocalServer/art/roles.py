"""Gives each colour role of a drawing its paint. The first role is the one that unnamed marks take."""

from dataclasses import replace

from .looks import Garment, Hair, HairAccessory, Item, Makeup
from .painting.paint import WHITE, Paint, hex_colour, lightness, mix, rgb
from .palette import COLOURS, HAIR_COLOURS, MAKEUP_LOOKS, MATERIALS, SKINS

_DIAMOND = "#E9F1FA"
_COOL_FAMILIES = ("Silver", "Gray")


def roles_of(item: Item) -> dict[str, Paint | None]:
    match item:
        case Garment():
            return _garment_roles(item)
        case Hair():
            depths, body, sheen = map(rgb, HAIR_COLOURS[item.colour])
            return {"hair": Paint(body, depths, sheen), "depths": Paint.of(hex_colour(depths))}
        case HairAccessory():
            return _garment_roles(Garment("", "Bordeaux", "Velvet", accent="Ivory"))
        case Makeup():
            return skin_roles(item.skin, item.look)


def skin_roles(skin_name: str, makeup_look: str = "") -> dict[str, Paint | None]:
    skin, look = SKINS[skin_name], MAKEUP_LOOKS.get(makeup_look)
    colour = rgb(skin.value)

    def worn(cosmetic):
        """Cosmetics are sheer: darker skin shows through them."""
        return Paint.of(hex_colour(mix(rgb(cosmetic), colour, 0.45 * (1 - lightness(colour)))), 0.5)

    return {
        "skin": Paint(colour, rgb(skin.shadow), mix(colour, WHITE, 0.35), 0.36),
        "brow": Paint.of(skin.brows),
        "iris": Paint.of(skin.iris),
        "lash": Paint.of("#1C1214"),
        "lips": worn(look.lips) if look and look.lips else Paint.of(skin.lips, 0.4),
        "nail": Paint.of(hex_colour(mix(rgb(skin.lips), WHITE, 0.3))),
        "blush": worn(look.blush) if look else Paint.of(skin.lips),
        "eyeshadow": worn(look.eyeshadow) if look else None,
        "liner": Paint.of("#150D10") if look and look.flick else None,
    }


def _garment_roles(garment: Garment):
    colour = COLOURS[garment.colour]
    accent = COLOURS[garment.accent or colour.accent].value
    material_name = garment.material or garment.design.materials[0]
    material = MATERIALS[material_name]
    weave = (f"weaves/{material.weave}.svg",) if material.weave else ()
    pattern = (f"patterns/{garment.pattern.lower().replace(' ', '_')}.svg",) if garment.pattern != "Solid" else ()
    cloth = Paint.of(colour.value, material.gloss, pattern + weave, accent)
    is_metal = colour.family in ("Gold", "Silver")
    return {
        "cloth": cloth,
        "plain": replace(cloth, tiles=weave),
        "lining": Paint.of(hex_colour(mix(cloth.colour, cloth.dark, 0.6)), 0.3),
        "accent": Paint.of(accent, 0.3),
        "lace": Paint.of(hex_colour(mix(cloth.colour, cloth.dark, 0.25)), 0.1, ("weaves/lace.svg",)),
        "thread": Paint.of("#D9A860" if material_name == "Denim" else hex_colour(mix(cloth.dark, WHITE, 0.3))),
        "metal": Paint.of(COLOURS["Silver" if colour.family in _COOL_FAMILIES else "Gold"].value, 0.95),
        "gem": Paint.of(_DIAMOND if is_metal else colour.value, 0.9),
        "pearl": Paint.of("#F7F0E6", 0.9),
        "horn": Paint.of("#45302A", 0.5),
        "insole": Paint.of("#DDB999"),
    }
