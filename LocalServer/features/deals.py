"""The partners' shopping deals: featured garments with their likes, the deals of the partners and of the diamond
rewards program, and the program's steps. All of it is answered by one action."""

from ..core.actions import Call, action
from ..world.products import Prize
from ..world.brands import BRANDS

_FEATURED_IDS = (501, 502, 503, 504)  # the last has no garment in the catalogue
_DEAL_IDS = (601, 602, 603, 604, 605)  # 605 is named, but no model of it is sent
_UNKNOWN_GARMENT = 999_999


def featured_items(call: Call) -> list[dict]:
    """The featured garments of the partners' shops, the deals' and what's hot's alike; the last one is no garment of
    the catalogue."""
    garments = [garment for garment in call.world.designed_garments if garment.prize is Prize.NONE][:3]
    items = [{"$": "ShopOnlineFeaturedItemsData", "id": featured_id, "item_id": str(garment.id),
              "item_name": garment.name, "brand_name": BRANDS[garment.brand_id].name,
              "price_override": garment.price * 10, "sale_price": garment.price * 8 if index == 0 else 0,
              "url": f"shop.example/items/{garment.id}", "img_url": "", "production_ready": True}
             for index, (featured_id, garment) in enumerate(zip(_FEATURED_IDS, garments))]
    items.append({"$": "ShopOnlineFeaturedItemsData", "id": _FEATURED_IDS[3], "item_id": str(_UNKNOWN_GARMENT),
                  "item_name": "Silk Scarf", "brand_name": "Atelier Nord", "price_override": 1250, "sale_price": 0,
                  "url": "https://shop.example/items/scarf", "img_url": "", "production_ready": True})
    return items


def featured_likes(featured: list[dict]) -> dict[str, int]:
    """The likes of the featured garments by their ids: the first garment is liked, the second has no likes, the third
    and the unknown one no entry."""
    liked = [item for item in featured if int(item["item_id"]) != _UNKNOWN_GARMENT]
    return {liked[0]["item_id"]: 42, liked[1]["item_id"]: 0} if len(liked) > 1 else {}


def _deals() -> list[dict]:
    def deal(deal_id: int, brand_id: int, **fields) -> dict:
        return {"$": "ShopOnlineDealsData", "id": deal_id, "brand_title": BRANDS[brand_id].name,
                "img_url": f"brands/{brand_id}.png", "version": 1, "production_ready": True, "tag": "",
                "code": "", "url": "", "rules_link": "", "title": "", "sub_title": "", "diamond_rewards": False,
                "diamond_rewards_info": "", **fields}

    return [
        deal(601, 11, title="20% off the new season", sub_title="On everything in the autumn edit, this week only.",
             tag="EXCLUSIVE", code="TIVRO20", url="shop.example/autumn", rules_link="https://shop.example/rules"),
        deal(602, 12, title="Free delivery", sub_title="On any order over fifty.", url="https://shop.example/free"),
        deal(603, 13, title="In stores now", sub_title="Visit a boutique near you for the spring looks.", tag="NEW"),
        deal(604, 14, diamond_rewards=True, diamond_rewards_info="Earn 50 diamonds with your first order",
             sub_title="Shop through the link and the diamonds follow.", tag="REWARD", code="DIAMOND50",
             url="shop.example/rewards"),
    ]


_STEPS = [
    {"title": "Shop with a partner", "description": "Open a rewards deal and shop as you always do.",
     "image_url": "brands/11.png", "layout": "reward_step", "link_url": "https://shop.example/one"},
    {"title": "Finish your order", "description": "Use the deal's code when you pay.",
     "image_url": "brands/12.png", "layout": "reward_step", "link_url": "https://shop.example/two"},
    {"title": "Collect your diamonds", "description": "They reach your inbox within a day.",
     "image_url": "", "layout": "reward_step", "link_url": ""},
]


@action("GetUserShopOnline")
def get_user_shop_online(call: Call) -> dict:
    featured, deals = featured_items(call), _deals()
    call.send(*featured, *deals)
    return {
        "Email_Status": 2 if call.account.email_permissions else 0,
        "Email_Status_Text": "Hear first of our partners' offers.",
        "Likes": featured_likes(featured),
        "Items": [item["id"] for item in featured],
        "Deals": {f"deal_{deal_id}": deal_id for deal_id in _DEAL_IDS},
        "diamond_rewards_steps": _STEPS,
    }
