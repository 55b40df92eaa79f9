"""Paints the pieces of garments, hair and faces."""

from functools import lru_cache

from PIL import Image, ImageChops, ImageFilter

from . import body, masks
from .layers import CANVAS, MASK_LAYERS, Piece
from .looks import Garment, Item, Makeup
from .painting import drawing, painter
from .painting.canvas import Patch, View
from .painting.pose import LEFT, STANDING, Pose
from .roles import roles_of

# One drawn sleeve serves both arms, and one fall of hair is split at the neck.
_GROUPS = {"left": "sleeve", "right": "sleeve", "left_back": "sleeve_back", "right_back": "sleeve_back",
           "behind_torso": "back"}
_NECK_HEIGHT = 300

# The backs of hats and hair are drawn after the body, though they lie behind it.
_DRAWN_OVER_THE_BODY = (2, 5)
_CASTS_NO_SHADOW = {*range(1, 11), 12, *range(14, 22)}
_SHADOW_COLOUR = (52, 22, 24)


def drawing_of(item: Item) -> str:
    folder = "garments" if isinstance(item, Garment) else "figure" if isinstance(item, Makeup) else "hair"
    return f"{folder}/{item.design.key}.svg"


def piece_named(item: Item, layer_name: str) -> Piece:
    return {piece.name: piece for piece in item.design.pieces}[layer_name]


def marks_of(item: Item, piece: Piece, pose: Pose = STANDING):
    side = body.SIDES.get(piece.name.partition("_")[0], LEFT)
    return pose.place(drawing.read(drawing_of(item), _GROUPS.get(piece.name, piece.name)), side)


def paint_piece(item: Item, piece: Piece, view: View) -> Patch:
    """The piece as it is seen on the figure."""
    patch = painter.paint(marks_of(item, piece), roles_of(item), view)
    if piece.layer in _DRAWN_OVER_THE_BODY:
        patch.picture.paste(0, mask=body.silhouette(("torso", "left", "right"), patch.view).point(_solidity))
    if piece.name == "behind_torso":
        _clear_rows(patch, 0, _NECK_HEIGHT - 20)
    elif piece.name == "back" and any(other.name == "behind_torso" for other in item.design.pieces):
        _clear_rows(patch, _NECK_HEIGHT, CANVAS[1])
    return patch if piece.layer in _CASTS_NO_SHADOW else _with_shadow(patch, kept_area(item, piece))


def _solidity(level):
    """Leaves a little overlap at the body's soft edge, or the background would show through the join."""
    return level ** 3 / 255 ** 2


def _clear_rows(patch, top, bottom):
    first, last = (round((y - patch.view.top) * patch.view.scale) for y in (top, bottom))
    patch.picture.paste(0, (0, first, patch.picture.width, last))


def _with_shadow(patch, kept):
    """Adds the shadow that the piece casts on the figure, but not where it must cut: even a faint pixel would keep."""
    scale, (width, height) = patch.view.scale, patch.view.size
    across, down = round(1.5 * scale), round(4 * scale)
    cast = patch.picture.getchannel("A").crop((-across, -down, width - across, height - down))
    cast = cast.filter(ImageFilter.GaussianBlur(3.2 * scale)).point(lambda level: level * 0.3)
    shadow = Image.new("RGBA", cast.size, _SHADOW_COLOUR)
    ground = ImageChops.darker(body.silhouette(("torso",), patch.view), kept.seen_in(patch.view))
    shadow.putalpha(ImageChops.multiply(cast, ground))
    return Patch(Image.alpha_composite(shadow, patch.picture), patch.view)


def framed(frame: tuple[int, int, int, int], factor: float) -> View:
    """A part of the canvas, on the same pixel grid as the game will draw it."""
    left, top, right, bottom = (int(edge / factor) for edge in frame)
    return View(left * factor, top * factor, 1 / factor, (right - left, bottom - top))


def archive_picture(item: Item, layer_name: str, factor: float) -> Image.Image:
    piece = piece_named(item, layer_name)
    view = framed(piece.frame, factor)
    patch = paint_piece(item, piece, view)
    return masks.keyed(patch, kept_area(item, piece), view) if piece.layer in MASK_LAYERS else patch.seen_in(view)


@lru_cache(256)
def kept_area(item: Item, piece: Piece) -> masks.KeptArea:
    if piece.layer not in masks.CUTTING_LAYERS:
        return masks.KeptArea()
    survey = painter.paint(marks_of(item, piece), roles_of(item), masks.SURVEY)
    return masks.kept_by(piece, survey.seen_in(masks.SURVEY))
