"""Serves an action: decode, find the caller, check the signature, run the handler, encode the reply."""

import logging
import time
from dataclasses import dataclass

from aiohttp import web

from . import wire
from .accounts import Account
from .actions import ACTIONS, Access, Action, Call
from .errors import BadRequest, Forbidden, KeptOrder, Order, OrderType, Refusal
from .faults import Fault, FaultKind, disturb, kind_of
from .server import Server
from .wire import Envelope, ReplyForm

log = logging.getLogger(__name__)

CLOCK_TOLERANCE_WINDOWS = 2


@dataclass
class Caller:
    account: Account | None = None
    token: str | None = None  # what the reply is signed with; None leaves it unsigned


async def handle_action(server: Server, request: web.Request) -> web.StreamResponse:
    name = request.query.get("a", "")
    envelope = wire.decode_request(await request.read())
    if not name or envelope.params.get("action") != name:
        raise BadRequest("the action of the address is not the action of the body")
    if name in ACTIONS and ACTIONS[name].endpoint != request.path:
        raise BadRequest(f"{name} is served at {ACTIONS[name].endpoint}")

    accept = request.headers.get("Accept", "")
    fault = server.faults.for_action(name)
    entry = {"signed": envelope.signature is not None, "timestamp": envelope.timestamp or 0, "accept": accept}
    server.journal.record("calls", name, {"name": name, "params": envelope.params, **entry, "fault": kind_of(fault)})

    async def serve() -> web.Response:
        body, content_type = _reply(server, name, envelope, _reply_form(server, accept), fault)
        return web.Response(body=body, content_type=content_type)

    return await disturb(fault, request, serve)


def _reply_form(server: Server, accept: str) -> ReplyForm:
    if wire.MSGPACK_TYPE in accept:
        return ReplyForm.MSGPACK
    return ReplyForm(server.db.setting("reply_form", ReplyForm.SIGNED.value))


def _reply(server: Server, name: str, envelope: Envelope, form: ReplyForm, fault: Fault | None) -> tuple[bytes, str]:
    action = ACTIONS.get(name) or _not_served(name)
    caller = Caller()
    try:
        caller = _authenticate(server, action.access, envelope)
        document = _ordered_reply(server, fault) or _run(server, action, envelope, caller)
        log.info("%s for player %s", name, caller.account.id if caller.account else "-")
    except Refusal as refusal:
        log.info("%s refused: %s", name, refusal.data)
        document = _document(server, refusal.data)
    except Order as order:
        log.info("%s answered with an order: %s", name, order.data)
        document = _document(server, order.data)
        if form is ReplyForm.SIGNED:
            form = ReplyForm.PLAIN  # the client looks for orders only in replies that parse as they stand

    if action.access is Access.PRE_LOGIN:
        form = _pre_login_form(server, envelope, caller, form)
    if form is ReplyForm.PLAIN and "utk" in document.get("Data", {}):
        form = ReplyForm.SIGNED  # the client takes its token from no other text form
    if fault and fault.kind is FaultKind.WRONG_SIGNATURE:
        form, caller.token = ReplyForm.SIGNED if form is ReplyForm.PLAIN else form, "not the token"
    return wire.encode_reply(document, form, server.keys, caller.token)


def _pre_login_form(server: Server, envelope: Envelope, caller: Caller, form: ReplyForm) -> ReplyForm:
    """A device checks the reply to a call made before login with the token that it holds, if it holds one.

    A reply that signs a player in is signed with that player's token, which the device takes from it. Any other
    reply, a refusal or an order, goes out plain where the form allows, and a msgpack one, which must be signed, is
    signed with the token that the device was last seen with.
    """
    device_id = envelope.params.get("did", "")
    if caller.token:
        server.accounts.note_device_token(device_id, caller.token)
        return form
    caller.token = server.accounts.device_token(device_id)
    return ReplyForm.PLAIN if form is ReplyForm.SIGNED else form


def _not_served(name: str) -> Action:
    def refuse(call: Call) -> dict:
        log.warning("the action %r is not served", name)
        raise Refusal("Not available", f"This server does not serve {name}.")

    return Action(refuse, Access.SESSION, "/api.php", kept_by_client=False)


def _ordered_reply(server: Server, fault: Fault | None) -> dict | None:
    """The reply that a test asked for in place of the action's own, if any."""
    if fault and fault.kind is FaultKind.METADATA:
        samples = {"title": "Notice", "message": "A word from the server.", "link": server.url, "hash": "5f3759df"}
        raise Order(fault.value, **(samples | fault.data))
    if fault and (fault.kind is FaultKind.REPLY or (fault.kind is FaultKind.HOLD and fault.data)):
        return _document(server, fault.data)
    return None


def _run(server: Server, action: Action, envelope: Envelope, caller: Caller) -> dict:
    call = Call(server, envelope.params, caller.account)
    kept_order = None
    with server.db.transaction():
        try:
            data = action.handler(call)
        except KeptOrder as order:
            kept_order = order
        if call.account:
            server.accounts.save(call.account)
    if kept_order:
        raise kept_order
    if call.account:
        caller.account, caller.token = call.account, call.account.token

    if action.kept_by_client:
        document = {"Data": data, "Models": call.models}
        is_current = envelope.params.get("md5") == wire.md5(wire.json_text(document))
        return {"status": "HASH_MATCH"} if is_current else document
    document = _document(server, data, call.models)
    if rules := call.cache_rules | server.db.setting("cache_rules", {}):
        document["TimestampMap"] = rules
    return document


def _document(server: Server, data: dict, models: list[dict] = ()) -> dict:
    tokens = server.db.setting("static_tokens", {})
    return {"Data": data, "Models": list(models), "ts": server.now(), "static_action_map": tokens}


def _timely(server: Server, timestamp: int) -> bool:
    # Under test both clocks are moved about freely, so the age of a request says nothing.
    if server.options.control:
        return True
    tolerance = CLOCK_TOLERANCE_WINDOWS * server.keys.signing_window
    # A client learns that the clock was moved on only from the next reply, so until then it signs with a time
    # between the real one and the server's.
    earliest, latest = sorted((int(time.time()), server.now()))
    return earliest - tolerance <= timestamp <= latest + tolerance


def _authenticate(server: Server, access: Access, envelope: Envelope) -> Caller:
    if envelope.signature is None and access is Access.OPEN:
        return Caller()
    if envelope.signature is None or envelope.timestamp is None:
        raise Forbidden("this action must be signed and carry a timestamp")
    if not _timely(server, envelope.timestamp):
        raise Forbidden("the timestamp is too far from the server's clock")

    if access is Access.PRE_LOGIN:
        caller, tokens = Caller(token=""), [""]
    elif access is Access.ANONYMOUS:
        caller, tokens = Caller(), ["", *(account.token for account in server.accounts.all())]
    else:
        account = _named_account(server, access, envelope.params)
        caller, tokens = Caller(account, account.token), [account.token]
    signer = next((token for token in tokens if server.keys.signs(envelope, token, envelope.timestamp)), None)
    if signer is None:
        raise Forbidden("the signature is wrong")
    if access is not Access.PRE_LOGIN:
        server.accounts.note_device_token(envelope.params.get("did", ""), signer)
    return caller


def _named_account(server: Server, access: Access, params: dict[str, str]) -> Account:
    if access is Access.USER:
        account = server.accounts.get(Call(server, params, None).integer("user_id"))
        if account is None:
            raise unknown_account()
        return account
    account = server.accounts.of_session(params.get("sid", ""))
    if account is None:
        raise Order(OrderType.RESTART, "Session expired", "Please restart the game to go on.")
    return account


def unknown_account() -> Order:
    """Sends a device whose account the server does not have back to the start."""
    return Order(OrderType.LOG_OUT, "Account not found", "This device's account is not known here.")
