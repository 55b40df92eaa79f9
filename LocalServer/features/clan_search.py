"""Finding a fashion house by its name, region, language and privacy, a page at a time."""

from ..core.actions import Call
from ..core.errors import BadRequest
from . import clan_state
from .clans import verb

PAGE_SIZE = 10


@verb("search")
def search(call: Call) -> dict:
    """Keywords match a part of the name in any case. "status" "0" keeps every house, "1" and "2" only theirs."""
    keywords = call.text("keywords", "").strip().lower()
    page = call.integer("page", default=1)
    if page < 1:
        raise BadRequest("page starts at 1")
    regions = _codes(call, "region", clan_state.REGIONS)
    languages = _codes(call, "language", clan_state.LANGUAGES)
    status = clan_state.code_of(call, "status", clan_state.STATUSES) if "status" in call.params else "0"

    found = [house for house in clan_state.all_houses(call.server)
             if keywords in house.name.lower()
             and (not regions or house.region in regions)
             and (not languages or house.language in languages)
             and (status == "0" or house.status == status)]
    shown = found[(page - 1) * PAGE_SIZE:page * PAGE_SIZE]

    leaders, member_ids = {}, {}
    for house in shown:
        people = clan_state.members(call.server, house)
        leaders[str(house.id)] = house.leader_id
        member_ids[str(house.id)] = [member.id for member in people]
        call.send(clan_state.clan_model(call.server, house, people))
        if leader := clan_state.person(call.server, house.leader_id):
            call.send(clan_state.profile_of(call.server, leader))
    return {"page": page, "clanIds": [house.id for house in shown], "leaderUserProfileIds": leaders,
            "userProfileIds": member_ids}


def _codes(call: Call, name: str, codes: tuple[str, ...]) -> set[str]:
    """One code or several joined by ",", in any case; none when the parameter is absent or empty."""
    given = [code.strip().lower() for code in call.text(name, "").split(",") if code.strip()]
    if unknown := [code for code in given if code not in codes]:
        raise BadRequest(f"{name} has {', '.join(unknown)}, which is none of {', '.join(codes)}")
    return set(given)
