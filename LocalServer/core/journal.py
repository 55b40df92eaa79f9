"""What the server has received, kept in memory for tests to ask about."""

import asyncio
from collections import defaultdict


class Journal:
    """Lists of (name, entry) by kind: "calls", "downloads", "pixels" and "errors"."""

    def __init__(self, enabled: bool):
        self._enabled = enabled
        self._entries: dict[str, list[tuple[str, dict]]] = defaultdict(list)
        self._grown = asyncio.Event()

    def record(self, kind: str, name: str, entry: dict) -> None:
        if self._enabled:
            self._entries[kind].append((name, entry))
            self._grown.set()

    def entries(self, kind: str, name: str = "") -> list[dict]:
        """Oldest first. Downloads are chosen by a part of their address, the others by their whole name."""
        chosen = (lambda found: name in found) if kind == "downloads" else (lambda found: name in ("", found))
        return [entry for found, entry in self._entries[kind] if chosen(found)]

    async def wait_for(self, kind: str, name: str, count: int) -> None:
        while len(self.entries(kind, name)) < count:
            self._grown.clear()
            await self._grown.wait()

    def clear(self) -> None:
        self._entries.clear()
