"""What's hot: the top looks of the events, the player's place, and the leaderboards and hot lists by scope."""

from ..core.accounts import FIRST_PLAYER_ID, Account
from ..core.actions import Call, action
from ..core.control import control
from ..core.server import Server
from ..world import players, tiers
from . import deals, events, feed, looks, profiles

# The one place the desktop's location stands in, and what the server calls it at each scope, nearest first.
_PLACES = {
    (48.8566, 2.3522): {"city": "Paris", "metroname": "Greater Paris", "state_name": "Île-de-France",
                        "country": "France", "global": "Everywhere"},
}
_SCOPES = ("city", "metroname", "state_name", "country", "global")
_COUNTRY_OF_CITY = {
    "Stockholm": "Sweden", "Atlanta": "United States", "Seoul": "South Korea", "Mexico City": "Mexico",
    "Mumbai": "India", "Beirut": "Lebanon", "Lyon": "France", "Accra": "Ghana", "Kyoto": "Japan", "Milan": "Italy",
    "Paris": "France",
}
PAGE_SIZE = 25
TOP_LOOKS_EACH = 10
HOT_LOOKS = 25
HEADER_STORY_IDS = (feed.FIRST_STORY_ID, feed.FIRST_STORY_ID + 2)
FEATURED_MARKER_ID = 100
# Each board: its id, what it ranks by, its title, its glyph, and how a player's score reads.
_BOARDS = (
    (101, "user_closet_value", "TOP CLOSETS", "hanger", lambda profile: f"${profile['user_closet_value']:,}"),
    (102, "user_likes", "MOST LIKED", "heart", lambda profile: f"{profile['user_likes']:,}"),
    (103, "user_style_stars", "STYLE STARS", "star_full", lambda profile: f"{profile['user_style_stars']:.2f}"),
)
FRIENDS_BOARD_ID = 104
_STATISTICS = ("user_closet_value", "user_style_rating", "user_likes", "user_friends_count", "user_style_stars",
               "user_career_stars")
_LOCATION_PROMPT = "Turn on your location to see the best-dressed players near you."
# A leaderboard may be answered from the client's cache for this long, so that a scope it has seen comes back at once.
_CACHE_SECONDS = 30


def _place_key(account_id: int) -> str:
    return f"place_{account_id}"


def kept_place(server: Server, account: Account) -> dict | None:
    return server.db.setting(_place_key(account.id), None)


def _nearest_place(latitude: float, longitude: float) -> dict:
    def distance(point: tuple[float, float]) -> float:
        return (point[0] - latitude) ** 2 + (point[1] - longitude) ** 2

    return _PLACES[min(_PLACES, key=distance)]


def _keep_location(call: Call) -> None:
    if call.flag("un_set_location"):
        call.db.set_setting(_place_key(call.account.id), None)
    elif call.flag("set_location"):
        place = _nearest_place(float(call.text("latitude")), float(call.text("longitude")))
        call.db.set_setting(_place_key(call.account.id), place)


def _location_prompt(call: Call) -> str:
    """Once to a player without a place; "false" ever after."""
    key = f"location_prompted_{call.account.id}"
    if kept_place(call.server, call.account) or call.db.setting(key, False):
        return "false"
    call.db.set_setting(key, True)
    return _LOCATION_PROMPT


def _top_looks(server: Server, event_id: int) -> list[looks.Look]:
    """The event's entries by likes; an event that nobody has entered yet shows the sample world's looks."""
    entered = list(looks.entered_in(server, event_id).values())
    pool = entered or [look for look in looks.listed(server) if look.user_id < FIRST_PLAYER_ID]
    ranked = sorted(pool, key=lambda look: (-looks.likes_of(server, look.id, look.user_id), look.id))
    # Another event of the sample world leads with other looks.
    offset = 0 if entered else (event_id * TOP_LOOKS_EACH) % max(len(ranked), 1)
    return (ranked[offset:] + ranked[:offset])[:TOP_LOOKS_EACH]


def _look_models(server: Server, chosen: list[looks.Look]) -> list[dict]:
    owners = {look.user_id for look in chosen}
    return [looks.model(server, look) for look in chosen] + [
        profiles.profile_model(server, server.accounts.get(owner)) for owner in sorted(owners)]


_NEWS_KEY = "whats_hot_news"


@control
def set_news(server: Server, emergency: dict | None = None, news: dict | None = None,
             launch_popup: dict | None = None, switch_offer: dict | None = None,
             news_launch_popup: dict | None = None) -> None:
    """What the header announces: an emergency (its `content`, `link`, and `expire_time` on the server's clock), a news
    item (`type` "link", "info" or "tips", `link_text`, `tips`, `deep_link`), a launch popup and an offer to switch to
    the newer interface (`title`, `body`, `image`, `button_text`, a popup's `deep_link`), each until the player has
    viewed it, and the story of a news launch popup (`story_id`, `news_id`). None takes one away."""
    server.db.set_setting(_NEWS_KEY, {"emergency": emergency, "news": news, "launch_popup": launch_popup,
                                      "switch_offer": switch_offer, "news_launch_popup": news_launch_popup})


def _news(call: Call) -> dict:
    """The announcements of the header, with their models."""
    news = call.db.setting(_NEWS_KEY, {})
    reply: dict = {"news_data_id": -1}
    if emergency := news.get("emergency"):
        call.send({"$": "EmergencyData", "id": 0, "title": "", "content": "", "link": "", "expire_time": 0,
                   **emergency})
    if item := news.get("news"):
        call.send({"$": "NewsData", "id": 1, "type": "info", "link_text": "", "tips": [], "deep_link": {}, **item})
        reply["news_data_id"] = 1
    def unseen(kind: str) -> bool:
        return not feed.has_viewed(call.server, call.account.id, kind, 1)

    if (popup := news.get("launch_popup")) and unseen("launch_popup"):
        call.send({"$": "LaunchPopupData", "id": 1, "title": "", "body": "", "image": "", "button_text": "",
                   "deep_link": {}, **popup})
        reply["launch_popup_id"] = 1
    classic = call.account.is_classic_ui or call.account.uses_old_login_flow
    if (offer := news.get("switch_offer")) and classic and unseen("modern_ui_switch_popup"):
        call.send({"$": "ModernUISwitchPopupData", "id": 1, "title": "", "body": "", "image": "", "button_text": "",
                   **offer})
        reply["modern_ui_switch_popup_id"] = 1
    return reply


def news_launch_popup(call: Call) -> dict:
    """The story and news of a news launch popup, until the player has viewed it."""
    popup = call.db.setting(_NEWS_KEY, {}).get("news_launch_popup")
    if not popup or feed.has_viewed(call.server, call.account.id, "news_launch_popup", popup["news_id"]):
        return {}
    return {"show_popup_story_id": popup["story_id"], "launch_popup_news_id": popup["news_id"]}


@action("GetLeaderboardsHeader")
def get_leaderboards_header(call: Call) -> dict:
    _keep_location(call)
    current = [timed.id for timed in events.current_events(call.server)][:3]
    chosen_event = call.integer("event_id", default=current[0] if current else 0)
    top = _top_looks(call.server, chosen_event) if chosen_event else []
    call.send(*(model for event_id in current if (model := events.model(call.server, call.account, event_id))))
    call.send(*_look_models(call.server, top))
    reply = {
        "TopLookEventIds": current,
        "EventId": current[0] if current else 0,
        "EditorsChoiceOutfitIds": [top[0].id] if top else [],
        "TopEventToOutfitIds": {str(chosen_event): [look.id for look in top]} if chosen_event else {},
    }
    if call.params.get("event_id"):
        return reply
    # Each card leads to its story, which comes with it: the article opens on what the cache holds.
    stories = [model for story_id in HEADER_STORY_IDS if (model := feed.story_model(call.server, story_id))]
    teasers = [model for story_id in HEADER_STORY_IDS if (model := feed.teaser_model(call.server, story_id))]
    call.send(*stories, *teasers)
    reply |= _news(call) | {
        "StoryData": [teaser["id"] for teaser in teasers],
        "location_prompt": _location_prompt(call),
    }
    if place := kept_place(call.server, call.account):
        reply |= {"location": place, "local_header_msg": f"Leaderboards near {place['city']}",
                  "local_sub_msg": "Slide to widen the circle"}
    return reply


def _scope(call: Call) -> tuple[str, str]:
    """The narrowest stop that the request names, and its display text; everywhere without one."""
    for key in _SCOPES:
        if key in call.params:
            return key, call.params[key]
    return "global", "Everywhere"


def _in_scope(server: Server, account: Account, player: Account, scope: str, place: str) -> bool:
    if scope == "global":
        return True
    if scope == "country":
        return _COUNTRY_OF_CITY.get(player.location) == place
    kept = kept_place(server, account) or {}
    # A player of the sample world lives in a city of its own; only the player is in their own place.
    return player.id == account.id or (kept.get(scope) == place and player.location == kept.get("city"))


def _members(call: Call) -> tuple[list[Account], str]:
    """Who the boards rank, and what the scope is called."""
    scope, place = _scope(call)
    everybody = [call.server.accounts.get(user_id) for user_id in range(1, FIRST_PLAYER_ID)]
    everybody = [player for player in everybody if player] + [call.account]
    if call.flag("facebook_filter") and call.account.facebook_id:
        chosen = set(profiles.friend_ids(call.account)) | {call.account.id}
        return [player for player in everybody if player.id in chosen], "Friends"
    if call.flag("clan_filter") and call.account.clan_id:
        return [player for player in everybody if player.clan_id == call.account.clan_id], players.CLAN_NAME
    return [player for player in everybody if _in_scope(call.server, call.account, player, scope, place)], place


def _row(server: Server, player: Account, profile: dict, rank: int, amount: str) -> dict:
    return {
        "id": player.id,
        "image": player.profile_url,
        "text": player.user_name,
        "amount": amount,
        "optional_text": profile["clan_profile_name"],
        "rank": str(rank),
        "level": str(tiers.level_of(player.closet_value)),
        "sub_text": player.location,
        "deep_link": {"SecondaryScene": "Profile", "GoToId": str(player.id)},
    }


# What set_whats_hot changes: how many boards and rows, and how many lists of looks of how many looks each.
_SIZES_KEY = "whats_hot_sizes"
# Boards past the sample three rank by the same statistics again, under ids from here on.
_FIRST_EXTRA_BOARD_ID = 111


def _sizes(server: Server) -> dict:
    return {"boards": len(_BOARDS), "rows": PAGE_SIZE, "look_lists": 1, "looks_each": HOT_LOOKS} | \
        server.db.setting(_SIZES_KEY, {})


@control
def set_whats_hot(server: Server, boards: int = len(_BOARDS), rows: int = PAGE_SIZE, look_lists: int = 1,
                  looks_each: int = HOT_LOOKS) -> None:
    """Boards and hot lists of other sizes, to measure the home screen against: that many boards (past the sample
    three, the same statistics again under ids of their own), pages of that many rows (the ranking starts over past the
    last player, with the ranks going on), and that many lists of looks of that many looks each in place of the one."""
    if min(boards, rows, look_lists, looks_each) < 0:
        raise ValueError("a negative size")
    server.db.set_setting(_SIZES_KEY, {"boards": boards, "rows": rows, "look_lists": look_lists,
                                       "looks_each": looks_each})


def _board_ids(server: Server) -> list[int]:
    count = _sizes(server)["boards"]
    sample = [board[0] for board in _BOARDS][:count]
    return sample + [_FIRST_EXTRA_BOARD_ID + extra for extra in range(count - len(sample))]


def _board(server: Server, board_id: int, members: list[Account], profiles_by_id: dict[int, dict], rows: int,
           scope_label: str) -> dict:
    if board_id == FRIENDS_BOARD_ID:
        statistic, title, glyph, score = "user_closet_value", "YOUR FRIENDS", "persons", _BOARDS[0][4]
    elif board_id >= _FIRST_EXTRA_BOARD_ID:
        _, statistic, title, glyph, score = _BOARDS[(board_id - _FIRST_EXTRA_BOARD_ID) % len(_BOARDS)]
    else:
        _, statistic, title, glyph, score = next(board for board in _BOARDS if board[0] == board_id)
    ranked = sorted(members, key=lambda player: (-profiles_by_id[player.id][statistic], player.id))
    if server.db.setting(_SIZES_KEY) and ranked:
        ranked = [ranked[index % len(ranked)] for index in range(rows)]
    return {
        "$": "LeaderboardData",
        "id": board_id,
        "title": title,
        "subtitle": scope_label,
        "type": "players",
        "icon_format": glyph,
        "is_friend_leaderboard": board_id == FRIENDS_BOARD_ID,
        "data": [_row(server, player, profiles_by_id[player.id], rank, score(profiles_by_id[player.id]))
                 for rank, player in enumerate(ranked[:rows], start=1)],
    }


def _profile(server: Server, player: Account) -> dict:
    return profiles.profile_model(server, player)


def _modules(call: Call, members: list[Account], profiles_by_id: dict[int, dict]) -> tuple[list[dict], list[dict]]:
    """The hot lists, and the models that they name."""
    sizes = _sizes(call.server)
    ranked_looks = sorted((look for look in looks.listed(call.server) if look.user_id < FIRST_PLAYER_ID),
                          key=lambda look: (-looks.likes_of(call.server, look.id, look.user_id), look.id))
    modules, shown = [], {}
    for number in range(sizes["look_lists"]):
        # Each further list takes the next looks of the ranking, starting over at its end.
        start = number * sizes["looks_each"]
        hot = [ranked_looks[(start + index) % len(ranked_looks)] for index in range(sizes["looks_each"])] \
            if ranked_looks else []
        shown |= {look.id: look for look in hot}
        modules.append({"title": "HOT LOOKS" if number == 0 else f"HOT LOOKS {number + 1}",
                        "sub_title": "The most liked looks of the week", "type": "outfit",
                        "list": {str(rank): look.id for rank, look in enumerate(hot, start=1)}})
    models = _look_models(call.server, list(shown.values()))
    for statistic in _STATISTICS:
        ranked = sorted(members, key=lambda player: (-profiles_by_id[player.id][statistic], player.id))[:6]
        modules.append({"title": statistic.removeprefix("user_").replace("_", " ").upper(), "type": "profile_user",
                        "data": statistic,
                        "list": {str(rank): player.id for rank, player in enumerate(ranked, start=1)}})
    risers = sorted(members, key=lambda player: (-profiles_by_id[player.id]["user_style_stars"], player.id))[:5]
    modules.append({"title": "RISING STYLISTS", "sub_title": "Stars gained this week", "type": "profile_user",
                    "data": "custom", "list": {player.user_name: player.id for player in risers},
                    "list_place": list(range(1, len(risers) + 1)),
                    "list_data": [round(profiles_by_id[player.id]["user_style_stars"] / 2, 2) for player in risers]})
    friends = [player for player in members if player.id in profiles.friend_ids(call.account)]
    modules.append({"title": "FRIENDS", "type": "facebook_user", "data": "user_closet_value", "action": "CONNECT",
                    "list": {str(rank): player.id for rank, player in enumerate(friends, start=1)}})
    models += [profiles.profile_model(call.server, player, "UserFacebookProfileData") for player in friends]
    models += [profiles_by_id[player.id] for player in members]
    return modules, models


@action("GetLeaderboards")
def get_leaderboards(call: Call) -> dict:
    members, scope_label = _members(call)
    profiles_by_id = {player.id: _profile(call.server, player) for player in members}
    call.cache_rules = {"GetLeaderboards": {"ttl": _CACHE_SECONDS}}
    page_size = _sizes(call.server)["rows"]
    if board_id := call.integer("leader_board_id", default=0):
        rows = call.integer("previous_pagination_count", default=0) + page_size
        board = _board(call.server, board_id, members, profiles_by_id, rows, scope_label)
        call.send(board, *profiles_by_id.values())
        return {"LeaderboardData": [board_id]}
    board_ids = _board_ids(call.server)
    if call.account.facebook_id:
        board_ids.append(FRIENDS_BOARD_ID)
    boards = [_board(call.server, board_id, members, profiles_by_id, page_size, scope_label) for board_id in board_ids]
    modules, models = _modules(call, members, profiles_by_id)
    featured = deals.featured_items(call)
    modules.append({"title": "SHOP THE EDIT", "sub_title": "Picked from our partners' shops",
                    "type": "shop_online_featured_items", "list": [item["id"] for item in featured]})
    marker = {"$": "LeaderboardData", "id": FEATURED_MARKER_ID, "title": "", "subtitle": "",
              "type": "shop_online_featured_items", "icon_format": "", "is_friend_leaderboard": False, "data": []}
    call.send(*boards, marker, *models, *featured)
    return {
        "LeaderboardData": [*board_ids, FEATURED_MARKER_ID],
        "Modules": modules,
        "ShopOnlineItemsLikes": deals.featured_likes(featured),
        "FilterLabel": scope_label,
        **news_launch_popup(call),
    }
