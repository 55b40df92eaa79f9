"""The brushes for cloth, skin and jewels. Each takes the canvas, a posed mark and the mark's paint."""

import random

import numpy as np

from . import curves
from .canvas import ATOP, ERASE, MULTIPLY, SCREEN, Field, blurred
from .paint import WHITE, mix, tile_picture

_CAST_SHADOW = (0.13, 0.06, 0.08)
_OUTLINE_WIDTH = 1.25


def panel(canvas, mark, paint, joints=()):
    """A piece of cloth or a limb. It is shaded as one form with its `joints`, and has no outline inside them."""
    lay_panel(canvas, mark.curves, paint, mark.number("data-round", 1), joints, "flush" not in mark.words)


def lay_panel(canvas, outlines, paint, roundness=1.0, joints=(), casts_shadow=True):
    outlines = list(outlines)
    if canvas.panel and casts_shadow:
        canvas.airbrush([outline + (1, 3) for outline in outlines], _CAST_SHADOW, 3, 0.34, ATOP)
    canvas.panel = outlines
    canvas.fill(map(curves.clockwise, outlines), paint.colour)
    with canvas.within(outlines):
        tile_scale = 1 if canvas.view.scale <= 0.7 else 2 if canvas.view.scale <= 1.5 else 4
        for file in paint.tiles:
            canvas.tile(tile_picture(file, paint, tile_scale), tile_scale)
        if roundness:
            _shade_as_cylinder(canvas, outlines + list(joints), paint, roundness)
    with canvas.outside(joints):
        canvas.stroke(outlines, paint.line, min(_OUTLINE_WIDTH, 2 / canvas.view.scale), 0.8, closed=True)


def _shade_as_cylinder(canvas, outlines, paint, strength):
    """Lights every horizontal run through the shape as a slice of a cylinder lit from the front left."""
    low, high = curves.bounds(outlines)
    cell = float(np.clip(np.sqrt(np.prod(high - low)) / 150, 0.4, 3))
    field = Field.covering(outlines, cell, 3 * cell)
    inside = field.values > 0.5
    columns = np.arange(inside.shape[1], dtype=np.float32)
    start = np.maximum.accumulate(np.where(inside, 0, columns), axis=1)
    end = np.minimum.accumulate(np.where(inside, columns[-1], columns)[:, ::-1], axis=1)[:, ::-1]
    across = 2 * (columns - start) / np.maximum(end - start, 1) - 1
    shade = 0.62 * np.clip((across + 0.05) / 1.05, 0, 1) ** 1.7 + 0.42 * np.clip(-across, 0, 1) ** 4
    shine = np.exp(-((across + 0.36) / (0.42 - 0.26 * paint.gloss)) ** 2)
    weight = np.maximum(blurred(inside, 1, 6), 1e-3)
    shade, shine = (field.holding(blurred(values * inside, 1, 6) / weight) for values in (shade, shine))
    canvas.tint(shade, paint.shadow, strength, MULTIPLY)
    canvas.tint(shine, paint.light, strength * paint.gloss * 0.5, SCREEN)


def flat(canvas, mark, paint):
    canvas.fill(mark.curves, paint.colour)


def window(canvas, mark, paint):
    """Flat colour that later marks stay within, such as the white of an eye."""
    flat(canvas, mark, paint)
    canvas.panel = list(mark.curves)


def erase(canvas, mark, paint):
    canvas.fill(mark.curves, WHITE, blend=ERASE)


def soft(canvas, mark, paint):
    canvas.airbrush(mark.curves, paint.colour, mark.number("data-blur", 5), mark.number("fill-opacity", 0.5))


def shade(canvas, mark, paint):
    canvas.airbrush(mark.curves, paint.shadow, mark.number("data-blur", 5), mark.number("fill-opacity", 0.5), MULTIPLY)


def light(canvas, mark, paint):
    strength = mark.number("fill-opacity", 0.12 + 0.5 * paint.gloss)
    canvas.airbrush(mark.curves, paint.light, mark.number("data-blur", 6), strength, SCREEN)


def line(canvas, mark, paint):
    strokes = [curves.tapered(curve, mark.number("stroke-width", 1.5)) for curve in mark.curves]
    canvas.fill(strokes, paint.colour, mark.number("stroke-opacity", 1))


def crease(canvas, mark, paint):
    strokes = [curves.tapered(curve, mark.number("stroke-width", 1.4)) for curve in mark.curves]
    canvas.fill(strokes, paint.line, mark.number("stroke-opacity", 0.55))


def seam(canvas, mark, paint):
    canvas.stroke([curve + (0.9, 0.9) for curve in mark.curves], paint.light, 1, 0.25, SCREEN)
    canvas.stroke(mark.curves, paint.line, mark.number("stroke-width", 1.1), 0.7)


def stitch(canvas, mark, paint):
    canvas.stroke(mark.curves, paint.colour, mark.number("stroke-width", 0.9), 0.85, dashes=(3, 2.6))


def fold(canvas, mark, paint):
    """A fold that dies away at both ends."""
    _paint_folds(canvas, mark.curves, paint, mark.number("stroke-width", 7), curves.tapered)


def flute(canvas, mark, paint):
    """A fold that opens towards the hem."""
    _paint_folds(canvas, mark.curves, paint, mark.number("stroke-width", 16), curves.swelling)


def _paint_folds(canvas, lines, paint, width, profile):
    hollows = [profile(curve, width) for curve in lines]
    ridges = [hollow - (width * 0.85, width * 0.3) for hollow in hollows]
    canvas.airbrush(ridges, paint.light, max(2, width * 0.3), 0.1 + 0.55 * paint.gloss, SCREEN)
    canvas.airbrush(hollows, paint.shadow, max(1.6, width * 0.22), 0.52, MULTIPLY)
    canvas.fill([curves.tapered(curve, 1.3) for curve in lines], paint.line, 0.3)


def _lines_across(guides, count):
    """`count` curves, each through the matching points of all the guides."""
    stations = np.stack([curves.resample(guide, count) for guide in guides], axis=1)
    return [curves.spline(points) for points in stations]


def ribs(canvas, mark, paint):
    """Fine lines from the first guide to the last."""
    canvas.stroke(_lines_across(mark.curves, int(mark.number("data-count", 30))), paint.line, 1, 0.35)


def gather(canvas, mark, paint):
    """Full cloth hung from the first guide, through the others, to a hem that ripples along the last."""
    count, depth = int(mark.number("data-count", 8)), mark.number("data-depth", 8)
    chance = random.Random(count)
    ends = np.cumsum([0] + [chance.uniform(0.65, 1.35) for _ in range(count)])
    steps = 12 * count + 1
    phase = np.interp(np.linspace(0, ends[-1], steps), ends, np.arange(count + 1))
    stations = np.stack([curves.resample(guide, steps) for guide in mark.curves], axis=1)
    stations[:, -1, 1] += depth * (np.abs(np.sin(np.pi * phase)) ** 0.7 - 0.6)
    sides = curves.spline(stations[0]), curves.spline(stations[-1])
    lay_panel(canvas, [np.vstack([stations[:, 0], sides[1], stations[::-1, -1], sides[0][::-1]])], paint)
    hollows = [curves.spline(stations[np.searchsorted(phase, i)]) for i in range(1, count)]
    spacing = curves.length(mark.curves[-1]) / count
    with canvas.within(canvas.panel):
        hollows = [hollow[int(len(hollow) * chance.uniform(0, 0.25)):] for hollow in hollows]
        _paint_folds(canvas, hollows, paint, spacing * 0.36, curves.swelling)
        puckers = [curves.spline(stations[np.searchsorted(phase, i + 0.5)]) for i in range(count)]
        puckers = [pucker[:int(len(pucker) * chance.uniform(0.3, 0.6)) + 2] for pucker in puckers]
        _paint_folds(canvas, puckers, paint, spacing * 0.12, curves.tapered)


def pleats(canvas, mark, paint):
    """Knife pleats from the first guide to the last."""
    edges = _lines_across(mark.curves, 2 * int(mark.number("data-count", 20)) + 1)
    for edge in edges[1::2]:
        edge[-1, 1] += 6
    top, hem = np.array([edge[0] for edge in edges]), np.array([edge[-1] for edge in edges])
    lay_panel(canvas, [np.vstack([top, edges[-1], hem[::-1], edges[0][::-1]])], paint)
    with canvas.within(canvas.panel):
        canvas.fill([np.vstack([a, b[::-1]]) for a, b in zip(edges[1::2], edges[2::2])], paint.shadow, 0.36, MULTIPLY)
        canvas.stroke(edges[1::2], paint.light, 1.2, 0.2 + 0.3 * paint.gloss, SCREEN)
        canvas.stroke(edges[::2], paint.line, 0.8, 0.35)


def cord(canvas, mark, paint):
    """A strap, a handle or a wire."""
    width = mark.number("stroke-width", 3)
    canvas.stroke(mark.curves, paint.line, width + min(1.2, width * 0.4), 0.85)
    canvas.stroke(mark.curves, paint.colour, width)
    canvas.stroke([curve - width * 0.16 for curve in mark.curves], paint.bright, width * 0.3, 0.15 + 0.7 * paint.gloss)


def _strung(mark, spacing):
    """Points along each curve; a curve of one point is that point."""
    for curve in mark.curves:
        yield from curves.resample(curve, round(curves.length(curve) / spacing) + 1) if len(curve) > 1 else curve


def beads(canvas, mark, paint):
    """Pearls, buttons, studs or the links of a chain."""
    width = mark.number("stroke-width", 7)
    for centre in _strung(mark, mark.number("data-spacing", width * 0.95)):
        canvas.sphere(centre, width / 2, paint.bright, paint.colour, mix(paint.dark, paint.line, 0.4))


def gems(canvas, mark, paint):
    """Cut stones; `data-stretch` draws them out into drops."""
    width = mark.number("stroke-width", 8)
    for centre in _strung(mark, mark.number("data-spacing", width * 1.05)):
        girdle = curves.ellipse(0, 0, width / 2, width / 2 * mark.number("data-stretch", 1))[::5]
        canvas.fill([centre + girdle], paint.colour)
        for i, gleam in enumerate((-0.7, -0.2, -0.5, 0.3, 0.1, 0.8, 0.35, -0.3)):
            facet = centre + np.vstack([girdle[i:i + 2], girdle[i:i + 2][::-1] * 0.55])
            canvas.fill([facet], WHITE if gleam > 0 else paint.dark, abs(gleam))
        canvas.fill([centre + girdle[3:8] * 0.55], WHITE, 0.35)
        canvas.stroke([centre + girdle], paint.line, 0.4, 0.8)


def cable(canvas, mark, paint):
    """A rope of knitting."""
    width = mark.number("stroke-width", 16)
    twist = curves.parse_path("M.45 -.7 C.5 0 -.5 0 -.45 .7")[0] * width
    _paint_folds(canvas, [centre + twist for centre in _strung(mark, width)], paint, width * 0.28, curves.tapered)
    furrows = [curve + (side * width * 0.62, 0) for curve in mark.curves for side in (-1, 1)]
    canvas.stroke(furrows, paint.line, 1.4, 0.25)


def fur(canvas, mark, paint):
    """Tufts that roughen an edge."""
    chance = random.Random(1)
    for root in _strung(mark, 1.6):
        lean = np.array([chance.uniform(-9, 9), chance.uniform(6, 15)])
        tuft = curves.ribbon(np.array([root - lean * 0.6, root + (0, -1), root + lean]), np.array([0, 3.4, 0]))
        canvas.fill([tuft], mix(paint.dark, paint.bright, chance.uniform(0.25, 0.85)), 0.85)
