#!/usr/bin/env python3
"""Serves the built web page on 127.0.0.1 and prints its address.

Only regular files inside the page's folder are served, never a listing
and never what a link inside it points to elsewhere; a file's .br or .gz
copy beside it goes out instead where the browser takes that encoding
(a q of 0 refuses one). A file whose name carries its build's hash is
kept by the browser for good; the rest are asked for anew on each visit.

One thread serves every connection (asyncio), so that idle ones cost only
a socket: a request's head must come whole within HEAD_SECONDS of the
connection or of the answer before, else the connection is closed; at
most MAX_CONNECTIONS are open, and a new one beyond that closes the one
that has waited longest for its next request.

usage: serve-web.py [--port N] [--quiet] [--log FILE] [DIR]
(port 0, the default, picks a free one; --log appends a line for each
answer: the method, the path, the status and the bytes sent)
"""
import argparse
import asyncio
import os
import re
import resource
import sys
import urllib.parse

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".css": "text/css; charset=utf-8",
    ".json": "application/json",
    ".webmanifest": "application/manifest+json",
    ".wasm": "application/wasm",
    ".woff2": "font/woff2",
    ".wav": "audio/wav",
    ".mp3": "audio/mpeg",
    ".png": "image/png",
    ".txt": "text/plain; charset=utf-8",
}
ENCODINGS = (("br", ".br"), ("gzip", ".gz"))  # in the order preferred
HASHED = re.compile(r"\.[0-9a-f]{12}\.[a-z0-9]+$")
REASONS = {200: "OK", 206: "Partial Content", 400: "Bad Request", 403: "Forbidden", 404: "Not Found",
           405: "Method Not Allowed", 416: "Range Not Satisfiable", 431: "Request Header Fields Too Large"}
HEAD_SECONDS = 5
MAX_CONNECTIONS = 256
MAX_HEAD = 16384


class Refused(Exception):
    def __init__(self, status, headers=()):
        super().__init__(status)
        self.status, self.headers = status, list(headers)


def accepted_encodings(header):
    """The codings the Accept-Encoding header takes (q above 0)."""
    weights, star = {}, None
    for item in header.split(","):
        name, *params = [p.strip() for p in item.split(";")]
        if not name:
            continue
        q = 1.0
        for p in params:
            if p.lower().startswith("q="):
                try:
                    q = float(p[2:])
                except ValueError:
                    q = 0.0
        if name == "*":
            star = q
        else:
            weights[name.lower()] = q
    return {name for name, _ in ENCODINGS if weights.get(name, star if star is not None else 0.0) > 0}


class Server:
    def __init__(self, root, verbose, log):
        self.root = os.path.realpath(root)
        self.verbose = verbose
        self.log = log
        self.open = set()  # every connection's writer
        self.waiting = {}  # writer -> since when it waits for its next request

    def file_for(self, target):
        """The regular file under the root that the target names."""
        path = urllib.parse.unquote(urllib.parse.urlsplit(target).path)
        if not path.startswith("/"):
            raise Refused(400)
        if path.endswith("/"):
            path += "index.html"
        parts = [p for p in path.split("/") if p]
        if any(p in (".", "..") or "\\" in p or "\0" in p for p in parts):
            raise Refused(403)
        full = os.path.realpath(os.path.join(self.root, *parts))
        if os.path.commonpath([self.root, full]) != self.root:
            raise Refused(403)
        if not os.path.isfile(full) or os.path.splitext(full)[1] not in TYPES:
            raise Refused(404)
        return full

    def answer(self, method, target, headers):
        """The status, the headers and the body of the answer."""
        if method not in ("GET", "HEAD"):
            raise Refused(405, [("Allow", "GET, HEAD")])
        full = self.file_for(target)
        sent, encoding = full, None
        wanted = headers.get("range")
        if not wanted:
            taken = accepted_encodings(headers.get("accept-encoding", ""))
            for name, suffix in ENCODINGS:
                copy = full + suffix
                if name in taken and os.path.isfile(copy) and os.path.realpath(copy) == copy:
                    sent, encoding = copy, name
                    break
        with open(sent, "rb") as f:
            data = f.read()
        out = [("Content-Type", TYPES[os.path.splitext(full)[1]]), ("X-Content-Type-Options", "nosniff"),
               ("Vary", "Accept-Encoding"), ("Accept-Ranges", "bytes"),
               ("Cache-Control", "public, max-age=31536000, immutable" if HASHED.search(full) else "no-cache")]
        if encoding:
            out.append(("Content-Encoding", encoding))
        status = 200
        if wanted:
            status, data, extra = byte_range(wanted, data)
            out += extra
        return status, out, data

    async def connection(self, reader, writer):
        if len(self.open) >= MAX_CONNECTIONS:
            if not self.waiting:
                writer.close()
                return
            min(self.waiting, key=self.waiting.get).close()
        self.open.add(writer)
        try:
            while True:
                self.waiting[writer] = asyncio.get_running_loop().time()
                try:
                    head = await asyncio.wait_for(reader.readuntil(b"\r\n\r\n"), HEAD_SECONDS)
                except (asyncio.TimeoutError, asyncio.IncompleteReadError, ConnectionError):
                    return
                except asyncio.LimitOverrunError:
                    await self.send(writer, 431, [], b"", "GET", close=True)
                    return
                del self.waiting[writer]
                keep = await self.request(head, writer)
                if not keep:
                    return
        finally:
            self.waiting.pop(writer, None)
            self.open.discard(writer)
            writer.close()

    async def request(self, head, writer):
        """Answers one request; True when the connection stays open."""
        lines = head.decode("latin-1").split("\r\n")
        parts = lines[0].split(" ")
        if len(parts) != 3 or not parts[2].startswith("HTTP/1.") or not parts[1]:
            await self.send(writer, 400, [], b"", "GET", close=True)
            return False
        method, target, version = parts
        headers = {}
        for line in lines[1:]:
            if not line:
                continue
            name, colon, value = line.partition(":")
            if not colon or not name.strip():
                await self.send(writer, 400, [], b"", method, close=True)
                return False
            headers[name.strip().lower()] = value.strip()
        if "content-length" in headers or "transfer-encoding" in headers:
            # No request here carries a body: answer and close rather than read one.
            await self.send(writer, 405, [("Allow", "GET, HEAD")], b"", method, close=True)
            return False
        close = version == "HTTP/1.0" or headers.get("connection", "").lower() == "close"
        try:
            status, out, data = self.answer(method, target, headers)
        except Refused as refused:
            status, out, data = refused.status, refused.headers, b""
        line = f"{method} {target} {status} {len(data)}"
        if self.verbose:
            print(line, file=sys.stderr, flush=True)
        if self.log:
            self.log.write(line + "\n")
            self.log.flush()
        return await self.send(writer, status, out, data, method, close)

    async def send(self, writer, status, headers, data, method, close):
        reason = REASONS[status]
        if status >= 400:
            data = f"{status} {reason}\n".encode()
            headers = headers + [("Content-Type", "text/plain; charset=utf-8"), ("X-Content-Type-Options", "nosniff")]
        headers = headers + [("Content-Length", str(len(data))), ("Server", "KOMAYUKI")]
        if close:
            headers.append(("Connection", "close"))
        text = f"HTTP/1.1 {status} {reason}\r\n" + "".join(f"{k}: {v}\r\n" for k, v in headers) + "\r\n"
        writer.write(text.encode("latin-1") + (b"" if method == "HEAD" else data))
        try:
            await asyncio.wait_for(writer.drain(), HEAD_SECONDS * 4)
        except (asyncio.TimeoutError, ConnectionError):
            return False
        return not close


def byte_range(wanted, data):
    """A 206 of the one range asked for, or 416 when none is there."""
    size = len(data)
    match = re.fullmatch(r"bytes=(\d*)-(\d*)", wanted.strip())
    if not match or match.group(1) == match.group(2) == "":
        return 200, data, []
    first, last = match.groups()
    if first == "":
        start, end = max(0, size - int(last)), size - 1
    else:
        start, end = int(first), min(size - 1, int(last)) if last else size - 1
    if start >= size or start > end:
        raise Refused(416, [("Content-Range", f"bytes */{size}")])
    return 206, data[start:end + 1], [("Content-Range", f"bytes {start}-{end}/{size}")]


async def serve(args):
    server = Server(args.dir, not args.quiet, open(args.log, "a", encoding="utf-8") if args.log else None)
    listening = await asyncio.start_server(server.connection, "127.0.0.1", args.port, backlog=128,
                                           limit=MAX_HEAD)
    print(f"http://127.0.0.1:{listening.sockets[0].getsockname()[1]}/", flush=True)
    async with listening:
        await listening.serve_forever()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--port", type=int, default=0)
    parser.add_argument("--quiet", action="store_true")
    parser.add_argument("--log")
    parser.add_argument("dir", nargs="?", default="build/web")
    args = parser.parse_args()
    # Room for every connection it keeps, and for those it closes to keep them.
    soft, hard = resource.getrlimit(resource.RLIMIT_NOFILE)
    room = 4 * MAX_CONNECTIONS if hard == resource.RLIM_INFINITY else min(hard, 4 * MAX_CONNECTIONS)
    resource.setrlimit(resource.RLIMIT_NOFILE, (max(soft, room), hard))
    try:
        asyncio.run(serve(args))
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
