"""The bare figure, in the three pictures that the game draws clothes between."""

from functools import cache, lru_cache

from PIL import Image

from .layers import CANVAS
from .painting import drawing, painter
from .painting.canvas import Patch, View
from .painting.pose import LEFT, RIGHT, STANDING
from .roles import skin_roles

SIDES = {"left": LEFT, "right": RIGHT}


def whole_canvas(factor: float) -> View:
    return View(0, 0, 1 / factor, (int(CANVAS[0] / factor), int(CANVAS[1] / factor)))


@cache
def _marks(part: str):
    if part == "torso":
        return STANDING.place(drawing.read("figure/body.svg", "torso") + drawing.read("figure/face.svg", "makeup"))
    return STANDING.place(drawing.read("figure/body.svg", "arm"), SIDES[part])


@lru_cache(24)
def paint_part(skin: str, part: str, view: View) -> Patch:
    """The picture is shared: copy it before drawing on it."""
    return painter.paint(_marks(part), skin_roles(skin), view)


def body_part(skin: str, part: str, factor: float) -> Image.Image:
    view = whole_canvas(factor)
    return paint_part(skin, part, view).seen_in(view)


def silhouette(parts: tuple[str, ...], view: View, spread: float = 0) -> Image.Image:
    return painter.silhouette([mark for part in parts for mark in _marks(part)], view, spread)
