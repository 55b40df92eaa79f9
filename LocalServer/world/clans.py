"""The fashion houses that computer players run, beside the sample clan, and the computer players in them.

The computer players have no accounts, so that the leaderboards and the voting crowd stay the thirty sample players.
Their ids lie between the sample players' and the players', and each wears the portrait of a sample player.
"""

import random
from dataclasses import dataclass

REGIONS = ("na", "eu", "au", "sa", "ca", "asia", "africa")
LANGUAGES = ("en", "pt", "fr", "it", "de", "es")
PUBLIC, PRIVATE, CLOSED = "0", "1", "2"

FIRST_COMPUTER_ID = 101
SAMPLE_PORTRAITS = 30  # the sample players' ids run from 1

_HOUSE_NAMES = (
    "Maison Lumiere", "Velvet Row", "Casa Aurora", "Studio Nord", "The Linen Club", "Atelier Sol", "Satin and Steel",
    "Moda Verde", "Silk Road Society", "Haus Edelweiss", "Coastline Collective", "Rosa Brava", "Tailors of Lisbon",
    "Midnight Muses", "Sakura Stitch", "Savanna Style", "Maple Runway", "Bondi Beachwear", "Andes Knitters",
    "Sunday Best", "Pearl Harbour Chic", "Couture Milano", "Denim Dynasty", "Golden Thread", "Atlas Atelier",
    "Quiet Luxury",
)
_DESCRIPTIONS = (
    "Bold colour every day.", "We vote kindly and lend often.", "Vintage hunters welcome.", "Minimal and modern.",
    "Runway first, sleep later.", "Street style with a smile.",
)
_FIRST_NAMES = ("Alba", "Bea", "Cora", "Dina", "Eva", "Fleur", "Gia", "Hedda", "Iris", "Jade", "Kira", "Lena", "Maia",
                "Noor", "Olga", "Pia", "Quinn", "Rosa", "Sade", "Tess", "Uma", "Vera", "Wren", "Xena", "Yara", "Zoe")
_LAST_NAMES = ("Amari", "Berg", "Costa", "Diaz", "Eklund", "Ferro", "Gallo", "Haas", "Ito", "Jensen", "Kahn", "Lopes",
               "Moreau", "Nolan", "Ortiz", "Park")


@dataclass(frozen=True)
class ComputerPlayer:
    id: int
    name: str
    portrait_of: int  # the sample player whose portrait and looks this one shows
    is_active: bool


@dataclass(frozen=True)
class SampleHouse:
    id: int
    name: str
    desc: str
    status: str
    region: str
    language: str
    capacity: int
    has_photo: bool
    match_me: bool
    leader: ComputerPlayer
    coleaders: tuple[ComputerPlayer, ...]
    members: tuple[ComputerPlayer, ...]  # the others
    applicants: tuple[ComputerPlayer, ...]
    hands_over: bool  # the leader is offering the first co-leader the lead

    @property
    def everybody(self) -> tuple[ComputerPlayer, ...]:
        return (self.leader, *self.coleaders, *self.members)


def computer_name(player_id: int) -> str:
    return f"{_FIRST_NAMES[player_id % len(_FIRST_NAMES)]} {_LAST_NAMES[player_id % len(_LAST_NAMES)]}"


def computer_portrait(player_id: int) -> int:
    """The sample player whose portrait the computer player wears."""
    return 1 + player_id % SAMPLE_PORTRAITS


def sample_houses() -> list[SampleHouse]:
    """Clans 2 onwards: every region, language and status, one of them full, one invite-only with applicants, one in
    the middle of handing over, and a few without a picture."""
    chance = random.Random("houses")
    next_id = FIRST_COMPUTER_ID
    houses = []

    def people(count: int) -> tuple[ComputerPlayer, ...]:
        nonlocal next_id
        made = []
        for _ in range(count):
            made.append(ComputerPlayer(next_id, computer_name(next_id), computer_portrait(next_id),
                                       chance.random() > 0.25))
            next_id += 1
        return tuple(made)

    for index, name in enumerate(_HOUSE_NAMES):
        house_id = index + 2
        status = (PUBLIC, PUBLIC, PRIVATE, CLOSED)[index % 4]
        full = index == 4
        capacity = 6 if full else 20
        size = capacity if full else 2 + index % 5
        leader, *others = people(size)
        coleaders, members = tuple(others[:1]), tuple(others[1:])
        houses.append(SampleHouse(
            id=house_id, name=name, desc=_DESCRIPTIONS[index % len(_DESCRIPTIONS)], status=status,
            region=REGIONS[index % len(REGIONS)], language=LANGUAGES[index % len(LANGUAGES)], capacity=capacity,
            has_photo=index % 5 != 3, match_me=index % 3 == 0, leader=leader, coleaders=coleaders, members=members,
            applicants=people(3) if index == 2 else (), hands_over=index == 6 and bool(coleaders)))
    return houses
