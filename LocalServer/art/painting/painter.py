"""Paints posed marks with the brush that each one names."""

from contextlib import ExitStack
from dataclasses import replace

from PIL import Image

from . import brushes, curves, hair_brushes
from .canvas import Canvas, Patch, View
from .paint import WHITE, Paint

# These stay within the last panel, unless the mark is "free".
_SURFACE_BRUSHES = {brush.__name__: brush for brush in (
    brushes.flat, brushes.soft, brushes.shade, brushes.light, brushes.line, brushes.crease, brushes.seam,
    brushes.stitch, brushes.fold, brushes.flute, brushes.ribs, brushes.cable)}
_BRUSHES = _SURFACE_BRUSHES | {brush.__name__: brush for brush in (
    brushes.window, brushes.erase, brushes.gather, brushes.pleats, brushes.cord, brushes.beads, brushes.gems,
    brushes.fur, hair_brushes.lock, hair_brushes.curls, hair_brushes.braid)}
_MODIFIERS = {"sym", "pair", "free", "flush", "blunt", "joint"}

# These span all the curves of a mark, so each half of a pair is painted on its own.
_GUIDED_BRUSHES = {"gather", "pleats", "ribs"}
_OVERSPRAY = 32  # No brush, and no cast shadow, reaches further from its curve.


def paint(marks, roles: dict[str, Paint | None], view: View) -> Patch:
    """The first of `roles` paints marks that name none. Marks whose role has no paint are left out."""
    low, high = curves.bounds([curve for mark in marks for curve in mark.curves])
    canvas, joints = Canvas(view.part(low - _OVERSPRAY, high + _OVERSPRAY)), []
    for mark in marks:
        mark_paint = _paint_of(mark, roles)
        if "joint" in mark.words:
            joints += mark.curves
        elif mark_paint:
            _apply(canvas, mark, mark_paint, joints)
            joints = []
    return Patch(canvas.picture(), canvas.view)


def silhouette(marks, view: View, spread: float = 0) -> Image.Image:
    """The area that the marks' panels cover, widened by `spread` design pixels."""
    canvas = Canvas(view)
    for mark in marks:
        if not mark.words & {*_BRUSHES, "joint"}:
            canvas.fill(map(curves.clockwise, mark.curves), WHITE)
            canvas.stroke(mark.curves, WHITE, 2 * spread, closed=True)
    return canvas.picture().getchannel("A")


def _paint_of(mark, roles):
    if "fill" in mark.attributes:
        return Paint.of(mark.attributes["fill"], mark.number("data-gloss", 0.2))
    role, = mark.words - _BRUSHES.keys() - _MODIFIERS or [next(iter(roles))]
    return roles[role]


def _apply(canvas, mark, mark_paint, joints):
    name, = mark.words & _BRUSHES.keys() or [None]
    with ExitStack() as effects:
        if "opacity" in mark.attributes:
            effects.enter_context(canvas.translucent(mark.number("opacity", 1)))
        if name in _SURFACE_BRUSHES and "free" not in mark.words:
            effects.enter_context(canvas.within(canvas.panel))
        if name in _GUIDED_BRUSHES and "pair" in mark.words:
            middle = len(mark.curves) // 2
            for guides in (mark.curves[:middle], mark.curves[middle:]):
                _BRUSHES[name](canvas, replace(mark, curves=guides), mark_paint)
        elif name:
            _BRUSHES[name](canvas, mark, mark_paint)
        else:
            brushes.panel(canvas, mark, mark_paint, joints)
