"""Draws a layout's frames and packs them into a sprite sheet."""

import io
import math
import plistlib

from .sources import blame

# Pixels per stage unit of each asset type.
SCALES = {"-hd": 0.5, "-ipadhd": 0.75}
ICON_GRID = 24
ICON_LINE = 1.5
# Each frame's edge is repeated outward, so that filtering never reaches its neighbour.
BLEED = 2


def render_svg(svg: str, width: int | None = None, height: int | None = None):
    import cairosvg
    from PIL import Image

    png = cairosvg.svg2png(bytestring=svg.encode(), output_width=width, output_height=height)
    return Image.open(io.BytesIO(png)).convert("RGBA")


def png_bytes(image) -> bytes:
    buffer = io.BytesIO()
    image.save(buffer, "PNG", compress_level=3)
    return buffer.getvalue()


def _paint(attribute: str, colours: list | None) -> str:
    if not colours:
        return f'{attribute}="none"'
    if len(colours) > 1:
        return f'{attribute}="url(#fade)"'
    return f'{attribute}="{colours[0][0]}" {attribute}-opacity="{colours[0][1]}"'


def _gradient(colours: list) -> str:
    stops = "".join(
        f'<stop offset="{index / (len(colours) - 1)}" stop-color="{colour}" stop-opacity="{opacity}"/>'
        for index, (colour, opacity) in enumerate(colours)
    )
    return f'<linearGradient id="fade" x1="0" y1="0" x2="0" y2="1">{stops}</linearGradient>'


def _icon(icon: dict, tint: list, w: float, h: float, size: float) -> str:
    solid = f'<path d="{icon.get("fill", "")}"/>'
    solid += "".join(f'<circle cx="{x}" cy="{y}" r="{r}"/>' for x, y, r in icon.get("dots", []))
    lines = f'<path d="{icon.get("line", "")}"/>'
    lines += "".join(f'<circle cx="{x}" cy="{y}" r="{r}"/>' for x, y, r in icon.get("rings", []))
    return (
        f'<g transform="translate({(w - size) / 2} {(h - size) / 2}) scale({size / ICON_GRID})">'
        f'<g {_paint("fill", tint)}>{solid}</g><g fill="none" {_paint("stroke", tint)} stroke-width="{ICON_LINE}" '
        f'stroke-linecap="round" stroke-linejoin="round">{lines}</g></g>'
    )


def _shape_svg(drawing: dict) -> str:
    w, h = drawing["size"]
    line = drawing.get("line", 3) if "stroke" in drawing else 0
    inset = drawing.get("inset", 0)
    dx, dy = (edge + line / 2 for edge in (inset if isinstance(inset, list) else (inset, inset)))
    radius = min(drawing.get("radius", 0), w / 2 - dx, h / 2 - dy)
    body = _gradient(drawing["fill"]) if len(drawing.get("fill", [])) > 1 else ""
    body += (
        f'<rect x="{dx}" y="{dy}" width="{w - 2 * dx}" height="{h - 2 * dy}" rx="{radius}" stroke-width="{line}" '
        f'{_paint("fill", drawing.get("fill"))} {_paint("stroke", drawing.get("stroke"))}/>'
    )
    if "underline" in drawing:
        thickness = drawing.get("line", 6)
        body += f'<rect y="{h - thickness}" width="{w}" height="{thickness}" {_paint("fill", drawing["underline"])}/>'
    if "icon" in drawing:
        body += _icon(drawing["icon"], drawing["tint"], w, h, drawing.get("icon_size", min(w, h)))
    return f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 {w} {h}" preserveAspectRatio="none">{body}</svg>'


def _draw(drawing: dict, scale: float):
    width, height = (max(1, round(side * scale)) for side in drawing["size"])
    # What does not vary along an axis needs only a few pixels there: the placer stretches it.
    if not {"stroke", "radius", "art", "icon", "inset"} & drawing.keys():
        width = 4
        if "underline" not in drawing and len(drawing.get("fill", [])) < 2:
            height = 4
    image = render_svg(_shape_svg(drawing), width, height)
    if "art" in drawing:
        tint = drawing.get("tint", [("#000000", 1)])[0][0]
        image.alpha_composite(render_svg(drawing["art"].replace("currentColor", tint), width, height))
    return image


def _arrange(sizes: dict) -> tuple[dict, tuple[int, int]]:
    """Fills shelves, tallest first. Returns each frame's corner and the sheet's size."""
    cells = {name: (w + 2 * BLEED, h + 2 * BLEED) for name, (w, h) in sizes.items()}
    width = max(max(w for w, _ in cells.values()), math.isqrt(sum(w * h for w, h in cells.values())))
    corners, x, y, shelf = {}, 0, 0, 0
    for name in sorted(cells, key=lambda name: -cells[name][1]):
        w, h = cells[name]
        if x + w > width:
            x, y, shelf = 0, y + shelf, 0
        corners[name] = (x + BLEED, y + BLEED)
        x, shelf = x + w, max(shelf, h)
    return corners, (width, y + shelf)


def build_sheets(file_name: str, frames: dict) -> dict[str, bytes]:
    """The picture and property list of each asset type, for the layout file of that name."""
    import numpy
    from PIL import Image

    files = {}
    for suffix, scale in SCALES.items():
        images = {}
        for name, drawing in frames.items():
            with blame(f'frame "{name}"'):
                images[name] = _draw(drawing, scale)
        corners, size = _arrange({name: image.size for name, image in images.items()})
        sheet_name = file_name + suffix
        # Phones ask for "phone_" frames even when they loaded the plain sheet.
        prefixes = {sheet_name, "phone_" + sheet_name.removeprefix("phone_")}

        sheet, entries = Image.new("RGBA", size), {}
        for name, image in images.items():
            (x, y), (w, h) = corners[name], image.size
            padded = numpy.pad(numpy.asarray(image), ((BLEED, BLEED), (BLEED, BLEED), (0, 0)), mode="edge")
            sheet.paste(Image.fromarray(padded), (x - BLEED, y - BLEED))
            for prefix in prefixes:
                entries[f"{prefix}:{name}".lower()] = {
                    "frame": f"{{{{{x},{y}}},{{{w},{h}}}}}",
                    "offset": "{0,0}",
                    "rotated": False,
                    "sourceSize": f"{{{w},{h}}}",
                }
        metadata = {"format": 2, "textureFileName": f"{sheet_name}.png"}
        files[f"{sheet_name}.png"] = png_bytes(sheet)
        files[f"{sheet_name}.plist"] = plistlib.dumps({"frames": entries, "metadata": metadata})
    return files


def build_picture(name: str, svg: str) -> dict[str, bytes]:
    return {f"{name}.png": png_bytes(render_svg(svg))}
