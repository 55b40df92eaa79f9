"""The sample world's pictures: bodies, garments, hair, faces, icons, meshes, scenery and brand marks.

The tables are plain data and cheap to import. The `render_` functions return a file's bytes, give the same bytes
every time, may be called from any thread, and load the imaging libraries on first use. A `size_class` is a file
suffix: "_ipad-hd", "_hd" or "_phone". A `size` is (width, height) in pixels; an `image_format` is "png", "jpg" or
"webp".

Anything worn is an `Item`: a `Garment`, `Hair`, `HairAccessory` or `Makeup`. Its `design` gives the catalogue its
`tech_type`, `tech_subtype` and `pieces`; each piece has a layer `name`, its `bit`, an `offset` and a `mesh_suffix`.
The "detail" and "real" layers are not among the pieces: every item has both, at offset (0, 0).
"""

import hashlib
import io
from functools import cache
from importlib import import_module
from pathlib import Path

from .layers import CANVAS, ICON_HEIGHTS, LAYER_NAMES, SIZE_FACTORS, Piece
from .looks import (BACKGROUNDS, BODY_PARTS, BODY_TYPES, BUILT_IN_HAIR, DEFAULT_GARMENTS, OUTFITS, PERSONS, Garment,
                    Hair, HairAccessory, Item, Look, Makeup, Person)
from .palette import COLOURS, HAIR_COLOURS, MAKEUP_LOOKS, MATERIALS, PATTERNS, SKINS
from .wardrobe import CUTS, FACE, HAIR_ACCESSORIES, HAIR_STYLES, Cut, Design


@cache
def fingerprint() -> str:
    """Changes whenever the art does: the key for a cache of rendered files."""
    digest = hashlib.sha1()
    for path in sorted(path for path in Path(__file__).parent.rglob("*") if path.suffix in (".py", ".svg")):
        digest.update(path.read_bytes())
    return digest.hexdigest()[:12]


def render_piece(item: Item, layer_name: str, size_class: str, image_format: str = "png") -> bytes:
    """One entry of an item's archive, cropped to the piece's frame and keyed if it is a mask. WebP is lossless."""
    return encode(_load("pieces").archive_picture(item, layer_name, SIZE_FACTORS[size_class]), image_format)


def render_icon(item: Item, kind: str, size_class: str) -> bytes:
    """A 4:5 JPEG on white: "detail" is the product alone, "real" shows it worn. `size_class` may also be ""."""
    icons = _load("icons")
    draw = {"detail": icons.product_shot, "real": icons.model_shot}[kind]
    return encode(draw(item, ICON_HEIGHTS[size_class]), "jpg")


def render_body_part(body_type: str, skin: str, part: str, size_class: str) -> bytes:
    """A full-canvas PNG of one of `BODY_PARTS`."""
    picture = _load("body").body_part(skin, part, SIZE_FACTORS[size_class])
    return encode(_load("meshes").reshape(picture, body_type), "png")


def render_mesh(body_type: str) -> bytes:
    """The JSON mesh that fits a piece to a body type. One mesh serves every silhouette and piece."""
    return _load("meshes").mesh_file(body_type)


def render_look(look: Look, size: tuple[int, int], framing: str = "full", background: str | None = "studio",
                image_format: str = "jpg") -> bytes:
    """A dressed figure as the game would draw it.

    `framing` is "full", "half" (to the hips), "portrait" (head and shoulders) or "face". `background` is one of
    `BACKGROUNDS`, a "#RRGGBB" colour, or None for transparency.
    """
    return encode(_load("scenery").photograph(look, size, framing, background), image_format)


def render_background(name: str, size: tuple[int, int], image_format: str = "jpg") -> bytes:
    """One of `BACKGROUNDS`, drawn at 3:4 and cropped to fill `size`."""
    return encode(_load("scenery").backdrop(name, size), image_format)


def render_brand_logo(name: str, size: tuple[int, int], image_format: str = "png") -> bytes:
    """A wordmark in ink, on transparency (white in a JPEG). The name decides its style."""
    return encode(_load("branding").logo(name, size), image_format)


def render_tick(size: tuple[int, int]) -> bytes:
    """The mark of an entered look, on transparency."""
    return encode(_load("branding").tick(size), "png")


def render_banner(title: str, subtitle: str, looks: tuple[Look, ...], size: tuple[int, int], colour: str = "Blush",
                  image_format: str = "jpg") -> bytes:
    """A wide advertisement on a tint of one of `COLOURS`: words on the left (may be empty), up to three looks right."""
    return encode(_load("branding").banner(title, subtitle, looks, size, colour), image_format)


def render_trunk_piece(trunk: str, number: int, is_open: bool, size_class: str) -> bytes:
    """A square piece of a rally trunk ("small", "medium", "large"): its part of the trunk, or the back of a tile."""
    return encode(_load("trunks").piece(trunk, number, is_open, size_class), "png")


def render_full_trunk(trunk: str, size_class: str) -> bytes:
    """A whole rally trunk, as wide as three pieces and as high as its rows."""
    return encode(_load("trunks").full_trunk(trunk, size_class), "png")


def encode(picture, image_format: str) -> bytes:
    """A Pillow image as a file. JPEG has no transparency, so it is laid on white."""
    file = io.BytesIO()
    if image_format == "jpg":
        _load("pictures").on_white(picture).save(file, "JPEG", quality=92, subsampling=0)
    elif image_format == "webp":
        picture.save(file, "WEBP", lossless=True, exact=True, quality=20, method=1)
    else:
        picture.save(file, image_format.upper(), compress_level=3)
    return file.getvalue()


def _load(module: str):
    return import_module(f".{module}", __name__)
