"""The brushes for hair. Their paint's `shadow`, `colour` and `light` are the hair's depths, body and sheen."""

import random

import numpy as np

from . import curves
from .canvas import ATOP
from .paint import mix

_SAMPLES = 56
_ALONG = np.linspace(0, 1, _SAMPLES)


def lock(canvas, mark, paint):
    """Hair that flows, root to tip, between each two guides."""
    chance = random.Random(len(mark.curves[0]))
    for first, second in zip(mark.curves[::2], mark.curves[1::2]):
        _paint_lock(canvas, mark, paint, curves.resample(first, _SAMPLES), curves.resample(second, _SAMPLES), chance)


def _paint_lock(canvas, mark, paint, first, second, chance):
    swing, wavelength = mark.numbers("data-wave", "0 100")
    outward = 1 if second[:, 0].mean() > 572 else -1
    body = mix(paint.colour, paint.shadow, mark.number("data-depth", 0))
    sheen = mix(paint.light, body, mark.number("data-depth", 0))

    def strand(across, lag=0.0):
        points = first + (second - first) * np.reshape(across, (-1, 1))
        growth = np.clip((points[:, 1] - 125) / 90, 0, 1)
        points[:, 0] += outward * swing * growth * np.sin(2 * np.pi * points[:, 1] / wavelength + lag)
        return points

    def streak(points, centre, reach, width):
        start, end = (int(max(t, 0) * _SAMPLES) for t in (centre - reach, centre + reach))
        part = points[start:end]
        return [curves.ribbon(part, width * curves.bulge(len(part)))] if len(part) > 2 else []

    breadth = np.hypot(*(second - first).T).max()
    clumps = max(2, round(breadth / 9))
    taper = 0.04 if "blunt" in mark.words else 0.3
    solid = _ALONG <= (1 if "blunt" in mark.words else 0.8)
    base = np.vstack([strand(0)[solid], strand(1)[solid][::-1]])
    canvas.airbrush([base + (0, 2)], paint.shadow, 3, 0.6, ATOP)
    canvas.fill([base], mix(body, paint.shadow, 0.45))
    highlights = mark.numbers("data-sheen", "0.25 0.65")
    for index in chance.sample(range(clumps), clumps):
        middle, lag = (index + 0.5) / clumps, chance.uniform(-0.5, 0.5)
        tip = 1 - taper * chance.uniform(0, 0.4)
        half = 0.62 / clumps * np.clip((tip - _ALONG) / taper, 0, 1) ** 0.6
        grown = _ALONG <= tip + 0.01
        edges = [strand(np.clip(middle + side * half, 0, 1), lag)[grown] for side in (-1, 1)]
        outline = np.vstack([edges[0], edges[1][::-1]])
        canvas.fill([outline], mix(body, paint.shadow, chance.uniform(0, 0.25)))
        fibres = [strand(middle + half * across, lag)[grown] for across in (-0.7, -0.35, 0, 0.35, 0.7)]
        for centre in highlights:
            centre += chance.uniform(-0.025, 0.025)
            canvas.fill(streak(fibres[2], centre, 0.14, breadth / clumps), sheen, 0.24)
            canvas.fill(streak(fibres[1], centre + 0.19, 0.12, breadth / clumps * 0.6), paint.shadow, 0.25)
            for fibre in fibres:
                glint = streak(fibre, centre + chance.uniform(-0.04, 0.04), chance.uniform(0.05, 0.13), 1.1)
                canvas.fill(glint, sheen, chance.uniform(0.25, 0.7))
        canvas.fill(streak(edges[index % 2], chance.uniform(0.3, 0.7), 0.45, 1.3), paint.shadow, 0.6)
    canvas.fill(streak(strand(0), 0.4, 0.5, 1.6) + streak(strand(1), 0.4, 0.5, 1.4), paint.shadow, 0.7)


def curls(canvas, mark, paint):
    """Fills a shape with coils, brighter towards the upper left."""
    chance = random.Random(7)
    depth = mark.number("data-depth", 0)
    coil = curves.ellipse(0, 0, 1, 1)[::2]
    for outline in mark.curves:
        canvas.fill([outline], mix(paint.colour, paint.shadow, 0.55))
        low, high = curves.bounds([outline])
        count = int(np.prod(high - low) / 34)
        scattered = low + (high - low) * np.array([(chance.random(), chance.random()) for _ in range(count)])
        rim = curves.resample(outline, int(curves.length(outline) / 5))
        for centre in np.vstack([rim, scattered[_contains(outline, scattered)]]):
            radius, turn = chance.uniform(3, 6.5), chance.randrange(5, 12)
            lit = (1 - depth) * max(0.1, 1 - sum((centre - low) / (high - low)) / 2) * chance.uniform(0.3, 1.2)
            canvas.fill([centre + coil * radius], mix(paint.shadow, paint.colour, min(1, 0.35 + lit)))
            arc = centre + coil[turn:turn + 10] * radius * 0.7
            canvas.fill([curves.ribbon(arc, 1.7 * curves.bulge(len(arc)))], paint.light, min(1, lit))


def _contains(outline, points):
    (x, y), next_y = outline.T, np.roll(outline[:, 1], -1)
    crossings = ((y > points[:, 1:]) != (next_y > points[:, 1:])) & (x > points[:, :1])
    return crossings.sum(axis=1) % 2 == 1


def braid(canvas, mark, paint):
    """A plait along the curve, narrowing to its end."""
    width = mark.number("stroke-width", 34)
    spine = curves.resample(mark.curves[0], int(curves.length(mark.curves[0]) / (width * 0.36)))
    sideways = curves.normals(spine)
    for i in reversed(range(len(spine) - 2)):
        girth = width * (1 - 0.45 * i / len(spine))
        side = sideways[i] * girth * (1 if i % 2 else -1)
        plait = curves.spline(np.array([spine[i] + side * 0.3, spine[i + 1] + side * 0.2, spine[i + 2] - side * 0.16]))
        canvas.fill([curves.tapered(plait, girth * 0.62)], paint.shadow)
        canvas.fill([curves.tapered(plait, girth * 0.52)], paint.colour)
        glints = [curves.tapered(plait[2:-2] + side * shift, 1.5) for shift in (-0.13, -0.02, 0.09)]
        canvas.fill(glints, paint.light, 0.55)
