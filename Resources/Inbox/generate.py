"""The sample clip that the welcome's rich message plays, and its poster: a spotlight crossing a runway, drawn here
frame by frame and encoded by the ffmpeg program. The file's index sits at its end, so a clip cut short cannot be
opened at all."""

import subprocess
from pathlib import Path

SOURCES = ["Resources/Inbox/generate.py", "LocalServer/art/palette.py"]

_SIZE = (480, 270)
_FRAMES_PER_SECOND = 12
_SECONDS = 2


def _frame(number: int):
    from PIL import Image, ImageDraw

    from LocalServer.art.palette import GOLD, INK, PAPER, ROSE

    width, height = _SIZE
    picture = Image.new("RGB", _SIZE, PAPER)
    pen = ImageDraw.Draw(picture)
    pen.rectangle((0, height * 0.7, width, height), fill=INK)
    pen.line((0, height * 0.7, width, height * 0.7), fill=GOLD, width=3)
    travel = number / (_FRAMES_PER_SECOND * _SECONDS - 1)
    x = width * (0.15 + 0.7 * travel)
    pen.ellipse((x - 40, height * 0.7 - 110, x + 40, height * 0.7 - 30), fill=ROSE)
    pen.polygon([(x - 30, height * 0.7 - 40), (x + 30, height * 0.7 - 40), (x, height * 0.7 + 20)], fill=ROSE)
    return picture


def generate(out_dir: Path) -> None:
    frames = [_frame(number) for number in range(_FRAMES_PER_SECOND * _SECONDS)]
    frames[0].save(out_dir / "sample_clip.jpg", quality=90)
    command = ["ffmpeg", "-loglevel", "error", "-y", "-f", "rawvideo", "-pix_fmt", "rgb24",
               "-s", f"{_SIZE[0]}x{_SIZE[1]}", "-r", str(_FRAMES_PER_SECOND), "-i", "-",
               "-an", "-c:v", "mpeg4", "-q:v", "4", "-pix_fmt", "yuv420p", "-bitexact",
               "-map_metadata", "-1", str(out_dir / "sample_clip.mp4")]
    subprocess.run(command, input=b"".join(frame.tobytes() for frame in frames), check=True)
