"""The sample world: invented, and the same on every run. It holds no player's state."""

from collections.abc import Iterable
from functools import cached_property

from .. import art
from . import beauty, collection
from .products import LARGEST_ID, Product, SuperType


class World:
    def __init__(self, large: bool = False):
        self.large = large
        self._beauty = beauty.products()
        designed = [*collection.placeholders(), *self._beauty, *collection.garments()]
        self.products: dict[int, Product] = {product.id: product for product in designed}
        self._by_item = {product.item: product for product in designed if product.super_type != SuperType.DEFAULT}
        if large:
            self._fill_every_free_id()

    @cached_property
    def garments(self) -> list[Product]:
        """What the shop and the filters know, by ascending id."""
        return [product for _, product in sorted(self.products.items()) if product.super_type == SuperType.GARMENT]

    @cached_property
    def designed_garments(self) -> list[Product]:
        """The garments without the copies that the large world adds."""
        return [product for product in self._by_item.values() if product.super_type == SuperType.GARMENT]

    def beauty_of_type(self, super_type: SuperType) -> list[Product]:
        """The hair, the hair accessories or the makeup."""
        return [product for product in self._beauty if product.super_type == super_type]

    def garment(self, garment_id: int) -> Product | None:
        product = self.products.get(garment_id)
        return product if product and product.super_type == SuperType.GARMENT else None

    def ids_of(self, items: Iterable[art.Item]) -> list[int]:
        return [self._by_item[item].id for item in items]

    def _fill_every_free_id(self) -> None:
        originals = [garment for garment in self.designed_garments if not garment.set_item and not garment.is_new]
        for garment_id in range(1, LARGEST_ID + 1):
            if garment_id not in self.products:
                self.products[garment_id] = originals[garment_id % len(originals)]._replace(id=garment_id)
