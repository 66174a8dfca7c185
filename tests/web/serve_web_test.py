#!/usr/bin/env python3
"""tools/serve-web.py on a small folder: types and nosniff, the compressed
copy where the browser takes it (and not where q=0 refuses it), no
listing, nothing outside the folder (a link out, dot-dot), a status line
for every refusal, byte ranges, a listen backlog of 128, and idle or
half-sent connections that neither stall the others nor stay for good."""
import http.client
import os
import socket
import subprocess
import sys
import tempfile
import time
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
        for taken, encoding in [("gzip, br", "br"), ("gzip", None), ("br;q=0, gzip", None), ("br; q=0.0", None),
                                ("*", "br"), ("*;q=0", None), ("gzip, *;q=0.5", "br"), ("br;q=0.001", "br")]:
            with self.subTest(taken=taken):
                r, body = self.get("/komayuki.js", {"Accept-Encoding": taken})
                self.assertEqual((r.getheader("Content-Encoding"), body), (encoding, b"BROTLI" if encoding else b"var a;"))
                self.assertEqual(r.getheader("Content-Type"), "text/javascript; charset=utf-8")

    def test_refused(self):
        for path, status in [("/sounds/", 404), ("/missing.js", 404), ("/linked/key.txt", 403), ("/link.txt", 403),
                             ("/../secret/key.txt", 403), ("/%2e%2e/secret/key.txt", 403),
                             ("/sounds/..%2f..%2fsecret/key.txt", 403)]:
            with self.subTest(path=path):
                r, body = self.get(path)
                self.assertEqual(r.status, status)
                self.assertNotIn(b"secret", body)
                self.assertNotIn(b"a.wav", body)

    def raw(self, data, wait=5):
        """The server's whole answer to bytes sent as they are."""
        with socket.create_connection(("127.0.0.1", self.port), timeout=wait) as s:
            s.sendall(data)
            answer = b""
            while chunk := s.recv(65536):
                answer += chunk
            return answer

    def test_status_lines(self):
        for request, line in [
            (b"nonsense\r\n\r\n", b"HTTP/1.1 400 Bad Request\r\n"),
            (b"GET /index.html\r\n\r\n", b"HTTP/1.1 400 Bad Request\r\n"),
            (b"GET /index.html HTTP/1.1\r\nno colon here\r\n\r\n", b"HTTP/1.1 400 Bad Request\r\n"),
            (b"POST /index.html HTTP/1.1\r\nContent-Length: 2\r\n\r\nab", b"HTTP/1.1 405 Method Not Allowed\r\n"),
            (b"DELETE /index.html HTTP/1.1\r\nConnection: close\r\n\r\n", b"HTTP/1.1 405 Method Not Allowed\r\n"),
            (b"GET /link.txt HTTP/1.1\r\nConnection: close\r\n\r\n", b"HTTP/1.1 403 Forbidden\r\n"),
            (b"GET /missing.js HTTP/1.1\r\nConnection: close\r\n\r\n", b"HTTP/1.1 404 Not Found\r\n"),
            (b"GET /komayuki.js HTTP/1.1\r\nRange: bytes=100-\r\nConnection: close\r\n\r\n",
             b"HTTP/1.1 416 Range Not Satisfiable\r\n"),
            (b"GET /komayuki.js HTTP/1.1\r\nRange: bytes=2-3\r\nConnection: close\r\n\r\n",
             b"HTTP/1.1 206 Partial Content\r\n"),
        ]:
            with self.subTest(request=request):
                answer = self.raw(request)
                self.assertTrue(answer.startswith(line), answer[:80])
                if b"206" in line:
                    self.assertTrue(answer.endswith(b"\r\n\r\nr "), answer)
                    self.assertIn(b"Content-Range: bytes 2-3/6\r\n", answer)

    def test_idle_and_half_sent_connections_are_closed(self):
        for sent in [b"", b"GET /index.html HTTP/1.1\r\nHost: x"]:
            with self.subTest(sent=sent):
                t0 = time.monotonic()
                self.assertEqual(self.raw(sent, wait=20), b"")
                self.assertLess(time.monotonic() - t0, 10)

    def test_a_thousand_idle_connections_stall_no_one(self):
        idle = [socket.create_connection(("127.0.0.1", self.port), timeout=5) for _ in range(1000)]
        try:
            t0 = time.monotonic()
            r, body = self.get("/index.html")
            self.assertEqual((r.status, body), (200, b"<!doctype html>"))
            self.assertLess(time.monotonic() - t0, 2)
        finally:
            for s in idle:
                s.close()
        # Released at once, they leave the server answering at once too.
        t0 = time.monotonic()
        self.assertEqual(self.get("/index.html")[0].status, 200)
        self.assertLess(time.monotonic() - t0, 2)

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
