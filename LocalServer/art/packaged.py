"""The pictures that ship inside the application, so that it can show a figure before any download."""

from collections.abc import Iterator

from PIL import Image

from . import body, branding, encode, icons, pieces
from .layers import CANVAS, ICON_HEIGHTS, SIZE_FACTORS
from .looks import BUILT_IN_HAIR, DEFAULT_GARMENTS, OUTFITS, PERSONS, Garment, Makeup
from .palette import PAPER, SKINS

_ATLAS = "base.png\nsize: {0},{1}\nbase\n  xy: 0,0\n  size: {0},{1}\n".format(*CANVAS)

# The game fixes the top left corner of each built-in picture.
_WHOLE = (0, 0, *CANVAS)
_HAIR_FRONT, _HAIR_BACK, _SHORT_HAIR = (440, 40, 712, 380), (440, 160, 712, 380), (488, 60, 664, 220)
_FACES = {"_golden_eyes": ("Golden Eyes", (380, 0, 680, 280)),
          "_killing_softly": ("Killing Softly", (480, 40, 680, 280))}

_MODERN_COVER = (PERSONS[2].wearing(*OUTFITS["left_bank"], tucked=True), PERSONS[3].wearing(*OUTFITS["riviera"]),
                 PERSONS[1].wearing(*OUTFITS["premiere"]))
_CLASSIC_COVER = (PERSONS[4].wearing(*OUTFITS["boardroom"], tucked=True), PERSONS[5].wearing(*OUTFITS["midnight"]),
                  PERSONS[0].wearing(*OUTFITS["gala"]))
_COVERS = ((_MODERN_COVER, "CoverScreen_1125x2436_modern.jpg", "coverScreen_modern_tablet.jpg"),
           (_CLASSIC_COVER, "CoverScreen_1125x2436_classic.jpg", "coverScreen_tablet.jpg"))
_PHONE, _TABLET = (1125, 2436), (1536, 2048)


def files() -> Iterator[tuple[str, bytes]]:
    """Each file's name in the package, and its content."""
    yield "base.atlas.txt", _ATLAS.encode()
    for looks, phone_name, tablet_name in _COVERS:
        cover = branding.cover(looks, _TABLET, "Blush")
        yield tablet_name, encode(cover, "jpg")
        yield phone_name, encode(_narrowed(cover, _PHONE), "jpg")
    for skin in SKINS:
        sample = icons.product_shot(Makeup("Barely There", skin), ICON_HEIGHTS["_ipad-hd"])
        yield f"avaIcon{skin}_ipad-hd.png", encode(sample, "png")
        yield f"avaIcon{skin}_hd.png", encode(sample.reduce(2), "png")
    for suffix, factor in SIZE_FACTORS.items():
        for skin in SKINS:
            for part, ending in (("torso", ""), ("left", "_left"), ("right", "_right")):
                yield f"avatar{skin}{suffix}.png{ending}", encode(body.body_part(skin, part, factor), "png")
        for name, picture in built_ins(factor):
            yield f"{name}{suffix}.png", encode(picture, "png")


def _narrowed(cover, size):
    picture = Image.new("RGBA", size, PAPER)
    picture.paste(cover, ((size[0] - cover.width) // 2, 0))
    return picture


def built_ins(factor: float) -> Iterator[tuple[str, Image.Image]]:
    def cropped(item, layer_name, frame):
        view = pieces.framed(frame, factor)
        return pieces.paint_piece(item, pieces.piece_named(item, layer_name), view).seen_in(view)

    yield "underwear", cropped(Garment("briefs", "Blush"), "base", _WHOLE)
    yield "bra", cropped(Garment("bra", "Blush"), "top", _WHOLE)
    yield "2015_SPRING_22110_top_midsize", pieces.archive_picture(DEFAULT_GARMENTS[-1], "top", factor)
    for name, hair in (("avatar_hair", BUILT_IN_HAIR[207]), ("avatar_hair_nuf", BUILT_IN_HAIR[205])):
        yield f"{name}_front", cropped(hair, "front", _HAIR_FRONT)
        yield f"{name}_back", cropped(hair, "back", _HAIR_BACK)
    yield "avatar_hair", cropped(BUILT_IN_HAIR[292], "front", _SHORT_HAIR)
    for skin in SKINS:
        for ending, (look, frame) in _FACES.items():
            yield skin + ending, cropped(Makeup(look, skin), "makeup", frame)
