"""Body types. Each is one sideways warp of the classic figure, applied alike to its body pictures and its meshes."""

import json

import numpy as np
from PIL import Image

from .layers import CANVAS
from .painting.canvas import View
from .painting.pose import CENTRE_X

_MESH_SCALE = 0.375

# How far the figure's sides move outwards, by height. The head and collars have no mesh, so they must not move.
_GAINS = {
    "classic": {0: 0},
    "curvy": {336: 0, 384: 9, 432: 14, 528: 13, 624: 21, 720: 25, 816: 24, 1008: 18, 1152: 15, 1392: 5, 1536: 3},
    "slender": {336: 0, 384: -4, 432: -7, 528: -6, 624: -9, 720: -10, 1008: -7, 1392: -2, 1536: 0},
}
_WIDEST_GAIN = max(max(gains.values()) for gains in _GAINS.values())
_ROWS = np.arange(0, CANVAS[1] + 1, 48)
_COLUMNS = CENTRE_X + np.array([-576, -260, -90, 0, 110, 280, 576])
_SHARES = np.array([0, -1, -1, 0, 1, 1, 0])


def _moved_columns(body_type: str, y: float):
    gains = _GAINS[body_type]
    return _COLUMNS + _SHARES * np.interp(y, list(gains), list(gains.values()))


def mesh_file(body_type: str) -> bytes:
    uvs, vertices, triangles = [], [], []
    for y in _ROWS:
        for x, moved in zip(_COLUMNS, _moved_columns(body_type, y)):
            uvs += [round(x / CANVAS[0], 6), round(y / CANVAS[1], 6)]
            vertices += [round(moved / _MESH_SCALE, 2), round((CANVAS[1] - y) / _MESH_SCALE, 2)]
    width = len(_COLUMNS)
    for corner in range(width * (len(_ROWS) - 1)):
        if corner % width < width - 1:
            triangles += [corner, corner + 1, corner + width, corner + 1, corner + width + 1, corner + width]
    mesh = {"uvs": uvs, "triangles": triangles, "poses": {"size5": vertices}}
    return json.dumps(mesh, separators=(",", ":")).encode()


def reshape(picture: Image.Image, body_type: str, view: View | None = None) -> Image.Image:
    """A picture of the classic figure as the body type's mesh would draw it. Without a view it is the whole canvas."""
    if body_type == "classic":
        return picture
    view = view or View(0, 0, picture.height / CANVAS[1], picture.size)
    box = picture.getbbox()
    if not box:
        return picture
    reach = round(_WIDEST_GAIN * view.scale) + 1
    box = (max(0, box[0] - reach), box[1], min(picture.width, box[2] + reach), box[3])
    pixels = np.array(picture.crop(box).convert("RGBa"))
    columns = np.arange(box[0], box[2])
    x = view.left + (columns + 0.5) / view.scale
    for y, row in enumerate(pixels, box[1]):
        moved = _moved_columns(body_type, view.top + (y + 0.5) / view.scale)
        source = columns + np.interp(x, moved, _COLUMNS - moved) * view.scale
        for channel in row.T:
            channel[:] = np.interp(source, columns, channel) + 0.5
    result = Image.new("RGBA", picture.size)
    result.paste(Image.frombytes("RGBa", pixels.shape[1::-1], pixels.tobytes()).convert("RGBA"), box)
    return result
