"""A few styling events that are always open, with every kind of rule between them."""

from dataclasses import dataclass, field

from .products import CURRENT_SEASON, Product


@dataclass(frozen=True)
class Rule:
    """So many of a look's garments must meet all the conditions."""

    text: str
    kind: str  # "all", "exactly", "none", "or_more" or "or_less"
    count: int
    conditions: dict[str, str]  # in wire order: "year" before "collection", a type before its sub-type
    negated: tuple[str, ...] = ()  # conditions that a garment must not meet

    @property
    def bars_garments(self) -> bool:
        """Whether a single garment can break this rule, whatever else is worn."""
        return self.kind in ("all", "none")

    def allows(self, garment: Product) -> bool:
        return not self.bars_garments or self.is_met_by(garment) == (self.kind == "all")

    def is_met_by(self, garment: Product) -> bool:
        values = garment.filter_values()
        values.update(brand_id=str(garment.brand_id), year=str(garment.season.year),
                      collection=garment.season.collection)
        return all((values[name] == value) != (name in self.negated) for name, value in self.conditions.items())


@dataclass(frozen=True)
class Event:
    id: int
    title: str
    text: str
    background: str
    outfit: str  # shown on its banner
    rules: dict[int, Rule] = field(default_factory=dict)
    allows_borrowing: bool = True
    unlocks_beauty: bool = False


_THIS_SEASON = {"year": str(CURRENT_SEASON.year), "collection": CURRENT_SEASON.collection}

EVENTS = {event.id: event for event in (
    Event(1, "Garden Party", "Tea is laid under the roses. Come in something that can hold its own among them.",
          "garden", "riviera", {
              11: Rule("A dress", "exactly", 1, {"user_filter_type": "Dresses"}),
              12: Rule("Two pink pieces", "or_more", 2, {"game_color": "Pink"}),
              13: Rule("No leather", "all", 0, {"material": "Leather"}, negated=("material",)),
          }),
    Event(2, "Opening Night", "The curtain rises at eight, and everyone will be looking at the boxes.",
          "salon", "gala", {
              21: Rule("Only this season", "all", 0, _THIS_SEASON),
              22: Rule("A gown", "or_more", 1, {"user_filter_type": "Dresses", "user_sub_filter_type": "Gowns"}),
          }, unlocks_beauty=True),
    Event(3, "City Weekend", "Two days, one bag, and a table booked for nine.",
          "city", "city_rain", {
              31: Rule("A jacket, but not a black one", "or_more", 1,
                       {"user_filter_type": "Jackets", "game_color": "Black"}, negated=("game_color",)),
              32: Rule("Something from Corvina", "or_more", 1, {"brand_id": "21"}),
              33: Rule("At most one stripe", "or_less", 1, {"pattern": "Stripes"}),
          }),
    Event(4, "Your Signature Look", "No rules and no borrowing: show what is in your own closet.",
          "studio", "boardroom", allows_borrowing=False),
)}
