"""Expands a layout source into the element list that the game reads, and the frames its sheet must hold."""

import copy
import hashlib
import json
from pathlib import Path

from .sources import SourceError, blame, pick, read_json
from .theme import Theme

KLASSES = {
    "quad": "Quad",
    "label": "TextField",
    "image": "Image",
    "button": "Button",
    "picture": "DynamicButton",
    "group": "Container",
    "scroll": "ScrollView",
    "avatar": "Avatar",
}
DRAWING_KEYS = ("fill", "stroke", "line", "radius", "underline", "art", "icon", "tint", "icon_size", "inset")
TEXT_KEYS = ("text", "style", "font", "size", "color", "align", "valign")
# The order of a button's state slots, and the state that each one starts from.
BUTTON_STATES = {"normal": None, "active": "normal", "disabled": "normal", "toggled": "normal", "toggled_active": "toggled"}


def take(element: dict, keys) -> dict:
    return {key: element.pop(key) for key in keys if key in element}


def substitute(value, parameters: dict):
    """Fills a template: a string that is just "$name" becomes that value, and "${name}" is replaced inside strings."""
    if isinstance(value, dict):
        return {key: substitute(member, parameters) for key, member in value.items()}
    if isinstance(value, list):
        return [substitute(item, parameters) for item in value]
    if isinstance(value, str):
        if value.startswith("$") and value[1:] in parameters:
            return parameters[value[1:]]
        for name, parameter in parameters.items():
            value = value.replace("${" + name + "}", str(parameter))
    return value


def name_of(element: dict) -> str:
    """An element's name; for a template's use, the name that it hands the template, which names itself by it."""
    own = next((element[kind] for kind in KLASSES if kind in element), "")
    if not own and "use" in element:
        return str(element.get("with", {}).get("name", ""))
    return own


def apply_changes(elements: list, changes: dict, prefix: str = "") -> list:
    """Changes elements by name or dotted path, and drops those whose change is null."""
    kept = []
    for element in elements:
        path = prefix + name_of(element)
        change = changes.get(path, changes.get(name_of(element), {}))
        if change is None:
            continue
        element = {**element, **change}
        if "children" in element:
            element["children"] = apply_changes(element["children"], changes, path + ".")
        kept.append(element)
    return kept


class Library:
    """All layout sources, shared templates and art, by name."""

    def __init__(self, theme: Theme, layouts: dict[str, Path], templates: dict[str, Path], art: dict[str, Path]):
        self.theme = theme
        self.layouts = layouts
        self.art = art
        self.templates = {name: read_json(path) for name, path in templates.items()}

    def source(self, name: str) -> dict:
        """A layout's source, with the layout that it is "like" worked in."""
        source = read_json(pick(self.layouts, name, "layout"))
        if "like" not in source:
            return source
        base = self.source(source["like"])
        return {
            "templates": base.get("templates", {}) | source.get("templates", {}),
            "frames": base.get("frames", {}) | source.get("frames", {}),
            "elements": apply_changes(base["elements"], source.get("changes", {})) + source.get("elements", []),
        }


class Layout:
    """One layout for one kind of device. `document` is the packaged file; `frames` maps names to drawings."""

    def __init__(self, library: Library, name: str, phone: bool):
        self.library = library
        self.theme = library.theme
        self.phone = phone
        self.frames = {}
        source = library.source(name)
        with blame(library.layouts[name]):
            self.templates = library.templates | source.get("templates", {})
            self.document = {"stageInfo": self.theme.stage, "elements": self.elements(source["elements"])}
            for frame, drawing in source.get("frames", {}).items():
                self.frame(drawing, *drawing["size"], name=frame)

    def elements(self, sources: list) -> list:
        expanded = []
        for source in sources:
            with blame(f'"{name_of(source) or source.get("use", "?")}"'):
                expanded.append(self.element(self.resolve(source)))
        return expanded

    def resolve(self, source: dict) -> dict:
        element = copy.deepcopy(source)
        while "use" in element:
            template = substitute(pick(self.templates, element.pop("use"), "template"), element.pop("with", {}))
            element = template | element
        on_phone = element.pop("phone", {})
        element.pop("about", None)
        return element | on_phone if self.phone else element

    def element(self, source: dict) -> dict:
        kinds = [kind for kind in KLASSES if kind in source]
        if len(kinds) != 1:
            raise SourceError(f"an element needs exactly one of {', '.join(KLASSES)}")
        kind = kinds[0]
        x, y, w, h = source.pop("at")
        element = {"klass": KLASSES[kind], "name": source.pop(kind), "x": x, "y": y, "w": w, "h": h}
        expand = getattr(self, kind, None)
        if expand:
            element |= expand(source, element)
        # What is left is the game's own: "layer", "relative", a scroll view's keys.
        return element | source

    def group(self, source: dict, _box: dict) -> dict:
        return {"children": self.elements(source.pop("children", []))}

    def quad(self, source: dict, _box: dict) -> dict:
        colour = self.theme.colour(source.pop("fill"))
        corners = dict.fromkeys(("bl", "br", "tl", "tr"), colour.rgb)
        return corners if colour.percent == 100 else corners | {"alpha": colour.percent}

    def label(self, source: dict, _box: dict) -> dict:
        own = take(source, TEXT_KEYS)
        style = pick(self.theme.styles, own.get("style", "body"), "style") | own
        return {
            "text": self.theme.with_glyphs(style.get("text", "")),
            "font": pick(self.theme.fonts, style["font"], "font")["alias"],
            "size": style["size"],
            "color": f"0x{self.theme.colour(style['color']).rgb:06X}",
            "alignment": style.get("align", "left"),
            "v_align": style.get("valign", "center").capitalize(),
        }

    def image(self, source: dict, box: dict) -> dict:
        size = source.pop("size", (box["w"], box["h"]))
        return {"texture": self.frame(take(source, DRAWING_KEYS), *size, name=source.pop("texture", None))}

    def button(self, source: dict, box: dict) -> dict:
        look = pick(self.theme.looks, source.pop("look", "primary"), "look")
        own_states = source.pop("states", {})
        common = take(source, DRAWING_KEYS + TEXT_KEYS)
        size = source.pop("size_hint", (box["w"], box["h"]))
        whole = {"x": 0, "y": 0, "w": box["w"], "h": box["h"]}
        if source.get("relative"):
            whole = {"x": 0, "y": 0, "w": 1, "h": 1, "relative": True}
        padding = 0 if source.get("relative") else min(look.get("padding", 0), box["w"] // 8)
        text_at = source.pop("text_at", None)

        states, pictures, labels = {}, [], []
        for state, parent in BUTTON_STATES.items():
            start = states[parent] | look.get(state, {}) if parent else look["normal"] | common
            states[state] = start | own_states.get(state, {})
            pictures.append(self.state_picture(take(dict(states[state]), DRAWING_KEYS), whole, size))
            text = self.label({"align": "center", "style": "button"} | states[state], box)
            x, y, w, h = text_at or self.one_line_box(whole, padding, text["size"])
            label = {"klass": "TextField", "name": f"{box['name']}_{state}", **whole, "x": x, "y": y, "w": w, "h": h}
            labels.append(label | text)
        # Each state costs an image and a label, so the two toggled ones exist only where they were asked for.
        count = 5 if "toggled" in look or "toggled" in own_states else 3
        return {"isEnabled": source.pop("enabled", True), "texture": pictures[:count], "labels": labels[:count]}

    @staticmethod
    def one_line_box(whole: dict, padding: int, type_size: float) -> tuple:
        """A fitted text grows to fill its box, so a button's is one line high, across the button's middle."""
        if whole.get("relative"):
            return 0, 0.25, 1, 0.5
        height = min(whole["h"], round(type_size * 1.3))
        return padding, (whole["h"] - height) // 2, whole["w"] - 2 * padding, height

    def state_picture(self, drawing: dict, whole: dict, size) -> dict:
        drawing = {key: value for key, value in drawing.items() if value}
        if list(drawing) == ["fill"] and self.draws_nothing(drawing["fill"]):
            # A fill of no opacity, such as the row button's over a whole inbox row, draws nothing too.
            drawing = {}
        if not drawing:
            # A state that draws nothing, such as a clear button's over a whole look: a quad of no colour, which
            # costs no fill, rather than a transparent frame that is blended over all it covers.
            return {"klass": "Quad", "name": "", **whole, **dict.fromkeys(("bl", "br", "tl", "tr"), 0), "alpha": 0}
        if list(drawing) == ["fill"] and isinstance(drawing["fill"], str) and "/" not in drawing["fill"]:
            return {"klass": "Quad", "name": "", **whole} | self.quad(drawing, whole)
        return {"klass": "Image", "name": self.frame(drawing, *size), **whole}

    def draws_nothing(self, fill) -> bool:
        names = fill if isinstance(fill, list) else [fill]
        return all(self.theme.colour(name).percent == 0 for name in names)

    def frame(self, source: dict, w: float, h: float, name: str | None = None) -> str:
        """Adds a drawing to the sheet, with every name in it resolved, and returns the frame's name."""
        drawing = {key: source[key] for key in DRAWING_KEYS if source.get(key)}
        for key in ("fill", "stroke", "underline", "tint"):
            if key in drawing:
                names = drawing[key] if isinstance(drawing[key], list) else [drawing[key]]
                drawing[key] = [(colour.hex, colour.percent / 100) for colour in map(self.theme.colour, names)]
        if "art" in drawing:
            drawing["art"] = self.theme.with_colours(pick(self.library.art, drawing["art"], "art file").read_text())
        if "icon" in drawing:
            drawing["icon"] = pick(self.theme.icons, drawing["icon"], "icon")
            drawing.setdefault("tint", [(self.theme.colour("ink").hex, 1)])
        drawing["size"] = (w, h)
        name = (name or "frame_" + hashlib.sha1(json.dumps(drawing, sort_keys=True).encode()).hexdigest()[:10]).lower()
        self.frames[name] = drawing
        return name
