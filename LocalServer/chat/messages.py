"""Room message bodies as the game writes them: one JSON object, the text in Base64, the time on the server's clock.

The members, their order, the quoted numbers and the joints are the game's own, so they are written by hand here too.
"""

import base64
import json

TEXT, LOOK_SHARE, IMAGE, ADVICE_REQUEST, ADVICE_ANSWER, PURCHASE_NOTICE, BROADCAST = range(7)


class _Writer:
    def __init__(self):
        self._text = "{"
        self._joint = ", "

    def add(self, name: str, value: str) -> "_Writer":
        if len(self._text) > 1:
            self._text += self._joint
        self._joint = ", "
        self._text += f"{json.dumps(name)}: {value}"
        return self

    def number(self, name: str, value: int) -> "_Writer":
        return self.add(name, str(int(value)))

    def string(self, name: str, value: str) -> "_Writer":
        return self.add(name, json.dumps(value, ensure_ascii=False))

    def quoted(self, name: str, value) -> "_Writer":
        return self.add(name, json.dumps(str(value)))

    def tight(self) -> "_Writer":
        self._joint = ","
        return self

    def finish(self) -> str:
        return self._text + " }"


def body(kind: int, sender_id: int, sender_name: str, text: str, ts: int, closet_level: int = 1,
         sender_closet_level: int = 1, image_url: str = "", advice_id: int = 0, appended_length: int = 0,
         look: dict | None = None) -> str:
    """The body of a message of that kind. A look share takes `look` with the look's members: "lookShareAvatarURL",
    "lookEventName", "lookUsername", "lookUserPhoto", "lookUserPhotoVersion", "lookClan", "lookRating", "lookUserID",
    "lookID" and "isEventResultShare"."""
    writer = _Writer().number("senderUserId", sender_id).string("senderUsername", sender_name).string(
        "message", base64.b64encode(text.encode()).decode())
    if kind == LOOK_SHARE:
        look = look or {}
        for name in ("lookShareAvatarURL", "lookEventName", "lookUsername", "lookUserPhoto"):
            writer.string(name, look.get(name, ""))
        writer.quoted("lookUserPhotoVersion", int(look.get("lookUserPhotoVersion", 0))).tight()
        writer.string("lookClan", look.get("lookClan", ""))
        writer.quoted("lookRating", f"{float(look.get('lookRating', 0)):f}")
        writer.quoted("lookUserID", int(look.get("lookUserID", 0)))
        writer.quoted("lookID", int(look.get("lookID", 0)))
        writer.quoted("isEventResultShare", "1" if look.get("isEventResultShare") else "0")
    elif kind == IMAGE:
        writer.string("imageURL", image_url)
    elif kind in (ADVICE_REQUEST, ADVICE_ANSWER):
        writer.quoted("adviceID", advice_id)
    if kind == PURCHASE_NOTICE:
        writer.quoted("msgType", kind)
    elif kind == ADVICE_ANSWER:
        writer.quoted("msgType", kind).tight().quoted("closetLevel", closet_level)
        writer.quoted("senderClosetLevel", sender_closet_level).quoted("appendedLength", appended_length)
    else:
        writer.quoted("msgType", kind).tight().quoted("closetLevel", closet_level).tight()
        writer.quoted("senderClosetLevel", sender_closet_level)
    return writer.number("ts", ts).finish()
