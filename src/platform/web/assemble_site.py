#!/usr/bin/env python3
"""Puts the page together: the site (index.html, drophaven.js, drophaven.wasm,
drophaven.data, the icons, the web app manifest, the service worker sw.js and
LICENSE.txt), which any static server serves, and one self-contained HTML file
that plays from disk and needs none of the rest.

usage: assemble_site.py PAGE_DIR ART_DIR MODULE_JS MODULE_WASM LICENSE SITE_DIR SINGLE_HTML FILE...

ART_DIR holds what drophaven-icongen --web drew; LICENSE is the game's
licence; FILE... are the game's files.
"""
import base64
import hashlib
import json
import os
import sys

# The page's script, in this order, as one.
SCRIPTS = ("card.js", "loader.js", "settings.js", "warm_up.js", "page.js")
# The icons an installed page shows, from the art.
ICONS = ("icon-192.png", "icon-512.png", "icon-maskable.png")
# What the page's code says of its terms (the whole text: LICENSE.txt).
TERMS = ("Drophaven, MIT licence, copyright The Drophaven developers; with "
         "Emscripten's runtime, MIT licence. The terms in full: LICENSE.txt.")


def read(path, mode="rb"):
    with open(path, mode) as f:
        return f.read()


def pack(files):
    # A line "DPHDATA1", then for each file "NAME SIZE" and its bytes.
    out = bytearray(b"DPHDATA1\n")
    for path in files:
        data = read(path)
        out += ("%s %d\n" % (os.path.basename(path), len(data))).encode()
        out += data
    return bytes(out)


def write(path, data):
    # Whole or not at all: a stopped build leaves no half page behind.
    os.makedirs(os.path.dirname(path) or ".", exist_ok=True)
    with open(path + ".tmp", "wb") as f:
        f.write(data)
    os.replace(path + ".tmp", path)


def data_url(kind, data):
    return "data:%s;base64,%s" % (kind, base64.b64encode(data).decode())


def json_script(element_id, value):
    text = json.dumps(value, separators=(",", ":"), sort_keys=True)
    return '<script type="application/json" id="%s">%s</script>' % (element_id, text)


def manifest(look):
    # What a browser needs to install the page as an app of its own.
    return json.dumps({
        "name": "Drophaven",
        "short_name": "Drophaven",
        "description": "Drop your pieces - make a row!",
        "id": "./",
        "start_url": "./",
        "scope": "./",
        "display": "standalone",
        "orientation": "landscape",
        "background_color": look["background"],
        "theme_color": look["background"],
        "icons": [
            {"src": "icon-192.png", "sizes": "192x192", "type": "image/png", "purpose": "any"},
            {"src": "icon-512.png", "sizes": "512x512", "type": "image/png", "purpose": "any"},
            {"src": "icon-maskable.png", "sizes": "512x512", "type": "image/png",
             "purpose": "maskable"},
        ],
    }, indent=1, sort_keys=True).encode() + b"\n"


def look_css(look):
    # The loading bar in the game's colours: an ink frame, the dark of an
    # empty hole, and gold shaded from light at the top, as the game's
    # lettering is.
    hole = look["hole"]
    shades = [look["gold"][15 - (10 * (y + 4)) // 24] for y in range(16)]
    stops = ", ".join("%s %.2f%% %.2f%%" % (c, 100 * y / 16, 100 * (y + 1) / 16)
                      for y, c in enumerate(shades))
    return ("#loading { background: %s; }\n"
            "#bar { border-color: %s; background: linear-gradient(%s 0 33%%, %s 33%% 67%%, %s 67%%); }\n"
            "#filled { background: linear-gradient(%s); }" % (
                look["background"], look["ink"], hole[2], hole[3], hole[4], stops))


def page(template, parts):
    html = template
    for name, text in parts.items():
        html = html.replace("<!--drophaven:%s-->" % name, text).replace("/*drophaven:%s*/" % name, text)
    return html.encode()


def main(argv):
    if len(argv) < 9:
        sys.exit(__doc__)
    page_dir, art, js_path, wasm_path, licence_path, site, single = argv[1:8]
    template = read(os.path.join(page_dir, "index.html"), "r")
    script = "'use strict';\n(function () {\n%s})();" % "\n".join(
        read(os.path.join(page_dir, name), "r") for name in SCRIPTS)
    # The module names its terms in its first line (a module taken from a
    # site already does).
    head = "// %s\n" % TERMS
    module = read(js_path, "r").lstrip("\n")
    module = head + (module[len(head):] if module.startswith(head) else module)
    licence = read(licence_path, "r").rstrip("\n") + "\n\n" + read(
        os.path.join(page_dir, "runtime_licences.txt"), "r")
    for name, text in (("the page's script", script), (js_path, module)):
        if "</script" in text.lower():
            sys.exit("assemble_site: %s holds </script and cannot be inlined" % name)

    files = {
        "drophaven.js": module.encode(),
        "drophaven.wasm": read(wasm_path),
        "drophaven.data": pack(argv[8:]),
    }
    look = json.loads(read(os.path.join(art, "look.json"), "r"))
    extras = {name: read(os.path.join(art, name)) for name in ICONS}
    extras["manifest.webmanifest"] = manifest(look)
    backdrop = data_url("image/png", read(os.path.join(art, "backdrop.png")))
    favicon = '<link rel="icon" href="%s">' % data_url(
        "image/png", read(os.path.join(art, "icon-32.png")))

    # The build is named by everything in it: any file changed makes another.
    digest = hashlib.sha256()
    worker = read(os.path.join(page_dir, "worker.js"))
    inputs = {**files, **extras, "page": template.encode() + script.encode(), "worker": worker,
              "LICENSE.txt": licence.encode(),
              "look": json.dumps(look, sort_keys=True).encode(), "backdrop": backdrop.encode()}
    for name, data in sorted(inputs.items()):
        digest.update(b"%s %d\n" % (name.encode(), len(data)))
        digest.update(data)
    build = digest.hexdigest()[:16]
    single_from_site = os.path.relpath(single, site).replace(os.sep, "/")

    # Each file is asked for as this build's, so that no cache along the way
    # hands a page another build's (and the service worker knows whose).
    tagged = lambda name: "%s?build=%s" % (name, build)
    if "-->" in licence or "--!>" in licence:
        sys.exit("assemble_site: the licence holds the end of a comment and cannot be inlined")
    index = page(template, {
        "terms": "<!-- %s -->" % TERMS,
        # The code and the files are fetched at once, beside the module.
        "head": favicon + "\n" +
                '<link rel="manifest" href="manifest.webmanifest">\n'
                '<meta name="theme-color" content="%s">\n'
                '<link rel="apple-touch-icon" href="icon-192.png">\n'
                '<link rel="preload" href="%s" as="fetch" crossorigin>\n'
                '<link rel="preload" href="%s" as="fetch" crossorigin>' % (
                    look["background"], tagged("drophaven.wasm"), tagged("drophaven.data")),
        "facts": json_script("drophaven-build", {
            "build": build, "single": single_from_site,
            "files": {name: len(data) for name, data in files.items()}}) + "\n" +
            json_script("drophaven-look", look),
        "module": '<script async src="%s" id="drophaven-module" onload="this.loaded = true" '
                  'onerror="this.failed = true"></script>' % tagged("drophaven.js"),
        "page": script,
        "look": look_css(look),
        "backdrop": backdrop,
    })
    kept = {**files, **extras, "index.html": index}
    digests = {name: hashlib.sha256(data).hexdigest() for name, data in sorted(kept.items())}
    sw = worker.replace(b"@BUILD@", build.encode()).replace(
        b"@FILES@", json.dumps(digests, indent=1, sort_keys=True).encode())
    # The page last: a server copying this folder as it is written never
    # offers a page whose files are not there yet.
    for name, data in sorted({**files, **extras, "sw.js": sw, "LICENSE.txt": licence.encode()}.items()):
        write(os.path.join(site, name), data)
    write(os.path.join(site, "index.html"), index)

    # The single file goes about alone: it carries the terms in full.
    write(single, page(template, {
        "terms": "<!--\n%s-->" % licence,
        "head": favicon,
        "facts": json_script("drophaven-build",
                             {"build": build, "single": os.path.basename(single)}) + "\n" +
            json_script("drophaven-look", look),
        "module": '<script type="application/octet-stream" id="drophaven-wasm">%s</script>\n'
                  '<script type="application/octet-stream" id="drophaven-data">%s</script>\n'
                  '<script>\n%s\n</script>' % (base64.b64encode(files["drophaven.wasm"]).decode(),
                                               base64.b64encode(files["drophaven.data"]).decode(),
                                               module.rstrip("\n")),
        "page": script,
        "look": look_css(look),
        "backdrop": backdrop,
    }))


if __name__ == "__main__":
    main(sys.argv)
