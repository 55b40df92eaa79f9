"""Keeps a client's three binary catalogues current, whole or by patch."""

from dataclasses import dataclass
from functools import cache

from ..core import wire
from ..core.actions import Call
from ..core.content import Download, content, found
from ..core.control import control
from ..core.server import Server
from ..world import catalogues

GARMENTS, SILHOUETTES, AVATARS = "garments", "silhouettes", "avatars"

_REPLY_KEYS = {GARMENTS: "garment_bin", SILHOUETTES: "silhouette_bin", AVATARS: "avatar_bin"}
_NAME = f"(?P<name>{'|'.join(_REPLY_KEYS)})"
_LARGE_WORLD_VERSION = 5000
_LARGEST_ART_VERSION = 255


def _raises(server: Server, name: str) -> list[int]:
    """One entry for each time that a test raised the catalogue's version: the garment redrawn, or 0."""
    return server.db.setting("catalogue_raises", {}).get(name, [])


def _first_version(server: Server, name: str) -> int:
    if name != GARMENTS:
        return 1
    return _LARGE_WORLD_VERSION if server.world.large else catalogues.SHIPPED_VERSION + 1


def current_version(server: Server, name: str) -> int:
    return _first_version(server, name) + len(_raises(server, name))


def art_version(server: Server, garment_id: int) -> int:
    return 1 + _raises(server, GARMENTS).count(garment_id)


@dataclass(frozen=True)
class _Edition:
    """One version of one catalogue."""

    name: str
    version: int
    redrawn: tuple[int, ...]

    def url(self, server: Server) -> str:
        return f"{server.url}/catalogue/{self.name}/{self.version}.bin"


def _edition(server: Server, name: str, version: int) -> _Edition | None:
    if name == GARMENTS and version == catalogues.SHIPPED_VERSION and not server.world.large:
        return _Edition(name, version, ())
    raises = version - _first_version(server, name)
    if 0 <= raises <= len(_raises(server, name)):
        return _Edition(name, version, tuple(_raises(server, name)[:raises]))
    return None


@cache
def _file(server: Server, edition: _Edition) -> bytes:
    def build() -> bytes:
        if edition.name == SILHOUETTES:
            return catalogues.silhouette_catalogue(edition.version)
        if edition.name == AVATARS:
            return catalogues.avatar_catalogue(edition.version)
        if edition.version == catalogues.SHIPPED_VERSION:
            return catalogues.shipped_garment_catalogue(server.world.products.values())
        art_versions = {garment_id: 1 + edition.redrawn.count(garment_id) for garment_id in edition.redrawn}
        return catalogues.garment_catalogue(server.world.products.values(), art_versions)

    return server.cache.get(repr(edition), build)


def _patch(server: Server, old: _Edition, new: _Edition) -> bytes:
    return server.cache.get(repr((old, new)), lambda: catalogues.patch(_file(server, old), _file(server, new)))


def offers(call: Call) -> dict:
    """The members of a reply that tell the client where each current catalogue is."""
    return {key: _offer(call.server, name, _version_held(call, name)) for name, key in _REPLY_KEYS.items()}


def _version_held(call: Call, name: str) -> int:
    """The client's version as far as it is known. A wrong guess costs it one failed patch."""
    known = call.account.catalogue_versions
    if name != GARMENTS:
        # The client does not report these: it has what it was last offered.
        held, known[name] = known.get(name, 0), current_version(call.server, name)
        return held
    reported = call.integer("user_current_binary_version", default=0)
    # While it downloads a patch the client reports 0. Offering the whole file then would make it drop the patch.
    if reported or not call.params.get("sid"):
        known[name] = reported
    return known.get(name, 0)


def _offer(server: Server, name: str, version_held: int) -> dict:
    new = _edition(server, name, current_version(server, name))
    offer = {
        "action": "full",
        "current_version": new.version,
        "full_source": new.url(server),
        "full_source_md5": wire.md5(_file(server, new)),
    }
    old = _edition(server, name, version_held)
    if old is None or old == new:
        return offer
    return offer | {
        "action": "patch",
        "patch_source": f"{server.url}/catalogue/{name}/{old.version}-{new.version}.patch",
        "patch_md5": wire.md5(_patch(server, old, new)),
        "user_source": old.url(server),
        "user_source_md5": wire.md5(_file(server, old)),
    }


@content(rf"catalogue/{_NAME}/(?P<version>[0-9]+)[.]bin")
def whole_catalogue(download: Download, name: str, version: int) -> bytes:
    return _file(download.server, found(_edition(download.server, name, version)))


@content(rf"catalogue/{_NAME}/(?P<old_version>[0-9]+)-(?P<new_version>[0-9]+)[.]patch")
def catalogue_patch(download: Download, name: str, old_version: int, new_version: int) -> bytes:
    old, new = (found(_edition(download.server, name, version)) for version in (old_version, new_version))
    return _patch(download.server, old, new)


@control
def raise_version(server: Server, catalogue: str = GARMENTS, garment_id: int = 0) -> dict:
    """Garments: redraws the one named, if any. Silhouettes: renews every mesh. Avatars: renews every body."""
    if catalogue not in _REPLY_KEYS or (garment_id and garment_id not in server.world.products):
        raise ValueError("no such catalogue or garment")
    if len(_raises(server, catalogue)) + 1 >= _LARGEST_ART_VERSION:
        raise ValueError("a version must fit in a byte")
    server.db.update_setting("catalogue_raises", {catalogue: [*_raises(server, catalogue), garment_id]})
    return {"version": current_version(server, catalogue)}
