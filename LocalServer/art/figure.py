"""Dresses the figure by the game's own rules of draw order and masking."""

from PIL import Image, ImageChops

from . import body, masks, meshes, pieces
from .looks import Garment, Look
from .painting.canvas import Patch, View

_BEHIND_RIGHT_ARM = (3, 4, *range(6, 11), 14, 15, 16)
_BOTTOMS, _TOP = (24, 25, 26, 27), 29

# The layers that cut each layer; of a tuple, only the first that is worn.
_MASKS = {
    **dict.fromkeys((5, 53, 57, 58), [59]), **dict.fromkeys((7, 31), [35, 33]), **dict.fromkeys((8, 29), [31, 35, 33]),
    **dict.fromkeys((9, 26), [31, 35]), **dict.fromkeys((14, 17, 19), [21, 20]), **dict.fromkeys((15, 20), [21]),
    **dict.fromkeys((37, 40, 45), [47, 46]), **dict.fromkeys((38, 46), [47]),
    10: [25], 11: [(22, 26, 24), 29], 13: [(29, 31, 35)], 18: [19, 20], 24: [25, 31, 35], 25: [26], 41: [45, 46],
    42: [(46, 47)], 43: [(45, 46, 47)],
}
_TUCKED_MASKS = dict.fromkeys((8, 29), [(26, 24)])
_UNTUCKED_MASKS = dict.fromkeys((9, 24, 26), [29])

_TAKES_OFF = {"full_body": ("upper_base", "lower_outer"), "upper_base": ("full_body",), "lower_outer": ("full_body",),
              "one_piece": ("bra", "underwear"), "bra": ("one_piece",), "underwear": ("one_piece",)}


def _draw_order(tucked: bool):
    under, over = ((_TOP,), _BOTTOMS) if tucked else (_BOTTOMS, ())
    rest = [layer for layer in (*range(28, 36), 37, 38, 39) if layer not in under]
    return (*_BEHIND_RIGHT_ARM, "right", *range(17, 22), "torso", 1, 2, 5, 11, 12, 13, 22, 23, *under, *over, *rest,
            "left", 36, *range(40, 60))


def _worn(look: Look):
    slots = {}
    for item in look.items:
        for slot in _TAKES_OFF.get(item.design.tech_type, ()):
            slots.pop(slot, None)
        slots[item.design.tech_type] = item
    decent = "upper_mid" in slots and slots["upper_mid"].design.decent
    if not decent and not slots.keys() & {"bra", "upper_base", "full_body", "one_piece"}:
        slots["bra"] = Garment("bra", "Blush")
    if not slots.keys() & {"underwear", "lower_outer", "full_body", "one_piece"}:
        slots["underwear"] = Garment("briefs", "Blush")
    return slots.values()


def _masks_of(layer, layers, tucked):
    for choices in (_TUCKED_MASKS if tucked else _UNTUCKED_MASKS).get(layer, []) + _MASKS.get(layer, []):
        yield from [mask for mask in (choices if isinstance(choices, tuple) else [choices]) if mask in layers][:1]


def dress(look: Look, view: View) -> Image.Image:
    """The dressed figure on transparency."""
    layers = {piece.layer: (item, piece) for item in _worn(look) for piece in item.design.pieces}
    patches = {layer: pieces.paint_piece(item, piece, view) for layer, (item, piece) in layers.items()}
    result = Image.new("RGBA", view.size)
    for step in _draw_order(look.tucked):
        if isinstance(step, str):
            body.paint_part(look.skin, step, view).lay_on(result, view)
        elif step in layers:
            patch = patches[step]
            for mask in _masks_of(step, layers, look.tucked):
                patch = _cut(patch, patches[mask], pieces.kept_area(*layers[mask]))
            patch.lay_on(result, view)
    return meshes.reshape(result, look.body_type, view)


def _cut(patch, mask, kept_area):
    """What the game keeps: wherever the keyed mask piece is not clear, less three pixels at each side."""
    kept = ImageChops.lighter(kept_area.seen_in(patch.view), masks.coverage(mask.seen_in(patch.view)))
    inset = round(3 * patch.view.scale)
    kept = ImageChops.darker(ImageChops.offset(kept, inset, 0), ImageChops.offset(kept, -inset, 0))
    picture = patch.picture.copy()
    picture.putalpha(ImageChops.darker(picture.getchannel("A"), kept))
    return Patch(picture, patch.view)
