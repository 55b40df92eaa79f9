"""Lettered pictures: brand wordmarks, banners and the application's covers."""

import zlib
from dataclasses import dataclass

from PIL import Image, ImageDraw, ImageFont

from . import scenery
from .looks import Look
from .painting.canvas import View
from .painting.paint import hex_colour, mix, rgb
from .palette import COLOURS, GOLD, INK, PAPER, ROSE


@dataclass(frozen=True)
class Lettering:
    """A typeface, and the extra space between letters as a share of its size."""

    font: str
    tracking: float = 0.0
    capitals: bool = True

    def write(self, picture, text, centre, box, colour=INK) -> float:
        """Draws one line as large as fits the box, and returns its width."""
        text = text.upper() if self.capitals else text
        trial = ImageFont.truetype(self.font, 100)
        size = max(1, int(min(box[1], 100 * box[0] / max(1, self._starts(trial, text)[-1]))))
        font = ImageFont.truetype(self.font, size)
        *starts, end = self._starts(font, text)
        width = end - self.tracking * size
        left, baseline = centre[0] - width / 2, centre[1] + size * 0.36
        for letter, start in zip(text, starts):
            ImageDraw.Draw(picture).text((left + start, baseline), letter, colour, font, "ls")
        return width

    def _starts(self, font, text):
        return [font.getlength(text[:i]) + i * self.tracking * font.size for i in range(len(text) + 1)]


_MASTHEAD, _CAPTION = Lettering("Lato-Light.ttf", 0.24), Lettering("Lato-Regular.ttf", 0.2)
_MOTTO = Lettering("Lato-Italic.ttf", 0.02, False)
_WORDMARKS = (_MASTHEAD, Lettering("DejaVuSerif.ttf", 0.14), Lettering("Lato-Black.ttf", 0.08),
              Lettering("Lato-LightItalic.ttf", 0.02, False), Lettering("RobotoCondensed-Regular.ttf", 0.3),
              Lettering("DejaVuSerif.ttf", 0.0, False))


def logo(name: str, size: tuple[int, int]) -> Image.Image:
    seed = zlib.crc32(name.encode())
    width, height = size
    picture = Image.new("RGBA", size, INK + "00")
    letter_height = min(height * 0.36, width * 0.16)
    lettering = _WORDMARKS[seed % len(_WORDMARKS)]
    reach = lettering.write(picture, name, (width / 2, height / 2), (width * 0.8, letter_height)) / 2
    pen, rule, gap = ImageDraw.Draw(picture), max(1, round(letter_height / 30)), letter_height * 0.9
    ornament = seed // len(_WORDMARKS) % 3
    if ornament == 1:
        pen.line((width / 2 - reach / 3, height / 2 + gap, width / 2 + reach / 3, height / 2 + gap), GOLD, rule)
    elif ornament == 2:
        reach += width * 0.05
        pen.rectangle((width / 2 - reach, height / 2 - gap, width / 2 + reach, height / 2 + gap), None, INK, rule)
    return picture


def _tint(colour: str, strength: float) -> str:
    return hex_colour(mix(rgb(PAPER), rgb(COLOURS[colour].value), strength))


def _paint_shape(picture, colour, draw):
    """Pillow's shapes have hard edges, so `draw` works on a mask at twice the size."""
    mask = Image.new("L", (picture.width * 2, picture.height * 2))
    draw(ImageDraw.Draw(mask))
    picture.paste(colour, mask=mask.reduce(2))


def _arch(picture, centre_x, top, radius, colour):
    box = [2 * edge for edge in (centre_x - radius, top, centre_x + radius, picture.height + 2 * radius)]
    _paint_shape(picture, colour, lambda pen: pen.rounded_rectangle(box, 2 * radius - 1, 255))


def _view_placing(x, top, scale, size) -> View:
    """The view that puts the figure's centre line at `x` and the top of its canvas at `top`."""
    return View(590 - x / scale, -top / scale, scale, tuple(size))


def banner(title: str, subtitle: str, looks: tuple[Look, ...], size: tuple[int, int], colour: str) -> Image.Image:
    width, height = size
    picture = Image.new("RGBA", size, _tint(colour, 0.16))
    looks = looks[:3]
    spacing = min(height * 0.42, width * 0.15)
    centre = width * 0.74 if title or subtitle else width / 2
    _arch(picture, centre, height * 0.1, min(width * 0.21, height * 0.6), _tint(colour, 0.36))
    for index, look in enumerate(looks):
        x = centre + (index - (len(looks) - 1) / 2) * spacing
        scenery.stand(picture, look, _view_placing(x, height * 0.02, min(height / 860, width / 2000), size))
    _MASTHEAD.write(picture, title, (width * 0.28, height * (0.43 if subtitle else 0.5)), (width * 0.45, height * 0.15))
    _MOTTO.write(picture, subtitle, (width * 0.28, height * 0.61), (width * 0.43, height * 0.07))
    return picture


def cover(looks: tuple[Look, Look, Look], size: tuple[int, int], colour: str) -> Image.Image:
    """Three looks under the game's name. Its foot is bare paper, because screens lay their buttons there."""
    width, height = size
    picture = Image.new("RGBA", size, PAPER)
    scale, floor = height * 0.58 / 1536, height * 0.755
    _arch(picture, width / 2, height * 0.175, min(width * 0.42, height * 0.25), _tint(colour, 0.5))
    fade = Image.linear_gradient("L").resize((width, round(height * 0.26)))
    picture.paste(PAPER, (0, round(floor) - fade.height), fade)
    picture.paste(PAPER, (0, round(floor), *size))
    for look, shift, share in zip(looks, (-400, 370, 0), (0.92, 0.92, 1)):
        top = floor - 1536 * scale * share - (1 - share) * 500 * scale
        scenery.stand(picture, look, _view_placing(width / 2 + shift * scale, top, scale * share, size))
    _MASTHEAD.write(picture, "Tivro", (width / 2, height * 0.08), (width * 0.7, height * 0.085))
    _CAPTION.write(picture, "Fashion", (width / 2, height * 0.138), (width * 0.4, height * 0.019), GOLD)
    return picture


def line_up(looks: list[Look], height: int) -> Image.Image:
    """Whole figures side by side on paper."""
    scale = height / 1680
    spacing, margin = 470 * scale, 60 * scale
    size = (round(spacing * len(looks) + 2 * margin), height)
    picture = Image.new("RGBA", size, PAPER)
    places = [margin + spacing * (index + 0.5) for index in range(len(looks))]
    for index, x in enumerate(places):
        _arch(picture, x, height * 0.13, spacing * 0.46, _tint("Sand" if index % 2 else "Blush", 0.36))
    picture.paste(PAPER, (0, round(height * 0.87), *size))
    for look, x in zip(looks, places):
        scenery.stand(picture, look, _view_placing(x, 70 * scale, scale, size))
    return picture


def tick(size: tuple[int, int]) -> Image.Image:
    """The mark of an entered look: a white tick on a disc of the accent, on transparency."""
    scale = 4  # Drawn large and reduced, so that the edges are smooth.
    width, height = size[0] * scale, size[1] * scale
    picture = Image.new("RGBA", (width, height), (0, 0, 0, 0))
    draw = ImageDraw.Draw(picture)
    draw.ellipse((0, 0, width - 1, height - 1), fill=ROSE)
    stroke = round(width * 0.07)
    points = [(width * 0.29, height * 0.52), (width * 0.44, height * 0.66), (width * 0.72, height * 0.36)]
    draw.line(points, fill=PAPER, width=stroke, joint="curve")
    for x, y in (points[0], points[-1]):
        draw.ellipse((x - stroke / 2, y - stroke / 2, x + stroke / 2, y + stroke / 2), fill=PAPER)
    return picture.resize(size, Image.LANCZOS)
