"""The pages of a profile that are read a page at a time: a player's looks."""

from ..core.actions import Call, action
from ..core.errors import Refusal
from . import looks, profiles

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
