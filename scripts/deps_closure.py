#!/usr/bin/env python3
"""What scripts/deps.sh GROUP... would install on a bare Debian machine.

    scripts/deps_closure.py [--packages] GROUP...

Asks apt to simulate the install (apt-get -s, nothing is fetched or changed)
against a bare system: the packages of this machine that Debian marks
essential or required, with apt, and what they depend on. Prints the number
of packages, their installed size and their download size; with --packages,
the names of the packages instead, one a line. Recommended packages are left
out for a player's groups and counted for the tests, as deps.sh installs them.
"""
import os
import re
import subprocess
import sys
import tempfile

here = os.path.dirname(os.path.abspath(__file__))


def Stanzas(text):
    for block in text.split("\n\n"):
        fields, key = {}, None
        for line in block.split("\n"):
            if line[:1] in (" ", "\t") and key:
                fields[key] += "\n" + line
            elif ":" in line:
                key, _, value = line.partition(":")
                fields[key] = value.strip()
        if "Package" in fields:
            yield fields, block


def BareStatus():
    """The dpkg status of a bare system, cut from this machine's."""
    with open("/var/lib/dpkg/status") as status:
        installed = {f["Package"]: (f, block) for f, block in Stanzas(status.read())
                     if "install ok installed" in f.get("Status", "")}
    provided = {}
    for name, (fields, _) in installed.items():
        for item in fields.get("Provides", "").split(","):
            if item.strip():
                provided.setdefault(item.split()[0], name)
    todo = [name for name, (f, _) in installed.items()
            if f.get("Essential") == "yes" or f.get("Priority") == "required" or name == "apt"]
    base = set()
    while todo:
        name = todo.pop()
        if name in base:
            continue
        base.add(name)
        fields = installed[name][0]
        for relation in ("Pre-Depends", "Depends"):
            for need in fields.get(relation, "").split(","):
                for choice in need.split("|"):
                    wanted = choice.split()[0].split(":")[0] if choice.split() else ""
                    found = wanted if wanted in installed else provided.get(wanted)
                    if found:
                        todo.append(found)
                        break
    return "\n\n".join(installed[name][1] for name in sorted(base)) + "\n\n"


def main():
    args = sys.argv[1:]
    names_only = bool(args) and args[0] == "--packages"
    groups = args[1:] if names_only else args
    if not groups:
        sys.exit("usage: scripts/deps_closure.py [--packages] GROUP...")
    wanted = subprocess.run([os.path.join(here, "deps.sh"), "--list", *groups],
                            check=True, capture_output=True, text=True).stdout.split()
    options = [] if "tests" in groups else ["--no-install-recommends"]
    with tempfile.NamedTemporaryFile("w", suffix=".status") as status:
        status.write(BareStatus())
        status.flush()
        plan = subprocess.run(["apt-get", "install", "-s", *options,
                               "-o", "Dir::State::status=" + status.name, *wanted],
                              capture_output=True, text=True)
    if plan.returncode != 0:
        sys.exit(plan.stdout + plan.stderr)
    versions = dict(re.findall(r"^Inst (\S+) (?:\[\S+\] )?\((\S+)", plan.stdout, re.M))
    if names_only:
        print("\n".join(sorted(versions)))
        return
    shown = subprocess.run(["apt-cache", "show", *(f"{p}={v}" for p, v in versions.items())],
                           check=True, capture_output=True, text=True).stdout
    installed_kib = download = 0
    counted = set()
    for fields, _ in Stanzas(shown):
        key = fields["Package"]
        if versions.get(key) == fields.get("Version") and key not in counted:
            counted.add(key)
            installed_kib += int(fields.get("Installed-Size", 0))
            download += int(fields.get("Size", 0))
    print(f"{' '.join(groups)}: {len(versions)} packages, "
          f"{installed_kib * 1024 / 1e9:.2f} GB installed, {download / 1e6:.0f} MB download")


main()
