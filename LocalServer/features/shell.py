"""Starting the game and keeping it going: the poll, the player's data and the game's data."""

from ..core.actions import Access, Call, action
from ..world import World, bodies, tiers
from ..world.products import Prize, SuperType
from . import avatar, brands, catalogues, clans, configuration, filters, profiles, shop, store, tutorials, voting_help

POLL_SECONDS = 300
GAME_KEY = "game"

_SCREENS = (  # in the order of their bits in "visited_screen"
    "inboxscreen", "featuredscreen", "ratedlooksscreen", "eventsscreen", "shopscreen", "profilescreen", "dressscreen",
    "freedressscreen", "votescreen", "fashionfixscreen", "clanscreenultra", "eventscreenultra", "profilescreenultra",
    "clanstartscreen", "clansearchscreen",
)


@action("Poll", Access.OPEN)
def poll(call: Call) -> dict:
    return {"next_poll": POLL_SECONDS}


@action("LaunchGame", Access.OPEN)
def launch_game(call: Call) -> dict:
    call.send(configuration.toggles_model(call.server))
    return {}


@action("GetUserData", Access.USER)
def get_user_data(call: Call) -> dict:
    holder = call.server.accounts.of_session(call.text("sid", ""))
    is_open = holder is not None and holder.id == call.account.id
    # Sent with a session's first reply only: a rule sent later would vouch for replies cached before it.
    call.cache_rules = {} if is_open else shop.cache_rules(call.server)
    return session_data(call, call.text("sid") if is_open else call.server.accounts.open_session(call.account))


def session_data(call: Call, session_id: str) -> dict:
    """What every reply that begins or refreshes a session holds."""
    account = call.account
    call.send(configuration.toggles_model(call.server), *profiles.own_models(call.server, account),
              voting_help.voting_story_model())
    if account.clan_id:
        # The dressing room lists the clan's closet without asking for it.
        clans.send_clan(call)
    return {
        "sid": session_id,
        "UserData": [account.id],
        "GetGarments": {GAME_KEY: True},
        **catalogues.offers(call),
        "body_type_map": bodies.BODY_TYPE_BITS,
        "fyber_data": {"id": "", "key": ""},
        "country": account.country,
        "UseTcp": False,
        "EmailPermissions": account.email_permissions,
        "Promo": call.db.setting("promo", False),
        "is_sale_active": store.sale(call.server) is not None,
        "NewData": {"new_messages": account.new_messages},
        "LandingData": {"scene_name": account.landing_scene, "scene_tab_id": "", "scene_event_id": ""},
        "GameVotingStoryId": voting_help.VOTING_STORY_ID,
        **tutorials.session_fields(call),
    }


@action("GetGarments", kept_by_client=True)
def get_garments(call: Call) -> dict:
    season_key = call.text("season_key", "")
    if season_key != GAME_KEY:
        garments = [garment for garment in call.world.garments if "{} {}".format(*garment.season) == season_key]
        return {"season_key": season_key, "GarmentData": [garment.id for garment in garments]}

    texts = filters.value_texts(call.world) | configuration.text_table(call.server, call.account.language)
    call.send(
        configuration.game_data_model(call.server, texts),
        *brands.models(call.server),
        *avatar.person_models(call.world),
        *_tier_models(call.world),
        shop.pack_model(call.world, store.packs_bought(call.server, call.account.id)),
    )
    return {"season_key": season_key, "BrandData": brands.ids(), **filters.filter_data(call.world)}


def event_only_garments(world: World) -> list[int]:
    return [garment.id for garment in world.designed_garments if garment.prize is Prize.EVENT_ONLY]


def _tier_models(world: World) -> list[dict]:
    def unlocked_at(level: int, super_type: SuperType) -> list[int]:
        return [item.id for item in world.beauty_of_type(super_type) if item.closet_level == level]

    prizes = event_only_garments(world)

    return [{
        "$": "ClosetValueTierData",
        "id": level,
        "closet_level": level,
        "unlock_value": unlock_value,
        "next_tier_id": level + 1 if level < len(tiers.UNLOCK_VALUES) else 0,
        "ticket_cap": tiers.ticket_cap(level),
        "production_ready": True,
        "level_up_msg": f"Your closet has reached level {level}.",
        "level_up_img": f"level_up/{level}.jpg",
        "hair": unlocked_at(level, SuperType.HAIR),
        "makeup": unlocked_at(level, SuperType.MAKEUP),
        "minimum_style_score_boost": tiers.score_boost(level),
        "reward_prizes": tiers.reward_prizes(level, tiers.prize_garment(prizes, level)),
    } for level, unlock_value in enumerate(tiers.UNLOCK_VALUES, start=1)]


@action("VisitScreen")
def visit_screen(call: Call) -> dict:
    call.account.visited_screen |= 1 << _SCREENS.index(call.choice("screen", _SCREENS))
    return {}


@action("SetPushToken")
def set_push_token(call: Call) -> dict:
    """Nothing is pushed from here, so the token itself is not kept."""
    call.account.push_status = call.choice("status", ("enabled", "disabled"))
    return {}


@action("LogToolbox")
def note_answer(call: Call) -> dict:
    """The answer to a prompt. The log line that every call leaves is all that becomes of it."""
    return {}
