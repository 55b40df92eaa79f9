"""Runs the chat server: Prosody, from Debian's package but not as its system service, with everything under
<data>/chat/, listening on the loopback interface only.

It is started with the local server and ends with it however that ends: the kernel stops it when its parent goes.
"""

import asyncio
import ctypes
import json
import logging
import random
import secrets
import signal
import socket
from pathlib import Path

from . import certificates

log = logging.getLogger(__name__)

HOST = "localhost"
ROOMS_HOST = f"conference.{HOST}"
ROOM_PREFIX = "prod_"
MODULES = Path(__file__).parent
HISTORY_STANZAS = 500  # at least the game data's "chat_history_max_messages"
STARTING_SECONDS = 20
# Another process may take a port between our choosing it and the server's binding it; the server then runs without
# it, and a connection to that port would reach whoever has it. So the server's own log must show every port taken.
PORT_TRIES = 5
LOWEST_PORT = 10000  # above the ports that services usually take
_PR_SET_PDEATHSIG = 1
# A room passes each message on to every occupant, and each copy is a few short-lived tables and strings. The server's
# own collector starts a cycle once its heap has grown by a twentieth, so that a busy room spent more than half of its
# time marking and sweeping a heap that had hardly changed; with a cycle once the heap has grown fourfold, a message to
# a room of fifty takes well under half the processor time, in a heap of some 140 MB.
GARBAGE_COLLECTION = 'gc = { mode = "incremental"; threshold = 400; speed = 400 }'
# A room's archive that reaches its limit is read and written whole again at every hundredth of the limit, which in a
# busy room takes more of the server's time than passing the messages on: the rooms of the local server never reach it.
ARCHIVE_ITEM_LIMIT = 10_000_000


def _addresses() -> list[str]:
    """127.0.0.1, and ::1 where there is one: "localhost" may resolve to either."""
    found = ["127.0.0.1"]
    try:
        with socket.socket(socket.AF_INET6, socket.SOCK_STREAM) as probe:
            probe.bind(("::1", 0))
        found.append("::1")
    except OSError:
        pass
    return found


def _lowest_outgoing_port() -> int:
    """Where the range begins from which the kernel gives outgoing connections their ports."""
    try:
        return int(Path("/proc/sys/net/ipv4/ip_local_port_range").read_text().split()[0])
    except (OSError, ValueError, IndexError):
        return 32768


def _candidate_port() -> int:
    """A port below the range of outgoing connections' ports: while the server is stopped, any connection of the
    machine could be given one of those, and hold it for a minute after its end, so that a restart had to move."""
    low = _lowest_outgoing_port()
    if low - LOWEST_PORT >= 1000:
        return random.randrange(LOWEST_PORT, low)
    with socket.create_server(("127.0.0.1", 0)) as probe:
        return probe.getsockname()[1]


def _free_port(addresses: list[str]) -> int:
    """A port that is free on every address, as far as one can tell before the server takes it."""
    while True:
        port = _candidate_port()
        try:
            with socket.create_server(("127.0.0.1", port)):
                pass
            for address in addresses[1:]:
                with socket.create_server((address, port), family=socket.AF_INET6):
                    pass
            return port
        except OSError:
            continue


def _die_with_parent() -> None:
    ctypes.CDLL("libc.so.6", use_errno=True).prctl(_PR_SET_PDEATHSIG, signal.SIGTERM)


def _lua(text: str) -> str:
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


class ChatServer:
    """One Prosody process at a time; stop() and start() keep its ports, its data and its secret."""

    def __init__(self, folder: Path, game_server_url: str, journal: bool):
        self.folder = folder
        self.folder.mkdir(parents=True, exist_ok=True, mode=0o700)
        self.game_server_url = game_server_url
        self.journal = journal
        self.addresses = _addresses()
        self.port, self.http_port = self._ports()
        self.secret = self._secret()
        self.certificates = certificates.make(self.folder / "certificates")
        self.anchor = self.certificates.anchor
        self._process: asyncio.subprocess.Process | None = None

    def _ports(self) -> tuple[int, int]:
        """Those of the data folder's last run, while they are free, so that a restart is found where it was."""
        path = self.folder / "ports.json"
        if path.exists():
            port, http_port = json.loads(path.read_text())
            try:
                for address in self.addresses:
                    family = socket.AF_INET6 if ":" in address else socket.AF_INET
                    with socket.create_server((address, port), family=family):
                        pass
                with socket.create_server(("127.0.0.1", http_port)):
                    pass
                return port, http_port
            except OSError:
                pass
        port, http_port = _free_port(self.addresses), _free_port(["127.0.0.1"])
        path.write_text(json.dumps([port, http_port]))
        return port, http_port

    def _secret(self) -> str:
        """Made once for the data folder: the game server and the chat server prove themselves to each other by it."""
        path = self.folder / "secret"
        if not path.exists():
            path.write_text(secrets.token_hex(24))
            path.chmod(0o600)
        return path.read_text().strip()

    @property
    def running(self) -> bool:
        return self._process is not None and self._process.returncode is None

    def game_data(self) -> dict:
        return {
            "socail_chat_connect_enabled": True,
            "advice_enabled": True,
            "chat_server_host": HOST,
            "chat_server_port": self.port,
        }

    def _configuration(self, served: certificates.Certificates) -> str:
        interfaces = ", ".join(_lua(address) for address in self.addresses)
        ssl = f"{{ certificate = {_lua(str(served.certificate))}; key = {_lua(str(served.key))} }}"
        return f"""-- Written by the local server at every start.
run_as_root = true
{GARBAGE_COLLECTION}
pidfile = {_lua(str(self.folder / "prosody.pid"))}
data_path = {_lua(str(self.folder / "data"))}
certificates = {_lua(str(self.certificates.folder))}
plugin_paths = {{ {_lua(str(MODULES))} }}
log = {{ {{ levels = {{ min = "info" }}, to = "file", filename = {_lua(str(self.folder / "prosody.log"))} }} }}
modules_enabled = {{ "roster", "saslauth", "tls", "disco", "ping" }}
modules_disabled = {{ "s2s", "offline", "register", "c2s_bidi" }}
c2s_ports = {{ {self.port} }}
c2s_interfaces = {{ {interfaces} }}
s2s_ports = {{}}
http_ports = {{ {self.http_port} }}
http_interfaces = {{ "127.0.0.1" }}
https_ports = {{}}
http_default_host = {_lua(ROOMS_HOST)}
c2s_require_encryption = true
allow_unencrypted_plain_auth = false
allow_registration = false
authentication = "tivro"
storage = "internal"
tivro_game_server = {_lua(self.game_server_url)}
tivro_secret = {_lua(self.secret)}
tivro_user_host = {_lua(HOST)}
tivro_room_prefix = {_lua(ROOM_PREFIX)}
tivro_journal = {"true" if self.journal else "false"}
ssl = {ssl}

VirtualHost {_lua(HOST)}
    ssl = {ssl}

Component {_lua(ROOMS_HOST)} "muc"
    ssl = {ssl}
    modules_enabled = {{ "muc_mam", "tivro_rooms" }}
    muc_room_locking = false
    muc_room_default_public = false
    muc_room_default_members_only = true
    muc_room_default_persistent = true
    muc_room_default_history_length = {HISTORY_STANZAS}
    max_history_messages = {HISTORY_STANZAS}
    muc_log_by_default = true
    muc_log_all_rooms = true
    muc_log_expires_after = "never"
    storage_archive_item_limit = {ARCHIVE_ITEM_LIMIT}
"""

    async def start(self, served: certificates.Certificates | None = None) -> None:
        """Returns once the server accepts connections on all its ports."""
        if self.running:
            return
        for _ in range(PORT_TRIES):
            if await self._start_once(served or self.certificates):
                return
            await self.stop()
            self.port, self.http_port = _free_port(self.addresses), _free_port(["127.0.0.1"])
            (self.folder / "ports.json").write_text(json.dumps([self.port, self.http_port]))
        raise RuntimeError(f"the chat server found no free ports: see {self.folder / 'prosody.log'}")

    async def _start_once(self, served: certificates.Certificates) -> bool:
        """False when the server could not take one of its ports."""
        log_file = self.folder / "prosody.log"
        logged_before = log_file.stat().st_size if log_file.exists() else 0
        configuration = self.folder / "prosody.cfg.lua"
        configuration.write_text(self._configuration(served))
        self._process = await asyncio.create_subprocess_exec(
            "prosody", "--config", str(configuration), "-F",
            stdin=asyncio.subprocess.DEVNULL, stdout=asyncio.subprocess.DEVNULL,
            stderr=open(self.folder / "prosody.err", "ab"), preexec_fn=_die_with_parent)
        loop = asyncio.get_running_loop()
        give_up = loop.time() + STARTING_SECONDS
        while True:
            if self._process.returncode is not None:
                raise RuntimeError(f"the chat server ended at once: see {log_file}")
            started = log_file.read_text(errors="replace")[logged_before:] if log_file.exists() else ""
            if "Failed to open server port" in started:
                return False
            if all(f"]:{port}" in started for port in (self.port, self.http_port)):
                break
            if loop.time() > give_up:
                raise RuntimeError(f"the chat server did not start: see {log_file}")
            await asyncio.sleep(0.05)
        await self._await_listening()
        return True

    async def _await_listening(self) -> None:
        loop = asyncio.get_running_loop()
        give_up = loop.time() + STARTING_SECONDS
        while True:
            if self._process.returncode is not None:
                raise RuntimeError(f"the chat server ended at once: see {self.folder / 'prosody.log'}")
            try:
                for port in (self.port, self.http_port):
                    _, writer = await asyncio.open_connection("127.0.0.1", port)
                    writer.close()
                return
            except OSError:
                if loop.time() > give_up:
                    raise RuntimeError(f"the chat server did not start: see {self.folder / 'prosody.log'}") from None
                await asyncio.sleep(0.05)

    async def stop(self) -> None:
        if not self.running:
            return
        self._process.terminate()
        await self._process.wait()

    async def restart_with_other_authority(self) -> None:
        """The same server under a certificate that an authority the game does not know has signed."""
        await self.stop()
        await self.start(certificates.make(self.folder / "other_certificates", "An authority nobody trusts"))
