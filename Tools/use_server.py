"""Points a settings file at another game server: python3 -m Tools.use_server URL SETTINGS_FILE"""

import http.client
import json
import os
import sys
import urllib.error
import urllib.request
from pathlib import Path

SECRETS = ("client_secret", "upload_salt", "signing_window")
BASES = ("content_base", "pixel_base")
PATIENCE_SECONDS = 5


class Problem(Exception):
    """What stands in the way, in words for the person who starts the game."""


def read_settings(path: Path) -> dict:
    wanted = f"the server's {', '.join(SECRETS[:-1])} and {SECRETS[-1]}"
    try:
        settings = json.loads(path.read_text(encoding="utf-8"))
    except FileNotFoundError:
        raise Problem(f"There is no {path}. Write {wanted} into it, as a JSON object.") from None
    except (OSError, ValueError) as error:
        raise Problem(f"{path} cannot be read: {error}") from None
    if not isinstance(settings, dict) or not all(settings.get(key) for key in SECRETS):
        raise Problem(f"{path} must be a JSON object with {wanted}.")
    return settings


def check_that_it_answers(url: str) -> None:
    """Sends the one request that needs no signature."""
    try:
        with urllib.request.urlopen(f"{url}/api.php?a=Poll", b"&action=Poll", PATIENCE_SECONDS):
            pass
    except urllib.error.HTTPError as error:
        raise Problem(f"{url} is not a working game server: it answers with status {error.code}.") from None
    except (OSError, ValueError, http.client.HTTPException) as error:
        raise Problem(f"The server at {url} cannot be reached: {getattr(error, 'reason', error)}") from None


def with_server(settings: dict, url: str) -> dict:
    """Content and pixels follow the game server, unless they were given addresses of their own."""
    previous = settings.get("api_base")
    following = {key: url for key in BASES if settings.get(key, previous) == previous}
    return settings | following | {"api_base": url}


def write_settings(path: Path, settings: dict) -> None:
    draft = path.with_name(path.name + ".new")
    try:
        with open(draft, "w", encoding="utf-8", opener=lambda name, flags: os.open(name, flags, 0o600)) as file:
            file.write(json.dumps(settings, indent=2) + "\n")
        draft.replace(path)
    except OSError as error:
        raise Problem(f"{path} cannot be written: {error.strerror}") from None


def use_server(url: str, path: Path) -> None:
    url = url.rstrip("/")
    settings = read_settings(path)
    check_that_it_answers(url)
    write_settings(path, with_server(settings, url))


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    try:
        use_server(sys.argv[1], Path(sys.argv[2]))
    except Problem as problem:
        sys.exit(str(problem))
