#!/usr/bin/env python3
"""Assembles the page in its folder from the Emscripten output and page/:
one HTML file with the style sheet, the page's scripts (minified) and the
title bar's and the tab's icon inside it; the runtime's script minified; the app icons,
the manifest and the service worker, whose cache is named after a hash of
every file it keeps; and a gzip and a Brotli copy beside each file that
shrinks by them, for servers that send those.

usage: assemble.py OUT PAGE_SRC EMCC_OUT ICON NODE MINIFY_JS
"""
import base64
import gzip
import hashlib
import json
import os
import re
import subprocess
import sys

import brotli

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import icons  # noqa: E402

# Files that shrink when compressed; fonts and pictures come compressed.
COMPRESSIBLE = (".html", ".js", ".wasm", ".json", ".webmanifest", ".txt", ".wav")


def minified(node, minify_js, path):
    out = path + ".min"
    subprocess.run([node, minify_js, path, out], check=True)
    text = open(out, encoding="utf-8").read()
    os.remove(out)
    return text


def write(path, data):
    data = data.encode("utf-8") if isinstance(data, str) else data
    try:
        if open(path, "rb").read() == data:
            return
    except OSError:
        pass
    with open(path, "wb") as f:
        f.write(data)


def compact_css(text):
    text = re.sub(r"/\*.*?\*/", "", text, flags=re.S)
    return " ".join(line.strip() for line in text.splitlines() if line.strip())


def main(out, src, emcc, icon, node, minify_js):
    css = compact_css(open(os.path.join(src, "komayuki.css"), encoding="utf-8").read())
    script = minified(node, minify_js, os.path.join(src, "menubar.js")) + "\n" + minified(
        node, minify_js, os.path.join(src, "page.js"))
    # The display rule's own small module, inline (frontend/web/layout.cpp).
    rule = base64.b64encode(open(os.path.join(emcc, "komayuki-layout.wasm"), "rb").read()).decode()
    if "@LAYOUT_RULE@" not in script:
        raise SystemExit("page.js has no @LAYOUT_RULE@")
    script = script.replace("@LAYOUT_RULE@", rule)
    icon_uri = "data:image/png;base64," + base64.b64encode(open(icon, "rb").read()).decode()
    html = open(os.path.join(src, "index.html"), encoding="utf-8").read()
    for was, now in [
        ('<link rel="stylesheet" href="komayuki.css">', f"<style>{css}</style>"),
        ('<script src="menubar.js"></script>\n<script src="page.js"></script>', f"<script>{script}</script>"),
        ('src="icon.png" alt=""', f'src="{icon_uri}" alt=""'),
        ('rel="icon" type="image/png" href="icon.png"', f'rel="icon" type="image/png" href="{icon_uri}"'),
    ]:
        if was not in html:
            raise SystemExit(f"index.html has no {was}")
        html = html.replace(was, now)
    write(os.path.join(out, "index.html"), html)
    write(os.path.join(out, "komayuki.js"), minified(node, minify_js, os.path.join(emcc, "komayuki.js")))
    write(os.path.join(out, "komayuki.wasm"), open(os.path.join(emcc, "komayuki.wasm"), "rb").read())
    write(os.path.join(out, "icon.png"), open(icon, "rb").read())
    for size in (192, 512):
        icons.main(icon, os.path.join(out, f"icon-{size}.png"), size // 32)
    write(os.path.join(out, "manifest.webmanifest"),
          open(os.path.join(src, "manifest.webmanifest"), encoding="utf-8").read())

    sounds = json.load(open(os.path.join(out, "sounds", "sounds.json"), encoding="utf-8"))
    kept = ["index.html", "komayuki.js", "komayuki.wasm", "komayuki-mincho.woff2",
            "komayuki-mincho-LICENSE.txt", "icon.png", "icon-192.png", "icon-512.png",
            "manifest.webmanifest", "sounds/sounds.json"] + [f"sounds/{n}.wav" for n in sounds]
    digest = hashlib.sha256()
    for name in kept:
        digest.update(name.encode() + b"\0" + open(os.path.join(out, name), "rb").read())
    worker = open(os.path.join(src, "sw.js"), encoding="utf-8").read()
    worker = worker.replace("'@VERSION@'", json.dumps(digest.hexdigest()[:16])).replace(
        "['@FILES@']", json.dumps(kept, ensure_ascii=False))
    write(os.path.join(out, "sw.js"), worker)

    for name in kept + ["sw.js"]:
        if not name.endswith(COMPRESSIBLE):
            continue
        path = os.path.join(out, name)
        data = open(path, "rb").read()
        for suffix, packed in ((".gz", gzip.compress(data, 9, mtime=0)),
                               (".br", brotli.compress(data, quality=11))):
            if len(packed) < len(data):
                write(path + suffix, packed)
            elif os.path.exists(path + suffix):
                os.remove(path + suffix)


if __name__ == "__main__":
    main(*sys.argv[1:])
