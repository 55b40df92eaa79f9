"""The categories that the client files garments under."""

from ..world import World

# The client puts "events" in front, and then expects Season at position 1 and Type at position 3.
_CATEGORIES = {
    "season": "Season",
    "brand_id": "Brand",
    "user_filter_type": "Type",
    "game_color": "Color",
    "material": "Material",
    "pattern": "Pattern",
    "other": "Other",
}
_OTHER_VALUES = ("Unworn", "Prizes", "Active Wear", "Designer")


def filter_data(world: World) -> dict:
    return {
        "filter_id": list(_CATEGORIES),
        "filter_names": _CATEGORIES,
        "GarmentData": [garment.id for garment in world.garments],
    }


def value_texts(world: World) -> dict[str, str]:
    """A text for every value of this world, for those that the text table does not know."""
    values = {value for garment in world.designed_garments for value in garment.filter_values().values()}
    return {f"filter_{value}": value for value in sorted(values.union(_OTHER_VALUES))}
