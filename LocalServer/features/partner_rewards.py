"""What the ad partners pay for: a rewarded video watched to the end, or an offer or survey finished on a wall.

The partners tell this server themselves, as their servers would on a phone: each finished video or offer is a POST
to the partner's own address, /rewards/<partner>, with the player's id, the partner's transaction id and an HMAC of
both under the partner key of the settings, which only the partners and this server hold. The game learns of the
reward from the next "GetUserInbox" reply, which carries the player's user data.

A transaction credits once: the ledger, keyed by partner and transaction id, is written in the same transaction as the
credit. Videos count against the day's cap of the server's own clock (which `advance_clock` moves); a video past the
cap is booked and pays nothing, so that the partner stops sending it.
"""

import hashlib
import hmac
import json
import re
from dataclasses import dataclass

from aiohttp import web

from ..core.accounts import Account
from ..core.application import endpoint
from ..core.database import table
from ..core.errors import BadRequest, Forbidden, NotFound
from ..core.server import Server

table("partner_rewards (partner TEXT NOT NULL, transaction_id TEXT NOT NULL, user_id INTEGER NOT NULL, "
      "diamonds INTEGER NOT NULL, at INTEGER NOT NULL, PRIMARY KEY (partner, transaction_id))")

SECONDS_A_DAY = 24 * 3600
VIDEO_CAP = 10  # videos paid for a day
_TRANSACTION_ID = re.compile(r"[A-Za-z0-9._-]{1,64}")
_USER_ID = re.compile(r"[0-9]{1,10}")


@dataclass(frozen=True)
class Partner:
    diamonds: int
    is_video: bool


# What each partner pays, in diamonds. A video pays what the store's earn row promises.
PARTNERS = {
    "fyber": Partner(2, is_video=True),
    "adcolony": Partner(2, is_video=True),
    "hypermx": Partner(2, is_video=True),
    "tapjoy": Partner(10, is_video=False),
    "supersonic": Partner(10, is_video=False),
    "peanut_labs": Partner(15, is_video=False),
}


def signature(key: str, partner: str, user_id: str, transaction_id: str) -> str:
    """The HMAC-SHA256, in hex, that a partner sends with a reward."""
    return hmac.new(key.encode(), f"{partner}:{user_id}:{transaction_id}".encode(), hashlib.sha256).hexdigest()


def today(server: Server) -> int:
    return server.now() // SECONDS_A_DAY


def videos_today(server: Server, account: Account) -> int:
    """The videos that the player has been paid for today; yesterday's count is over."""
    return account.video_view_count if account.video_day == today(server) else 0


def video_cap(server: Server) -> int:
    return server.db.setting("video_cap", VIDEO_CAP)


@endpoint("/rewards/{partner}")
async def reward(server: Server, request: web.Request) -> web.Response:
    partner = request.match_info["partner"]
    form = await request.post()
    fields = {name: str(form.get(name, "")) for name in ("user_id", "transaction_id", "signature")}
    server.journal.record("calls", "PartnerReward", {"name": "PartnerReward", "params": {"partner": partner, **fields}})
    if partner not in PARTNERS:
        raise NotFound(f"{partner} is no partner of this game")
    if not _USER_ID.fullmatch(fields["user_id"]) or not _TRANSACTION_ID.fullmatch(fields["transaction_id"]):
        raise BadRequest("a reward names a player and a transaction")
    expected = signature(server.outside_keys()["partner_key"], partner, fields["user_id"], fields["transaction_id"])
    if not hmac.compare_digest(expected, fields["signature"]):
        raise Forbidden("the reward is not signed with the partner key")
    with server.db.transaction():
        answer = _credit(server, partner, int(fields["user_id"]), fields["transaction_id"])
    return web.Response(text=json.dumps(answer), content_type="application/json")


def _credit(server: Server, partner: str, user_id: int, transaction_id: str) -> dict:
    booked = server.db.row("SELECT user_id, diamonds FROM partner_rewards WHERE partner = ? AND transaction_id = ?",
                           partner, transaction_id)
    if booked is not None:
        return {"credited": False, "reason": "already credited"}
    account = server.accounts.get(user_id)
    if account is None:
        raise Forbidden("the reward names no player of this game")
    paid = PARTNERS[partner].diamonds
    if PARTNERS[partner].is_video:
        watched = videos_today(server, account)
        if watched >= video_cap(server):
            paid = 0
        else:
            account.video_view_count, account.video_day = watched + 1, today(server)
    account.diamonds += paid
    server.accounts.save(account)
    server.db.execute("INSERT INTO partner_rewards VALUES (?, ?, ?, ?, ?)", partner, transaction_id, user_id, paid,
                      server.now())
    return {"credited": paid > 0, "diamonds": paid, **({} if paid else {"reason": "daily cap"})}
