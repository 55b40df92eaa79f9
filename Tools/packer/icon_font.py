"""Builds the icon font from line drawings on a 24 by 24 grid."""

import cmath
import io
import math

from .sheets import ICON_GRID, ICON_LINE
from .sources import blame

UNITS_PER_EM = 1200
ASCENT = 1020
CURVE_STEPS = 10


def _circle(x: float, y: float, radius: float) -> list[complex]:
    return [complex(x, y) + cmath.rect(radius, math.tau * step / 40) for step in range(41)]


def _polylines(path: str) -> list[list[complex]]:
    """Flattens SVG path data. A closed figure ends on its first point."""
    from fontTools.pens.basePen import BasePen
    from fontTools.svgLib.path import parse_path

    lines = []

    class FlatteningPen(BasePen):
        def _moveTo(self, point):
            lines.append([complex(*point)])

        def _lineTo(self, point):
            lines[-1].append(complex(*point))

        def _curveToOne(self, *points):
            a, (b, c, d) = lines[-1][-1], (complex(*point) for point in points)
            for t in (step / CURVE_STEPS for step in range(1, CURVE_STEPS + 1)):
                lines[-1].append((1 - t) ** 3 * a + 3 * (1 - t) ** 2 * t * b + 3 * (1 - t) * t**2 * c + t**3 * d)

        def _closePath(self):
            lines[-1].append(lines[-1][0])

    if path:
        parse_path(path, FlatteningPen(None))
    return lines


def _outline(line: list[complex]) -> list[complex]:
    """The edge of a round pen's stroke: out along one side of the line, and back along the other."""
    points = line[:1] + [b for a, b in zip(line, line[1:]) if abs(b - a) > 1e-3]
    tour = points + points[-2:0:-1]
    radius, edge = ICON_LINE / 2, []
    for before, point, after in zip(tour[-1:] + tour, tour, tour[1:] + tour[:1]):
        heading = cmath.phase(point - before)
        turn = math.pi if before == after else cmath.phase((after - point) / (point - before))
        if -0.5 < turn < 0.2:
            edge.append(point + cmath.rect(radius / math.cos(turn / 2), heading + turn / 2 - math.pi / 2))
        elif turn < 0:
            edge += [point + cmath.rect(radius, heading - math.pi / 2), point]
            edge.append(point + cmath.rect(radius, heading + turn - math.pi / 2))
        else:
            steps = math.ceil(turn / 0.4)
            edge += [point + cmath.rect(radius, heading + turn * i / steps - math.pi / 2) for i in range(steps + 1)]
    return edge


def _wound_forward(contour: list[complex]) -> list[complex]:
    """Overlapping contours add up only when all run the same way round."""
    area = sum((a.conjugate() * b).imag for a, b in zip(contour, contour[1:] + contour[:1]))
    return contour if area > 0 else contour[::-1]


def _glyph(icon: dict):
    from fontTools.pens.ttGlyphPen import TTGlyphPen

    lines = _polylines(icon.get("line", "")) + [_circle(*ring) for ring in icon.get("rings", [])]
    solids = _polylines(icon.get("fill", "")) + [_circle(*dot) for dot in icon.get("dots", [])]
    pen, scale = TTGlyphPen(None), UNITS_PER_EM / ICON_GRID
    for contour in solids + [_outline(line) for line in lines]:
        first, *rest = ((round(p.real * scale), round(ASCENT - p.imag * scale)) for p in _wound_forward(contour))
        pen.moveTo(first)
        for point in rest:
            pen.lineTo(point)
        pen.closePath()
    return pen.glyph()


def build_icon_font(file_name: str, icons: dict) -> dict[str, bytes]:
    from fontTools.fontBuilder import FontBuilder

    glyphs = {".notdef": _glyph({})}
    for name, icon in icons.items():
        with blame(f'icon "{name}"'):
            glyphs[f"uni{icon['code']}"] = _glyph(icon)

    font = FontBuilder(UNITS_PER_EM, isTTF=True)
    font.setupGlyphOrder(list(glyphs))
    font.setupCharacterMap({int(icon["code"], 16): f"uni{icon['code']}" for icon in icons.values()})
    font.setupGlyf(glyphs)
    font.setupHorizontalMetrics({name: (UNITS_PER_EM, getattr(glyph, "xMin", 0)) for name, glyph in glyphs.items()})
    font.setupHorizontalHeader(ascent=ASCENT, descent=ASCENT - UNITS_PER_EM)
    font.setupNameTable({"familyName": "Tivro Icons", "styleName": "Regular"})
    font.setupOS2()
    font.setupPost()
    buffer = io.BytesIO()
    font.save(buffer)
    return {file_name: buffer.getvalue()}
