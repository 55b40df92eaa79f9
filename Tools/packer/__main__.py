import argparse
import sys
from pathlib import Path

from .package import pack
from .sources import SourceError


def main() -> int:
    parser = argparse.ArgumentParser(prog="python3 -m Tools.packer", description="Builds the application package.")
    parser.add_argument("--root", type=Path, default=Path.cwd(), help="the checkout")
    parser.add_argument("--out", type=Path, required=True, help="receives package, package-server and package-tests")
    parser.add_argument("--cache", type=Path, required=True, help="keeps finished work between runs")
    options = parser.parse_args()
    try:
        pack(options.root.resolve(), options.out.resolve(), options.cache.resolve())
    except SourceError as error:
        print(error, file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
