"""`./play --server` writes the address into the settings, or says in one line why it cannot."""

import http.server
import json
import socket
import tempfile
import threading
import unittest
from pathlib import Path

from Tools.use_server import Problem, use_server

SECRETS = {"client_secret": "secret", "upload_salt": "salt", "signing_window": 300}


class PollHandler(http.server.BaseHTTPRequestHandler):
    def do_POST(self):
        self.rfile.read(int(self.headers["Content-Length"]))
        self.send_response(200 if self.path == "/api.php?a=Poll" else 404)
        self.end_headers()

    def log_message(self, *arguments):
        pass


class UseServerTest(unittest.TestCase):
    def setUp(self):
        self.path = Path(self.enterContext(tempfile.TemporaryDirectory())) / "settings.json"
        server = self.enterContext(http.server.HTTPServer(("127.0.0.1", 0), PollHandler))
        threading.Thread(target=server.serve_forever, args=(0.01,)).start()
        self.addCleanup(server.shutdown)
        self.url = f"http://127.0.0.1:{server.server_port}"

    def test_addresses_follow_the_server_unless_they_are_their_own(self):
        self.path.write_text(json.dumps(SECRETS | {"api_base": "http://old", "content_base": "http://pictures",
                                                   "pixel_base": "http://old"}))
        use_server(self.url + "/", self.path)
        self.assertEqual(json.loads(self.path.read_text()),
                         SECRETS | {"api_base": self.url, "content_base": "http://pictures", "pixel_base": self.url})
        self.assertEqual(self.path.stat().st_mode & 0o077, 0)

    def test_each_obstacle_is_named_and_changes_nothing(self):
        with self.assertRaisesRegex(Problem, "There is no .*client_secret"):
            use_server(self.url, self.path)

        deaf = self.enterContext(socket.socket())
        deaf.bind(("127.0.0.1", 0))
        for text, url, message in [
            ("{", self.url, "cannot be read"),
            ('{"client_secret": "secret"}', self.url, "upload_salt"),
            (json.dumps(SECRETS), f"http://127.0.0.1:{deaf.getsockname()[1]}", "cannot be reached"),
            (json.dumps(SECRETS), self.url + "/elsewhere", "status 404"),
        ]:
            with self.subTest(message):
                self.path.write_text(text)
                with self.assertRaisesRegex(Problem, message):
                    use_server(url, self.path)
                self.assertEqual(self.path.read_text(), text)
