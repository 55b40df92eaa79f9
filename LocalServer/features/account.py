"""Creating an account, signing in to one, and changing its details."""

import re
from dataclasses import fields

from .. import art
from ..core.accounts import Account
from ..core.actions import Access, Call, action
from ..core.api import unknown_account
from ..core.content import Download, Drawing, content
from ..core.control import control
from ..core.database import table
from ..core.errors import BadRequest, KeptOrder, Order, OrderType, Refusal
from ..core.server import Server
from ..world import players, tiers
from . import closet, configuration, mail, profiles, shell, tutorials
from .avatar import SIZE_SUFFIX

table("claimed_promos (user_id INTEGER, code TEXT, PRIMARY KEY (user_id, code))")

STARTING_CASH, STARTING_DIAMONDS, STARTING_TICKETS = 12_000, 3_000, 100
LONGEST_NAME = 30
PROMOTION_PICTURE_SIZE = (1408, 640)  # as wide as the popup, and as high as its picture
LINK_ALERT = 9  # the "show_popup_index" at which what's hot asks the player to link the account

# Code -> the fields of the account that it raises.
PROMO_CODES = {"WELCOME": {"diamonds": 500}, "FRONTROW": {"cash": 2_500, "hair_accessory_credits": 1}}

_EMAIL = re.compile(r"[^@\s]+@[^@\s]+\.[^@\s]+")
_CLASSIC_INTERFACE = {"is_classic_ui": True, "is_classic_layout": True, "is_classic_style": True,
                      "style_screen_version": 2, "multiple_persons_enabled": False}


def _create(server: Server, language: str = "en", uses_old_login_flow: bool = False) -> Account:
    user_id = server.accounts.next_id()
    account = Account(
        user_id,
        installed_at=server.now(),
        user_name=f"Stylist {user_id}",
        language=language if language in configuration.LANGUAGES else "en",
        cash=STARTING_CASH,
        diamonds=STARTING_DIAMONDS,
        tickets=STARTING_TICKETS,
        hair_accessory_credits=1,
        uses_old_login_flow=uses_old_login_flow,
        **(_CLASSIC_INTERFACE if uses_old_login_flow else {}),
    )
    closet.give_first_closet(server, account)
    # Under test control a new player skips the tutorial unless a test asks for it.
    if not server.options.control:
        tutorials.start_tutorial(account)
    # So that a person trying the game meets the chat and a rally: tests choose the clans themselves.
    if server.chat and server.chat.lively:
        from . import rally  # which reads the accounts

        account.clan_id, account.clan_joined_at = players.CLAN_ID, server.now()
        rally.join_house_rally(server, account)
    _change(server, account, server.db.setting("new_accounts", {}))
    return account


def _sign_in(call: Call, account: Account) -> dict:
    call.account = account
    call.server.accounts.add_device(account, call.text("did"))
    return {"utk": account.token, **shell.session_data(call, call.server.accounts.open_session(account))}


@action("GetInstallAction", Access.ANONYMOUS)
def get_install_action(call: Call) -> dict:
    call.send(configuration.toggles_model(call.server))
    return {"InstallAction": "InstallGame" if call.server.options.interface == 2 else "InitializeUser"}


@action("InitializeUser", Access.PRE_LOGIN)
def initialize_user(call: Call) -> dict:
    # "SetLanguage" follows, but may be overtaken by the request for the texts.
    return _sign_in(call, _create(call.server, call.text("locale", "en")))


@action("InstallGame", Access.PRE_LOGIN)
def install_game(call: Call) -> dict:
    return _sign_in(call, _create(call.server, call.text("language", "en"), uses_old_login_flow=True))


@action("GetUTK", Access.PRE_LOGIN)
def get_token(call: Call) -> dict:
    """A token goes only to a device that has signed in to the account before."""
    account = call.server.accounts.get(call.integer("user_id"))
    if account is None or not call.server.accounts.has_device(account, call.text("did")):
        raise unknown_account()
    call.account = account
    return {"utk": account.token}


# An e-mail address is proved by the link of a mail in the outbox; a Facebook login is taken at its word, since the
# device's stand-in for Facebook is all there is here.


def _facebook_id(call: Call) -> int:
    facebook_id = call.integer("facebook_id")
    if facebook_id <= 0 or not call.text("access_token"):
        raise Refusal("Facebook", "Facebook did not confirm who you are.")
    return facebook_id


def _email(call: Call, name: str) -> str:
    address = call.text(name).strip().lower()
    if not _EMAIL.fullmatch(address):
        raise Refusal("E-mail", "That is not an e-mail address.")
    return address


def _holder(call: Call, field: str, value) -> Account | None:
    return next(iter(call.server.accounts.having(field, value)), None)


def _email_holder(call: Call, address: str) -> Account | None:
    """The player whose address it is, confirmed or still waiting for its mail."""
    return _holder(call, "email", address) or _holder(call, "pending_email", address)


@action("HasTivroAccount", Access.ANONYMOUS)
def has_account(call: Call) -> dict:
    if call.choice("type", ("facebook", "email")) == "facebook":
        return {"has_account": _holder(call, "facebook_id", _facebook_id(call)) is not None}
    return {"has_account": _email_holder(call, _email(call, "email")) is not None}


@action("FacebookUserAuth", Access.PRE_LOGIN)
def facebook_sign_in(call: Call) -> dict:
    if account := _holder(call, "facebook_id", _facebook_id(call)):
        return _sign_in(call, account)
    if call.server.options.interface == 2:
        return {"message": "No account is linked to this Facebook user."}  # the welcome scene then makes one
    raise Order(OrderType.OFFER_FACEBOOK_LINK)


@action("EmailAuthUser", Access.PRE_LOGIN)
def email_sign_in(call: Call) -> dict:
    """An address alone is no proof: a device that has not signed in to the account before is sent a mail, and is
    refused until its link is opened."""
    address = _email(call, "email")
    if account := _email_holder(call, address):
        if call.server.accounts.has_device(account, call.text("did")):
            return _sign_in(call, account)
        mail.send_sign_in(call.server, account, address, call.text("did"))
        raise KeptOrder(OrderType.ALERT, "Check your mail",
                        f"We have sent a sign-in link to {address}. Open it on any device, then sign in again.")
    if call.server.options.interface == 2:
        raise Refusal("Account not found", "No account is linked to this e-mail address.")
    raise Order(OrderType.OFFER_EMAIL_LINK)


@action("SetUserDetails")
def set_user_details(call: Call) -> dict:
    account, params = call.account, call.params
    if "user_name" in params:
        name = call.text("user_name").strip()
        if not 0 < len(name) <= LONGEST_NAME:
            raise Refusal("Name", f"A name has between 1 and {LONGEST_NAME} characters.")
        if _name_taken(call, name):
            raise Refusal("Name taken", "Another player already goes by that name.")
        account.user_name = name
        tutorials.player_named(account)
        if call.server.chat:
            call.server.chat.player_named(account)
    if "user_email" in params:
        _ask_to_confirm(call, _email(call, "user_email"))
    if "facebook_id" in params:
        _link_facebook(call, _facebook_id(call))
    if "bandwidth_saver_mode" in params:
        account.bandwidth_saver_mode = int(call.choice("bandwidth_saver_mode", ("0", "1", "2", "3")))
    if "toggle_friends_visibility" in params:
        account.friends_visibility = call.flag("toggle_friends_visibility")
    if "is_classic_layout" in params:
        account.is_classic_layout = call.flag("is_classic_layout")
    if call.flag("switch_ui"):
        account.is_classic_ui = not account.is_classic_ui
    call.send(*profiles.own_models(call.server, account))
    return {"UserData": [account.id]}


def _name_taken(call: Call, name: str) -> bool:
    """Whether another player holds the name, in whatever letter case."""
    folded = name.casefold()
    return any(other.id != call.account.id and other.user_name.casefold() == folded
               for other in call.server.accounts.all())


def _link_facebook(call: Call, facebook_id: int) -> None:
    """Links the account to Facebook, or renews the login of the account that is linked already; a linked account
    is never moved to another Facebook user."""
    if call.account.facebook_id and call.account.facebook_id != facebook_id:
        raise Refusal("Already linked", "This account is linked to another Facebook user.")
    _link(call, "facebook_id", facebook_id)
    call.account.require_facebook_reauth = False


def _ask_to_confirm(call: Call, address: str) -> None:
    """The address waits for the link of its mail; asked again, it gets a fresh mail."""
    holder = _email_holder(call, address)
    if holder and holder.id != call.account.id:
        raise Refusal("Already linked", "Another closet uses that e-mail address already.")
    call.account.pending_email = address
    mail.send_activation(call.server, call.account, address)


def _link(call: Call, field: str, value) -> None:
    holder = _holder(call, field, value)
    if holder and holder.id != call.account.id:
        raise Refusal("Already linked", "Another account is linked to that already.")
    setattr(call.account, field, value)


@action("SetLanguage")
def set_language(call: Call) -> dict:
    call.account.language = call.choice("language", configuration.LANGUAGES)
    call.send(profiles.user_data_model(call.server, call.account))
    return {}


@action("LinkAccountPopup")
def link_account_popup(call: Call) -> dict:
    """How the player left the alert that asks to link the account: 1 linked in it, 2 went on without."""
    call.choice("button_clicked", ("1", "2"))
    if call.account.show_popup_index == LINK_ALERT:
        call.account.show_popup_index = 0
    call.send(profiles.user_data_model(call.server, call.account))
    return {}


@action("EmailPermissions")
def email_permissions(call: Call) -> dict:
    call.account.email_permissions = call.flag("status")
    return {"EmailPermissions": call.account.email_permissions}


@content(rf"promotion/email{SIZE_SUFFIX}?[.]jpg")
def promotion_picture(download: Download, size_class: str | None) -> Drawing:
    """The picture of the e-mail permission popup: a look of the new season, half length, in the garden."""
    look = art.PERSONS[3].wearing(*art.OUTFITS["luncheon"])
    return Drawing(art.render_look, look, PROMOTION_PICTURE_SIZE, "half", "garden")


def _unclaimed_code(call: Call) -> str:
    code = call.text("vq_code").upper()
    if code not in PROMO_CODES:
        raise Refusal("Unknown code", "That code is not valid.")
    if call.db.row("SELECT 1 FROM claimed_promos WHERE user_id = ? AND code = ?", call.account.id, code):
        raise Refusal("Already claimed", "You have used that code before.")
    return code


@action("ValidatePromo")
def validate_promo(call: Call) -> dict:
    return {"rewards": PROMO_CODES[_unclaimed_code(call)]}


@action("ClaimPromo")
def claim_promo(call: Call) -> dict:
    code = _unclaimed_code(call)
    call.db.execute("INSERT INTO claimed_promos VALUES (?, ?)", call.account.id, code)
    for field, amount in PROMO_CODES[code].items():
        setattr(call.account, field, getattr(call.account, field) + amount)
    call.send(profiles.user_data_model(call.server, call.account))
    return {"UserData": [call.account.id], "rewards": PROMO_CODES[code]}


def _change(server: Server, account: Account, state: dict) -> None:
    """Sets fields of Account by name. "garments", "worn_garments", "closet_size" and "closet_level" come first."""
    state = dict(state)
    if "closet_size" in state:
        state["garments"] = [garment.id for garment in server.world.garments[:state.pop("closet_size")]]
    if not all(map(server.world.garment, state.get("garments", []) + state.get("worn_garments", []))):
        raise ValueError("no such garment")
    if "garments" in state:
        closet.empty(server, account)
        closet.give(server, account, state.pop("garments"))
    closet.give(server, account, state.pop("worn_garments", []), is_unworn=False)
    if "closet_level" in state:
        account.closet_value = tiers.unlock_value(state.pop("closet_level"))
    if unknown := set(state) - {field.name for field in fields(Account) if field.name != "id"}:
        raise ValueError(f"an account has no {sorted(unknown)}")
    vars(account).update(state)


def chosen_account(server: Server, user_id: int) -> Account:
    """For controls: 0 stands for the player who came last."""
    account = server.accounts.get(user_id) if user_id else server.accounts.newest_player()
    if account is None:
        raise BadRequest("there is no such player")
    return account


@control
def get_account(server: Server, user_id: int = 0) -> dict:
    account = chosen_account(server, user_id)
    return {
        **vars(account),
        "closet_level": tiers.level_of(account.closet_value),
        "garments": closet.owned_ids(server, account.id),
        "unworn_garments": closet.unworn_ids(server, account.id),
    }


@control
def session_holder(server: Server, session_id: str) -> dict:
    """The player whom the server serves a call of this session as; 0 for a session that it does not know."""
    account = server.accounts.of_session(session_id)
    return {"user_id": account.id if account else 0}


@control
def set_account(server: Server, state: dict, user_id: int = 0) -> None:
    """Before there is any player, this is the state that every new one will start with."""
    if not user_id and server.accounts.newest_player() is None:
        _change(server, trial := Account(server.accounts.next_id()), state)  # so that a mistake shows here and now
        closet.empty(server, trial)
        server.db.update_setting("new_accounts", state)
        return
    account = chosen_account(server, user_id)
    _change(server, account, state)
    server.accounts.save(account)


@control
def set_new_accounts(server: Server, state: dict) -> None:
    """The state that every player created from now on starts with, whoever came before."""
    _change(server, Account(server.accounts.next_id()), state)  # so that a mistake shows here and now
    server.db.update_setting("new_accounts", state)


@control
def create_account(server: Server, state: dict | None = None, device_id: str = "") -> dict:
    """A player who is signed in already."""
    account = _create(server, uses_old_login_flow=server.options.interface == 2)
    _change(server, account, state or {})
    server.accounts.save(account)
    server.accounts.add_device(account, device_id)
    server.accounts.note_device_token(device_id, account.token)
    return {"user_id": account.id, "token": account.token, "sid": server.accounts.open_session(account)}
