"""The game's settings, its feature toggles and the downloaded texts."""

import json
import logging

from ..core.control import control
from ..core.server import Server
from ..world.products import CURRENT_SEASON, TRANSITION_SEASON

log = logging.getLogger(__name__)

LANGUAGES = ("en", "pt", "fr", "it", "de", "es")

_MINUTES_A_DAY = 24 * 60
_SECONDS_A_DAY = 24 * 60 * 60

_TOGGLES = {
    **dict.fromkeys((
        "event_default_season_filter", "filter_auto_apply", "localization", "garment_restrictions", "clan_borrow",
        "facebook_borrow_with_clan", "frenzy_game", "event_resubmission", "enable_binary_patching",
        "new_styling_screen", "use_new_retry_option", "fast_filters", "show_filter_prizes",
        "enable_hair_makeup_filters", "delete_avatar_failed_images",
    ), True),
    **dict.fromkeys((
        "fashion_fix", "diamond_to_ticket_promo", "notification_reminder", "report_outfit", "double_voting",
        "perfect_look_menu_item", "screen_recording", "client_norv_analytics", "event_default_season_filter_medium",
        "read_instruction_sets_from_server", "level_up_rewards", "new_prize_layout", "no_account_login_flow_change",
        "enable_match_me_user", "msgpack_accepts_header", "entry_prize_garments_display", "advanced_clan_search",
        "fyber_initialization", "reset_pairs",
    ), False),
}


def _cached_folder(days: int, megabytes: int) -> dict:
    return {"time": days * _MINUTES_A_DAY, "max_size": megabytes, "cut_percent": 70, "cut_type": "lru",
            "orphan_time": 0, "save_time": 5}


_GAME_DATA = {
    "current_season": CURRENT_SEASON.collection,
    "current_year": CURRENT_SEASON.year,
    "transition_season": TRANSITION_SEASON.collection,
    "transition_year": TRANSITION_SEASON.year,

    "judge_cash_reward": 10,
    "judge_tickets_reward": 1,
    "allowance_cash": 500,
    "allowance_tickets": 25,
    "allowance_interval": _SECONDS_A_DAY,
    "closet_level_bonus_flag": False,
    "next_closet_offset": 10_000,
    # The pictures of the currency prizes of the closet levels, which the client asks for with its device's suffix.
    "prize_image_cash": "prizes/cash.png",
    "prize_image_diamond_many": "prizes/diamond_many.png",
    "prize_image_ticket": "prizes/ticket.png",
    "bonus_ticket_cap": 200,
    "diamonds_to_bonus_item": 500,

    "new_items_bonus_divisor_constant": 4000,
    "new_items_bonus_cap": "0.5",
    "season_percent_bonus_cap": "0.5",
    "borrowed_new_items_bonus_cap": 1000,
    "borrowed_season_bonus_cap": 1000,
    "unworn_bonus_multipliers": {"Jewelry": 1.25},
    "is_new_garment_constant": 7 * _SECONDS_A_DAY,
    **{f"star_rating_{halves // 2}_{halves % 2 * 5}_max": halves * 10 for halves in range(2, 11)},

    # Where the chat server runs, it turns the chat on and says where it listens.
    "socail_features_enabled": True,
    "socail_chat_connect_enabled": False,
    "advice_enabled": False,
    "chat_character_limit": 300,
    "chat_history_max_messages": 200,
    "clan_name_character_limit": 30,
    "clan_desc_character_limit": 200,
    "clan_closet_refresh_tap_count": 5,
    "clan_probationary_period": 2 * _SECONDS_A_DAY,
    "clan_borrow_daily_threshold": 10,
    "fashion_house_minimum_join_level": 2,
    "fashion_house_minimum_create_level": 4,
    "fashion_house_img": "story/fashion_house/fashion_house_feature.jpg",
    "fashion_house_story_id": 1,
    "fh_boost_discount_percentage": 20,
    "fh_boost_duration_seconds": 60 * 60,

    "api_connect_timeout": 30,
    "api_read_timeout": 120,  # the first request for a picture waits until it is drawn
    "should_log_latency": "false",
    "memory_cap_percent": "0.25",
    "inactivity_time_limit": 1800,
    "lru_folders": {
        "garment": _cached_folder(days=30, megabytes=200),
        "icon_garment": _cached_folder(days=30, megabytes=50),
        "outfit": _cached_folder(days=7, megabytes=50),
        "icon_outfit": _cached_folder(days=7, megabytes=20),
    },

    "isrendered_avatar_available": "true",
    "tour_flag": "true",
    "tour_event_duration": 2 * 60 * 60,  # after which a tour entry is complete
    "event_submit_tick_url": "event_art/tick.png",
    "prize_diamonds_bg": "event_art/prize_diamonds_bg.png",
    "tucking_enabled": True,
    "unlock_hair_makeup_enabled": True,
    "garment_filter_count": 60,
    "max_favorite_hair": 6,
    "max_favorite_makeup": 4,
    "max_favorite_modern_makeup": 4,
    "luxe_only_makeup_names": "",
    "skin_version": 1,

    "one_time_offer_discount_percent": "30",
    "out_of_cash_url": "store_art/out_of_cash.png",
    "out_of_diamonds_url": "store_art/out_of_diamonds.png",
    "results_filter_priority": [1, 2, 3],
    # The closet's perk in style score is its level's unlock value divided by this, on the results and in the levels'
    # story alike: a bonus of 0.05 at the second level, 0.6 at the sixth and 5.0 at the last.
    "closet_level_bonus_amount": 100_000,
    "low_currency_threshold": 500,
    "low_currency_interval": _SECONDS_A_DAY,
    "low_currency_text": "Running low? Earn more cash.",
    "time_gap_for_email_promotions": 7 * _SECONDS_A_DAY,
    "email_promotion_bg_url": "promotion/email.jpg",
    "email_promotion_version": 1,
    "email_permissions_popup_header": "Stay in style",
    "email_permissions_popup_text": "Would you like to hear when the brands you love bring out something new?",
    "email_permissions_popup_button": "Keep me posted",
    "email_permissions_popup_key_id": "newsletter",

    "default_background_url": "background/studio.jpg",
    "default_background_version": 1,
    "hair_accessory_bg_url": "background/salon.jpg",

    # The runway rally: its article, the face of a piece not yet turned, and the pace of the claim popups.
    "rally_story_id": 9001,
    "mystery_piece_image": "rally/mystery.png",
    "frenzy_anim_duration": 0.5,
    "frenzy_anim_auto_close_duration": 1.0,
    "frenzy_anim_scale_duration": 0.5,
    "frenzy_anim_flip_duration": 0.15,
    "frenzy_anim_fade_duration": 0.125,
    "version": 1,
}


def value(server: Server, key: str):
    """One value of the game data."""
    chat = server.chat.chat_server.game_data() if server.chat else {}
    return server.db.setting("game_data", {}).get(key, chat.get(key, _GAME_DATA[key]))


def game_data_model(server: Server, texts: dict[str, str]) -> dict:
    chat = server.chat.chat_server.game_data() if server.chat else {}
    return {"$": "GameData", "id": 0, **_GAME_DATA, **chat, "text_map": texts, **server.db.setting("game_data", {})}


def toggle(server: Server, name: str) -> bool:
    """One feature toggle, as the client sees it."""
    return bool(server.db.setting("toggles", {}).get(name, _TOGGLES[name]))


def toggles_model(server: Server) -> dict:
    return {"$": "FeatureToggles", "id": 1, **_TOGGLES, **server.db.setting("toggles", {})}


def text_table(server: Server, language: str) -> dict[str, str]:
    """The texts in a language; English fills its gaps."""
    texts = {}
    for code in dict.fromkeys(("en", language)):
        path = server.options.texts and server.options.texts / f"textmap_{code}.json"
        if path and path.exists():
            texts |= json.loads(path.read_bytes())
    if not texts:
        log.info("there is no text table; --texts names its folder")
    return texts


@control
def set_toggles(server: Server, **toggles: bool) -> None:
    if unknown := set(toggles) - set(_TOGGLES):
        raise ValueError(f"no such toggles: {sorted(unknown)}")
    server.db.update_setting("toggles", toggles)


@control
def set_game_data(server: Server, **values) -> None:
    server.db.update_setting("game_data", values)
