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

# The two events of the new-user tutorial, which only a player in it sees. The first teaches the rules of an event,
# and asks for a piece that a new closet lacks; the second has none, and is dressed from the tutorial's closet.
FIRST_TUTORIAL_EVENT, SECOND_TUTORIAL_EVENT = 5, 6
TUTORIAL_EVENTS = {event.id: event for event in (
    Event(FIRST_TUTORIAL_EVENT, "First Impressions", "Your first night on the runway. Arrive in a dress, with a "
          "touch of pink.", "garden", "luncheon", {
              51: Rule("A dress", "exactly", 1, {"user_filter_type": "Dresses"}),
              52: Rule("Something pink", "or_more", 1, {"game_color": "Pink"}),
          }, allows_borrowing=False),
    Event(SECOND_TUTORIAL_EVENT, "Coffee with Friends", "No rules this time: pick what you love from your closet.",
          "city", "weekend", allows_borrowing=False),
)}


# The season: events that come and go on the server's clock, around the four above that never close.

DAY = 24 * 60 * 60
HOUR = 60 * 60
SEASON_DAYS = 14
SEASON_LENGTH = SEASON_DAYS * DAY
_IDS_PER_ROUND = 1000


class Kind:
    """What an event of the season is; each kind has a block of slots in every round of the season."""

    LIMITED = "limited"
    DAILY = "daily"
    FASHION_FIX = "fashion_fix"
    TOUR = "tour"
    SERIES = "series"
    INSTANT = "instant"
    CHARITY = "charity"
    PROMOTION = "promotion"
    WEB_PAGE = "web_page"
    STARTING_LOOK = "starting_look"
    HIDDEN_REQUIREMENTS = "hidden_requirements"
    CLOSET_MINIMUM = "closet_minimum"
    ARTICLE = "article"


# The first slot of each kind in a round, and how many slots it has.
_SLOTS = {
    Kind.LIMITED: (100, SEASON_DAYS),
    Kind.DAILY: (200, SEASON_DAYS),
    Kind.FASHION_FIX: (300, SEASON_DAYS),
    Kind.TOUR: (400, 12),
    Kind.SERIES: (500, 4),
    Kind.INSTANT: (600, SEASON_DAYS),
    Kind.CHARITY: (700, 1),
    Kind.PROMOTION: (710, 1),
    Kind.WEB_PAGE: (720, 1),
    Kind.STARTING_LOOK: (730, 1),
    Kind.HIDDEN_REQUIREMENTS: (740, 1),
    Kind.CLOSET_MINIMUM: (750, 1),
    Kind.ARTICLE: (760, 1),
}

FIX_WEEKDAYS = range(5)  # of the seven days of each week of a round
TOUR_TIERS = 4
TOUR_EVENTS_PER_TIER = 3
TOUR_UNLOCK_STARS = (0.0, 5.0, 10.0, 20.0)
SERIES_DAYS = (0, 3, 6, 9)  # on which the events of a round's series open
CLOSET_MINIMUM = 20_000


@dataclass(frozen=True)
class Timed:
    """One event of the season with its dates; `number` counts the events of its kind within the round."""

    id: int
    kind: str
    round: int
    number: int
    entry_start: int
    entry_end: int
    voting_end: int
    ticket_cost: int
    theme: Event

    @property
    def is_daily(self) -> bool:
        return self.kind == Kind.DAILY


# Themes that the season's events are dressed in, taken in turn.
_THEMES = (
    Event(0, "Rooftop Brunch", "The city wakes up below you. Dress for the light, and for the view.", "city", "city_rain",
          {1: Rule("Something this season", "or_more", 1, _THIS_SEASON)}),
    Event(0, "Moonlit Gala", "Long dresses, longer shadows: the ballroom opens at ten.", "salon", "gala",
          {1: Rule("A dress", "exactly", 1, {"user_filter_type": "Dresses"})}),
    Event(0, "Seaside Stroll", "Salt in the air and sand in your shoes: keep it light.", "garden", "riviera",
          {1: Rule("Two pink pieces", "or_more", 2, {"game_color": "Pink"})}),
    Event(0, "Boardroom Power", "The pitch is at nine. Walk in as if the company were already yours.", "studio",
          "boardroom", {1: Rule("A jacket", "or_more", 1, {"user_filter_type": "Jackets"})}),
    Event(0, "Gallery Opening", "Nobody will be looking at the paintings.", "salon", "gala"),
    Event(0, "Picnic in the Park", "Gingham optional; a good hat is not.", "garden", "riviera",
          {1: Rule("At most one stripe", "or_less", 1, {"pattern": "Stripes"})}),
)


def _round_start(season_start: int, round_number: int) -> int:
    return season_start + round_number * SEASON_LENGTH


def event_id(round_number: int, kind: str, number: int) -> int:
    """Rounds before the seeding day have negative numbers; the formula keeps every id above the four fixed ones."""
    first_slot, _ = _SLOTS[kind]
    return (round_number + 2) * _IDS_PER_ROUND + first_slot + number


def timed_event(season_start: int, event_id_: int) -> Timed | None:
    """The season's event of this id, or None; the same id always gives the same event."""
    round_number, slot = divmod(event_id_, _IDS_PER_ROUND)
    round_number -= 2
    if round_number < -1:
        return None
    for kind, (first_slot, count) in _SLOTS.items():
        if first_slot <= slot < first_slot + count:
            return _make(season_start, round_number, kind, slot - first_slot)
    return None


def events_of_round(season_start: int, round_number: int) -> list[Timed]:
    made = (_make(season_start, round_number, kind, number)
            for kind, (_, count) in _SLOTS.items() for number in range(count))
    return [event for event in made if event is not None]


def events_around(season_start: int, moment: int) -> list[Timed]:
    """Every event whose round is the moment's or the one before: none lasts longer than two rounds.

    The round before the seeding day is played too, so that a new server already has events in voting and done.
    """
    current = (moment - season_start) // SEASON_LENGTH
    return [event for round_number in range(max(-1, current - 1), current + 1)
            for event in events_of_round(season_start, round_number)]


def _make(season_start: int, round_number: int, kind: str, number: int) -> Timed | None:
    start = _round_start(season_start, round_number)
    theme = _THEMES[(round_number * 7 + number + len(kind)) % len(_THEMES)]

    def timed(entry_start: int, entry_end: int, voting_end: int, tickets: int) -> Timed:
        return Timed(event_id(round_number, kind, number), kind, round_number, number, entry_start, entry_end,
                     voting_end, tickets, theme)

    day = start + number * DAY
    match kind:
        case Kind.LIMITED:  # one opens each day, for three days, then a day of voting
            return timed(day, day + 3 * DAY, day + 4 * DAY, 10)
        case Kind.DAILY:  # from six in the morning to midnight, then half a day of voting
            return timed(day + 6 * HOUR, day + DAY, day + DAY + 12 * HOUR, 5)
        case Kind.FASHION_FIX:
            if number % 7 not in FIX_WEEKDAYS:
                return None
            return timed(day, day + DAY, day + 2 * DAY, 0)
        case Kind.TOUR:  # the whole round; a tour entry completes on its own clock
            return timed(start, start + SEASON_LENGTH, start + SEASON_LENGTH, 10)
        case Kind.SERIES:
            opens = start + SERIES_DAYS[number] * DAY
            return timed(opens, opens + 3 * DAY, opens + 4 * DAY, 10)
        case Kind.INSTANT:
            return timed(day, day + DAY, day + DAY, 5)
        case _:  # the special events run through most of the round
            return timed(start, start + 10 * DAY, start + 12 * DAY, 10)


def tour_tier_id(round_number: int, tier: int) -> int:
    """Tiers are counted from 1; their ids follow the rounds as the events' do."""
    return (round_number + 2) * 10 + tier


def tour_tier(tier_id: int) -> tuple[int, int] | None:
    """The round and the tier of an id, or None."""
    round_number, tier = divmod(tier_id, 10)
    if round_number < 1 or not 1 <= tier <= TOUR_TIERS:
        return None
    return round_number - 2, tier


def tour_event_number(tier: int, position: int) -> int:
    return (tier - 1) * TOUR_EVENTS_PER_TIER + position
