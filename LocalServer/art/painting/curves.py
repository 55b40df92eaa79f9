"""Curves as arrays of points, and the path data that they are read from."""

import math
import re
from functools import cache

import numpy as np

MIRROR = np.array([-1.0, 1.0])
_STEP = 3.0  # Straight lines are subdivided too, because the pose bends them.


def parse_path(data: str, symmetric: bool = False) -> list[np.ndarray]:
    """The subpaths of absolute M, L, Q, C and Z commands, and of R: a smooth curve through the points that follow."""
    subpaths = []
    for command, arguments in re.findall(r"([A-Za-z])([^A-Za-z]*)", data):
        points = np.array(re.findall(r"-?\d*\.?\d+", arguments), float).reshape(-1, 2)
        if command == "M":
            subpaths.append([points[:1]])
            points, command = points[1:], "L"
        runs = subpaths[-1]
        if command == "Z":
            runs.append(_bezier(np.array([runs[-1][-1], runs[0][0]])))
        elif command == "R":
            runs.append(spline(np.vstack([runs[-1][-1], points]), symmetric)[1:])
        else:
            order = {"L": 1, "Q": 2, "C": 3}[command]
            for controls in points.reshape(-1, order, 2):
                runs.append(_bezier(np.vstack([runs[-1][-1], controls])))
    return [np.vstack(runs) for runs in subpaths]


def _bezier(controls):
    weights = _bezier_weights(len(controls) - 1, max(8, int(length(controls) / _STEP)))
    return np.einsum("tc,cx->tx", weights, controls)


@cache
def _bezier_weights(order, steps):
    t = np.linspace(0, 1, steps)[1:]
    return np.column_stack([math.comb(order, i) * t ** i * (1 - t) ** (order - i) for i in range(order + 1)])


def spline(points, level_on_axis=False):
    """A smooth curve through the points. With `level_on_axis`, an end at x = 0 meets its mirror image smoothly."""
    chords = np.diff(points, axis=0)
    spans = np.maximum(np.hypot(*chords.T), 1e-6)[:, None]
    headings = chords / spans
    inner = (headings[:-1] * spans[1:] + headings[1:] * spans[:-1]) / (spans[:-1] + spans[1:])
    tangents = np.vstack([headings[:1], inner, headings[-1:]])
    for end, neighbour in ((0, 1), (-1, -2)):
        if level_on_axis and points[end, 0] == 0:
            tangents[end] = (np.sign(headings[end, 0]), 0)
        elif len(points) > 2:
            tangents[end] = 1.5 * headings[end] - 0.5 * tangents[neighbour]
    reach = spans / 3
    return np.vstack([points[:1]] + [
        _bezier(np.array([points[i], points[i] + tangents[i] * reach[i], points[i + 1] - tangents[i + 1] * reach[i],
                          points[i + 1]])) for i in range(len(chords))])


def ellipse(cx, cy, rx, ry):
    angles = np.linspace(0, 2 * np.pi, 41)
    return np.column_stack([cx + rx * np.cos(angles), cy + ry * np.sin(angles)])


def length(curve) -> float:
    return float(np.hypot(*(curve[1:] - curve[:-1]).T).sum())


def resample(curve, count):
    """`count` points, evenly spaced along the curve."""
    travelled = np.concatenate([[0], np.cumsum(np.hypot(*np.diff(curve, axis=0).T))])
    stops = np.linspace(0, travelled[-1], count)
    return np.column_stack([np.interp(stops, travelled, curve[:, 0]), np.interp(stops, travelled, curve[:, 1])])


def normals(curve):
    padded = np.concatenate([curve[:1], curve, curve[-1:]])
    heading = padded[2:] - padded[:-2]
    return heading[:, ::-1] * MIRROR / np.maximum(np.hypot(*heading.T), 1e-6)[:, None]


def ribbon(curve, widths):
    """The outline of a stroke whose width varies along the curve."""
    half = normals(curve) * (widths / 2)[:, None]
    return np.concatenate([curve + half, (curve - half)[::-1]])


@cache
def bulge(count):
    """`count` values that rise from nothing to one and fall again."""
    return np.abs(np.sin(np.linspace(0, np.pi, count)))


def tapered(curve, width):
    """A brush stroke: full in the middle, pointed at both ends."""
    curve = resample(curve, int(np.clip(length(curve) / 4, 12, 40)))
    return ribbon(curve, width * bulge(len(curve)) ** 0.8)


def swelling(curve, width):
    """A brush stroke that starts at a point and is widest at its end."""
    curve = resample(curve, 24)
    return ribbon(curve, width * np.linspace(0, 1, len(curve)))


def clockwise(outline):
    x, y = outline.T
    return outline if (x[:-1] * y[1:] - y[:-1] * x[1:]).sum() + x[-1] * y[0] - y[-1] * x[0] >= 0 else outline[::-1]


def bounds(curves):
    """The top left and bottom right corners."""
    points = np.vstack(curves)
    return points.min(axis=0), points.max(axis=0)
