"""Congratulations that a lender sends to those who entered an event with a garment borrowed from them."""

from ..core.actions import Call, action
from . import events, inbox, looks

# Where the sender's text names the look's event.
EVENT_TITLE_MARK = "****"


@action("CongratulateUserOutfit")
def congratulate_user_outfit(call: Call) -> dict:
    """Mails the owner of each listed look that nobody has congratulated yet; a look is congratulated only once."""
    subject, content = call.text("subject", ""), call.text("content", "")
    for look_id in call.integers("outfit_id"):
        look = looks.get(call.server, look_id)
        if look is None or not looks.congratulate(call.server, look_id):
            continue
        call.send(looks.model(call.server, look))  # the lender's mail shows it congratulated
        theme = events.theme_of(call.server, look.event_id)
        text = content.replace(EVENT_TITLE_MARK, theme.title if theme else EVENT_TITLE_MARK)
        inbox.post(call.server, look.user_id, {"from_id": str(call.account.id), "subject": subject, "content": text})
    return {}
