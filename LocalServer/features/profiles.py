"""The models that describe a player, to themselves and to others."""

import random

from .. import art
from ..core.accounts import FIRST_PLAYER_ID, Account
from ..core.content import Download, Drawing, content, found
from ..core.server import Server, seeder
from ..world import bodies, players, tiers
from ..world.brands import BRANDS
from ..world.products import CURRENT_SEASON
from . import closet, configuration, looks, partner_rewards
from .likes import BRAND, GARMENT, LOOK, set_liked_by
from .avatar import SIZE_SUFFIX

_PORTRAIT_SIZE = (360, 360)

VIDEO_UPSELL_BELOW = 9  # tickets
# Each build reads the partners it has: Amazon's the first four, the others the first three.
VIDEO_ORDER = ["hypermx", "adcolony", "fyber"]

# Fields of an account that UserData carries under the same name.
_SENT_AS_THEY_ARE = (
    "user_name", "language", "profile_url", "profile_version", "cash", "diamonds", "tickets", "hair_accessory_credits",
    "closet_value", "style_stars", "career_stars", "previous_hair", "previous_makeup", "clan_id", "pending_clan_id",
    "probationary_free_join_used", "fh_boost_expires", "visited_screen",
    "is_classic_ui", "is_classic_layout", "is_classic_style", "style_screen_version", "multiple_persons_enabled",
    "hud_message",
)


@seeder
def add_sample_players(server: Server) -> None:
    sample = players.sample_players(server.world)
    for player in sample:
        account = Account(
            player.id,
            user_name=player.name,
            location=player.city,
            profile_url=f"profile/{player.id}.jpg",
            profile_version=1,
            style_stars=round(sum(look.rating for look in player.looks) / len(player.looks), 2),
            career_stars=players.career_stars(player),
            clan_id=players.CLAN_ID if player.id in players.CLAN_MEMBER_IDS else 0,
            is_active=player.id not in players.SLEEPING_IDS,
        )
        closet.give(server, account, sorted(player.closet))
        server.accounts.save(account)
        _save_looks(server, player, player.looks)
    # After everybody's first looks, which keep their ids.
    for player in sample:
        _save_looks(server, player, player.later_looks)
    for player in sample:
        _save_looks(server, player, player.last_looks)


# What each sample player has liked, so that anybody's likes page has something on it.
_SAMPLE_LIKED_GARMENTS, _SAMPLE_LIKED_LOOKS, _SAMPLE_LIKED_BRANDS = 8, 4, 3


@seeder
def add_sample_likes(server: Server) -> None:
    """Runs after the sample players and their looks: each likes a few garments, brands and others' looks."""
    listed = looks.listed(server)
    brand_ids = sorted(BRANDS)
    for player in players.sample_players(server.world):
        chance = random.Random(f"likes {player.id}")
        others = [look.id for look in listed if look.user_id != player.id]
        garments = [garment.id for garment in chance.sample(server.world.designed_garments, _SAMPLE_LIKED_GARMENTS)]
        for kind, ids in ((GARMENT, garments), (LOOK, chance.sample(others, min(_SAMPLE_LIKED_LOOKS, len(others)))),
                          (BRAND, chance.sample(brand_ids, _SAMPLE_LIKED_BRANDS))):
            for item_id in ids:
                set_liked_by(server, player.id, kind, item_id)


def _save_looks(server: Server, player: players.SamplePlayer, sample_looks: tuple[players.SampleLook, ...]) -> None:
    for look in sample_looks:
        looks.save(server, looks.Look(player.id, list(look.product_ids), bodies.PERSONS[player.person_id].skin,
                                      player.person_id, label=look.label, background=look.background,
                                      rating=look.rating))


def user_data_model(server: Server, account: Account) -> dict:
    from . import borrowing, rally  # which list profiles
    from . import store  # which sends this model

    level = tiers.level_of(account.closet_value)
    probation_end = account.clan_joined_at + configuration.value(server, "clan_probationary_period")
    return {
        "$": "UserData",
        "id": account.id,
        "type_id": "default",
        **{name: getattr(account, name) for name in _SENT_AS_THEY_ARE},
        "closet_level": level,
        "ticket_cap": tiers.ticket_cap(level),
        "ticket_capped": account.tickets >= tiers.ticket_cap(level),
        "install_time": str(account.installed_at),
        "tutorial_type": "install_game" if account.uses_old_login_flow else "initialize_user",
        "nuf_completed": 1,
        "us_nuf_completed": True,
        "level_up_rewards": configuration.toggle(server, "level_up_rewards"),
        "clan_joined_ts": account.clan_joined_at,
        "actual_clan_joined_ts": account.clan_joined_at,
        "probationary": bool(account.clan_id) and server.now() < probation_end,
        "wallet_buff_expire_ts": account.wallet_buff_expires,
        "video_eligible": partner_rewards.videos_today(server, account) < partner_rewards.video_cap(server),
        "video_view_count": partner_rewards.videos_today(server, account),
        "video_upsell": account.tickets < VIDEO_UPSELL_BELOW,
        "video_order": server.db.setting("video_order", VIDEO_ORDER),
        "buff_1_expiration": account.user_buff_expires,
        "button_ordering_list": [{"type": name} for name in account.account_buttons],
        "sale_data": store.sale_data(server),
        "ticket_buff": store.ticket_multiplier(server, account.id),
        **borrowing.user_data_fields(server, account),
        **rally.user_data_fields(server, account),
    }


def details_model(account: Account) -> dict:
    return {
        "$": "UserDetailsData",
        "id": account.id,
        "type_id": "default",
        "user_email": account.email,
        "pending_email": account.pending_email,
        "facbeook_id": account.facebook_id,
        "facbeook_username": account.facebook_username,
        "friends_visibility": account.friends_visibility,
        "bandwidth_saver_mode": account.bandwidth_saver_mode,
    }


def profile_model(server: Server, account: Account, kind: str = "UserProfileData") -> dict:
    from . import clan_state  # which builds on the profiles

    garments = (server.world.products[garment_id] for garment_id in closet.owned_ids(server, account.id))
    return {
        "$": kind,
        "id": account.id,
        **summary(account),
        "user_facebook_id": account.facebook_id,
        "user_sub_loc": account.location,
        "user_style_stars": account.style_stars,
        "user_style_rating": round(account.style_stars * 1000),
        "user_career_stars": account.career_stars,
        "user_likes": looks.likes_received(server, account.id),
        "user_outfit_count": looks.count_by(server, account.id),
        "user_friends_count": friends_count(account),
        "user_seasonal_closet_value": sum(garment.price for garment in garments if garment.season == CURRENT_SEASON),
        "closet_level": tiers.level_of(account.closet_value),
        "clan_id": account.clan_id,
        "clan_profile_name": clan_state.name_of(server, account.id) if account.clan_id else "",
    }


def summary(account: Account) -> dict:
    return {
        "user_id": account.id,
        "user_name": account.user_name,
        "user_closet_value": account.closet_value,
        "user_photo": account.profile_url,
        "user_photo_version": account.profile_version,
    }


def friends_count(account: Account) -> int:
    """A player's own friends are those of their Facebook login; a player of the sample world has friends of its own,
    whom nobody else meets."""
    if account.id < FIRST_PLAYER_ID:
        return players.friends_count(account.id)
    return len(friend_ids(account))


def friend_ids(account: Account) -> list[int]:
    return [*players.FRIEND_IDS, *account.added_friend_ids] if account.facebook_id else []


def own_models(server: Server, account: Account) -> list[dict]:
    """All that a client holds about its own player, but for the closet."""
    from .tutorials import progress_models

    return [user_data_model(server, account), details_model(account), profile_model(server, account),
            *progress_models(server, account)]


@content(rf"profile/(?P<user_id>[0-9]+){SIZE_SUFFIX}?[.]jpg")
def portrait(download: Download, user_id: int, size_class: str | None) -> Drawing:
    """A player in their first look."""
    look = found(looks.first_by(download.server, user_id))
    return Drawing(art.render_look, look.figure(download.server.world), _PORTRAIT_SIZE, "portrait", look.background)
