"""Borrowing between players: who can lend to the player, a page at a time, and what a loan leaves behind: the
lender's cooldown, the borrower's daily count of loans from the clan, and the lender's mail."""

from ..core.accounts import Account
from ..core.actions import Call, action
from ..core.control import control
from ..core.database import table
from ..core.server import Server
from . import clans, configuration, looks, profiles
from .account import chosen_account

table("lend_cooldowns (lender_id INTEGER PRIMARY KEY, ends INTEGER NOT NULL)")
table("clan_borrows (borrower_id INTEGER PRIMARY KEY, day INTEGER NOT NULL, count INTEGER NOT NULL)")

PAGE_SIZE = 10
LEND_COOLDOWN = 12 * 60 * 60  # a lender rests this long after each loan
LEND_TICKETS = 5  # what each loan earns the lender
TOP_LOOK_RATING = 5.0
_DAY = 24 * 60 * 60

# The six lists of a reply, in the order in which they are paged.
_LISTS = ("AvailableClanUsers", "AvailableUsers", "InactiveClanUsers", "InactiveUsers", "CooldownClanUsers",
          "CooldownUsers")


def _cooldown_end(server: Server, lender_id: int) -> int:
    """When the lender can lend again; 0 when she can now."""
    ends = server.db.value("SELECT ends FROM lend_cooldowns WHERE lender_id = ?", lender_id) or 0
    return ends if ends > server.now() else 0


def _list_of(server: Server, person: Account, is_clan_mate: bool) -> str:
    if _cooldown_end(server, person.id):
        state = "Cooldown"
    elif person.is_active:
        state = "Available"
    else:
        state = "Inactive"
    return f"{state}{'Clan' if is_clan_mate else ''}Users"


def _everyone(call: Call) -> list[tuple[str, Account]]:
    """Each person who might lend, under the list that names her, in the order of the pages."""
    friends = [(call.server.accounts.get(user_id), False) for user_id in profiles.friend_ids(call.account)]
    mates = [(mate, True) for mate in clans._clan_mates(call)]
    listed = [(_list_of(call.server, person, is_mate), person) for person, is_mate in mates + friends]
    return sorted(listed, key=lambda entry: _LISTS.index(entry[0]))


@action("GetFriendsBorrow")
def get_friends_borrow(call: Call) -> dict:
    """Who can lend now, who is snoozing and who has lent lately, ten at a time; and what each has lent already."""
    everyone = _everyone(call)
    size = call.db.setting("borrow_page_size", PAGE_SIZE)
    page = max(call.integer("page", default=1), 1)
    shown = everyone[(page - 1) * size:page * size]
    reply = {name: {} if name.startswith("Cooldown") else [] for name in _LISTS}
    for name, person in shown:
        if name.startswith("Cooldown"):
            reply[name][str(person.id)] = _cooldown_end(call.server, person.id)
        else:
            reply[name].append(person.id)
    for _, person in shown:
        call.send(profiles.profile_model(call.server, person),
                  profiles.profile_model(call.server, person, "UserFacebookProfileData"))

    query = "SELECT DISTINCT garment_id FROM loans WHERE lender_id = ?"
    reply["UsersBorrowedGarments"] = {str(person.id): call.db.column(query, person.id) for _, person in everyone}
    reply["page"] = str(page + 1)
    reply["lastPage"] = "true" if page * size >= len(everyone) else "false"
    return reply


def clan_borrow_count(server: Server, account_id: int) -> int:
    """The player's loans from the clan today."""
    row = server.db.row("SELECT day, count FROM clan_borrows WHERE borrower_id = ?", account_id)
    return row["count"] if row and row["day"] == server.now() // _DAY else 0


def user_data_fields(server: Server, account: Account) -> dict:
    """What UserData tells of borrowing: past the day's allowance of loans from the clan, when it opens again."""
    count = clan_borrow_count(server, account.id)
    fields = {"clan_borrow_count": count, "require_facebook_reauth": account.require_facebook_reauth}
    if count >= configuration.value(server, "clan_borrow_daily_threshold"):
        fields["clan_borrow_off_cooldown_time"] = (server.now() // _DAY + 1) * _DAY
    return fields


def lent(server: Server, lender_id: int, borrower: Account, look: looks.Look, from_clan: bool) -> None:
    """A look of the borrower's wears a garment of the lender's: the loan is kept, the lender rests, a loan from the
    clan counts, and the lender is mailed, once for the look and again in the day's mail of its kind."""
    server.db.execute("INSERT OR IGNORE INTO loans VALUES (?, ?, ?)", lender_id, look.borrowed_garment_id,
                      look.event_id)
    server.db.execute("INSERT OR REPLACE INTO lend_cooldowns VALUES (?, ?)", lender_id, server.now() + LEND_COOLDOWN)
    if from_clan:
        count = clan_borrow_count(server, borrower.id) + 1
        server.db.execute("INSERT OR REPLACE INTO clan_borrows VALUES (?, ?, ?)", borrower.id,
                          server.now() // _DAY, count)
    _mail_lender(server, lender_id, borrower, look, from_clan)


def _mail_lender(server: Server, lender_id: int, borrower: Account, look: looks.Look, from_clan: bool) -> None:
    from . import events, inbox  # which list the profiles, which tell of borrowing

    server.db.update_setting(f"borrowed_garments_{lender_id}", {str(look.id): look.borrowed_garment_id})
    garment = server.world.garment(look.borrowed_garment_id)
    theme = events.theme_of(server, look.event_id)
    piece = garment.item.design.name if garment else "a piece"
    inbox.post(server, lender_id, {
        "from_id": borrower.id, "message_type": "borrowed_garment", "event_id": look.event_id,
        "subject": f"{borrower.user_name} borrowed your {piece} for {theme.title if theme else 'a look'}.",
        "content": str(look.id), "item_type": "tickets", "item_value": LEND_TICKETS})
    add_to_daily_mail(server, lender_id, "combined_clan_borrowed_garment" if from_clan
                      else "combined_facebook_borrowed_garment", look.id, LEND_TICKETS)


def add_to_daily_mail(server: Server, lender_id: int, kind: str, look_id: int, tickets: int) -> None:
    """Adds the look to the lender's mail of that kind for today, which becomes updated when it was read."""
    from . import inbox

    day = server.now() // _DAY
    query = ("SELECT id FROM messages WHERE user_id = ? AND json_extract(state, '$.message_type') = ? "
             "AND json_extract(state, '$.sent_ts') / ? = ? ORDER BY id DESC")
    message_id = server.db.value(query, lender_id, kind, _DAY, day)
    if message_id is None:
        inbox.post(server, lender_id, {"message_type": kind, "subject": "Your pieces were borrowed", "content": [look_id],
                                       "tickets_array": [tickets], "original_tickets_array": [tickets]})
        return
    mail = inbox.message_model(server, message_id)
    inbox.update(server, message_id, content=mail["content"] + [look_id],
                 tickets_array=mail["tickets_array"] + [tickets],
                 original_tickets_array=mail["original_tickets_array"] + [tickets], is_updated=mail["is_read"])


@control
def set_lend_cooldown(server: Server, lender_id: int, ends: int) -> None:
    """The lender can lend again at that time (0: now)."""
    server.db.execute("INSERT OR REPLACE INTO lend_cooldowns VALUES (?, ?)", lender_id, ends)


@control
def set_clan_borrow_count(server: Server, count: int, user_id: int = 0) -> None:
    """So many loans from the clan today."""
    account = chosen_account(server, user_id)
    server.db.execute("INSERT OR REPLACE INTO clan_borrows VALUES (?, ?, ?)", account.id, server.now() // _DAY, count)


@control
def set_borrow_page_size(server: Server, size: int) -> None:
    if size < 1:
        raise ValueError("a page holds somebody")
    server.db.set_setting("borrow_page_size", size)



def activity_models(server: Server, messages: list[dict]) -> list[dict]:
    """For the lender's mail: the looks it names, their owners, and the events they were entered in."""
    from . import events

    look_ids = []
    for message in messages:
        content = message.get("content")
        ids = content if isinstance(content, list) else [content] if str(content).isdecimal() else []
        look_ids += [int(look_id) for look_id in ids if int(look_id) not in look_ids]
    found = [look for look_id in look_ids if (look := looks.get(server, look_id))]
    owners = {look.user_id for look in found}
    event_ids = {look.event_id for look in found if look.event_id}
    models = [looks.model(server, look) for look in found]
    models += [profiles.profile_model(server, owner) for owner_id in sorted(owners)
               if (owner := server.accounts.get(owner_id))]
    lender = server.accounts.get(int(messages[0]["to_id"])) if messages else None
    models += [model for event_id in sorted(event_ids) if lender and (model := events.model(server, lender, event_id))]
    return models


def rated(server: Server, rated_looks: list[tuple[looks.Look, float]]) -> None:
    """A look that wore a borrowed piece and earned five stars goes into its lender's mail of the day's top looks."""
    for look, rating in rated_looks:
        if look.borrowed_garment_id and look.borrowed_user_id and rating >= TOP_LOOK_RATING:
            add_to_daily_mail(server, look.borrowed_user_id, "combined_borrow_top_looks_message", look.id, 0)
