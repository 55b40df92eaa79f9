"""The chat server's certificate, and the authority that signed it: the trust anchor that the game is told of.

Made with openssl on a data folder's first use. The keys are readable by their owner alone.
"""

import os
import subprocess
import tempfile
from dataclasses import dataclass
from pathlib import Path

HOSTS = ("localhost", "conference.localhost")
DAYS = 3650


@dataclass(frozen=True)
class Certificates:
    folder: Path

    @property
    def anchor(self) -> Path:
        return self.folder / "authority.crt"

    @property
    def certificate(self) -> Path:
        return self.folder / "server.crt"

    @property
    def key(self) -> Path:
        return self.folder / "server.key"

    def exist(self) -> bool:
        return self.anchor.exists() and self.certificate.exists() and self.key.exists()


def _openssl(*arguments: str) -> None:
    subprocess.run(["openssl", *arguments], check=True, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)


def _private_key(path: Path) -> None:
    _openssl("genpkey", "-algorithm", "EC", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-out", str(path))
    path.chmod(0o600)


def make(folder: Path, authority_name: str = "Tivro Fashion local chat authority") -> Certificates:
    """An authority and a server certificate that it signs for both chat hosts, unless the folder has them."""
    made = Certificates(folder)
    if made.exist():
        return made
    folder.mkdir(parents=True, exist_ok=True, mode=0o700)
    authority_key = folder / "authority.key"
    _private_key(authority_key)
    _openssl("req", "-x509", "-new", "-key", str(authority_key), "-out", str(made.anchor), "-days", str(DAYS),
             "-subj", f"/CN={authority_name}", "-addext", "basicConstraints=critical,CA:TRUE",
             "-addext", "keyUsage=critical,keyCertSign,cRLSign")
    _private_key(made.key)
    with tempfile.TemporaryDirectory() as scratch:
        request = Path(scratch) / "server.csr"
        extensions = Path(scratch) / "server.ext"
        extensions.write_text("basicConstraints=CA:FALSE\nkeyUsage=critical,digitalSignature,keyEncipherment\n"
                              "extendedKeyUsage=serverAuth\n"
                              f"subjectAltName={','.join(f'DNS:{host}' for host in HOSTS)}\n")
        _openssl("req", "-new", "-key", str(made.key), "-out", str(request), "-subj", f"/CN={HOSTS[0]}")
        _openssl("x509", "-req", "-in", str(request), "-CA", str(made.anchor), "-CAkey", str(authority_key),
                 "-CAcreateserial", "-CAserial", str(Path(scratch) / "serial"), "-out", str(made.certificate),
                 "-days", str(DAYS), "-extfile", str(extensions))
    os.chmod(authority_key, 0o600)
    return made
