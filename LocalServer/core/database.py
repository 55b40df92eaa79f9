"""The server's state: one SQLite file, whose tables the features declare."""

import json
import sqlite3
from collections.abc import Callable
from contextlib import contextmanager
from pathlib import Path

_SCHEMA = ["CREATE TABLE IF NOT EXISTS settings (name TEXT PRIMARY KEY, value TEXT NOT NULL)"]


def table(definition: str) -> None:
    """Declares a table, as "name (columns)"; it is created when the database opens."""
    _SCHEMA.append(f"CREATE TABLE IF NOT EXISTS {definition}")


class Database:
    """Used from the event loop's thread only."""

    def __init__(self, path: Path):
        self._connection = sqlite3.connect(path, isolation_level=None)
        self._connection.row_factory = sqlite3.Row
        self._kept: dict = {}
        self.execute("PRAGMA journal_mode = WAL")
        self.execute("PRAGMA synchronous = NORMAL")
        with self.transaction():
            for statement in _SCHEMA:
                self.execute(statement)

    def close(self) -> None:
        self._connection.close()

    @contextmanager
    def transaction(self):
        self.execute("BEGIN")
        try:
            yield
        except BaseException:
            self.execute("ROLLBACK")
            self._kept.clear()  # some may have been read from what was just undone
            raise
        self.execute("COMMIT")

    def execute(self, statement: str, *values) -> sqlite3.Cursor:
        return self._connection.execute(statement, values)

    def execute_many(self, statement: str, rows) -> None:
        self._connection.executemany(statement, rows)

    def row(self, query: str, *values) -> sqlite3.Row | None:
        return self.execute(query, *values).fetchone()

    def column(self, query: str, *values) -> list:
        # Plain tuples: making a row that can be read by name costs more than the read itself in a long column.
        cursor = self._connection.cursor()
        cursor.row_factory = None
        return [value for value, in cursor.execute(query, values)]

    def kept(self, key, read: Callable):
        """What read() gives, read once and kept under key until forget(key), or until a transaction rolls back.

        For a long answer from tables that change seldom and only where their writer forgets it."""
        if key not in self._kept:
            self._kept[key] = read()
        return self._kept[key]

    def forget(self, key) -> None:
        self._kept.pop(key, None)

    def value(self, query: str, *values):
        row = self.row(query, *values)
        return None if row is None else row[0]

    def setting(self, name: str, default=None):
        text = self.value("SELECT value FROM settings WHERE name = ?", name)
        return default if text is None else json.loads(text)

    def set_setting(self, name: str, value) -> None:
        self.execute("INSERT OR REPLACE INTO settings VALUES (?, ?)", name, json.dumps(value))

    def update_setting(self, name: str, members: dict) -> None:
        self.set_setting(name, self.setting(name, {}) | members)
