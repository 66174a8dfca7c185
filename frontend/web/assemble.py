#!/usr/bin/env python3
"""Assembles the page in its folder from the Emscripten output, the page's
parts and page/, as one build named by its content:

- the runtime's script (minified), the .wasm, the canvas's font and the
  sounds (MP3) carry a hash of their bytes in their names, and the names of
  an earlier build are removed from the folder;
- one HTML file holds the style sheet, the page's scripts (minified), the
  icons and the build's own list (window.komayukiBuild: each file's name and
  SHA-256), and names the script with its subresource integrity;
- the service worker holds the same list, every file with its SHA-256, and
  its cache's name is the build's version;
- a gzip and a Brotli copy lie beside each file that shrinks by them, for
  servers that send those.

usage: assemble.py OUT PAGE_SRC EMCC_OUT PARTS ICON NODE MINIFY_JS
(PARTS holds komayuki-mincho.woff2 and sounds/NAME.mp3)
"""
import base64
import gzip
import hashlib
import json
import os
import re
import subprocess
import sys
import urllib.parse

import brotli

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import icons  # noqa: E402

# Files that shrink when compressed; fonts, pictures and MP3s come compressed.
COMPRESSIBLE = (".html", ".js", ".wasm", ".json", ".webmanifest", ".txt")
# The names that carry a build's hash: an older build's go when a new one is written.
HASHED = re.compile(r"^(komayuki\.[0-9a-f]{12}\.(js|wasm)|komayuki-mincho\.[0-9a-f]{12}\.woff2|.+\.[0-9a-f]{12}\.mp3)(\.gz|\.br)?$")


def minified(node, minify_js, path, *keep):
    out = path + ".min"
    subprocess.run([node, minify_js, path, out, *keep], check=True)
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


def sha256(data):
    return hashlib.sha256(data).hexdigest()


def hashed_name(stem, ext, data):
    return f"{stem}.{sha256(data)[:12]}{ext}"


def compress_beside(path):
    data = open(path, "rb").read()
    for suffix, packed in ((".gz", gzip.compress(data, 9, mtime=0)),
                           (".br", brotli.compress(data, quality=11))):
        if len(packed) < len(data):
            write(path + suffix, packed)
        elif os.path.exists(path + suffix):
            os.remove(path + suffix)


def main(out, src, emcc, parts, icon, node, minify_js):
    # The build's files under their hashed names: name -> bytes.
    files = {}
    script = minified(node, minify_js, os.path.join(emcc, "komayuki.js"), "Module").encode("utf-8")
    build = {"script": hashed_name("komayuki", ".js", script)}
    files[build["script"]] = script
    wasm = open(os.path.join(emcc, "komayuki.wasm"), "rb").read()
    build["wasm"] = hashed_name("komayuki", ".wasm", wasm)
    files[build["wasm"]] = wasm
    font = open(os.path.join(parts, "komayuki-mincho.woff2"), "rb").read()
    build["font"] = hashed_name("komayuki-mincho", ".woff2", font)
    files[build["font"]] = font
    build["sounds"] = {}
    sound_dir = os.path.join(parts, "sounds")
    for entry in sorted(os.listdir(sound_dir)):
        if not entry.endswith(".mp3"):
            continue
        data = open(os.path.join(sound_dir, entry), "rb").read()
        name = entry[:-4]
        build["sounds"][name] = "sounds/" + hashed_name(name, ".mp3", data)
        files[build["sounds"][name]] = data
    hashes = {name: sha256(data) for name, data in files.items()}
    # The page checks the .wasm and the font itself; the script has its
    # integrity, and the worker checks every file.
    build["sha256"] = {name: hashes[name] for name in (build["wasm"], build["font"])}
    worker = open(os.path.join(src, "sw.js"), encoding="utf-8").read()
    # The version covers every file and the worker's own code.
    version = sha256(json.dumps(hashes, sort_keys=True).encode() + worker.encode())[:16]
    build["version"] = version

    css = compact_css(open(os.path.join(src, "komayuki.css"), encoding="utf-8").read())
    page_script = ("window.komayukiBuild=" + json.dumps(build, ensure_ascii=False, separators=(",", ":")) + ";\n"
                   + minified(node, minify_js, os.path.join(src, "menubar.js")) + "\n"
                   + minified(node, minify_js, os.path.join(src, "page.js")))
    # The display rule's own small module, inline (frontend/web/layout.cpp):
    # inside the page, the worker's hash of the page covers it.
    rule = open(os.path.join(emcc, "komayuki-layout.wasm"), "rb").read().hex()
    if "@LAYOUT_RULE@" not in page_script:
        raise SystemExit("page.js has no @LAYOUT_RULE@")
    page_script = page_script.replace("@LAYOUT_RULE@", rule)
    icon_uri = "data:image/png;base64," + base64.b64encode(open(icon, "rb").read()).decode()
    integrity = "sha384-" + base64.b64encode(hashlib.sha384(script).digest()).decode()
    html = open(os.path.join(src, "index.html"), encoding="utf-8").read()
    for was, now in [
        ('<link rel="stylesheet" href="komayuki.css">', f"<style>{css}</style>"),
        ('<script src="menubar.js"></script>\n<script src="page.js"></script>', f"<script>{page_script}</script>"),
        ('src="icon.png" alt=""', f'src="{icon_uri}" alt=""'),
        ('rel="icon" type="image/png" href="icon.png"', f'rel="icon" type="image/png" href="{icon_uri}"'),
        ('href="komayuki.wasm"', f'href="{build["wasm"]}"'),
        ('href="komayuki.js" as="script"', f'href="{build["script"]}" as="script" integrity="{integrity}"'),
        ('<html lang="ja">', f'<html lang="ja" data-build="{version}">'),
    ]:
        if was not in html:
            raise SystemExit(f"index.html has no {was}")
        html = html.replace(was, now)
    html = html.encode("utf-8")

    # The worker's list: each URL relative to its scope, the page itself as "./".
    listed = {"./": sha256(html)}
    listed.update({urllib.parse.quote(name): digest for name, digest in hashes.items()})
    worker = worker.replace("'@VERSION@'", json.dumps(version)).replace(
        "{ '@FILES@': '' }", json.dumps(listed, ensure_ascii=False))

    # An earlier build's hashed files go; this build's are written.
    os.makedirs(os.path.join(out, "sounds"), exist_ok=True)
    for folder in (out, os.path.join(out, "sounds")):
        for entry in os.listdir(folder):
            path = os.path.join(folder, entry)
            base = re.sub(r"\.(gz|br)$", "", entry)
            if HASHED.match(entry) and os.path.relpath(os.path.join(folder, base), out) not in files:
                os.remove(path)
    for name, data in files.items():
        write(os.path.join(out, name), data)
    write(os.path.join(out, "index.html"), html)
    write(os.path.join(out, "sw.js"), worker)
    write(os.path.join(out, "icon.png"), open(icon, "rb").read())
    for size in (192, 512):
        icons.main(icon, os.path.join(out, f"icon-{size}.png"), size // 32)
    write(os.path.join(out, "manifest.webmanifest"),
          open(os.path.join(src, "manifest.webmanifest"), encoding="utf-8").read())
    for name in list(files) + ["index.html", "sw.js", "manifest.webmanifest", "komayuki-mincho-LICENSE.txt"]:
        if name.endswith(COMPRESSIBLE):
            compress_beside(os.path.join(out, name))


if __name__ == "__main__":
    main(*sys.argv[1:])
