"""What the avatar is drawn from: garment archives and icons, bodies, meshes, persons and backgrounds."""

import io
import tarfile
from dataclasses import replace

from .. import art
from ..core.content import Download, Drawing, content, found
from ..core.errors import NotFound
from ..world import World, bodies
from ..world.products import Product, SuperType
from . import catalogues

SIZE_SUFFIX = f"(?P<size_class>{'|'.join(art.SIZE_FACTORS)})"

_PRODUCT = "(?:(?P<brand_id>[0-9]+)/)?(?P<product_id>-?[0-9]+)"
_BODY_TYPE = f"(?P<body_type>{'|'.join(art.BODY_TYPES)})"
_SKIN = f"(?P<skin>{'|'.join(art.SKINS)})"
_BODY_PART = f"(?P<part>{'|'.join(art.BODY_PARTS)})"
_PERSON_PICTURE_SIZE = (360, 450)


def person_models(world: World) -> list[dict]:
    makeup = world.beauty_of_type(SuperType.MAKEUP)
    return [{
        "$": "PersonData",
        "id": person_id,
        "name": person.name,
        "avatar_id": bodies.avatar_id_of(person),
        "default_makeup_id": world.ids_of([art.Makeup(person.makeup, person.skin)])[0],
        "makeup_list": [look.id for look in makeup if look.item.skin == person.skin],
        "img_url": f"person/{person_id}.jpg",
        "version": 1,
        "priority": len(bodies.PERSONS) - person_id,
    } for person_id, person in bodies.PERSONS.items()]


def _version(download: Download, current: int) -> int:
    """Every version up to the current one exists; none named means the current one."""
    version = current if download.version is None else download.version
    if not 1 <= version <= current:
        raise NotFound("no such version")
    return version


def _product(download: Download, brand_id: int | None, product_id: int) -> Product:
    product = found(download.server.world.products.get(product_id))
    if product.brand_id != (brand_id or 0):
        raise NotFound("that is another brand's")
    return product


def _item_as_drawn(download: Download, product: Product) -> art.Item:
    """Every other version of a garment comes in its accent colour, so that a redrawn one can be told by eye."""
    version = _version(download, catalogues.art_version(download.server, product.id))
    if version % 2 == 0 and isinstance(product.item, art.Garment):
        return replace(product.item, colour=art.COLOURS[product.item.colour].accent)
    return product.item


def _pack(product_id: int, item: art.Item, size_class: str, image_format: str) -> bytes:
    file = io.BytesIO()
    with tarfile.open(fileobj=file, mode="w", format=tarfile.USTAR_FORMAT) as archive:
        for piece in item.design.pieces:
            picture = art.render_piece(item, piece.name, size_class, image_format)
            entry = tarfile.TarInfo(f"{product_id}_{piece.name}{size_class}.{image_format}")
            entry.size = len(picture)
            archive.addfile(entry, io.BytesIO(picture))
    return file.getvalue()


@content(rf"garment(?P<by_body_type>_body_type)?/{_PRODUCT}{SIZE_SUFFIX}[.]tar(?P<webp>_webp)?")
def archive(download: Download, by_body_type, brand_id, product_id, size_class, webp) -> Drawing:
    product = _product(download, brand_id, product_id)
    if (product.uses_body_type_url, product.uses_webp) != (bool(by_body_type), bool(webp)):
        raise NotFound("the catalogue gives this archive another address")
    return Drawing(_pack, product_id, _item_as_drawn(download, product), size_class, "webp" if webp else "png")


@content(rf"garment/{_PRODUCT}_(?P<kind>detail|real){SIZE_SUFFIX}?[.]jpg")
def icon(download: Download, brand_id, product_id, kind, size_class) -> Drawing:
    item = _item_as_drawn(download, _product(download, brand_id, product_id))
    return Drawing(art.render_icon, item, kind, size_class or "")


def accessory_picture_template(base_url: str) -> str:
    """The client fills this in to show a hair colour with an accessory."""
    file_name = "{hair_accessory_id}-{hair_accessory_version}_{hair_id}-{hair_version}.jpg"
    return f"{base_url}/hair_with_accessory/###size###/{file_name}"


@content(r"hair_with_accessory/(?P<size>ipad-hd|hd)/(?P<accessory_id>[0-9]+)-[0-9]+_(?P<hair_id>[0-9]+)-[0-9]+[.]jpg")
def hair_with_accessory(download: Download, size: str, accessory_id: int, hair_id: int) -> Drawing:
    accessory, hair = (found(download.server.world.products.get(item_id)) for item_id in (accessory_id, hair_id))
    if (accessory.super_type, hair.super_type) != (SuperType.HAIR_ACCESSORY, SuperType.HAIR):
        raise NotFound("not an accessory and a hair style")
    height = art.ICON_HEIGHTS[f"_{size}"]
    look = art.PERSONS[0].wearing(hair.item, accessory.item)
    return Drawing(art.render_look, look, (height * 4 // 5, height), "portrait", "#FFFFFF")


@content(rf"avatar/{_BODY_TYPE}/{_SKIN}/{_BODY_PART}{SIZE_SUFFIX}[.]png")
def body_part(download: Download, body_type: str, skin: str, part: str, size_class: str) -> Drawing:
    _version(download, catalogues.current_version(download.server, catalogues.AVATARS))
    return Drawing(art.render_body_part, body_type, skin, part, size_class)


@content(rf"mesh/{_BODY_TYPE}/(?P<silhouette_id>[0-9]+)/(?P<file_name>[^/]+)")
def mesh(download: Download, body_type: str, silhouette_id: int, file_name: str) -> Drawing:
    _version(download, catalogues.current_version(download.server, catalogues.SILHOUETTES))
    if silhouette_id not in bodies.SILHOUETTE_IDS.values() or file_name != bodies.MESH_FILE:
        raise NotFound("no such mesh")
    return Drawing(art.render_mesh, body_type)


@content(rf"person/(?P<person_id>[0-9]+){SIZE_SUFFIX}?[.]jpg")
def person_picture(download: Download, person_id: int, size_class: str | None) -> Drawing:
    look = found(bodies.PERSONS.get(person_id)).wearing(*art.DEFAULT_GARMENTS.values())
    return Drawing(art.render_look, look, _PERSON_PICTURE_SIZE, "half", "#FFFFFF")


@content(rf"background/(?P<name>{'|'.join(art.BACKGROUNDS)}){SIZE_SUFFIX}?[.]jpg")
def background(download: Download, name: str, size_class: str | None) -> Drawing:
    factor = art.SIZE_FACTORS.get(size_class, 1)
    return Drawing(art.render_background, name, tuple(round(side / factor) for side in art.CANVAS))
