"""The ladder of closet levels."""

from bisect import bisect_right

# The closet value at which each level begins, from level 1.
UNLOCK_VALUES = (0, 5_000, 15_000, 25_000, 40_000, 60_000, 90_000, 130_000, 180_000, 250_000, 350_000, 500_000)


def level_of(closet_value: int) -> int:
    return max(1, bisect_right(UNLOCK_VALUES, closet_value))


def unlock_value(level: int) -> int:
    if not 1 <= level <= len(UNLOCK_VALUES):
        raise ValueError(f"there is no closet level {level}")
    return UNLOCK_VALUES[level - 1]


def ticket_cap(level: int) -> int:
    return 145 + 5 * level


def score_boost(level: int) -> float:
    """The least style score that a look of a closet at this level earns."""
    return round(0.25 * (level - 1), 2)


def prize_garment(garment_ids: list[int], level: int) -> int | None:
    """The prize garment of a level, taken in turn from the garments that only events give."""
    return garment_ids[level % len(garment_ids)] if garment_ids else None


def reward_prizes(level: int, prize_garment_id: int | None) -> dict:
    """What reaching the level pays: cash and tickets always past level 1, diamonds every third level, and a prize
    garment when there is one to give. Garments go as a text of ids joined by commas, as the server always sent them."""
    if level <= 1:
        return {"tickets": 0, "cash": 0, "diamonds": 0, "garments": ""}
    return {
        "tickets": 5 + level,
        "cash": 500 * level,
        "diamonds": 10 * level if level % 3 == 0 else 0,
        "garments": str(prize_garment_id) if prize_garment_id else "",
    }
