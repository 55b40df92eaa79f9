"""One entry of the garment catalogue: a garment, a hair style in one colour, a hair accessory or a face."""

from enum import Enum, StrEnum, auto
from typing import NamedTuple

from .. import art

LARGEST_ID = 149_999  # the client's garment sets hold no more


class SuperType(StrEnum):
    GARMENT = "garment"
    HAIR = "hair"
    HAIR_ACCESSORY = "hair_accessory"
    MAKEUP = "makeup"
    DEFAULT = "default"


class Season(NamedTuple):
    year: int
    collection: str


CURRENT_SEASON = Season(2026, "Fall")
TRANSITION_SEASON = Season(2026, "Summer")
SEASONS = (CURRENT_SEASON, TRANSITION_SEASON, Season(2026, "Spring"), Season(2025, "Winter"))


class Prize(Enum):
    NONE = auto()
    FOR_SALE = auto()
    EVENT_ONLY = auto()
    RALLY_ONLY = auto()


class Product(NamedTuple):
    id: int
    super_type: SuperType
    name: str
    item: art.Item
    secondary_title: str = ""
    brand_id: int = 0
    price: int = 0
    season: Season = CURRENT_SEASON
    is_new: bool = False  # arrived after the catalogue that ships with the application
    prize: Prize = Prize.NONE
    set_item: int = 0
    tags: tuple[int, ...] = ()
    closet_level: int = 1  # at which hair and makeup unlock
    uses_webp: bool = False
    uses_body_type_url: bool = False

    @property
    def is_for_sale(self) -> bool:
        return self.prize in (Prize.NONE, Prize.FOR_SALE)

    @property
    def costs_diamonds(self) -> bool:
        return self.prize is not Prize.NONE or self.season not in (CURRENT_SEASON, TRANSITION_SEASON)

    def filter_values(self) -> dict[str, str]:
        """What filters and event rules know a garment by, under the names of the wire. Empty for other products."""
        if not isinstance(self.item, art.Garment):
            return {}
        cut = self.item.design
        return {
            "user_filter_type": cut.filter_type,
            "user_sub_filter_type": cut.filter_subtype,
            "game_color": art.COLOURS[self.item.colour].family,
            "material": self.item.material or cut.materials[0],
            "pattern": self.item.pattern,
        }
