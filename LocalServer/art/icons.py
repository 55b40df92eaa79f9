"""The shop's pictures of an item: the product alone on white, and the product worn."""

import zlib

from PIL import Image, ImageFilter

from . import figure, pieces
from .looks import PERSONS, Garment, Hair, HairAccessory, Item, Look, Makeup
from .painting import curves, drawing, painter
from .painting.canvas import View
from .painting.pose import STANDING, STILL
from .pictures import on_white
from .roles import roles_of

_ASPECT = 0.8
_PLAIN_TOP, _PLAIN_BOTTOM = Garment("tank", "Snow"), Garment("cigarette_pants", "Noir")

# The centre and height of the close-up of things that only make sense on a head.
_CLOSE_UPS = {Hair: ((572, 215), 410), HairAccessory: ((570, 165), 300), Makeup: ((572, 164), 232)}


def product_shot(item: Item, height: int) -> Image.Image:
    size = (round(height * _ASPECT), height)
    if not isinstance(item, Garment):
        return on_white(figure.dress(_modelled(item), View.around(*_CLOSE_UPS[type(item)], size)))
    parts = _laid_out(item)
    view = _view_of(*_extent(parts), size, 0.84, 84)
    product = Image.new("RGBA", size)
    for marks in parts:
        painter.paint(marks, roles_of(item), view).lay_on(product, view)
    return _on_seamless_paper(product)


def model_shot(item: Item, height: int) -> Image.Image:
    if not isinstance(item, Garment):
        return product_shot(item, height)
    low, high = _extent([pieces.marks_of(item, piece, STANDING) for piece in item.design.pieces])
    if low[1] < 420:
        low[1], high[1] = min(low[1], 50), max(high[1], 330)  # The whole head rather than half a face.
    view = _view_of(low, high, (round(height * _ASPECT), height), 0.86, 300)
    return on_white(figure.dress(_modelled(item), view))


def _laid_out(item):
    """The marks of each part, back to front: the drawing's own product view, or its pieces on a dress form."""
    file = pieces.drawing_of(item)
    if drawing.has_group(file, "icon"):
        return [STILL.place(drawing.read(file, "icon"))]
    inside = [STILL.place(drawing.read(file, "inside"))] if drawing.has_group(file, "inside") else []
    ordered = sorted(item.design.pieces, key=lambda piece: 18 if piece.name.startswith("left") else piece.layer)
    ordered.sort(key=lambda piece: not piece.name.endswith("back"))
    return inside + [pieces.marks_of(item, piece, STILL) for piece in ordered]


def _extent(parts):
    marks = [mark for marks in parts for mark in marks if not mark.words & {"erase", "light", "shade"}]
    return curves.bounds([curve for mark in marks for curve in mark.curves])


def _view_of(low, high, size, share, least_height):
    width, height = high - low
    return View.around((low + high) / 2, max(height / share, width / _ASPECT / share, least_height), size)


def _on_seamless_paper(product):
    drop = product.height / 90
    shadow = Image.new("L", product.size)
    shadow.paste(product.getchannel("A").point(lambda level: level * 0.2), (round(drop / 2), round(drop)))
    paper = Image.new("RGBA", product.size, "white")
    paper.paste((70, 55, 55, 255), mask=shadow.filter(ImageFilter.GaussianBlur(drop)))
    return Image.alpha_composite(paper, product)


def _modelled(item) -> Look:
    if isinstance(item, Makeup):
        return Look(item.skin, (item, Hair("chignon", "Brunette"), _PLAIN_TOP))
    if isinstance(item, Hair):
        return Look("_light_olive", (Makeup("Barely There", "_light_olive"), item, _PLAIN_TOP))
    if isinstance(item, HairAccessory):
        return _modelled_with(item, PERSONS[0], Hair(item.style, "Brunette"), _PLAIN_TOP)
    person = PERSONS[zlib.crc32(repr(item).encode()) % len(PERSONS)]
    tech_type = item.design.tech_type
    basics = [Garment("pumps", "Sand")]
    if item.design.filter_type != "Swimwear":
        basics.append(_PLAIN_TOP)
        if tech_type in ("shoes", "lower_base"):
            basics.append(Garment("mini_skirt", "Noir"))
        elif tech_type != "lower_mid":
            basics.append(_PLAIN_BOTTOM)
    if tech_type in ("earrings", "necklace"):
        basics.append(Hair("top_knot", person.hair.colour))
    return _modelled_with(item, person, *basics)


def _modelled_with(item, person, *basics) -> Look:
    return Look(person.skin, person.wearing(*basics, item).items, tucked=item.design.tech_type == "lower_outer")
