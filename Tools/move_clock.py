"""Moves the clock of a running local server on: python3 -m Tools.move_clock SETTINGS_FILE HOURS"""

import json
import sys
import urllib.error
import urllib.request
from datetime import datetime, timezone
from pathlib import Path

PATIENCE_SECONDS = 5


class Problem(Exception):
    """What stands in the way, in words for the person who plays."""


def server_address(settings: Path) -> str:
    try:
        return json.loads(settings.read_text(encoding="utf-8"))["api_base"]
    except (OSError, ValueError, KeyError, TypeError):
        raise Problem(f"No local server has run with {settings.parent.parent} as its data folder.") from None


def move_clock(address: str, hours: float) -> int:
    """Returns the server's time once the clock has moved."""
    body = json.dumps({"seconds": round(hours * 3600)}).encode()
    try:
        with urllib.request.urlopen(f"{address}/control/advance_clock", body, PATIENCE_SECONDS) as reply:
            return json.load(reply)["now"]
    except urllib.error.HTTPError as error:
        raise Problem(f"The server at {address} does not let its clock be moved (status {error.code}).") from None
    except OSError:
        raise Problem(f"The local server at {address} is not running: start ./play first.") from None


def main(arguments: list[str]) -> None:
    settings, hours = Path(arguments[0]), arguments[1]
    try:
        if not float(hours) > 0:
            raise ValueError
    except ValueError:
        raise Problem(f"The clock moves on by a number of hours above 0, not by \"{hours}\".") from None
    now = move_clock(server_address(settings), float(hours))
    print(f"The server's clock reads {datetime.fromtimestamp(now, timezone.utc):%Y-%m-%d %H:%M} UTC.")


if __name__ == "__main__":
    try:
        main(sys.argv[1:])
    except Problem as problem:
        sys.exit(str(problem))
