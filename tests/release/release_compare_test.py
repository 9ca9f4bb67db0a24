#!/usr/bin/env python3
"""scripts/release_compare.py names what differs inside two releases' files:
the member and the field of a zip, a tar.gz and a Debian package, down into
the package's own archives, else the bytes.

    release_compare_test.py SCRIPT
"""
import gzip
import io
import os
import subprocess
import sys
import tarfile
import tempfile
import unittest
import zipfile

SCRIPT = sys.argv[1]


def zip_of(members):
    """members: (name, content, date_time, mode)."""
    out = io.BytesIO()
    with zipfile.ZipFile(out, "w") as z:
        for name, content, when, mode in members:
            info = zipfile.ZipInfo(name, when)
            info.external_attr = mode << 16
            z.writestr(info, content)
    return out.getvalue()


def tar_of(members, gzip_time=0):
    """members: (name, content, mtime)."""
    raw = io.BytesIO()
    with tarfile.open(fileobj=raw, mode="w", format=tarfile.GNU_FORMAT) as t:
        for name, content, mtime in members:
            info = tarfile.TarInfo(name)
            info.size, info.mtime = len(content), mtime
            t.addfile(info, io.BytesIO(content))
    return gzip.compress(raw.getvalue(), mtime=gzip_time)


def ar_of(members):
    out = b"!<arch>\n"
    for name, content in members:
        out += f"{name:<16}{0:<12}{0:<6}{0:<6}{100644:<8}{len(content):<10}`\n".encode() + content
        out += b"\n" if len(content) % 2 else b""
    return out


DAY = (2026, 12, 24, 12, 0, 0)
CASES = [
    # file name, first, second, lines the report must hold
    ("same.bin", b"abc", b"abc", ["same.bin: same"]),
    ("plain.bin", b"abcdef", b"abXdeY", ["plain.bin: differs", "2 range(s) of bytes differ"]),
    ("time.zip", zip_of([("a.txt", b"a", DAY, 0o100644)]),
     zip_of([("a.txt", b"a", (2026, 12, 25, 1, 0, 0), 0o100644)]), ["a.txt: time (2026, 12, 24"]),
    ("mode.zip", zip_of([("a.txt", b"a", DAY, 0o100644)]), zip_of([("a.txt", b"a", DAY, 0o100600)]),
     ["a.txt: mode 0o100644 / 0o100600"]),
    ("order.zip", zip_of([("a", b"", DAY, 0o100644), ("b", b"", DAY, 0o100644)]),
     zip_of([("b", b"", DAY, 0o100644), ("a", b"", DAY, 0o100644)]), ["another order"]),
    ("source.tar.gz", tar_of([("d/x", b"x", 5)], gzip_time=1), tar_of([("d/x", b"x", 6)], gzip_time=2),
     ["gzip time 1 / 2", "d/x: time 5 / 6"]),
    ("game.deb", ar_of([("debian-binary", b"2.0\n"), ("data.tar.gz", tar_of([("./usr/x", b"one", 5)]))]),
     ar_of([("debian-binary", b"2.0\n"), ("data.tar.gz", tar_of([("./usr/x", b"two", 5)]))]),
     ["data.tar.gz: the content differs", "./usr/x: the content differs", "1 range(s) of bytes differ"]),
]


class Compare(unittest.TestCase):
    def run_compare(self, cases, only_first=()):
        with tempfile.TemporaryDirectory() as root:
            first, second = os.path.join(root, "first"), os.path.join(root, "second")
            os.makedirs(first)
            os.makedirs(second)
            for name, a, b, _ in cases:
                open(os.path.join(first, name), "wb").write(a)
                open(os.path.join(second, name), "wb").write(b)
            for name in only_first:
                open(os.path.join(first, name), "wb").write(b"")
            return subprocess.run([sys.executable, SCRIPT, first, second], capture_output=True, text=True)

    def test_each_kind_of_difference_is_named(self):
        for case in CASES:
            with self.subTest(case[0]):
                result = self.run_compare([case])
                for line in case[3]:
                    self.assertIn(line, result.stdout)
                self.assertEqual(result.returncode, 0 if case[1] == case[2] else 1, result.stdout)

    def test_a_file_of_one_release_only_is_a_difference(self):
        result = self.run_compare([CASES[0]], only_first=["extra.zip"])
        self.assertIn("extra.zip: missing from", result.stdout)
        self.assertIn("1 of 2 files the same", result.stdout)
        self.assertEqual(result.returncode, 1)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=1)
