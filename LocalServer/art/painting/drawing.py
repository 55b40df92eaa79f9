"""Reads an SVG drawing into marks: curves, each with the brush and the colour role to paint it in."""

import re
from dataclasses import dataclass, replace
from functools import cache
from pathlib import Path
from xml.etree import ElementTree

import numpy as np

from . import curves

DRAWINGS = Path(__file__).parent.parent / "drawings"


@dataclass(frozen=True)
class Mark:
    """One element of a drawing. `words` is its class list; `attributes` include those it inherits."""

    curves: tuple[np.ndarray, ...]
    words: frozenset[str]
    attributes: dict[str, str]

    def number(self, name: str, default: float) -> float:
        return float(self.attributes.get(name, default))

    def numbers(self, name: str, default: str) -> list[float]:
        return [float(word) for word in self.attributes.get(name, default).split()]

    def moved(self, move) -> "Mark":
        return replace(self, curves=tuple(move(curve) for curve in self.curves))


@cache
def _elements_by_id(file: str):
    root = ElementTree.parse(DRAWINGS / file).getroot()
    return {element.get("id"): element for element in root.iter() if element.get("id")}


def has_group(file: str, group: str) -> bool:
    return group in _elements_by_id(file)


@cache
def read(file: str, group: str) -> tuple[Mark, ...]:
    """The marks of the element with that id, in painting order. `file` is relative to the drawings folder."""
    return tuple(_marks(file, _elements_by_id(file)[group], frozenset(), {}))


def _marks(file, element, words, attributes):
    own = {name: value for name, value in element.attrib.items() if name not in ("id", "class", "transform", "href")}
    words, attributes = words | set(element.get("class", "").split()), {**attributes, **own}
    tag = element.tag.rpartition("}")[2]
    if tag == "use":
        target_file, _, target = element.get("href").partition("#")
        target_file = str(Path(file).parent / target_file) if target_file else file
        marks = _marks(target_file, _elements_by_id(target_file)[target], words, attributes)
    elif tag == "g":
        marks = (mark for child in element for mark in _marks(file, child, words, attributes))
    else:
        marks = [Mark(tuple(_shape(tag, element, "sym" in words)), words, attributes)]
    for mark in marks:
        yield mark.moved(lambda curve: _transformed(curve, element.get("transform", "")))


def _shape(tag, element, symmetric):
    if tag == "path":
        return curves.parse_path(element.get("d"), symmetric)
    radii = (float(element.get(name, element.get("r"))) for name in ("rx", "ry"))
    return [curves.ellipse(float(element.get("cx", 0)), float(element.get("cy", 0)), *radii)]


def _transformed(curve, transform):
    for operation, arguments in reversed(re.findall(r"(\w+)\(([^)]*)\)", transform)):
        values = np.array(arguments.split(), float)
        if operation == "translate":
            curve = curve + values
        elif operation == "scale":
            curve = curve * values
        else:
            angle, pivot = np.radians(values[0]), values[1:] if len(values) == 3 else 0
            turn = np.array([[np.cos(angle), np.sin(angle)], [-np.sin(angle), np.cos(angle)]])
            curve = (curve - pivot) @ turn + pivot
    return curve
