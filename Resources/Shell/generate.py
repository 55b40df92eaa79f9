"""The garment catalogue that ships with the application, a version behind the local server's."""

import gzip
from pathlib import Path

from LocalServer.world import World, catalogues

SOURCES = ["LocalServer/world/*.py", "LocalServer/art/layers.py", "LocalServer/art/looks.py",
           "LocalServer/art/palette.py", "LocalServer/art/wardrobe.py"]


def generate(out_dir: Path) -> None:
    packed = gzip.compress(catalogues.shipped_garment_catalogue(World().products.values()), mtime=0)
    for name in ("garments_PROD.bin.gz", "garmentsultra_PROD.bin.gz"):  # for the classic and the modern avatar
        (out_dir / name).write_bytes(packed)
