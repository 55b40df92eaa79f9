"""Writes the three binary catalogues, and patches between their versions."""

import struct
import subprocess
import tempfile
from collections.abc import Iterable
from functools import cache
from pathlib import Path

from .. import art
from . import bodies
from .products import Product

SHIPPED_VERSION = 2496  # of the garment catalogue in the application package

# The client tags what is less than a week old as new. This world never ages, so its arrivals lie in the future.
_STOCK_DATE, _ARRIVAL_DATE = 1_735_689_600, 2_114_380_800

_GARMENT_RECORD = struct.Struct("<iiB10si4xiiiiiiHHHH14B")
_SILHOUETTE_RECORD = struct.Struct("<BiB2xiii")
_AVATAR_RECORD = struct.Struct("<BBBii")
_ICON_BITS = (art.LAYER_NAMES.index("detail"), art.LAYER_NAMES.index("real"))

(_NAME, _TITLE, _SUPER_TYPE, _SKIN, _TECH_TYPE, _TECH_SUBTYPE, _COLOUR, _MATERIAL, _PATTERN, _FILTER_TYPE,
 _FILTER_SUBTYPE, _COLLECTION) = range(12)


class _Writer:
    """The layout that all three share: a header, a record for every id, string tables, and a table of pairs."""

    def __init__(self, record: struct.Struct, table_count: int, pair_format: str):
        self._record = record
        self._records: dict[int, bytes] = {}
        self._tables = [{"": 0} for _ in range(table_count)]  # index 0 always means "none"
        self._pair = struct.Struct(pair_format)
        self._pairs: list[tuple[int, int]] = []
        self._runs: dict[tuple, int] = {}

    def index(self, table: int, text: str) -> int:
        strings = self._tables[table]
        return strings.setdefault(text, len(strings))

    def pairs(self, run: tuple[tuple[int, int], ...]) -> tuple[int, int]:
        """Where a run of pairs starts, and its length. Equal runs are stored once."""
        if run not in self._runs:
            self._runs[run] = len(self._pairs)
            self._pairs.extend(run)
        return self._runs[run], len(run)

    def add(self, record_id: int, *fields) -> None:
        self._records[record_id] = self._record.pack(*fields)

    def finish(self) -> bytes:
        first, last = min(self._records), max(self._records)
        blank = bytes(self._record.size)
        records = b"".join(self._records.get(record_id, blank) for record_id in range(first, last + 1))
        tables = [b"".join(text.encode() + b"\0" for text in strings) for strings in self._tables]
        header = struct.pack("<4xiii", len(records), first, last)
        header += b"".join(struct.pack("<ii", len(table), len(strings)) for table, strings in zip(tables, self._tables))
        pairs = b"".join(self._pair.pack(*pair) for pair in self._pairs)
        return header + bytes(8) + records + b"".join(tables) + pairs


def shipped_garment_catalogue(products: Iterable[Product]) -> bytes:
    return garment_catalogue(product for product in products if not product.is_new)


def garment_catalogue(products: Iterable[Product], art_versions: dict[int, int] | None = None) -> bytes:
    """Art is at version 1 unless art_versions says otherwise."""
    writer = _Writer(_GARMENT_RECORD, 12, "<hh")
    for product in products:
        _add_garment(writer, product, (art_versions or {}).get(product.id, 1))
    return writer.finish()


def _add_garment(writer: _Writer, product: Product, art_version: int) -> None:
    design, values = product.item.design, product.filter_values()
    layer_mask, offsets = _layers(design.pieces)
    flags = (product.uses_webp, getattr(design, "decent", False), getattr(design, "active_wear", False),
             getattr(design, "tuckable", False), product.uses_body_type_url)
    writer.add(
        product.id,
        *writer.pairs(offsets),
        len(product.tags),
        bytes(product.tags),
        _ARRIVAL_DATE if product.is_new else _STOCK_DATE,
        product.set_item,
        layer_mask,
        bodies.SILHOUETTE_IDS[design.tech_type],
        writer.index(_NAME, product.name),
        product.price,
        sum(flag << bit for bit, flag in enumerate(flags)),
        writer.index(_TITLE, product.secondary_title),
        0,  # priority
        product.brand_id,
        product.season.year,
        writer.index(_SUPER_TYPE, product.super_type),
        writer.index(_SKIN, getattr(product.item, "skin", "")),
        writer.index(_TECH_TYPE, design.tech_type),
        writer.index(_TECH_SUBTYPE, design.tech_subtype),
        *(writer.index(_COLOUR, values.get("game_color", "")), 0),  # no garment here has a second of each
        *(writer.index(_MATERIAL, values.get("material", "")), 0),
        *(writer.index(_PATTERN, values.get("pattern", "")), 0),
        writer.index(_FILTER_TYPE, values.get("user_filter_type", "")),
        writer.index(_FILTER_SUBTYPE, values.get("user_sub_filter_type", "")),
        art_version,
        writer.index(_COLLECTION, product.season.collection),
    )


@cache
def _layers(pieces: tuple[art.Piece, ...]) -> tuple[int, tuple[tuple[int, int], ...]]:
    """The layer mask, and an offset for each of its bits."""
    offsets = {bit: (0, 0) for bit in _ICON_BITS} | {piece.bit: piece.offset for piece in pieces}
    return sum(1 << bit for bit in offsets), tuple(offsets[bit] for bit in sorted(offsets))


def silhouette_catalogue(mesh_version: int) -> bytes:
    writer = _Writer(_SILHOUETTE_RECORD, 5, "<HH")
    body_types = sum(1 << bit for bit in bodies.BODY_TYPE_BITS.values())
    for tech_type, silhouette_id in bodies.SILHOUETTE_IDS.items():
        suffixes = bodies.mesh_suffixes(tech_type)
        meshes = tuple((writer.index(3, f"{tech_type}_{suffix}"), writer.index(4, bodies.MESH_FILE))
                       for suffix in suffixes)
        layer_mask = sum(1 << art.LAYER_NAMES.index(suffix) for suffix in suffixes)
        writer.add(silhouette_id, mesh_version, body_types, writer.index(0, tech_type), *writer.pairs(meshes),
                   layer_mask)
    return writer.finish()


def avatar_catalogue(body_version: int) -> bytes:
    writer = _Writer(_AVATAR_RECORD, 4, "<HH")
    parts = tuple((writer.index(2, part), writer.index(3, f"{part}.png")) for part in art.BODY_PARTS)
    for avatar_id, (body_type, skin) in bodies.AVATARS.items():
        writer.add(avatar_id, body_version, writer.index(0, body_type), writer.index(1, skin), *writer.pairs(parts))
    return writer.finish()


def patch(old: bytes, new: bytes) -> bytes:
    """The BSDIFF40 patch that turns old into new."""
    with tempfile.TemporaryDirectory() as folder:
        old_file, new_file, patch_file = (Path(folder, name) for name in ("old", "new", "patch"))
        old_file.write_bytes(old)
        new_file.write_bytes(new)
        subprocess.run(["bsdiff", old_file, new_file, patch_file], check=True)
        return patch_file.read_bytes()
