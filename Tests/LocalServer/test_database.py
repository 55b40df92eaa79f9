"""What the server keeps of its tables between calls."""

import tempfile
import unittest
from pathlib import Path

from LocalServer.core.database import Database, table

table("kept_rows (value INTEGER)")


class Kept(unittest.TestCase):
    def setUp(self):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        self.db = Database(Path(folder.name) / "server.sqlite")
        self.addCleanup(self.db.close)
        self.reads = 0

    def values(self) -> list[int]:
        def read() -> list[int]:
            self.reads += 1
            return self.db.column("SELECT value FROM kept_rows ORDER BY rowid")

        return self.db.kept("rows", read)

    def add(self, value: int) -> None:
        self.db.forget("rows")
        self.db.execute("INSERT INTO kept_rows VALUES (?)", value)

    def test_a_kept_answer_is_read_once_until_its_writer_forgets_it(self):
        self.add(1)
        self.assertEqual((self.values(), self.values(), self.reads), ([1], [1], 1))
        self.add(2)
        self.assertEqual((self.values(), self.reads), ([1, 2], 2))

    def test_what_a_transaction_read_before_it_rolled_back_is_read_again(self):
        self.add(1)
        with self.assertRaises(RuntimeError), self.db.transaction():
            self.add(2)
            self.assertEqual(self.values(), [1, 2])
            raise RuntimeError("the handler failed")
        self.assertEqual(self.values(), [1])


if __name__ == "__main__":
    unittest.main()
