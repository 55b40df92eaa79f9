"""Backgrounds, and pictures of dressed figures in front of them."""

import math
from functools import lru_cache

from PIL import Image, ImageDraw, ImageFilter, ImageOps

from . import figure
from .layers import CANVAS
from .looks import Look
from .painting.canvas import View
from .painting.paint import render_svg

# The centre and height of each framing, in design pixels.
_FRAMINGS = {"full": ((590, 776), 1600), "half": ((600, 420), 820), "portrait": ((572, 220), 420),
             "face": ((570, 168), 250)}
_FLOOR_SHADOW = (410, 1474, 700, 1522)


@lru_cache(8)
def backdrop(name: str, size: tuple[int, int]) -> Image.Image:
    """The picture is shared: copy it before drawing on it."""
    width = math.ceil(max(size[0], size[1] * CANVAS[0] / CANVAS[1]))
    return ImageOps.fit(render_svg(f"scenery/{name}.svg", {}, output_width=width), size, Image.BICUBIC)


def photograph(look: Look, size: tuple[int, int], framing: str, background: str | None) -> Image.Image:
    view = View.around(*_FRAMINGS[framing], size)
    if background is None:
        return figure.dress(look, view)
    if background.startswith("#"):
        picture = Image.new("RGBA", size, background)
    else:
        picture = backdrop(background, tuple(size)).copy()
    stand(picture, look, view)
    return picture


def stand(picture: Image.Image, look: Look, view: View) -> None:
    """Draws the figure and its shadow on the floor."""
    corners = [(edge - origin) * view.scale for edge, origin in zip(_FLOOR_SHADOW, (view.left, view.top) * 2)]
    shade = Image.new("L", picture.size)
    ImageDraw.Draw(shade).ellipse(corners, 60)
    picture.paste((50, 32, 30, 255), mask=shade.filter(ImageFilter.GaussianBlur(12 * view.scale)))
    picture.alpha_composite(figure.dress(look, view))
