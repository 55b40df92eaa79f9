"""The article that explains voting, which the sign-in replies name and bring."""

VOTING_STORY_ID = 9100
_VOTING_STORY = (
    "How Voting Works",
    "Two looks entered in the same event come up side by side. Tap the one that answers the theme better.",
    "Can't choose? Call them even, or skip the pair. Every vote earns you a ticket, up to your cap.",
    "When voting ends, every look's rating is the share of the votes it won.",
)


def voting_story_model() -> dict:
    title, *paragraphs = _VOTING_STORY
    rows = [{"$": "StoryElementData", "id": VOTING_STORY_ID * 100 + number, "story_id": VOTING_STORY_ID,
             "layout": "story_txt", "text": paragraph, "elements": []} for number, paragraph in enumerate(paragraphs)]
    return {"$": "StoryData", "id": VOTING_STORY_ID, "version": 1, "primary_template": "feed",
            "primary_header": title, "primary_attribution": "The Tivro Editors", "primary_text": paragraphs[0],
            "primary_action": "", "footer_action": "", "full_img_url": "", "shopping_page": [],
            "article_data": rows, "photo_credit_text": "", "photo_credit_url": "", "sub_title": "",
            "sub_webpage_link": "", "sub_email_subscribe_link": "", "event_data": "", "feature_image": ""}
