#!/usr/bin/env python3
"""tools/serve-web.py on a small folder: types and nosniff, the compressed
copy where the browser takes it, no listing, nothing outside the folder
(a link out, dot-dot), and a listen backlog of 128."""
import http.client
import os
import socket
import subprocess
import sys
import tempfile
import unittest

SERVER = os.path.join(os.path.dirname(__file__), "..", "..", "tools", "serve-web.py")


class ServeWeb(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory()
        root, outside = os.path.join(cls.tmp.name, "page"), os.path.join(cls.tmp.name, "secret")
        os.makedirs(os.path.join(root, "sounds"))
        os.makedirs(outside)
        files = {"index.html": b"<!doctype html>", "komayuki.wasm": b"\0asm", "manifest.webmanifest": b"{}",
                 "komayuki.js": b"var a;", "komayuki.js.br": b"BROTLI", "sounds/a.wav": b"RIFF"}
        for name, data in files.items():
            with open(os.path.join(root, name), "wb") as f:
                f.write(data)
        with open(os.path.join(outside, "key.txt"), "wb") as f:
            f.write(b"secret")
        os.symlink(os.path.join(outside, "key.txt"), os.path.join(root, "link.txt"))
        os.symlink(outside, os.path.join(root, "linked"))
        cls.server = subprocess.Popen([sys.executable, SERVER, "--quiet", root], stdout=subprocess.PIPE, text=True)
        address = cls.server.stdout.readline().strip()
        cls.port = int(address.rsplit(":", 1)[1].strip("/"))

    @classmethod
    def tearDownClass(cls):
        cls.server.terminate()
        cls.server.wait()
        cls.tmp.cleanup()

    def get(self, path, headers=None):
        conn = http.client.HTTPConnection("127.0.0.1", self.port, timeout=10)
        conn.request("GET", path, headers=headers or {})
        r = conn.getresponse()
        body = r.read()
        conn.close()
        return r, body

    def test_types_and_nosniff(self):
        for path, kind in [("/", "text/html; charset=utf-8"), ("/komayuki.wasm", "application/wasm"),
                           ("/manifest.webmanifest", "application/manifest+json"),
                           ("/komayuki.js", "text/javascript; charset=utf-8"), ("/sounds/a.wav", "audio/wav")]:
            with self.subTest(path=path):
                r, _ = self.get(path)
                self.assertEqual((r.status, r.getheader("Content-Type")), (200, kind))
                self.assertEqual(r.getheader("X-Content-Type-Options"), "nosniff")

    def test_compressed_copy_only_where_taken(self):
        r, body = self.get("/komayuki.js", {"Accept-Encoding": "gzip, br"})
        self.assertEqual((r.getheader("Content-Encoding"), body), ("br", b"BROTLI"))
        self.assertEqual(r.getheader("Content-Type"), "text/javascript; charset=utf-8")
        r, body = self.get("/komayuki.js", {"Accept-Encoding": "gzip"})
        self.assertEqual((r.getheader("Content-Encoding"), body), (None, b"var a;"))

    def test_refused(self):
        for path in ["/sounds/", "/linked/key.txt", "/link.txt", "/../secret/key.txt", "/%2e%2e/secret/key.txt",
                     "/sounds/..%2f..%2fsecret/key.txt", "/missing.js"]:
            with self.subTest(path=path):
                r, body = self.get(path)
                self.assertEqual(r.status, 404)
                self.assertNotIn(b"secret", body)
                self.assertNotIn(b"a.wav", body)

    def test_backlog(self):
        # Connections the server has not accepted yet wait in the backlog:
        # stop it, open 128, and every one is taken.
        self.server.send_signal(19)  # SIGSTOP
        try:
            sockets = [socket.create_connection(("127.0.0.1", self.port), timeout=2) for _ in range(128)]
            for s in sockets:
                s.close()
        finally:
            self.server.send_signal(18)  # SIGCONT


if __name__ == "__main__":
    unittest.main()
