"""What a colour role is painted with: a colour, its lights and shadows, and the tiles printed on it."""

import io
from dataclasses import dataclass
from functools import lru_cache

from PIL import Image

from .drawing import DRAWINGS

WHITE, BLACK = (1.0, 1.0, 1.0), (0.0, 0.0, 0.0)


def rgb(text: str) -> tuple[float, ...]:
    return tuple(int(text[i:i + 2], 16) / 255 for i in (1, 3, 5))


def hex_colour(colour) -> str:
    return "#" + "".join(f"{round(channel * 255):02X}" for channel in colour)


def mix(first, second, amount: float) -> tuple[float, ...]:
    return tuple(a + (b - a) * amount for a, b in zip(first, second))


def multiplied(first, second) -> tuple[float, ...]:
    return tuple(a * b for a, b in zip(first, second))


def lightness(colour) -> float:
    return 0.3 * colour[0] + 0.55 * colour[1] + 0.15 * colour[2]


@dataclass(frozen=True)
class Paint:
    """`shadow` multiplies and `light` screens. `tiles` are SVG files, coloured from `colour` and `accent`."""

    colour: tuple[float, ...]
    shadow: tuple[float, ...]
    light: tuple[float, ...]
    gloss: float = 0.15
    tiles: tuple[str, ...] = ()
    accent: tuple[float, ...] = WHITE

    @staticmethod
    def of(value: str, gloss: float = 0.15, tiles: tuple[str, ...] = (), accent: str = "#FFFFFF") -> "Paint":
        """Shadows deepen the colour's own hue instead of greying it."""
        colour = rgb(value)
        hue = tuple(channel / max(*colour, 0.01) for channel in colour)
        tint = mix(hue, WHITE, 0.55 * (1 - lightness(colour) ** 3))
        depth = mix((0.44, 0.41, 0.46), (0.74, 0.70, 0.72), lightness(colour) ** 2)
        light = mix(mix(hue, WHITE, 0.4), BLACK, 0.4 * (1 - max(colour)))
        return Paint(colour, multiplied(tint, depth), light, gloss, tiles, rgb(accent))

    @property
    def dark(self):
        return multiplied(self.colour, self.shadow)

    @property
    def line(self):
        return multiplied(self.dark, mix(self.shadow, WHITE, 0.35))

    @property
    def bright(self):
        return mix(self.colour, WHITE, 0.35 + 0.6 * self.gloss)


def render_svg(file: str, colours: dict[str, str], **options) -> Image.Image:
    """A plain SVG drawing, with each var(--role) in it replaced by that role's colour."""
    import cairosvg

    source = (DRAWINGS / file).read_text()
    for role, value in colours.items():
        source = source.replace(f"var(--{role})", value)
    return Image.open(io.BytesIO(cairosvg.svg2png(source.encode(), **options))).convert("RGBA")


@lru_cache(256)
def tile_picture(file: str, paint: Paint, scale: float) -> Image.Image:
    colours = {"cloth": paint.colour, "accent": paint.accent, "dark": paint.line,
               "blend": mix(paint.colour, paint.accent, 0.5)}
    return render_svg(file, {role: hex_colour(colour) for role, colour in colours.items()}, scale=scale)
