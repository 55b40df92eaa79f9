"""The pages of a profile that are read from the server: a player's looks, a page at a time, and likes."""

from ..core.actions import Call, action
from ..core.errors import Refusal
from . import likes, looks, profiles

LOOKS_ON_A_PAGE = 12


@action("GetUserOutfits")
def get_user_outfits(call: Call) -> dict:
    """Newest first. "index" counts the looks sent so far, and "last_index" asks for those after it."""
    user_id = call.integer("target_user_id", default=call.account.id)
    owner = call.server.accounts.get(user_id)
    if owner is None:
        raise Refusal("Player not found", "That player is no longer here.")
    start = max(0, call.integer("last_index", default=0))
    newest_first = [look for look in reversed(looks.by_user(call.server, user_id))]
    page = newest_first[start:start + LOOKS_ON_A_PAGE]
    call.send(profiles.profile_model(call.server, owner), *(looks.model(call.server, look) for look in page))
    return {
        "UserOutfitData": [look.id for look in page],
        "index": start + len(page),
        "closet_value_tier_story_id": -1,
    }


@action("GetUserLikes")
def get_user_likes(call: Call) -> dict:
    """Every like at once: "index" counts them, so that a client that pages asks after the last. The liked looks come
    with their models and their owners' profiles, since the page shows them as cards."""
    liked = likes.liked_by(call.server, call.integer("target_user_id", default=call.account.id))
    liked_looks = [look for look_id in liked[likes.REPLY_KEYS[likes.LOOK]] if (look := looks.get(call.server, look_id))]
    owners = sorted({look.user_id for look in liked_looks})
    call.send(*(looks.model(call.server, look) for look in liked_looks),
              *(profiles.profile_model(call.server, account) for owner in owners
                if (account := call.server.accounts.get(owner))))
    return {**liked, "index": sum(len(ids) for ids in liked.values())}
