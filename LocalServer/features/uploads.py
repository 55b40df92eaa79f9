"""Pictures that players send: of themselves, of their clan, and of a look to share."""

import base64

from aiohttp import web

from ..core import wire
from ..core.actions import Call, action
from ..core.application import endpoint
from ..core.content import Download, content, found
from ..core.database import table
from ..core.errors import BadRequest, Forbidden, Refusal
from ..core.server import Server
from . import looks, profiles
from .avatar import SIZE_SUFFIX

table("uploads (kind TEXT, owner_id INTEGER, version INTEGER NOT NULL, picture BLOB NOT NULL, "
      "PRIMARY KEY (kind, owner_id))")

_SIGNED_SLICE = slice(1024, 1034)
_PICTURE_MARKS = (b"\xff\xd8\xff", b"\x89PNG\r\n\x1a\n")


def _store(server: Server, kind: str, owner_id: int, text: str) -> None:
    try:
        picture = base64.b64decode("".join(text.split()), validate=True)
    except ValueError:
        raise BadRequest("img is not base64") from None
    if not picture.startswith(_PICTURE_MARKS):
        raise BadRequest("img is neither a JPEG nor a PNG")
    # Version 1 is whatever the sample world shows in that place.
    server.db.execute("INSERT INTO uploads VALUES (?, ?, 2, ?) "
                      "ON CONFLICT DO UPDATE SET version = version + 1, picture = excluded.picture",
                      kind, owner_id, picture)


def address_and_version(server: Server, kind: str, owner_id: int) -> tuple[str, int] | None:
    version = server.db.value("SELECT version FROM uploads WHERE kind = ? AND owner_id = ?", kind, owner_id)
    if not version:
        return None
    # A house's picture gets a new address with each upload, since the card that shows it keeps its old version.
    return (f"uploads/clan/{owner_id}-{version}.jpg" if kind == "clan" else f"uploads/{kind}/{owner_id}.jpg"), version


def _check_signature(server: Server, given: str | None, signed_text: str) -> None:
    if not wire.matches(given, wire.md5(signed_text + server.keys.upload_salt)):
        raise Forbidden("img_sig is wrong")


@action("UploadImage", endpoint="/upload_profile.php")
def upload_profile_picture(call: Call) -> dict:
    account, text = call.account, call.text("img")
    _check_signature(call.server, call.text("img_sig"), f"{account.id}{text[_SIGNED_SLICE]}")
    _store(call.server, "profile", account.id, text)
    account.profile_url, account.profile_version = address_and_version(call.server, "profile", account.id)
    call.send(*profiles.own_models(call.server, account))
    return {"UserData": [account.id], "url": account.profile_url}


@action("UploadClanImage", endpoint="/upload_clan_profile.php")
def upload_clan_picture(call: Call) -> dict:
    from . import clan_admin  # which shows the pictures

    clan_id, text = call.integer("clan_id"), call.text("img")
    _check_signature(call.server, call.text("img_sig"), call.text("clan_id") + text[_SIGNED_SLICE])
    if not clan_admin.upload_allowed(call.server, call.account, clan_id):
        raise Refusal("Not your house", "Only the head of a fashion house can change its picture.")
    _store(call.server, "clan", clan_id, text)
    address, _ = address_and_version(call.server, "clan", clan_id)
    return {"url": address, **clan_admin.photo_changed(call, clan_id)}


@endpoint("/upload_outfit.php")
async def upload_look_picture(server: Server, request: web.Request) -> web.Response:
    call = Call(server, wire.decode_pairs(wire.decode_text(await request.read())), None)
    look_id, text = call.integer("user_outfit_id"), call.text("img")
    server.journal.record("calls", "UploadOutfit", {"name": "UploadOutfit", "params": call.params})
    _check_signature(server, call.text("img_sig"), text[_SIGNED_SLICE] + call.text("user_id"))
    look = looks.get(server, look_id)
    if look is None or look.user_id != call.integer("user_id"):
        raise Forbidden("that is not a look of this player")
    # The game sends bare RGB bytes without their width, so the server's own picture of the look is the one shared.
    address = f"look/share/{look_id}.jpg"
    return web.json_response({"Data": {"image_url": address, "outfit_url": address}})


@content(rf"uploads/(?P<kind>profile|clan)/(?P<owner_id>[0-9]+)(?:-[0-9]+)?{SIZE_SUFFIX}?[.]jpg")
def uploaded_picture(download: Download, kind: str, owner_id: int, size_class: str | None) -> bytes:
    query = "SELECT picture FROM uploads WHERE kind = ? AND owner_id = ?"
    return found(download.server.db.value(query, kind, owner_id))
