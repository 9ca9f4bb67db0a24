#!/usr/bin/env python3
"""Compares two releases file by file and says where two files differ.

    scripts/release_compare.py FIRST_DIR SECOND_DIR

Prints one line per file, "same" or "differs", and for a file that differs
what differs inside it: the members of a zip, a Debian package or a tar.gz
(their content, mode, owner, time and order), else the differing bytes.
Exit code 0 when every file is the same in both, 1 otherwise.
"""
import gzip
import hashlib
import io
import os
import sys
import tarfile
import zipfile

MOST = 8  # differences listed per file


def digest(data):
    return hashlib.sha256(data).hexdigest()[:16]


def byte_ranges(a, b):
    """The ranges of offsets where two byte strings differ, and their sizes."""
    ranges, start = [], None
    for i in range(max(len(a), len(b))):
        differ = i >= len(a) or i >= len(b) or a[i] != b[i]
        if differ and start is None:
            start = i
        elif not differ and start is not None:
            ranges.append((start, i))
            start = None
    if start is not None:
        ranges.append((start, max(len(a), len(b))))
    return ranges


def compare_bytes(a, b):
    ranges = byte_ranges(a, b)
    lines = [f"{len(ranges)} range(s) of bytes differ, {sum(e - s for s, e in ranges)} bytes in all"
             + (f"; sizes {len(a)} and {len(b)}" if len(a) != len(b) else "")]
    lines += [f"bytes {s:#x}..{e - 1:#x}: {a[s:min(e, s + 12)].hex()} / {b[s:min(e, s + 12)].hex()}"
              for s, e in ranges[:MOST]]
    return lines


def compare_members(first, second):
    """first and second: lists of (name, {field: value}, content)."""
    lines = []
    names_a = [m[0] for m in first]
    names_b = [m[0] for m in second]
    if set(names_a) != set(names_b):
        lines.append(f"only in the first: {sorted(set(names_a) - set(names_b))}; "
                     f"only in the second: {sorted(set(names_b) - set(names_a))}")
    elif names_a != names_b:
        lines.append("the members come in another order")
    by_name = {m[0]: m for m in second}
    for name, fields, content in first:
        if name not in by_name:
            continue
        _, other_fields, other_content = by_name[name]
        for key in fields:
            if fields[key] != other_fields.get(key):
                lines.append(f"{name}: {key} {fields[key]} / {other_fields.get(key)}")
        if content != other_content:
            inner = explain(name, content, other_content)
            lines.append(f"{name}: the content differs" + ("" if inner else f" ({digest(content)} / "
                                                                          f"{digest(other_content)})"))
            lines += ["  " + line for line in inner]
    return lines


def zip_members(data):
    with zipfile.ZipFile(io.BytesIO(data)) as z:
        return [(i.filename, {"time": i.date_time, "mode": oct(i.external_attr >> 16),
                              "extra": i.extra.hex(), "system": i.create_system},
                 z.read(i.filename)) for i in z.infolist()]


def tar_members(data):
    with tarfile.open(fileobj=io.BytesIO(data)) as t:
        members = []
        for m in t.getmembers():
            content = t.extractfile(m).read() if m.isfile() else m.linkname.encode()
            members.append((m.name, {"mode": oct(m.mode), "owner": (m.uid, m.gid, m.uname, m.gname),
                                     "time": m.mtime, "type": m.type}, content))
        return members


def ar_members(data):
    assert data.startswith(b"!<arch>\n")
    members, at = [], 8
    while at + 60 <= len(data):
        header = data[at:at + 60]
        name = header[0:16].decode().strip().rstrip("/")
        size = int(header[48:58].decode().strip())
        fields = {"time": header[16:28].decode().strip(), "owner": header[28:40].decode().split(),
                  "mode": header[40:48].decode().strip()}
        members.append((name, fields, data[at + 60:at + 60 + size]))
        at += 60 + size + (size % 2)
    return members


def gzip_header(data):
    return {"gzip time": int.from_bytes(data[4:8], "little"), "gzip name": bool(data[3] & 8)}


def explain(name, a, b):
    """What differs between two versions of a file, by its kind."""
    try:
        if name.endswith(".zip"):
            return compare_members(zip_members(a), zip_members(b))
        if name.endswith(".deb"):
            return compare_members(ar_members(a), ar_members(b))
        if name.endswith((".tar.gz", ".tgz", ".tar.xz", ".tar.zst", ".tar")):
            lines = [f"{key} {value} / {gzip_header(b)[key]}"
                     for key, value in gzip_header(a).items()
                     if name.endswith("gz") and value != gzip_header(b)[key]]
            if name.endswith(".tar.zst"):
                return lines + compare_bytes(a, b)
            return lines + compare_members(tar_members(a), tar_members(b))
        if name.endswith(".gz"):
            return compare_bytes(gzip.decompress(a), gzip.decompress(b))
    except (ValueError, OSError, EOFError, tarfile.TarError, zipfile.BadZipFile) as failure:
        return [f"cannot be read as {os.path.splitext(name)[1]}: {failure}"] + compare_bytes(a, b)
    return compare_bytes(a, b)


def main():
    if len(sys.argv) != 3:
        print(__doc__.strip().splitlines()[2].strip(), file=sys.stderr)
        return 2
    first, second = sys.argv[1:]
    names = sorted(set(os.listdir(first)) | set(os.listdir(second)))
    differing = 0
    for name in names:
        paths = [os.path.join(first, name), os.path.join(second, name)]
        missing = [p for p in paths if not os.path.isfile(p)]
        if missing:
            print(f"{name}: missing from {', '.join(missing)}")
            differing += 1
            continue
        a, b = (open(p, "rb").read() for p in paths)
        if a == b:
            print(f"{name}: same")
            continue
        differing += 1
        print(f"{name}: differs")
        lines = explain(name, a, b)
        for line in lines[:MOST * 4]:
            print("  " + line)
        if len(lines) > MOST * 4:
            print(f"  ... and {len(lines) - MOST * 4} more")
    print(f"{len(names) - differing} of {len(names)} files the same")
    return 1 if differing else 0


if __name__ == "__main__":
    sys.exit(main())
