"""The tutorials' packaged pictures and clips.

The tour popup's pictures ("help_style", "help_notify", "help_leaderboards") come at the package's two sizes and a
plain one. The clips of the welcome (three pages) and of the video tour (four pages) are drawn here frame by frame
from the game's own figure and palette on a square stage, widened to 3:2 by carrying its edges out, and encoded as
H.264 by the ffmpeg program: 720 by 480, a few seconds, no sound.
Each clip's index sits at its front, so that it starts playing before it has been read to the end."""

import math
import subprocess
from functools import lru_cache
from pathlib import Path

SOURCES = ["Resources/Tutorials/generate.py", "LocalServer/art/*.py", "LocalServer/art/painting/*.py"]

_PICTURE = (1408, 792)
_CLIP = (720, 720)
_WIDE = (1080, 720)
_ENCODED = (720, 480)
_FPS = 24
_PAPER, _INK, _ROSE, _GOLD = "#FAF6F1", "#1F1B1A", "#C2405E", "#B08A3E"
_LINEN, _HAIRLINE, _WHITE, _BLUSH = "#F1EBE3", "#E2DAD0", "#FFFFFF", "#F3D6DC"


# Pictures ------------------------------------------------------------------------------------------------------


@lru_cache(None)
def _look(outfit: str, person: int = 0, count: int | None = None):
    from LocalServer.art.looks import OUTFITS, PERSONS

    garments = OUTFITS[outfit] if count is None else OUTFITS[outfit][:count]
    return PERSONS[person].wearing(*garments)


def _figure(outfit: str, height: int, person: int = 0, count: int | None = None):
    """The dressed figure alone, on transparency, `height` pixels high."""
    from LocalServer.art import scenery

    return scenery.photograph(_look(outfit, person, count), (round(height * 0.62), height), "full", None)


def _help_style():
    from LocalServer.art import scenery

    return scenery.photograph(_look("gala"), _PICTURE, "full", "runway").convert("RGB")


def _help_notify():
    from PIL import Image, ImageDraw

    picture = Image.new("RGB", _PICTURE, _LINEN)
    pen = ImageDraw.Draw(picture)
    # A phone, its screen and two banners sliding down from its top.
    pen.rounded_rectangle((524, 96, 884, 792 + 60), 48, fill=_INK)
    pen.rounded_rectangle((548, 150, 860, 792 + 60), 28, fill=_PAPER)
    for top, accent in ((196, _ROSE), (356, _GOLD)):
        pen.rounded_rectangle((572, top, 836, top + 128), 18, fill=_WHITE, outline=_HAIRLINE, width=3)
        pen.ellipse((592, top + 34, 652, top + 94), fill=accent)
        pen.rounded_rectangle((672, top + 38, 812, top + 54), 8, fill=_INK)
        pen.rounded_rectangle((672, top + 72, 780, top + 86), 7, fill=_HAIRLINE)
    # The bell beside it.
    pen.ellipse((968, 180, 1208, 420), fill=_ROSE)
    pen.pieslice((1018, 220, 1158, 380), 180, 360, fill=_WHITE)
    pen.rectangle((1018, 300, 1158, 350), fill=_WHITE)
    pen.ellipse((1068, 346, 1108, 386), fill=_WHITE)
    figure = _figure("luncheon", 640, 1)
    picture.paste(figure, (150, 152), figure)
    return picture


def _help_leaderboards():
    from PIL import Image, ImageDraw

    picture = Image.new("RGB", _PICTURE, _PAPER)
    pen = ImageDraw.Draw(picture)
    pen.rectangle((0, 700, _PICTURE[0], _PICTURE[1]), fill=_LINEN)
    steps = ((604, 520, _GOLD, "gala", 0), (284, 600, _INK, "midnight", 2), (924, 640, _ROSE, "premiere", 1))
    for left, top, colour, outfit, person in steps:
        pen.rectangle((left, top, left + 300, 760), fill=colour)
        figure = _figure(outfit, 460, person)
        picture.paste(figure, (left + 150 - figure.width // 2, top - 452), figure)
    # A crown over the winner.
    crown = [(694, 60), (724, 20), (754, 50), (784, 10), (814, 50), (844, 20), (874, 60)]
    pen.polygon(crown + [(874, 90), (694, 90)], fill=_GOLD)
    return picture


def _save_picture(picture, name: str, out_dir: Path) -> None:
    from PIL import Image

    half = picture.resize((_PICTURE[0] // 2, _PICTURE[1] // 2), Image.LANCZOS)
    picture.save(out_dir / f"{name}-ipadhd.jpg", quality=88)
    half.save(out_dir / f"{name}-hd.jpg", quality=88)
    half.save(out_dir / f"{name}.jpg", quality=88)


# Clips ---------------------------------------------------------------------------------------------------------


def _ease(t: float) -> float:
    t = min(max(t, 0.0), 1.0)
    return t * t * (3 - 2 * t)


def _stage():
    from PIL import Image, ImageDraw

    frame = Image.new("RGB", _CLIP, _PAPER)
    ImageDraw.Draw(frame).rectangle((0, 600, _CLIP[0], _CLIP[1]), fill=_LINEN)
    return frame


def _clip(seconds: float, draw, stage=_stage):
    """The frames of a clip that long, each a fresh stage on which draw(frame, t, number) paints its moment: t runs
    from 0 at the first frame to 1 at the last."""
    frames = []
    total = int(seconds * _FPS)
    for number in range(total):
        frame = stage()
        draw(frame, number / (total - 1), number)
        frames.append(frame)
    return frames


def _assembling(seconds: float = 4.0):
    """A look assembling: the figure puts on the gala outfit piece by piece."""
    from PIL import Image

    stills = [_figure("gala", 560, 0, count) for count in range(0, 6)]

    def draw(frame, t, _number):
        progress = t * (len(stills) - 1)
        index = min(int(progress), len(stills) - 2)
        blend = _ease((progress - index - 0.45) * 2.5)
        left = (_CLIP[0] - stills[0].width) // 2
        pair = Image.blend(stills[index], stills[index + 1], blend)
        frame.paste(pair, (left, 80), pair)

    return _clip(seconds, draw)


def _bubble(pen, x: float, y: float, width: int, height: int, alpha: float):
    """An ink tip bubble hanging from its arrow at (x, y)."""
    pen.polygon([(x - 22, y + 24), (x + 22, y + 24), (x, y)], fill=_INK)
    pen.rounded_rectangle((x - width / 2, y + 24, x + width / 2, y + 24 + height), 10, fill=_INK)
    pen.rounded_rectangle((x - width / 2 + 24, y + 52, x + width / 2 - 24 * (2 - alpha), y + 68), 8, fill=_WHITE)
    pen.rounded_rectangle((x - width / 2 + 24, y + 84, x + width / 4, y + 100), 8, fill=_BLUSH)


def _tip():
    """A tip bubble pointing at the tile to pick, which the figure then wears."""
    from PIL import Image, ImageDraw

    from LocalServer.art import icons
    from LocalServer.art.looks import OUTFITS

    tiles = [icons.product_shot(garment, 150).convert("RGB") for garment in OUTFITS["riviera"][:3]]
    before, after = _figure("downtown", 520, 4, 0), _figure("riviera", 520, 4, 1)

    def draw(frame, t, _number):
        pen = ImageDraw.Draw(frame)
        worn = _ease((t - 0.62) * 4)
        figure = Image.blend(before, after, worn)
        frame.paste(figure, (40, 110), figure)
        for row, tile in enumerate(tiles):
            top = 120 + row * 170
            frame.paste(tile, (420, top))
            outline = _ROSE if row == 0 and t > 0.2 else _HAIRLINE
            pen.rectangle((418, top - 2, 420 + tile.width + 1, top + tile.height + 1), outline=outline, width=4)
        shown = _ease((t - 0.15) * 5) * (1 - _ease((t - 0.6) * 6))
        if shown > 0.02:
            _bubble(pen, 420 + tiles[0].width / 2, 120 + 150 + 12 - 30 * (1 - shown), 300, 130, shown)

    return _clip(4, draw)


def _gift():
    """The gift opening: the lid lifts and cash and diamonds rise out of the box."""
    from PIL import ImageDraw

    def draw(frame, t, _number):
        pen = ImageDraw.Draw(frame)
        lift = _ease((t - 0.25) * 3) * 150
        tilt = _ease((t - 0.25) * 3) * 40
        for index in range(14):
            start = 0.35 + index * 0.03
            rise = _ease((t - start) * 2.2)
            if rise <= 0:
                continue
            x = 360 + math.sin(index * 2.3) * 150 * rise
            y = 420 - rise * (260 + 30 * (index % 4))
            size = 22 + 8 * (index % 3)
            if index % 2:
                pen.polygon([(x, y - size), (x + size, y), (x, y + size), (x - size, y)], fill=_ROSE)
            else:
                pen.ellipse((x - size, y - size, x + size, y + size), fill=_GOLD)
        pen.rectangle((210, 420, 510, 620), fill=_ROSE)
        pen.rectangle((340, 420, 380, 620), fill=_GOLD)
        lid = [(190, 360 - lift), (530, 360 - lift + tilt), (530, 420 - lift + tilt), (190, 420 - lift)]
        pen.polygon(lid, fill=_ROSE)
        pen.polygon([(340, 360 - lift + tilt * 0.44), (380, 360 - lift + tilt * 0.56),
                     (380, 420 - lift + tilt * 0.56), (340, 420 - lift + tilt * 0.44)], fill=_GOLD)

    return _clip(4, draw)


def _runway():
    """A walk down the runway, for the tour's first page."""
    from PIL import Image, ImageDraw

    figure = _figure("midnight", 520, 2)

    def draw(frame, t, number):
        pen = ImageDraw.Draw(frame)
        pen.polygon([(300, 180), (420, 180), (720, 720), (0, 720)], fill="#3A3335")
        for light in range(5):
            x = 60 + light * 150
            pen.ellipse((x - 14, 40, x + 14, 68), fill=_GOLD if (light + number // 6) % 2 else _PAPER)
        scale = 0.7 + 0.3 * t
        walker = figure.resize((round(figure.width * scale), round(figure.height * scale)), Image.BICUBIC)
        frame.paste(walker, ((_CLIP[0] - walker.width) // 2, round(130 + 60 * t)), walker)

    return _clip(3, draw, lambda: Image.new("RGB", _CLIP, _INK))


def _voting():
    """Two looks side by side; the one voted for gets the heart."""
    from PIL import ImageDraw

    left, right = _figure("left_bank", 440, 1), _figure("boardroom", 440, 3)

    def draw(frame, t, _number):
        pen = ImageDraw.Draw(frame)
        pen.rectangle((40, 100, 350, 600), fill=_WHITE, outline=_ROSE if t > 0.5 else _HAIRLINE, width=6)
        pen.rectangle((370, 100, 680, 600), fill=_WHITE, outline=_HAIRLINE, width=6)
        frame.paste(left, (195 - left.width // 2, 140), left)
        frame.paste(right, (525 - right.width // 2, 140), right)
        pop = _ease((t - 0.5) * 4)
        if pop > 0:
            size = 40 + 30 * pop
            x, y = 195, 620 - 40 * pop
            pen.ellipse((x - size, y - size, x, y), fill=_ROSE)
            pen.ellipse((x, y - size, x + size, y), fill=_ROSE)
            pen.polygon([(x - size, y - size / 2), (x + size, y - size / 2), (x, y + size * 0.8)], fill=_ROSE)

    return _clip(3, draw)


def _closet():
    """Garment tiles slide in, as the shop and the closet show them."""
    from PIL import ImageDraw

    from LocalServer.art import icons
    from LocalServer.art.looks import OUTFITS

    tiles = [icons.product_shot(garment, 200).convert("RGB")
             for garment in (*OUTFITS["left_bank"][:3], *OUTFITS["city_rain"][:3])]

    def draw(frame, t, _number):
        pen = ImageDraw.Draw(frame)
        for index, tile in enumerate(tiles):
            arrive = _ease((t - index * 0.09) * 3)
            column, row = index % 3, index // 3
            x = 40 + column * 220 + round((1 - arrive) * 720)
            y = 110 + row * 260
            frame.paste(tile, (x, y))
            pen.rectangle((x, y, x + tile.width - 1, y + tile.height - 1), outline=_HAIRLINE, width=3)
            pen.rectangle((x, y + tile.height + 12, x + 120, y + tile.height + 28), fill=_INK)

    return _clip(3, draw)


def _clan():
    """Three friends stand together, a clan."""
    from PIL import Image

    figures = [_figure(outfit, 440, person) for outfit, person in (("weekend", 5), ("festival", 3), ("garden", 0))]

    def draw(frame, t, _number):
        for index, figure in enumerate(figures):
            arrive = _ease((t - index * 0.15) * 2.5)
            x = 30 + index * 220 + round((1 - arrive) * (200 if index != 1 else 0))
            faded = Image.eval(figure.getchannel("A"), lambda alpha, a=arrive: round(alpha * a))
            frame.paste(figure, (x, 150 + (0 if index == 1 else 30)), faded)

    return _clip(3, draw)


def _widened(frame):
    """The square frame in the middle of a 3:2 one whose sides carry its edge columns out."""
    from PIL import Image

    margin = (_WIDE[0] - _CLIP[0]) // 2
    wide = Image.new("RGB", _WIDE)
    wide.paste(frame.crop((0, 0, 1, _CLIP[1])).resize((margin, _CLIP[1])), (0, 0))
    wide.paste(frame.crop((_CLIP[0] - 1, 0, _CLIP[0], _CLIP[1])).resize((margin, _CLIP[1])), (margin + _CLIP[0], 0))
    wide.paste(frame, (margin, 0))
    return wide.resize(_ENCODED, Image.LANCZOS)


def _encode(frames, path: Path) -> None:
    frames = [_widened(frame.convert("RGB")) for frame in frames]
    width, height = frames[0].size
    command = ["ffmpeg", "-loglevel", "error", "-y", "-f", "rawvideo", "-pix_fmt", "rgb24", "-s", f"{width}x{height}",
               "-r", str(_FPS), "-i", "-", "-an", "-c:v", "libx264", "-preset", "medium", "-crf", "26",
               "-pix_fmt", "yuv420p", "-movflags", "+faststart", "-bitexact", "-map_metadata", "-1",
               "-x264-params", "threads=1", str(path)]
    subprocess.run(command, input=b"".join(frame.convert("RGB").tobytes() for frame in frames), check=True)


def generate(out_dir: Path) -> None:
    _save_picture(_help_style(), "help_style", out_dir)
    _save_picture(_help_notify(), "help_notify", out_dir)
    _save_picture(_help_leaderboards(), "help_leaderboards", out_dir)
    for name, frames in (("nuf_launch_1.mp4", _assembling), ("nuf_launch_2.mp4", _tip), ("nuf_launch_3.mp4", _gift),
                         ("tour_video_1.mp4", _runway), ("tour_video_2.mp4", _voting),
                         ("tour_video_3.mp4", _closet), ("tour_video_4.mp4", _clan)):
        _encode(frames(), out_dir / name)
