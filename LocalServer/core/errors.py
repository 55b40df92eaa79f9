"""The ways in which a request can be turned down. Raising any of them undoes the action's changes."""

from enum import IntEnum


class HttpError(Exception):
    """A request that gets an HTTP error status, with the reason as its body."""

    status = 400


class BadRequest(HttpError):
    status = 400


class Forbidden(HttpError):
    status = 403


class NotFound(HttpError):
    status = 404


class Refusal(Exception):
    """A well-formed action that the rules do not allow. The screen that asked tells the player (status 1)."""

    def __init__(self, title: str = "", message: str = "", **data):
        super().__init__(message)
        texts = {"title": title, "message": message} if message else {}
        self.data = {"ResponseMetadata": {"status": 1, **texts}, **data}


class OrderType(IntEnum):
    RESTART = 1
    ALERT = 2
    OPEN_LINK = 3
    OPEN_APP_STORE = 4
    BANNED = 5
    COPY_HASH = 6
    FORGET_TOKEN = 7
    LOG_OUT = 8
    OFFER_FACEBOOK_LINK = 9
    OFFER_EMAIL_LINK = 10


class Order(Exception):
    """Tells the client's request layer itself to act (status 2).

    For most actions the client then drops every pending call, so prefer a Refusal.
    """

    def __init__(self, order_type: int, title: str = "", message: str = "", **metadata):
        super().__init__(message)
        texts = {"title": title, "message": message, "button_text": "OK"}
        self.data = {"ResponseMetadata": {"status": 2, "type": int(order_type), **texts, **metadata}}


class KeptOrder(Order):
    """An order after which the action's changes stay, such as a mail that it has sent."""
