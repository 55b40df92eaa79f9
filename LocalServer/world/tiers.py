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
