"""A server in a child process, and a client that speaks its wire format with no code of the server's."""

import base64
import hashlib
import http.client
import json
import subprocess
import sys
import tempfile
import time
import unittest
from pathlib import Path

import msgpack

ROOT = Path(__file__).resolve().parents[2]
PRE_LOGIN = ("InstallGame", "InitializeUser", "GetUTK", "EmailAuthUser", "FacebookUserAuth")


def md5(content: str | bytes) -> str:
    return hashlib.md5(content.encode() if isinstance(content, str) else content).hexdigest()


class RunningServer:
    def __init__(self, folder: Path, *options: str):
        self.folder = folder
        self.options = options
        self.start()

    def start(self) -> None:
        self._process = subprocess.Popen(
            [sys.executable, "-m", "LocalServer", "--data", self.folder, "--cache", ROOT / "build" / "art-cache",
             "--exit-with-stdin", *self.options], cwd=ROOT, stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        self.url = self._process.stdout.readline().split()[1]
        self.settings = json.loads((self.folder / "settings.json").read_text())

    def stop(self) -> None:
        self._process.communicate()

    def request(self, address: str, body: bytes | None = None, headers: dict | None = None) -> tuple[int, bytes]:
        connection = http.client.HTTPConnection(self.url.removeprefix("http://"))
        try:
            path = "/" + address.removeprefix(self.url).removeprefix("/")
            connection.request("GET" if body is None else "POST", path, body, headers or {})
            response = connection.getresponse()
            return response.status, response.read()
        finally:
            connection.close()

    def download(self, address: str) -> bytes:
        status, body = self.request(address)
        assert status == 200, f"{status} for {address}: {body}"
        return body

    def control(self, name: str, /, **arguments):
        status, body = self.request(f"control/{name}", json.dumps(arguments).encode())
        assert status == 200, body
        return json.loads(body)

    def product(self, **wanted) -> dict:
        return self.control("find_products", wanted=wanted, limit=1)[0]

    def decent_outfit(self) -> str:
        """A dress and shoes, as the "garments" of a look."""
        return ",".join(str(self.product(type=kind)["id"]) for kind in ("Dresses", "Shoes"))


class Reply(dict):
    """A decoded reply; reply["key"] reads its "Data"."""

    def __init__(self, document: dict, form: str, text: bytes):
        super().__init__(document.get("Data", {}))
        self.document, self.form, self.text = document, form, text

    @property
    def status(self) -> int:
        return self.get("ResponseMetadata", {}).get("status", 0)

    def models(self, kind: str) -> dict[int, dict]:
        return {model["id"]: model for model in self.document["Models"] if model["$"] == kind}

    def model(self, kind: str) -> dict:
        (model,) = self.models(kind).values()
        return model


class Client:
    def __init__(self, server: RunningServer, device_id: str = "device"):
        self.server = server
        self.device_id = device_id
        self.token = self.sid = ""
        self.user_id = 0

    def sign(self, action: str, params: dict, token: str | None = None, now: int | None = None) -> bytes:
        settings, now = self.server.settings, now or int(time.time())
        fields = {"action": action, "sid": self.sid, "user_id": self.user_id, "did": self.device_id, **params}
        text = base64.b64encode(json.dumps({key: str(value) for key, value in fields.items()}).encode()).decode()
        if token is None:
            token = "" if action in PRE_LOGIN else self.token
        signature = md5(f"{text}{settings['client_secret']}{token}{(now // settings['signing_window']) ** 2}")
        return f"data={text}{signature}&timestamp={now}".encode()

    def send(self, action: str, params: dict | None = None, endpoint: str = "api.php", **signing) -> tuple[int, bytes]:
        return self.server.request(f"{endpoint}?a={action}", self.sign(action, params or {}, **signing))

    def call(self, action: str, /, **params) -> Reply:
        status, body = self.send(action, params)
        assert status == 200, f"{status} for {action}: {body}"
        return self.decode(body)

    def decode(self, body: bytes) -> Reply:
        if body.startswith(b"{"):
            return Reply(json.loads(body), "plain", body)
        form = "signed" if body.isascii() else "msgpack"
        signed = base64.b64decode(body) if form == "signed" else body
        content, signature = signed[:-32], signed[-32:].decode()
        reply = Reply(json.loads(content) if form == "signed" else msgpack.unpackb(content), form, content)
        token = self.token or reply.get("utk", "")
        assert signature == md5((self.server.settings["client_secret"] + token[::-1]).encode() + content)
        self.token, self.sid = token, reply.get("sid", self.sid)
        self.user_id = reply.get("UserData", [self.user_id])[0]
        return reply

    def install(self, **params) -> Reply:
        return self.call("InitializeUser", user_type_id="default", **params)

    def set(self, **state) -> None:
        self.server.control("set_account", state=state, user_id=self.user_id)

    def state(self) -> dict:
        return self.server.control("get_account", user_id=self.user_id)


class ServerTest(unittest.TestCase):
    """One server for the class, and a newly installed player for each test. Its world starts at three in the afternoon
    of today, whatever the hour: the daily events are open from six in the morning to midnight."""

    options = ("--control", "--no-chat", "--start-hour=15")

    @classmethod
    def setUpClass(cls):
        folder = tempfile.TemporaryDirectory()
        cls.addClassCleanup(folder.cleanup)
        cls.server = RunningServer(Path(folder.name), *cls.options)
        cls.addClassCleanup(cls.server.stop)

    def setUp(self):
        self.player = Client(self.server)
        self.installed = self.player.install()
