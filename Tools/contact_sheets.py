"""Puts the journeys' screenshots on contact sheets, one a device:
python3 -m Tools.contact_sheets [SCREENS_FOLDER [OUTPUT_FOLDER]]

Reads SCREENS_FOLDER/<device>/*.png (build/screens by default) and writes OUTPUT_FOLDER/<device>.png (build/sheets by
default), each picture labelled with its name. Pictures of test stages, whose names begin with "Stage", go on a sheet
of their own, <device>-stages.png, so that the game's sheet shows the game alone. Pictures of failed tests are left out.
"""

import sys
from pathlib import Path

from PIL import Image, ImageDraw, ImageFont

STAGE_PREFIX = "Stage"
COLUMNS = 8
THUMB_WIDTH = 240
LABEL_HEIGHT = 34
GAP = 16
PAPER = (246, 241, 234)
INK = (28, 26, 25)
HAIRLINE = (205, 196, 186)
FONT_FILE = "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed.ttf"


def label_font(size: int) -> ImageFont.ImageFont:
    try:
        return ImageFont.truetype(FONT_FILE, size)
    except OSError:
        return ImageFont.load_default()


def fitted_label(draw: ImageDraw.ImageDraw, text: str, font: ImageFont.ImageFont, width: int) -> str:
    """Shortens a name from the middle until it fits under its picture."""
    if draw.textlength(text, font=font) <= width:
        return text
    keep = len(text)
    while keep > 4:
        keep -= 1
        head, tail = text[: keep // 2], text[len(text) - (keep - keep // 2) :]
        shortened = head + "…" + tail
        if draw.textlength(shortened, font=font) <= width:
            return shortened
    return text[:4] + "…"


def make_sheet(title: str, pictures: list[Path]) -> Image.Image:
    thumbs = []
    for path in pictures:
        with Image.open(path) as picture:
            height = round(picture.height * THUMB_WIDTH / picture.width)
            thumbs.append((path.stem, picture.convert("RGB").resize((THUMB_WIDTH, height), Image.LANCZOS)))
    cell_height = max(thumb.height for _, thumb in thumbs) + LABEL_HEIGHT
    rows = (len(thumbs) + COLUMNS - 1) // COLUMNS
    header = 80
    sheet = Image.new(
        "RGB",
        (GAP + COLUMNS * (THUMB_WIDTH + GAP), header + rows * (cell_height + GAP) + GAP),
        PAPER,
    )
    draw = ImageDraw.Draw(sheet)
    draw.text((GAP, 20), f"{title.upper()}  ·  {len(thumbs)} SCREENS", font=label_font(36), fill=INK)
    draw.line((GAP, header - 12, sheet.width - GAP, header - 12), fill=HAIRLINE, width=1)
    font = label_font(16)
    for index, (name, thumb) in enumerate(thumbs):
        x = GAP + (index % COLUMNS) * (THUMB_WIDTH + GAP)
        y = header + (index // COLUMNS) * (cell_height + GAP)
        sheet.paste(thumb, (x, y))
        draw.rectangle((x - 1, y - 1, x + thumb.width, y + thumb.height), outline=HAIRLINE)
        draw.text((x, y + thumb.height + 8), fitted_label(draw, name, font, THUMB_WIDTH), font=font, fill=INK)
    return sheet


def main(arguments: list[str]) -> int:
    screens = Path(arguments[0]) if arguments else Path("build/screens")
    output = Path(arguments[1]) if len(arguments) > 1 else Path("build/sheets")
    devices = sorted(folder for folder in screens.iterdir() if folder.is_dir()) if screens.is_dir() else []
    if not devices:
        print(f"There are no screenshots in {screens}: run the tests first.", file=sys.stderr)
        return 1
    output.mkdir(parents=True, exist_ok=True)
    for device in devices:
        pictures = sorted(device.glob("*.png"), key=lambda path: path.stem.lower())
        stages = [path for path in pictures if path.stem.startswith(STAGE_PREFIX)]
        game = [path for path in pictures if not path.stem.startswith(STAGE_PREFIX)]
        sheets = ((device.name, game, device.name), (f"{device.name} stages", stages, f"{device.name}-stages"))
        for title, chosen, file_name in sheets:
            if chosen:
                target = output / f"{file_name}.png"
                make_sheet(title, chosen).save(target)
                print(target)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
