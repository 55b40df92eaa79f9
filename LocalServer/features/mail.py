"""The outbox: the mail that the server sends, kept where a player or a test can read it.

There is no mail server here, so nothing that a player types is taken at their word: an address is confirmed by
opening the link of its mail, and a device signs in to an account only once a mail to that account has confirmed it.
Each mail is a file in DATA/outbox/ and a row of GET /outbox; its link GET /confirm/<token> opens in any browser.
A token is 128 random bits, good once, for one account and address (and for a sign-in, one device), for a day of
server time. Only a digest of it is kept: the file and the page are the mail, and the mail is the only copy.
"""

import hashlib
import html
import re
import secrets
from dataclasses import dataclass

from aiohttp import web

from ..core.accounts import Account
from ..core.application import get_endpoint
from ..core.control import control
from ..core.database import table
from ..core.errors import BadRequest
from ..core.server import Server

table("mail (id INTEGER PRIMARY KEY, sent_at INTEGER NOT NULL, address TEXT NOT NULL, subject TEXT NOT NULL,"
      " body TEXT NOT NULL, link TEXT NOT NULL)")
table("mail_links (digest TEXT PRIMARY KEY, kind TEXT NOT NULL, user_id INTEGER NOT NULL, address TEXT NOT NULL,"
      " device_id TEXT NOT NULL, expires_at INTEGER NOT NULL, used INTEGER NOT NULL DEFAULT 0)")

LINK_LIFETIME_SECONDS = 24 * 60 * 60
TOKEN_BYTES = 16

ACTIVATION, SIGN_IN = "activation", "sign_in"
_TOKEN = re.compile(r"[0-9a-f]{32}")


@dataclass(frozen=True)
class Confirmed:
    """What opening a link did, or why it did nothing."""

    done: bool
    message: str


def _digest(token: str) -> str:
    return hashlib.sha256(token.encode()).hexdigest()


def _send(server: Server, address: str, subject: str, body: str, token: str) -> None:
    link = f"{server.url}/confirm/{token}"
    now = server.now()
    mail_id = server.db.execute("INSERT INTO mail (sent_at, address, subject, body, link) VALUES (?, ?, ?, ?, ?)",
                                now, address, subject, body, link).lastrowid
    folder = server.options.data / "outbox"
    folder.mkdir(exist_ok=True)
    (folder / f"{mail_id:06d}.txt").write_text(
        f"Time: {now}\nTo: {address}\nSubject: {subject}\n\n{body}\n\n{link}\n", encoding="utf-8")


def _new_link(server: Server, kind: str, account: Account, address: str, device_id: str = "") -> str:
    token = secrets.token_hex(TOKEN_BYTES)
    server.db.execute("INSERT INTO mail_links (digest, kind, user_id, address, device_id, expires_at)"
                      " VALUES (?, ?, ?, ?, ?, ?)", _digest(token), kind, account.id, address, device_id,
                      server.now() + LINK_LIFETIME_SECONDS)
    return token


def send_activation(server: Server, account: Account, address: str) -> None:
    """Asks the owner of the address to confirm it for the account. Earlier links for it stay good."""
    token = _new_link(server, ACTIVATION, account, address)
    _send(server, address, "Confirm your e-mail address",
          f"Hello {account.user_name},\n\nOpen the link below to confirm {address} for your closet. Once it is "
          "confirmed, you can sign in to the same closet on any device with this address.", token)


def send_sign_in(server: Server, account: Account, address: str, device_id: str) -> None:
    token = _new_link(server, SIGN_IN, account, address, device_id)
    _send(server, address, "Sign in on a new device",
          f"Hello {account.user_name},\n\nSomeone asked to sign in to your closet on a new device. If it was you, "
          "open the link below, then sign in again on that device. If it was not, ignore this mail: nothing "
          "changes.", token)


def open_link(server: Server, token: str) -> Confirmed:
    """Uses a token once. A used, expired, altered or unknown one changes nothing."""
    if not _TOKEN.fullmatch(token):
        return Confirmed(False, "This link is not one that we sent.")
    row = server.db.row("SELECT kind, user_id, address, device_id, expires_at, used FROM mail_links WHERE digest = ?",
                        _digest(token))
    if row is None:
        return Confirmed(False, "This link is not one that we sent.")
    kind, user_id, address, device_id, expires_at, used = row
    if used:
        return Confirmed(False, "This link has been used already.")
    if server.now() >= expires_at:
        return Confirmed(False, "This link has expired. Ask the game for a new one.")
    account = server.accounts.get(user_id)
    if account is None:
        return Confirmed(False, "The closet of this link no longer exists.")
    if kind == ACTIVATION and account.pending_email != address:
        return Confirmed(False, "This address is no longer waiting for its confirmation.")
    server.db.execute("UPDATE mail_links SET used = 1 WHERE digest = ?", _digest(token))
    confirmed = _confirm_address(server, account, address)
    if kind == SIGN_IN:
        server.accounts.add_device(account, device_id)
        return Confirmed(True, f"The new device may now sign in with {address}.")
    return Confirmed(True, f"{address} is confirmed." if confirmed else f"{address} was confirmed already.")


def _confirm_address(server: Server, account: Account, address: str) -> bool:
    """A pending address becomes the account's own, unless another player has confirmed it meanwhile."""
    if account.pending_email != address:
        return False
    holder = next(iter(server.accounts.having("email", address)), None)
    account.pending_email = ""
    if holder is None or holder.id == account.id:
        account.email = address
    server.accounts.save(account)
    return True


def _mails(server: Server) -> list[dict]:
    rows = server.db.execute("SELECT sent_at, address, subject, body, link FROM mail ORDER BY id").fetchall()
    return [dict(zip(("time", "to", "subject", "body", "link"), row)) for row in rows]


async def _outbox_page(server: Server, request: web.Request) -> web.Response:
    rows = "".join(
        f"<tr><td>{mail['time']}</td><td>{html.escape(mail['to'])}</td><td>{html.escape(mail['subject'])}</td>"
        f"<td>{html.escape(mail['body'])}</td><td><a href=\"{html.escape(mail['link'])}\">open</a></td></tr>"
        for mail in reversed(_mails(server)))
    return web.Response(content_type="text/html", text=(
        "<!doctype html><meta charset=utf-8><title>Outbox</title><h1>Outbox</h1>"
        f"<table><tr><th>Time</th><th>To</th><th>Subject</th><th>Mail</th><th>Link</th></tr>{rows}</table>"))


async def _confirm_page(server: Server, request: web.Request) -> web.Response:
    with server.db.transaction():
        result = open_link(server, request.match_info["token"])
    return web.Response(status=200 if result.done else 410, content_type="text/html",
                        text=f"<!doctype html><meta charset=utf-8><title>Tivro Fashion</title>"
                             f"<p>{html.escape(result.message)}</p>")


get_endpoint("/outbox", _outbox_page)
get_endpoint("/confirm/{token}", _confirm_page)


@control
def outbox(server: Server, to: str = "") -> list[dict]:
    """The mail sent so far, oldest first; only that to one address when it is given."""
    return [mail for mail in _mails(server) if not to or mail["to"] == to.lower()]


@control
def open_mail_link(server: Server, link: str) -> dict:
    """Follows a link of the outbox as a browser would."""
    match = re.fullmatch(r".*/confirm/([^/?#]*)", link)
    if match is None:
        raise BadRequest("that is no link of ours")
    return vars(open_link(server, match.group(1)))
