#!/usr/bin/env python3
"""Puts the page together: the site (index.html, drophaven.js, drophaven.wasm,
drophaven.data), which any static server serves, and one self-contained HTML
file that plays from disk.

usage: assemble_site.py PAGE_DIR MODULE_JS MODULE_WASM SITE_DIR SINGLE_HTML FILE...
"""
import base64
import os
import sys


def pack(files):
    # A line "DPHDATA1", then for each file "NAME SIZE" and its bytes.
    out = bytearray(b"DPHDATA1\n")
    for path in files:
        with open(path, "rb") as f:
            data = f.read()
        out += ("%s %d\n" % (os.path.basename(path), len(data))).encode()
        out += data
    return bytes(out)


def write(path, data):
    # Whole or not at all: a stopped build leaves no half page behind.
    os.makedirs(os.path.dirname(path) or ".", exist_ok=True)
    with open(path + ".tmp", "wb") as f:
        f.write(data)
    os.replace(path + ".tmp", path)


def page(template, script, module, preload=""):
    html = template.replace("<!--drophaven:module-->", module)
    html = html.replace("<!--drophaven:preload-->", preload)
    return html.replace("<!--drophaven:page-->", script.rstrip("\n")).encode()


def main(argv):
    if len(argv) < 7:
        sys.exit(__doc__)
    page_dir, js_path, wasm_path, site, single = argv[1:6]
    files = argv[6:]
    with open(os.path.join(page_dir, "index.html"), encoding="utf-8") as f:
        template = f.read()
    with open(os.path.join(page_dir, "page.js"), encoding="utf-8") as f:
        script = f.read()
    with open(js_path, encoding="utf-8") as f:
        module = f.read()
    with open(wasm_path, "rb") as f:
        wasm = f.read()
    data = pack(files)
    for name, text in (("page.js", script), (js_path, module)):
        if "</script" in text.lower():
            sys.exit("assemble_site: %s holds </script and cannot be inlined" % name)

    write(os.path.join(site, "drophaven.js"), module.encode())
    write(os.path.join(site, "drophaven.wasm"), wasm)
    write(os.path.join(site, "drophaven.data"), data)
    write(os.path.join(site, "index.html"), page(
        template, script, '<script async src="drophaven.js" id="drophaven-module"></script>',
        # The code and the files are fetched at once, beside the module.
        '<link rel="preload" href="drophaven.wasm" as="fetch" crossorigin>\n'
        '<link rel="preload" href="drophaven.data" as="fetch" crossorigin>'))

    inline = ('<script type="application/octet-stream" id="drophaven-wasm">%s</script>\n'
              '<script type="application/octet-stream" id="drophaven-data">%s</script>\n'
              '<script>\n%s\n</script>' % (base64.b64encode(wasm).decode(),
                                           base64.b64encode(data).decode(), module.rstrip("\n")))
    write(single, page(template, script, inline))


if __name__ == "__main__":
    main(sys.argv)
