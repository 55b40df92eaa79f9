"""Players, the devices they have signed in from, and their sessions."""

import json
import secrets
from dataclasses import dataclass, field

from .database import Database, table

table("accounts (id INTEGER PRIMARY KEY, state TEXT NOT NULL)")
table("devices (user_id INTEGER NOT NULL, device_id TEXT NOT NULL, PRIMARY KEY (user_id, device_id))")
table("sessions (id TEXT NOT NULL UNIQUE, user_id INTEGER NOT NULL)")
table("device_tokens (device_id TEXT PRIMARY KEY, token TEXT NOT NULL)")

# Every row that the account popup can show, in the order that a new player sees them.
ACCOUNT_BUTTONS = (
    "btnFacebook", "btnEmail", "btnEmailChange", "btnNotify", "btnLocation", "btnContact", "btnLanguage",
    "btnBandwidth", "btnFriendsVisibility", "btnSwitchUI", "btnUISwitchLayout", "btnClearCache", "btnLogout",
)
FIRST_PLAYER_ID = 1001  # the sample players have the ids below
SESSIONS_KEPT = 16


@dataclass
class Account:
    """Everything about a player that needs no table of its own."""

    id: int
    token: str = field(default_factory=lambda: secrets.token_hex(16), repr=False)
    installed_at: int = 0

    user_name: str = ""
    location: str = ""
    country: str = "US"
    language: str = "en"
    email: str = ""
    pending_email: str = ""  # typed in the game, and waiting for the link of its mail to be opened
    facebook_id: int = 0
    facebook_username: str = ""  # what Facebook would call the player; only a control sets it
    require_facebook_reauth: bool = False  # the Facebook login must be renewed before friends are listed
    email_permissions: bool = False
    friends_visibility: bool = True
    bandwidth_saver_mode: int = 3
    push_status: str = ""
    profile_url: str = ""
    profile_version: int = 0

    cash: int = 0
    diamonds: int = 0
    tickets: int = 0
    hair_accessory_credits: int = 0
    closet_value: int = 0
    style_stars: float = 0.0
    career_stars: float = 7.5  # open the first two tiers of the tour, and leave the third 2.5 stars away
    unlocked_accessories: list[str] = field(default_factory=list)
    previous_hair: list[int] = field(default_factory=list)
    previous_makeup: list[str] = field(default_factory=list)
    previous_modern_makeup: list[str] = field(default_factory=list)

    clan_id: int = 0
    clan_joined_at: int = 0
    pending_clan_id: int = 0  # the house that the player has applied to
    probationary_free_join_used: bool = False  # the player has left a house once, which costs nothing
    clan_barred_until: int = 0  # until when a player who left again may not join or found a house
    added_friend_ids: list[int] = field(default_factory=list)  # other players that a test made this one's friends
    fh_boost_expires: int = 0
    wallet_buff_expires: int = 0
    user_buff_expires: int = 0
    video_view_count: int = 0  # the videos paid for on the day below
    video_day: int = 0  # the server's day, counted from the epoch, of the last paid video
    is_active: bool = True

    is_classic_ui: bool = False
    is_classic_layout: bool = False
    is_classic_style: bool = False
    style_screen_version: int = 4
    multiple_persons_enabled: bool = True
    uses_old_login_flow: bool = False
    landing_scene: str = "WhatsHotLevelOne"
    show_popup_index: int = 0  # 5 to 8 ask the top bar and what's hot to advertise the runway rally, 9 to link
    # The rows of the account popup, in order, by the names that the game knows them by.
    account_buttons: list[str] = field(default_factory=lambda: list(ACCOUNT_BUTTONS))
    visited_screen: int = 0
    new_messages: bool = False
    hud_message: str = ""  # a line from the team, under the balances of the classic bar
    locked_features: dict[str, int] = field(default_factory=dict)  # the events still to enter, by feature
    instruction_set_ids: list[int] = field(default_factory=list)  # the guided flows named at the next session
    finished_tutorials: list[int] = field(default_factory=list)  # the tactical tours that the player has finished
    session_cache: dict[str, str] = field(default_factory=dict)  # what the guided flows find in their data store
    tutorial_id: int = 0  # the new-user tutorial that the player follows; 0 for none
    tutorial_state: int = 0  # its progress: 1 to 5 within it, 6 once finished
    starting_gift_granted: bool = False  # the tutorial's starting cash and diamonds have been given
    hide_nuf_videos: bool = False  # the tutorial's welcome goes without its clips
    tutorial_tracker_withheld: bool = False  # the client hears of the tutorial only through the new-user data
    catalogue_versions: dict[str, int] = field(default_factory=dict)


class Accounts:
    """Loads and stores accounts. Every load gives a fresh copy, so a change needs a save."""

    def __init__(self, db: Database):
        self._db = db
        # Called with (user id, clan id before, clan id after) whenever a save changes a player's clan.
        self.clan_listeners = []

    def next_id(self) -> int:
        return max(FIRST_PLAYER_ID, (self._db.value("SELECT max(id) FROM accounts") or 0) + 1)

    def save(self, account: Account) -> None:
        before = self._db.value("SELECT json_extract(state, '$.clan_id') FROM accounts WHERE id = ?", account.id) or 0
        self._db.execute("INSERT OR REPLACE INTO accounts VALUES (?, ?)", account.id, json.dumps(vars(account)))
        if before != account.clan_id:
            for listener in self.clan_listeners:
                listener(account.id, before, account.clan_id)

    def get(self, user_id: int) -> Account | None:
        return next(iter(self._select("id = ?", user_id)), None)

    def all(self) -> list[Account]:
        return self._select("TRUE")

    def having(self, name: str, value) -> list[Account]:
        """The accounts whose field of that name has the value."""
        return self._select("json_extract(state, ?) = ?", f"$.{name}", value)

    def newest_player(self) -> Account | None:
        return self.get(self.next_id() - 1)

    def add_device(self, account: Account, device_id: str) -> None:
        self._db.execute("INSERT OR IGNORE INTO devices VALUES (?, ?)", account.id, device_id)

    def has_device(self, account: Account, device_id: str) -> bool:
        return bool(self._db.row("SELECT 1 FROM devices WHERE user_id = ? AND device_id = ?", account.id, device_id))

    def note_device_token(self, device_id: str, token: str) -> None:
        """Remembers the token that a device was last seen with: what it will check our replies against."""
        if device_id:
            self._db.execute("INSERT OR REPLACE INTO device_tokens VALUES (?, ?)", device_id, token)

    def device_token(self, device_id: str) -> str:
        """The token that the device holds as far as we know; none for a device never seen."""
        return self._db.value("SELECT token FROM device_tokens WHERE device_id = ?", device_id) or ""

    def open_session(self, account: Account) -> str:
        """Earlier sessions stay open for a while: calls made under them may still be on their way."""
        session_id = secrets.token_hex(16)
        self._db.execute("INSERT INTO sessions VALUES (?, ?)", session_id, account.id)
        self._db.execute(
            "DELETE FROM sessions WHERE rowid IN "
            "(SELECT rowid FROM sessions WHERE user_id = ? ORDER BY rowid DESC LIMIT -1 OFFSET ?)",
            account.id,
            SESSIONS_KEPT,
        )
        return session_id

    def of_session(self, session_id: str) -> Account | None:
        return next(iter(self._select("id = (SELECT user_id FROM sessions WHERE id = ?)", session_id)), None)

    def _select(self, condition: str, *values) -> list[Account]:
        states = self._db.column(f"SELECT state FROM accounts WHERE {condition} ORDER BY id", *values)
        return [Account(**json.loads(state)) for state in states]
