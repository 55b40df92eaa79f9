"""Works out where a piece cuts the garments beneath it, and marks the rest with the game's key colour."""

from dataclasses import dataclass

import numpy as np
from PIL import Image, ImageChops, ImageFilter

from . import body
from .layers import Piece
from .painting.canvas import Patch, View

KEY_GREEN = (0, 255, 0, 255)

# The game fades greenish cloth within four pixels of the key colour, and filtering would smear the key into the
# cloth's edge. A band too faint to see keeps the two apart and still counts as "keep".
_GUARD = (0, 0, 0, 2)
_GUARD_WIDTH = 6

SURVEY = body.whole_canvas(4)
_ROWS, _COLUMNS = np.mgrid[:SURVEY.size[1], :SURVEY.size[0]]
_ARMHOLE_ROW, _BUST_ROW = 440 // 4, 430 // 4
_HEM_ROWS = 10
_FLARE = 0.55  # How quickly cloth that was held in may spread again, in columns to a row.

_SLEEVES, _TORSOS, _LEGS, _HAT = (20, 21, 46, 47), (29, 31, 35), (24, 25, 26), 59

# The other mask layers keep everything.
CUTTING_LAYERS = (*_SLEEVES, *_TORSOS, *_LEGS, _HAT)


@dataclass(frozen=True)
class KeptArea:
    """Where the garments beneath a piece may show, as a soft picture of the `SURVEY` view. None is everywhere."""

    survey: Image.Image | None = None

    def seen_in(self, view: View) -> Image.Image:
        if self.survey is None:
            return Image.new("L", view.size, 255)
        step = SURVEY.scale / view.scale
        placement = (step, 0, view.left * SURVEY.scale, 0, step, view.top * SURVEY.scale)
        return self.survey.transform(view.size, Image.AFFINE, placement, Image.BILINEAR).point(_is_kept)


def _is_kept(level):
    return 255 * (level > 150)


def kept_by(piece: Piece, survey: Image.Image) -> KeptArea:
    """`survey` is the piece as painted in the `SURVEY` view."""
    cloth = np.asarray(survey.getchannel("A")) > 128
    if piece.layer == _HAT:
        kept = _below_hat(cloth)
    elif piece.layer in _SLEEVES:
        kept = np.asarray(body.silhouette((piece.name,), SURVEY, 11)) > 128
        kept[:_ARMHOLE_ROW] = False
    else:
        kept = _held_in(cloth) | (np.asarray(body.silhouette(("torso",), SURVEY, 7)) > 128)
        if piece.layer in _TORSOS:
            kept[:_BUST_ROW] = True
    return KeptArea(Image.fromarray(kept.astype(np.uint8) * 255).filter(ImageFilter.GaussianBlur(1.3)))


def _held_in(cloth):
    """Between the garment's sides, and widening from its top and bottom corners."""
    rows = np.flatnonzero(cloth.any(axis=1))
    kept = np.ones_like(cloth)
    for columns in (_COLUMNS, -_COLUMNS):
        side = np.where(cloth, columns, -10_000).max(axis=1).astype(float)
        for end, direction in ((rows[:_HEM_ROWS // 2], -1), (rows[-_HEM_ROWS:], 1)):
            corner = end[side[end].argmax()]
            beyond = (_ROWS[:, 0] - corner) * direction
            side = np.where(beyond > 0, side[corner] + beyond * _FLARE, side)
        kept &= columns <= side[:, None]
    return kept


def _below_hat(cloth):
    """Under the hat's lower edge, and sloping away from both its ends."""
    edge = np.where(cloth, _ROWS, 0).max(axis=0) - 2.0
    first, *_, last = np.flatnonzero(cloth.any(axis=0))
    edge[:first] = edge[first] + 1.5 * np.arange(first, 0, -1)
    edge[last:] = edge[last] + 1.5 * np.arange(len(edge) - last)
    return _ROWS >= edge


def coverage(picture: Image.Image) -> Image.Image:
    """White wherever the picture is not quite clear, which is all that the game asks of a mask."""
    return picture.getchannel("A").point(lambda level: 255 * (level > 0))


def keyed(patch: Patch, kept: KeptArea, view: View) -> Image.Image:
    """The piece with its empty pixels made green where they are kept, and left clear where they cut."""
    area, box = kept.seen_in(view), patch.view.box_in(view)
    result = Image.new("RGBA", view.size)
    result.paste(KEY_GREEN, mask=area)
    drawn = coverage(patch.picture)
    near = drawn.filter(ImageFilter.BoxBlur(_GUARD_WIDTH)).point(lambda level: 255 * (level > 0))
    result.paste(_GUARD, box, ImageChops.darker(near, area.crop(box)))
    result.paste(patch.picture, box, drawn)
    return result
