"""The swatch pictures of the colour, material and pattern filters, in the cloths that the garments are drawn in."""

from pathlib import Path

import numpy
from PIL import Image

from LocalServer.art import palette
from LocalServer.art.painting.paint import Paint, tile_picture

SOURCES = ["LocalServer/art/palette.py", "LocalServer/art/painting/paint.py", "LocalServer/art/drawings/patterns/*",
           "LocalServer/art/drawings/weaves/*"]

SIZE = 192
TILE_SCALE = 2.5

# A colour family is shown by its first shade, except where another is more typical of it.
TYPICAL_SHADES = {"White": "Snow", "Brown": "Cognac", "Pink": "Rose", "Green": "Emerald", "Blue": "Cobalt",
                  "Purple": "Plum"}
# Colours that hair and makeup tags name, spelt as the client asks for them.
TAG_SHADES = {"burgandy": "Bordeaux", "nuetral": "Sand", "cold": "Sky", "jewel": "Teal"}
METALS = ("Gold", "Silver")

MATERIAL_SHADES = {
    "Cotton": "Sky", "Jersey": "Dove", "Linen": "Sand", "Silk": "Blush", "Satin": "Rose", "Chiffon": "Lilac",
    "Velvet": "Bordeaux", "Lace": "Ivory", "Sequin": "Gold", "Wool": "Camel", "Tweed": "Charcoal", "Knit": "Sage",
    "Denim": "Indigo", "Leather": "Chocolate", "Suede": "Cognac", "Faux Fur": "Sand", "Straw": "Lemon",
    "Nylon": "Teal", "Metal": "Silver", "Pearl": "Ivory", "Acetate": "Rust",
}
PATTERN_SHADES = {
    "Solid": "Rose", "Stripes": "Navy", "Pinstripe": "Charcoal", "Polka Dot": "Scarlet", "Floral": "Sage",
    "Plaid": "Bordeaux", "Gingham": "Sky", "Houndstooth": "Ivory", "Leopard": "Camel", "Geometric": "Teal",
}


def generate(out_dir: Path) -> None:
    def save(group: str, name: str, picture: Image.Image) -> None:
        picture.save(out_dir / f"filter_{group}_{_stem(name)}.jpeg", quality=90, subsampling=0)

    families = {colour.family: shade for shade, colour in reversed(palette.COLOURS.items())}
    for name, shade in {**families, **TYPICAL_SHADES, **TAG_SHADES}.items():
        save("color", name, _swatch(shade, folds=0.9 if name in METALS else 0))
    for name, material in palette.MATERIALS.items():
        weave = material.weave and f"weaves/{material.weave}.svg"
        save("material", name, _swatch(MATERIAL_SHADES.get(name, "Sand"), weave, folds=0.2 + material.gloss))
    for name in palette.PATTERNS:
        motif = "" if name == "Solid" else f"patterns/{_stem(name)}.svg"
        save("pattern", name, _swatch(PATTERN_SHADES.get(name, "Navy"), motif))


def _stem(name: str) -> str:
    return name.lower().replace(" ", "_")


def _swatch(shade: str, tile_file: str = "", folds: float = 0) -> Image.Image:
    """A square of cloth. `folds` is how strongly it catches the light along its diagonal folds."""
    colour = palette.COLOURS[shade]
    paint = Paint.of(colour.value, accent=palette.COLOURS[colour.accent].value)
    picture = Image.new("RGBA", (SIZE, SIZE), colour.value)
    if tile_file:
        tile = tile_picture(tile_file, paint, TILE_SCALE)
        for y in range(0, SIZE, tile.height):
            for x in range(0, SIZE, tile.width):
                picture.alpha_composite(tile, (x, y))

    rows, columns = numpy.mgrid[0:SIZE, 0:SIZE] / SIZE
    wave = (folds * numpy.sin(9 * (columns + 0.7 * rows) + 1.5 * numpy.sin(4 * rows)))[..., None]
    cloth = numpy.asarray(picture.convert("RGB")) / 255
    lit = cloth + (1 - cloth) * 0.45 * numpy.maximum(wave, 0) ** 2
    shaded = lit * (1 - 0.7 * numpy.maximum(-wave, 0) * (1 - numpy.array(paint.shadow[:3])))
    return Image.fromarray((numpy.clip(shaded, 0, 1) * 255).astype("uint8"))
