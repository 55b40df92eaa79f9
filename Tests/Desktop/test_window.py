"""A new player's first minutes, played through the real window on a virtual display with the mouse and the keys.

Every other test drives the game from inside its process. This one starts the launcher as ./play does, on an X server
of its own, and touches only what a player touches. It waits for what the game writes (its device journal), for the
calls that the local server receives, and for pixels, never for time; the few bounds below only keep a broken build
from hanging.
"""

import base64
import contextlib
import ctypes
import json
import math
import os
import select
import shutil
import subprocess
import sys
import tempfile
import time
import unittest
import urllib.request
from pathlib import Path

from PIL import Image, ImageGrab

ROOT = Path(__file__).resolve().parents[2]
BUILD = Path(os.environ.get("TIVRO_BUILD_FOLDER", ROOT / "build" / "dev"))
PYTHON = "/usr/bin/python3"

# Far more than any step needs: only a game that never gets there meets it, and fails then rather than hangs.
HANG_SECONDS = 90

# Colours of the theme, as the window shows them.
ROSE = (194, 64, 94)
INK = (31, 27, 26)
PAPER = (250, 246, 241)
WHITE = (255, 255, 255)
BLUSH = (247, 228, 230)
CHARCOAL = (74, 68, 65)
LINEN = (241, 234, 225)
HAIRLINE = (221, 212, 201)

# A spinning wheel's ring, which a piece's tile shows until the piece has arrived: its track and its turning arc.
WHEEL = ((230, 227, 224), ROSE)
WHEEL_RADIUS = 23.5

# The three lines of the bottom bar's "More", which only an uncovered and undimmed bar shows.
BAR_AT_REST = ((645, 1218, CHARCOAL), (645, 1222, PAPER), (645, 1227, CHARCOAL), (645, 1235, CHARCOAL))

IN_MODIFY = 0x2


def close_to(colour, wanted, tolerance=6):
    return all(abs(a - b) <= tolerance for a, b in zip(colour, wanted))


class GrowingFile:
    """A file that another process writes, read through a descriptor of its own: each read takes what was added since
    the last, and a line counts once its end is there. Whatever becomes of its name, removed or renamed, what the
    writer adds is still read."""

    def __init__(self, path: Path):
        self._file = path.open("rb")
        self._unfinished = b""
        self.lines: list[str] = []

    def close(self):
        self._file.close()

    def read(self) -> list[str]:
        if os.fstat(self._file.fileno()).st_size < self._file.tell():  # Cut short by its writer: read anew.
            self._file.seek(0)
            self._unfinished, self.lines = b"", []
        *finished, self._unfinished = (self._unfinished + self._file.read()).split(b"\n")
        self.lines += [line.decode(errors="replace") for line in finished]
        return self.lines


class Journal:
    """The device journal and the game's log, read as they grow: inotify tells when they change, so nothing polls. A
    wait ends at once, and says so, when the game ends."""

    def __init__(self, folder: Path):
        self.path = folder / "services.log"
        self._libc = ctypes.CDLL(None, use_errno=True)
        self._fd = self._libc.inotify_init1(os.O_CLOEXEC | os.O_NONBLOCK)
        if self._fd < 0:
            raise OSError(ctypes.get_errno(), "inotify")
        self.log = self._follow(folder / "game.log")
        self._journal = None
        self._game = None
        self._game_ended = None

    def close(self):
        self._forget_game()
        for followed in (self.log, self._journal):
            if followed:
                followed.close()
        os.close(self._fd)

    def _follow(self, path: Path) -> GrowingFile:
        path.touch()
        # The watch is on the file itself, not on its name or folder.
        if self._libc.inotify_add_watch(self._fd, str(path).encode(), IN_MODIFY) < 0:
            raise OSError(ctypes.get_errno(), "inotify")
        return GrowingFile(path)

    def watch(self, game: subprocess.Popen):
        """From now on a wait ends when this game does."""
        self._forget_game()
        self._game = game
        self._game_ended = os.pidfd_open(game.pid)

    def expect_new_journal(self):
        """Before a launch: the game writes its journal from the start, into the file made here."""
        if self._journal:
            self._journal.close()
        self._journal = self._follow(self.path)

    def _forget_game(self):
        if self._game_ended is not None:
            os.close(self._game_ended)
        self._game, self._game_ended = None, None

    def lines(self) -> list[str]:
        return self._journal.read()

    def log_lines(self) -> list[str]:
        return self.log.read()

    def wait_for(self, line: str, count: int = 1):
        self._wait(lambda: self.lines().count(line) >= count,
                   lambda: f"the device journal never said {line!r}; its end: {self.lines()[-8:]}")

    def _touch_switches(self) -> list[str]:
        return [line for line in self.log_lines() if line in ("D/input: touches on", "D/input: touches off")]

    def wait_for_touches(self):
        """Until the game listens again: it stops for each transition, and starts a moment after its end."""
        self._wait(lambda: self._touch_switches()[-1:] != ["D/input: touches off"],
                   lambda: "the game never listened again")

    def wait_for_typing(self):
        """Until a text box takes the keys: while the player types, the game takes no touches."""
        self._wait(lambda: self._touch_switches()[-1:] == ["D/input: touches off"],
                   lambda: "no text box ever took the keys")

    def _wait(self, condition, failure):
        given_up = time.monotonic() + HANG_SECONDS
        while not condition():
            watched = [self._fd] + ([self._game_ended] if self._game_ended is not None else [])
            ready, _, _ = select.select(watched, [], [], max(0, given_up - time.monotonic()))
            if not ready:
                raise AssertionError(failure())
            if self._game_ended in ready and not condition():
                raise AssertionError(f"{failure()}: the game ended with {self._game.wait()}; the end of its log: "
                                     f"{self.log_lines()[-8:]}")
            while True:
                try:
                    os.read(self._fd, 65536)
                except BlockingIOError:
                    break


class Display:
    """An X server of its own, on the first free display number."""

    def __init__(self):
        missing = [program for program in ("Xvfb", "xdotool") if not shutil.which(program)]
        assert not missing, f"{' and '.join(missing)} missing: ./check installs them"
        read_end, write_end = os.pipe()
        self._server = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1400x24", "-nolisten", "tcp"],
            pass_fds=[write_end], stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as announced:
            self.name = ":" + announced.readline().strip()

    def stop(self):
        self._server.terminate()
        self._server.wait()

    def xdotool(self, *arguments: str) -> str:
        return subprocess.run(["xdotool", *arguments], env={**os.environ, "DISPLAY": self.name}, check=True,
                              capture_output=True, text=True).stdout


class Window:
    """The game's window: taps and keys in its own coordinates, and its pixels."""

    def __init__(self, display: Display):
        self.display = display
        self.id = display.xdotool("search", "--sync", "--name", "^Tivro Fashion$").split()[0]
        geometry = dict(line.split("=") for line in display.xdotool("getwindowgeometry", "--shell", self.id).split())
        left, top = int(geometry["X"]), int(geometry["Y"])
        self.box = (left, top, left + int(geometry["WIDTH"]), top + int(geometry["HEIGHT"]))

    def tap(self, x: int, y: int):
        self.display.xdotool("mousemove", "--window", self.id, str(x), str(y), "click", "1")

    def key(self, name: str):
        self.display.xdotool("key", "--window", self.id, name)

    def write(self, text: str):
        self.display.xdotool("type", "--window", self.id, text)

    def picture(self, box: tuple[int, int, int, int] | None = None) -> Image.Image:
        """The window, or a part of it given in the window's coordinates."""
        left, top, right, bottom = box or (0, 0, self.box[2] - self.box[0], self.box[3] - self.box[1])
        screen = (self.box[0] + left, self.box[1] + top, self.box[0] + right, self.box[1] + bottom)
        return ImageGrab.grab(bbox=screen, xdisplay=self.display.name).convert("RGB")

    def wait_until(self, what: str, *points: tuple[int, int, tuple], without_wheel_at: tuple[int, int] | None = None):
        """Until each (x, y, colour) shows: a screen in its place, with its animations over. Given a centre, also until
        no spinning wheel turns there: a picture has taken the place of the wheel that stood for it on its way."""
        wheel = [] if without_wheel_at is None else [
            (round(without_wheel_at[0] + WHEEL_RADIUS * math.cos(angle)),
             round(without_wheel_at[1] + WHEEL_RADIUS * math.sin(angle)))
            for angle in (step * math.pi / 4 for step in range(8))]
        every = [(x, y) for x, y, _ in points] + wheel
        left, top = min(x for x, _ in every), min(y for _, y in every)
        box = (left, top, max(x for x, _ in every) + 1, max(y for _, y in every) + 1)
        given_up = time.monotonic() + HANG_SECONDS
        while time.monotonic() < given_up:
            part = self.picture(box)
            shown = all(close_to(part.getpixel((x - left, y - top)), colour) for x, y, colour in points)
            turning = wheel and all(any(close_to(part.getpixel((x - left, y - top)), colour) for colour in WHEEL)
                                    for x, y in wheel)
            if shown and not turning:
                return
        raise AssertionError(f"the window never showed {what}")


class LocalServer:
    def __init__(self, folder: Path):
        self._process = subprocess.Popen(
            [PYTHON, "-m", "LocalServer", "--data", folder, "--interface", "3", "--control", "--exit-with-stdin",
             "--texts", BUILD / "package-server", "--cache", ROOT / "build" / "art-cache"],
            cwd=ROOT, stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        self.url = self._process.stdout.readline().split()[1]
        self.settings = folder / "settings.json"

    def stop(self):
        self._process.communicate()

    def control(self, name: str, /, **arguments):
        request = urllib.request.Request(f"{self.url.rstrip('/')}/control/{name}", json.dumps(arguments).encode())
        with urllib.request.urlopen(request, timeout=HANG_SECONDS) as reply:
            return json.loads(reply.read())

    def calls(self, name: str, at_least: int = 0) -> list[dict]:
        return self.control("journal", kind="calls", name=name, at_least=at_least)

    def wait_for_call(self, name: str, **params: str) -> dict:
        """The first call of that name with those parameters, once it has come."""
        seen = 0
        while True:
            calls = self.calls(name, at_least=seen + 1)
            for call in calls:
                if all(call["params"].get(key) == value for key, value in params.items()):
                    return call
            seen = len(calls)

    def room_messages(self, room: str, at_least: int = 0) -> list[dict]:
        """What was said in a chat room, oldest first, each with its decoded text."""
        said = self.control("journal", kind="chat", name=room, at_least=at_least)
        return [{**message, "text": base64.b64decode(json.loads(message["body"])["message"]).decode()}
                for message in said]


class NewPlayerThroughTheWindow(unittest.TestCase):
    """Phone, interface 3: shop, inspect, buy, create a look, dress, save, leave, and come back; and join a house and
    talk in its chat."""

    def setUp(self):
        self.folder = Path(tempfile.mkdtemp(prefix="tivro-window-"))
        self.addCleanup(lambda: self.failed or shutil.rmtree(self.folder, ignore_errors=True))
        self.failed = False
        self.display = Display()
        self.addCleanup(self.display.stop)
        self.server = LocalServer(self.folder / "server")
        self.addCleanup(self.server.stop)
        # The walk starts in the shop; the world's own first screen is what's hot.
        self.server.control("set_new_accounts", state={"landing_scene": "ShopLevelOne"})
        (self.folder / "device").mkdir()
        self.journal = Journal(self.folder / "device")
        self.addCleanup(self.journal.close)
        self.log = (self.folder / "device" / "game.log").open("a")
        self.addCleanup(self.log.close)

    @contextlib.contextmanager
    def kept_on_failure(self):
        """A failed run keeps its data folder, with the game's log, the device journal, the server's data and the
        screen as it was at the failure, and says where."""
        try:
            yield
        except BaseException:
            self.failed = True
            device = self.folder / "device"
            read = ((device / "game.log", self.journal.log_lines()), (self.journal.path, self.journal.lines()))
            for path, lines in read:
                if not path.exists():  # Removed by something else while the game ran: what was read is still here.
                    print(f"\n{path} was removed while the game ran", file=sys.stderr)
                    device.mkdir(parents=True, exist_ok=True)
                    path.write_text("".join(line + "\n" for line in lines))
            screen = self.folder / "screen-at-failure.png"
            try:
                ImageGrab.grab(xdisplay=self.display.name).save(screen)
            except OSError as problem:
                screen.with_suffix(".txt").write_text(f"no picture of the screen: {problem}\n")
            print(f"\nthe failed run is kept in {self.folder}: device/game.log, device/services.log, server/, "
                  f"{screen.name}", file=sys.stderr)
            raise

    def settle(self, window: Window, what: str, *points: tuple[int, int, tuple], **wheel):
        """Until the window shows the points, and the game takes touches again."""
        window.wait_until(what, *points, **wheel)
        self.journal.wait_for_touches()

    def launch(self) -> subprocess.Popen:
        self.journal.expect_new_journal()
        game = subprocess.Popen(
            [BUILD / "tivro-fashion", "--device", "phone", "--interface", "3", "--data", self.folder / "device",
             "--settings", self.server.settings, "--package", BUILD / "package"],
            env={**os.environ, "DISPLAY": self.display.name, "ENGINE_LOG": "debug"}, stdout=subprocess.DEVNULL,
            stderr=self.log)
        self.addCleanup(lambda: game.poll() is None and game.kill())
        self.journal.watch(game)
        return game

    def leave(self, window: Window, game: subprocess.Popen):
        window.key("Escape")
        self.journal.wait_for("exitGame\tfalse")
        self.settle(window, "the question whether to leave", (72, 745, WHITE), (647, 745, WHITE),
                    (504, 699, (221, 212, 201)), (504, 793, WHITE), (504, 794, (116, 115, 114)))
        window.tap(504, 745)
        game.wait(timeout=HANG_SECONDS)
        self.assertEqual(game.returncode, 0, "\n".join(self.journal.log_lines()[-30:]))

    def open_shop(self, game: subprocess.Popen, first_piece_owned: bool = False) -> Window:
        """The shop's first rail, with the tab's rose underline and its first two pieces, each drawn with its tag: "new",
        or the tick of a piece that the player owns."""
        self.journal.wait_for("leaveBreadcrumb\tShopLevelOne")
        window = Window(self.display)
        first_tag = (147, 266, (69, 65, 64)) if first_piece_owned else (4, 256, BLUSH)
        self.settle(window, "the shop's first rail", (120, 147, (204, 96, 121)), first_tag, (184, 256, BLUSH),
                    (90, 380, (163, 139, 113)), *BAR_AT_REST)
        return window

    def test_a_new_player_buys_dresses_saves_a_look_and_finds_it_all_again(self):
        with self.kept_on_failure():
            game = self.launch()
            window = self.open_shop(game)
            start = self.server.control("get_account")

            # The first piece of the rail, looked at and bought.
            window.tap(90, 300)
            self.journal.wait_for("leaveBreadcrumb\tModalItemPopupScene")
            # Risen all the way, and with the player's figure drawn, so that it no longer waits for anything.
            self.settle(window, "the garment's page", (400, 468, WHITE), (400, 470, ROSE), (400, 538, ROSE),
                        (400, 541, WHITE), (175, 185, (32, 27, 33)))
            window.tap(540, 503)
            bought = int(self.server.calls("BuyGarment", at_least=1)[0]["params"]["garment_id"].split(",")[0])
            self.settle(window, "the piece as owned", (400, 490, (241, 234, 225)))
            # The banner that tells of the closet's new value hangs over the page's close button, and holds the back
            # key, until it has risen out of the way again.
            hairline = (222, 213, 202)
            self.settle(window, "the banner of the closet's value", (360, 11, hairline), (360, 130, hairline))
            self.settle(window, "the banner gone past the close button", (675, 44, INK), (17, 50, WHITE))
            window.tap(675, 44)
            self.settle(window, "the shop again", *BAR_AT_REST)

            # More > Create a look, where the new piece leads the closet.
            window.tap(645, 1240)
            self.journal.wait_for("leaveBreadcrumb\tMenuFlyout")
            self.settle(window, "the menu risen", (360, 812, (118, 114, 111)), (360, 818, PAPER))
            window.tap(300, 1091)
            self.journal.wait_for("leaveBreadcrumb\tCreateLookUltra")
            self.settle(window, "the dressing room", (540, 1229, ROSE), (30, 1190, (247, 240, 232)))
            # A tap on a piece whose garment is still on its way does nothing, and the closet's tiles fetch their
            # garments as the room opens. A tile of the player's own draws its picture once its garment has arrived,
            # in place of the wheel that turned there. The new piece, a different one on each run, is tapped when its
            # wheel has gone from its tile, whose tag shows; the pumps when their own picture shows.
            self.settle(window, "the new piece's picture", (364, 272, LINEN), without_wheel_at=(450, 371))
            window.tap(450, 380)
            self.settle(window, "the new piece on, with undo offered", (380, 560, (238, 238, 238)), (30, 1190, WHITE))
            self.settle(window, "the pumps' picture", (450, 720, (178, 146, 119)))
            window.tap(450, 720)
            self.settle(window, "the shoes on", (380, 890, (238, 238, 238)))

            window.tap(540, 1229)
            saved = self.server.calls("CreateOutfit", at_least=1)[0]["params"]
            self.journal.wait_for("leaveBreadcrumb\tConfirmationPopup")
            self.journal.wait_for("leaveBreadcrumb\tCreateOutfit processCallBackResponse 2")
            self.settle(window, "the look saved", (514, 685, PAPER), (514, 686, INK), (514, 756, INK),
                        (514, 757, PAPER), (360, 470, (113, 111, 110)))
            window.tap(514, 720)  # Continue: back where the player came from.
            self.settle(window, "the shop after the look", (120, 147, (204, 96, 121)), *BAR_AT_REST)
            self.leave(window, game)

            account = self.server.control("get_account")
            self.assertIn(bought, account["garments"])
            self.assertNotIn(bought, start["garments"])
            self.assertIn(bought, [int(garment) for garment in saved["garments"].split(",")])
            self.assertLess(account["cash"], start["cash"])

            # Back again: the same player, signed in by the device, straight into the shop.
            installs = len(self.server.calls("InstallGame"))
            (self.folder / "device" / "services.log").rename(self.folder / "first-services.log")
            game = self.launch()
            window = self.open_shop(game, first_piece_owned=True)
            self.assertEqual(len(self.server.calls("InstallGame")), installs)
            again = self.server.control("get_account")
            self.assertEqual([again[key] for key in ("id", "cash", "diamonds", "garments")],
                             [account[key] for key in ("id", "cash", "diamonds", "garments")])
            self.leave(window, game)

    def test_a_new_player_joins_a_house_and_talks_with_a_mate(self):
        with self.kept_on_failure():
            game = self.launch()
            window = self.open_shop(game)

            # The bottom bar's House: a player without one is asked to join one, over the list of houses.
            window.tap(217, 1240)
            self.journal.wait_for("leaveBreadcrumb\tJoinClanPopup")
            self.settle(window, "the invitation to join a house", (514, 914, INK), (206, 949, PAPER),
                        (645, 308, INK), (360, 354, HAIRLINE))
            window.tap(514, 949)
            self.settle(window, "the list of houses", (611, 147, INK), (20, 147, PAPER), (360, 360, WHITE),
                        (360, 361, HAIRLINE), (360, 1195, INK))

            # The first house, the sample one, is open to all: looked at, and joined at once.
            window.tap(300, 250)
            self.journal.wait_for("leaveBreadcrumb\tClanPopup")
            # The current tab has its marker alone, with no underline of the tab's own beside it.
            self.settle(window, "the house's page", (180, 161, ROSE), (60, 162, WHITE), (360, 1171, HAIRLINE),
                        (585, 1200, INK), (360, 1200, WHITE), (255, 1225, INK))
            window.tap(360, 1225)
            self.server.wait_for_call("Clan", operation="apply")
            self.journal.wait_for("leaveBreadcrumb\tClanScene")
            self.settle(window, "the player's own house", (120, 148, ROSE), (241, 148, WHITE), (30, 640, LINEN),
                        *BAR_AT_REST)
            self.assertEqual(self.server.control("get_account")["clan_id"], 1)

            # Its chat, with the house's welcome, where a mate answers what the player writes.
            self.server.control("chat_mate", user_id=2, presence="available", clan_id=1)
            window.tap(600, 112)
            self.settle(window, "the house's chat with its welcome", (600, 148, ROSE), (104, 204, PAPER),
                        (105, 204, WHITE), (400, 234, PAPER))
            window.tap(360, 1140)
            self.journal.wait_for_typing()
            window.write("Hello house")
            window.key("Return")
            said = self.server.room_messages("prod_1", at_least=2)[-1]
            self.assertEqual((said["nickname"], said["text"]), (str(self.server.control("get_account")["id"]),
                                                               "Hello house"))
            self.settle(window, "the player's message", (400, 316, LINEN), (400, 376, PAPER))
            self.server.control("chat_say", user_id=2, text="Welcome, lovely to have you")
            self.settle(window, "the mate's answer", (400, 459, WHITE), (400, 519, PAPER))
            self.leave(window, game)


if __name__ == "__main__":
    unittest.main()
