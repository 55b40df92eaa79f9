"""Writes a contact sheet of the hand-picked outfits: `python3 -m LocalServer.art docs/images/looks.jpg`."""

import argparse

from . import branding
from .looks import OUTFITS, PERSONS

# Each outfit, and the index of the person who wears it.
_LINE_UP = {"left_bank": 2, "premiere": 1, "city_rain": 0, "riviera": 3, "gala": 5, "boardroom": 4, "downtown": 0,
            "midnight": 3}


def main() -> None:
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("picture", help="the file to write")
    parser.add_argument("outfits", nargs="*", help=f"any of: {', '.join(OUTFITS)}")
    options = parser.parse_args()
    names = options.outfits or _LINE_UP
    looks = [PERSONS[_LINE_UP.get(name, 0)].wearing(*OUTFITS[name], tucked=True) for name in names]
    branding.line_up(looks, 1000).convert("RGB").save(options.picture, quality=88, subsampling=0)


main()
