#!/usr/bin/env python3
"""What scripts/release.sh made: every download and nothing else, the sums
that check them, the layout each kind of download needs, and no time in any
archive but the commit's (nor a link time in the Windows program).

    release_test.py RELEASE_DIR VERSION
"""
import hashlib
import io
import os
import re
import sys
import tarfile
import time
import unittest
import zipfile

RELEASE, VERSION = sys.argv[1], sys.argv[2]
NAME = f"drophaven-{VERSION}"


def read(name):
    with open(os.path.join(RELEASE, name), "rb") as f:
        return f.read()


def ar_members(data):
    members, at = {}, 8
    while at + 60 <= len(data):
        header = data[at:at + 60]
        size = int(header[48:58])
        members[header[0:16].decode().strip().rstrip("/")] = (int(header[16:28]), data[at + 60:at + 60 + size])
        at += 60 + size + size % 2
    return members


class Release(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        # The commit's time, as the source archive gives it to every member.
        with tarfile.open(fileobj=io.BytesIO(read(f"{NAME}.tar.gz"))) as source:
            cls.source = source.getmembers()
        cls.time = cls.source[0].mtime

    def test_every_download_and_nothing_else(self):
        arch = [n for n in os.listdir(RELEASE) if n.endswith(".deb")]
        self.assertEqual(sorted(os.listdir(RELEASE)), sorted(
            ["RELEASE.md", "SHA256SUMS", f"{NAME}.tar.gz", f"{NAME}-windows.zip", f"{NAME}-setup.exe",
             f"{NAME}-web.zip", f"{NAME}.html"] + [f"drophaven_{VERSION}_{a}.deb"
                                                   for a in [n.split("_")[2][:-4] for n in arch]]))
        self.assertEqual(len(arch), 1)

    def test_the_sums_check_every_other_file(self):
        sums = {}
        for line in read("SHA256SUMS").decode().splitlines():
            digest, name = line.split("  ", 1)
            sums[name] = digest
        self.assertEqual(sorted(sums), sorted(set(os.listdir(RELEASE)) - {"SHA256SUMS"}))
        for name, digest in sums.items():
            self.assertEqual(hashlib.sha256(read(name)).hexdigest(), digest, name)

    def test_the_notes_are_the_versions_entry(self):
        notes = read("RELEASE.md").decode()
        self.assertTrue(notes.startswith(f"# Drophaven {VERSION} ("), notes[:80])
        lines = notes.splitlines()
        self.assertTrue(any(line.startswith("## ") for line in lines), "no sections")
        self.assertFalse([line for line in lines[1:] if re.match(r"#+ [0-9]", line)], "another version's entry")

    def test_the_source_is_one_folder_of_one_time(self):
        self.assertTrue(all(m.name == NAME or m.name.startswith(NAME + "/") for m in self.source))
        names = {m.name for m in self.source}
        for needed in ("CMakeLists.txt", "LICENSE", "CHANGES.md", "scripts/release.sh"):
            self.assertIn(f"{NAME}/{needed}", names)
        self.assertEqual({m.mtime for m in self.source}, {self.time})

    def test_the_zips_hold_their_files_at_the_commits_time_and_nothing_of_the_builder(self):
        # DOS times hold even seconds (zip rounds up), in no time zone: UTC.
        when = time.gmtime(self.time + self.time % 2)[:6]
        layouts = {f"{NAME}-windows.zip": [f"{NAME}/drophaven.exe", f"{NAME}/LICENSE.txt", f"{NAME}/README.txt"],
                   f"{NAME}-web.zip": ["index.html", "drophaven.js", "drophaven.wasm", "drophaven.data",
                                        "manifest.webmanifest", "sw.js", "LICENSE.txt"]}
        for name, needed in layouts.items():
            with zipfile.ZipFile(io.BytesIO(read(name))) as z:
                entries = z.infolist()
                for path in needed:
                    self.assertIn(path, z.namelist(), name)
                names = [e.filename for e in entries]
                self.assertEqual(names, sorted(names, key=lambda n: n.encode()), name)
                for e in entries:
                    self.assertEqual(e.date_time, when, f"{name}: {e.filename}")
                    self.assertEqual(e.extra, b"", f"{name}: {e.filename} keeps its owner or times")
                    self.assertIn(e.external_attr >> 16, (0o100644, 0o100755), f"{name}: {e.filename}")
                if name.endswith("-windows.zip"):
                    exe = z.read(f"{NAME}/drophaven.exe")
                    pe = int.from_bytes(exe[0x3C:0x40], "little")
                    self.assertEqual(exe[pe:pe + 4], b"PE\0\0")
                    self.assertEqual(int.from_bytes(exe[pe + 8:pe + 12], "little"), 0, "a link time")

    def test_the_page_carries_its_licences(self):
        # The game's licence as the source has it, then what the page's code
        # holds of Emscripten's; the single file carries both whole, the
        # site's page and code name them.
        with tarfile.open(fileobj=io.BytesIO(read(f"{NAME}.tar.gz"))) as source:
            licence = source.extractfile(f"{NAME}/LICENSE").read().decode().rstrip("\n")
        with zipfile.ZipFile(io.BytesIO(read(f"{NAME}-web.zip"))) as z:
            text = z.read("LICENSE.txt").decode()
            index, module = z.read("index.html").decode(), z.read("drophaven.js").decode()
        self.assertTrue(text.startswith(licence + "\n"), text[:200])
        self.assertIn("The Emscripten Authors", text)
        self.assertIn("MIT licence", text)
        for name, page in (("index.html", index), ("drophaven.js", module[:1000])):
            self.assertRegex(page, r"Drophaven, MIT licence.*Emscripten's runtime, MIT licence.*LICENSE\.txt", name)
        single = read(f"{NAME}.html").decode()
        self.assertIn("<!--\n" + text + "-->", single[:len(text) + 1024])

    def test_the_package_has_the_commits_time_and_debians_modes(self):
        deb = [n for n in os.listdir(RELEASE) if n.endswith(".deb")][0]
        members = ar_members(read(deb))
        self.assertEqual(list(members)[0], "debian-binary")
        for member, (mtime, content) in members.items():
            self.assertEqual(mtime, self.time, member)
            if member.startswith(("control.tar", "data.tar")):
                with tarfile.open(fileobj=io.BytesIO(content)) as t:
                    for m in t.getmembers():
                        self.assertEqual(m.mtime, self.time, f"{member}: {m.name}")
                        self.assertEqual((m.uid, m.gid), (0, 0), f"{member}: {m.name}")
                        if m.isdir():
                            self.assertEqual(m.mode, 0o755, f"{member}: {m.name}")


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
