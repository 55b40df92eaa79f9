"""A Cairo surface addressed in design pixels, with the soft-edged operations that Cairo lacks."""

from contextlib import contextmanager
from dataclasses import dataclass

import cairocffi as cairo
import numpy as np
from PIL import Image

from . import curves

NORMAL, MULTIPLY, SCREEN = cairo.OPERATOR_OVER, cairo.OPERATOR_MULTIPLY, cairo.OPERATOR_SCREEN
ATOP, ERASE = cairo.OPERATOR_ATOP, cairo.OPERATOR_DEST_OUT


@dataclass(frozen=True)
class View:
    """A window on the design canvas: its top left corner, picture pixels to a design pixel, and size in pixels."""

    left: float
    top: float
    scale: float
    size: tuple[int, int]

    @staticmethod
    def around(centre, height: float, size: tuple[int, int]) -> "View":
        scale = size[1] / height
        return View(centre[0] - size[0] / scale / 2, centre[1] - height / 2, scale, tuple(size))

    def part(self, low, high) -> "View":
        """The pixels of this view that lie between two corners; at least one."""
        origin, size = np.array([self.left, self.top]), np.array(self.size)
        first = np.clip(np.floor((low - origin) * self.scale), 0, size - 1)
        last = np.clip(np.ceil((high - origin) * self.scale), first + 1, size)
        return View(*(origin + first / self.scale).tolist(), self.scale, tuple((last - first).astype(int).tolist()))

    def box_in(self, other: "View") -> tuple[int, int, int, int]:
        """Where this view lies among the pixels of another of the same scale."""
        x, y = round((self.left - other.left) * self.scale), round((self.top - other.top) * self.scale)
        return x, y, x + self.size[0], y + self.size[1]


@dataclass(frozen=True)
class Patch:
    """A picture of part of the canvas. Most pieces are small, and whole-canvas pictures are slow to work on."""

    picture: Image.Image
    view: View

    def seen_in(self, view: View) -> Image.Image:
        return self.picture.crop(view.box_in(self.view))

    def lay_on(self, picture: Image.Image, view: View) -> None:
        picture.alpha_composite(self.picture, self.view.box_in(view)[:2])


@dataclass(frozen=True)
class Field:
    """Values from 0 to 1 on a coarse grid whose cells are `cell` design pixels wide."""

    values: np.ndarray
    origin: np.ndarray
    cell: float

    @staticmethod
    def covering(outlines, cell: float, margin: float) -> "Field":
        """How much of each cell the outlines cover."""
        low, high = curves.bounds(outlines)
        origin = low - margin
        width, height = ((high + margin - origin) / cell).astype(int) + 2
        surface = cairo.ImageSurface(cairo.FORMAT_A8, int(width + -width % 4), int(height))
        context = cairo.Context(surface)
        _trace(context, [(curves.clockwise(outline) - origin) / cell for outline in outlines], True)
        context.fill()
        surface.flush()
        return Field(np.frombuffer(surface.get_data(), np.uint8).reshape(height, -1) / np.float32(255), origin, cell)

    def holding(self, values) -> "Field":
        return Field(values, self.origin, self.cell)


def blurred(values, across: int, down: int):
    """Two box blurs of the given radii, in cells: close enough to a Gaussian."""
    for radius in (down, across):
        span = 2 * radius + 1
        for _ in range(2):
            padded = np.zeros((len(values) + span, values.shape[1]), np.float32)
            padded[radius + 1:radius + 1 + len(values)] = values
            sums = padded.cumsum(axis=0)
            values = (sums[span:] - sums[:-span]) / span
        values = values.T
    return values


def _trace(context, lines, closed):
    """Hands Cairo each line as one array; a call for every point would take most of the painting time."""
    for line in lines:
        data = np.zeros((len(line), 4))
        data[:, 2:] = line
        headers = data.view(np.int32)
        headers[:, 0], headers[:, 1] = cairo.PATH_LINE_TO, 2
        headers[0, 0] = cairo.PATH_MOVE_TO
        elements = cairo.ffi.cast("cairo_path_data_t *", data.ctypes.data)
        path = cairo.ffi.new("cairo_path_t *", {"data": elements, "num_data": 2 * len(line)})
        cairo.cairo.cairo_append_path(context._pointer, path)
        if closed:
            context.close_path()


class Canvas:
    """`panel` holds the outlines of the last piece of cloth laid down, which later marks stay within."""

    def __init__(self, view: View):
        self.view = view
        self.panel = []
        self._surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, *view.size)
        self._context = cairo.Context(self._surface)
        self._context.scale(view.scale)
        self._context.translate(-view.left, -view.top)
        self._context.set_line_cap(cairo.LINE_CAP_ROUND)
        self._context.set_line_join(cairo.LINE_JOIN_ROUND)

    def picture(self) -> Image.Image:
        self._surface.flush()
        return Image.frombuffer("RGBA", self.view.size, self._surface.get_data(), "raw", "BGRa", 0, 1)

    @contextmanager
    def within(self, outlines):
        with self._context:
            if outlines:
                _trace(self._context, map(curves.clockwise, outlines), True)
                self._context.clip()
            yield

    @contextmanager
    def outside(self, outlines):
        with self._context:
            self._context.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
            for outline in outlines:
                self._context.rectangle(-2000, -2000, 6000, 6000)
                _trace(self._context, [outline], True)
                self._context.clip()
            self._context.set_fill_rule(cairo.FILL_RULE_WINDING)
            yield

    @contextmanager
    def translucent(self, opacity: float):
        self._context.push_group()
        yield
        self._context.pop_group_to_source()
        self._context.set_operator(NORMAL)
        self._context.paint_with_alpha(opacity)

    def fill(self, outlines, colour, opacity=1.0, blend=NORMAL):
        self._use(colour, opacity, blend)
        _trace(self._context, outlines, True)
        self._context.fill()

    def stroke(self, lines, colour, width, opacity=1.0, blend=NORMAL, closed=False, dashes=()):
        self._use(colour, opacity, blend)
        self._context.set_line_width(width)
        self._context.set_dash(dashes)
        _trace(self._context, lines, closed)
        self._context.stroke()

    def airbrush(self, outlines, colour, blur, opacity=1.0, blend=NORMAL):
        radius = 2 if blur > 2.5 else 1
        field = Field.covering(outlines, blur / (radius + 0.3), 3 * blur)
        self.tint(field.holding(blurred(field.values, radius, radius)), colour, opacity, blend)

    def tint(self, field: Field, colour, opacity=1.0, blend=NORMAL):
        """Lays on colour as strongly as the field says."""
        levels = np.ascontiguousarray(np.clip(field.values * opacity, 0, 1) * 255, np.uint8)
        height, width = levels.shape
        mask = cairo.SurfacePattern(cairo.ImageSurface(cairo.FORMAT_A8, width, height, bytearray(levels), width))
        mask.set_filter(cairo.FILTER_BILINEAR)
        mask.set_matrix(cairo.Matrix(1 / field.cell, 0, 0, 1 / field.cell, *(-field.origin / field.cell)))
        self._use(colour, 1, blend)
        self._context.mask(mask)

    def tile(self, picture: Image.Image, scale: float):
        """Repeats a picture, which has `scale` pixels to a design pixel, over the clipped area."""
        pixels = bytearray(picture.tobytes("raw", "BGRa"))
        pattern = cairo.SurfacePattern(cairo.ImageSurface(cairo.FORMAT_ARGB32, *picture.size, pixels))
        pattern.set_extend(cairo.EXTEND_REPEAT)
        pattern.set_filter(cairo.FILTER_BILINEAR)
        pattern.set_matrix(cairo.Matrix(scale, 0, 0, scale))
        self._context.set_operator(NORMAL)
        self._context.set_source(pattern)
        self._context.paint()

    def sphere(self, centre, radius, light, colour, dark):
        x, y = centre
        glow = cairo.RadialGradient(x - radius * 0.35, y - radius * 0.4, radius * 0.1, x, y, radius)
        for stop, shade in ((0, light), (0.45, colour), (1, dark)):
            glow.add_color_stop_rgb(stop, *shade)
        self._context.set_operator(NORMAL)
        self._context.set_source(glow)
        self._context.arc(x, y, radius, 0, 2 * np.pi)
        self._context.fill()

    def _use(self, colour, opacity, blend):
        self._context.set_operator(blend)
        self._context.set_source_rgba(*colour, opacity)
