"""The runway rally's trunks: each trunk is one picture cut into the pieces of its row on the board, and a piece not
yet won shows the back of a tile."""

from PIL import Image, ImageDraw

from .palette import GOLD, INK, PAPER, ROSE

# Pieces across and down, and the trunk's leather, by trunk.
_GRIDS = {"small": (3, 1), "medium": (3, 2), "large": (3, 3)}
_LEATHER = {"small": "#E7B8B4", "medium": "#A5B597", "large": "#2E3A55"}
_STRAP = {"small": "#B4505F", "medium": "#5F6E4F", "large": "#B08A3E"}
_LINEN = "#EDE4D8"
_TILE = {"_ipad-hd": 256, "_hd": 192, "_phone": 160}
_SCALE = 3  # drawn large and reduced, so that the edges are smooth


def full_trunk(trunk: str, size_class: str) -> Image.Image:
    columns, rows = _GRIDS[trunk]
    tile = _TILE.get(size_class, 192)
    return _trunk(trunk, columns * tile * _SCALE, rows * tile * _SCALE).resize((columns * tile, rows * tile),
                                                                                  Image.LANCZOS)


def piece(trunk: str, number: int, is_open: bool, size_class: str) -> Image.Image:
    tile = _TILE.get(size_class, 192)
    if not is_open:
        return _back(tile * _SCALE).resize((tile, tile), Image.LANCZOS)
    columns, rows = _GRIDS[trunk]
    number = min(max(number, 1), columns * rows)
    whole = _trunk(trunk, columns * tile * _SCALE, rows * tile * _SCALE)
    left, top = (number - 1) % columns * tile * _SCALE, (number - 1) // columns * tile * _SCALE
    cut = whole.crop((left, top, left + tile * _SCALE, top + tile * _SCALE))
    return cut.resize((tile, tile), Image.LANCZOS)


def _trunk(trunk: str, width: int, height: int) -> Image.Image:
    picture = Image.new("RGBA", (width, height), PAPER)
    draw = ImageDraw.Draw(picture)
    unit = min(width, height) / 10
    body = (unit * 0.8, unit * 1.6, width - unit * 0.8, height - unit * 0.6)
    # The handle, above the lid.
    handle_width = min(width * 0.22, unit * 4)
    draw.rounded_rectangle((width / 2 - handle_width / 2, unit * 0.5, width / 2 + handle_width / 2, unit * 2.2),
                           radius=unit * 0.6, outline=INK, width=round(unit * 0.35))
    draw.rounded_rectangle(body, radius=unit * 0.7, fill=_LEATHER[trunk], outline=INK, width=round(unit * 0.12))
    # The lid's seam, the straps and the brass corners.
    seam = body[1] + (body[3] - body[1]) * 0.3
    draw.line((body[0], seam, body[2], seam), fill=INK, width=round(unit * 0.1))
    for share in (0.22, 0.78):
        x = body[0] + (body[2] - body[0]) * share
        draw.rectangle((x - unit * 0.45, body[1], x + unit * 0.45, body[3]), fill=_STRAP[trunk])
        draw.rectangle((x - unit * 0.55, seam + unit * 0.3, x + unit * 0.55, seam + unit * 1.2), outline=GOLD,
                       width=round(unit * 0.18))
    corner = unit * 1.1
    for x, y in ((body[0], body[1]), (body[2] - corner, body[1]), (body[0], body[3] - corner),
                 (body[2] - corner, body[3] - corner)):
        draw.rounded_rectangle((x, y, x + corner, y + corner), radius=unit * 0.3, fill=GOLD)
    # The clasp, and a rose monogram ribbon across the middle.
    draw.rounded_rectangle((width / 2 - unit * 0.7, seam - unit * 0.5, width / 2 + unit * 0.7, seam + unit * 0.9),
                           radius=unit * 0.2, fill=GOLD, outline=INK, width=round(unit * 0.08))
    ribbon = body[1] + (body[3] - body[1]) * 0.68
    draw.rectangle((body[0] + unit * 0.1, ribbon - unit * 0.2, body[2] - unit * 0.1, ribbon + unit * 0.2), fill=ROSE)
    return picture


def _back(size: int) -> Image.Image:
    """Linen with a stitched border and a rose diamond: a tile that is still to be turned."""
    picture = Image.new("RGBA", (size, size), _LINEN)
    draw = ImageDraw.Draw(picture)
    margin = size * 0.08
    step = size / 12
    for offset in range(-12, 13):
        start = offset * step
        draw.line((start, 0, start + size, size), fill="#E2D6C6", width=max(1, round(size * 0.01)))
    draw.rectangle((margin, margin, size - margin, size - margin), outline=INK, width=max(2, round(size * 0.012)))
    centre, half = size / 2, size * 0.14
    draw.polygon([(centre, centre - half), (centre + half, centre), (centre, centre + half), (centre - half, centre)],
                 fill=ROSE)
    return picture
