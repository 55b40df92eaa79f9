"""Request bodies, reply bodies and the signatures on both."""

import base64
import hashlib
import hmac
import json
import re
import struct
from collections.abc import Iterable
from dataclasses import dataclass
from enum import Enum

import msgpack

from .errors import BadRequest

SIGNATURE_LENGTH = 32
MSGPACK_TYPE = "application/vnd.msgpack"

_SIGNED_TEXT = re.compile(r"data=([A-Za-z0-9+/=]*)([0-9a-f]{32})(?:&timestamp=([0-9]{1,12}))?")


class ReplyForm(Enum):
    PLAIN = "plain"
    SIGNED = "signed"
    MSGPACK = "msgpack"


@dataclass(frozen=True)
class Envelope:
    """A decoded request: its parameters and, when it was signed, what is needed to check that."""

    params: dict[str, str]
    signed_text: str = ""
    signature: str | None = None
    timestamp: int | None = None


@dataclass(frozen=True)
class Keys:
    """What the server shares with the client."""

    client_secret: str
    upload_salt: str
    signing_window: int

    def signs(self, envelope: Envelope, token: str, time: int) -> bool:
        """Whether the request was signed with this token in the window that holds this time."""
        window = time // self.signing_window
        return matches(envelope.signature, md5(f"{envelope.signed_text}{self.client_secret}{token}{window * window}"))

    def reply_signature(self, token: str, content: bytes) -> bytes:
        return md5((self.client_secret + token[::-1]).encode() + content).encode()


def md5(content: str | bytes) -> str:
    return hashlib.md5(content.encode() if isinstance(content, str) else content).hexdigest()


def matches(given: str | None, expected: str) -> bool:
    return given is not None and hmac.compare_digest(given.encode(), expected.encode())


def decode_text(body: bytes) -> str:
    try:
        return body.decode()
    except UnicodeDecodeError:
        raise BadRequest("the body is not UTF-8") from None


def decode_request(body: bytes) -> Envelope:
    """Reads either request form. Neither is URL-escaped, so a form parser would turn base64's "+" into blanks."""
    text = decode_text(body)
    if text.startswith("&"):
        return Envelope(decode_pairs(text))
    parts = _SIGNED_TEXT.fullmatch(text)
    if not parts:
        raise BadRequest("the body is neither data=<base64><signature> nor &key=value pairs")
    encoded, signature, timestamp = parts.groups()
    return Envelope(_decode_parameters(encoded), encoded, signature, int(timestamp) if timestamp else None)


def decode_pairs(text: str) -> dict[str, str]:
    return {key: value for key, _, value in (pair.partition("=") for pair in text.split("&") if pair)}


def _decode_parameters(encoded: str) -> dict[str, str]:
    try:
        params = json.loads(base64.b64decode(encoded, validate=True).decode())
        json.dumps(params, ensure_ascii=False).encode()  # JSON can spell half a surrogate pair; UTF-8 cannot
    except (ValueError, RecursionError):
        raise BadRequest("the data is not base64 of a JSON text") from None
    if not isinstance(params, dict) or not all(isinstance(value, str) for value in params.values()):
        raise BadRequest("the data is not an object of strings")
    return params


def json_text(document: dict) -> bytes:
    """The JSON text of a reply.

    The client keeps the reply of a kept action and later quotes its digest. Its file breaks the line inside every
    "},{", and reading takes those breaks out again; with a blank after each comma no break of our own is there.
    """
    return json.dumps(document, ensure_ascii=False, separators=(", ", ":")).encode()


def encode_reply(document: dict, form: ReplyForm, keys: Keys, token: str | None) -> tuple[bytes, str]:
    """The body and content type of a reply. A token of None leaves it unsigned."""
    if form is ReplyForm.MSGPACK:
        content = msgpack.packb(document)
        return content + (b"" if token is None else keys.reply_signature(token, content)), MSGPACK_TYPE
    content = json_text(document)
    if form is ReplyForm.PLAIN or token is None:
        return content, "application/json"
    return base64.b64encode(content + keys.reply_signature(token, content)), "text/plain"


def garment_set(garment_ids: Iterable[int]) -> list[int]:
    """Signed 64-bit words in which garment n is bit n % 64 of word n // 64."""
    garment_ids = list(garment_ids)
    word_count = max(garment_ids, default=0) // 64 + 1
    bits = bytearray(8 * word_count)
    for garment_id in garment_ids:
        bits[garment_id // 8] |= 1 << garment_id % 8
    return list(struct.unpack(f"<{word_count}q", bits))
