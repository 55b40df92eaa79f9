"""The named colours, text styles, button looks and icons that all layouts share."""

import re
from dataclasses import dataclass
from pathlib import Path

from .sources import SourceError, pick, read_json


@dataclass(frozen=True)
class Colour:
    rgb: int
    percent: int = 100

    @property
    def hex(self) -> str:
        return f"#{self.rgb:06X}"


class Theme:
    def __init__(self, folder: Path):
        theme = read_json(folder / "theme.json")
        self.stage = theme["stage"]
        self.colours = theme["colours"]
        self.styles = theme["styles"]
        self.looks = theme["looks"]
        self.fonts = theme["fonts"]
        self.icons = read_json(folder / "icons.json")

    def colour(self, text: str) -> Colour:
        """Reads "rose" or "#C2405E", with an optional opacity in per cent: "ink/40"."""
        name, _, percent = text.partition("/")
        value = name if name.startswith("#") else pick(self.colours, name, "colour")
        if not re.fullmatch(r"#[0-9A-Fa-f]{6}", value):
            raise SourceError(f'"{value}" is not a colour')
        return Colour(int(value[1:], 16), int(percent or 100))

    def with_glyphs(self, text: str) -> str:
        """Replaces each "{heart}" by that icon's character."""
        return re.sub(r"\{([a-z][\w-]*)\}", lambda match: chr(int(pick(self.icons, match[1], "icon")["code"], 16)), text)

    def with_colours(self, svg: str) -> str:
        """Replaces each "var(--rose)" by that colour."""
        return re.sub(r"var\(--(\w+)\)", lambda match: self.colour(match[1]).hex, svg)
