"""The inbox, as far as the top bar asks about it. Nobody sends messages yet."""

from ..core.actions import Call, action


@action("GetUserInbox")
def get_user_inbox(call: Call) -> dict:
    call.send({"$": "UserInboxData", "id": call.account.id, "user_messages": []})
    return {"new_messages": call.account.new_messages, "can_claim_allowance": False, "UserMessageData": []}
