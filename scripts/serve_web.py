#!/usr/bin/env python3
"""Serves the web page on this machine until Ctrl+C.

    scripts/serve_web.py DIRECTORY PORT [--or-next]

When PORT is taken it says so and names the next free one; with --or-next
(./play.sh web without a port) it takes that one instead. The address is
printed once the server listens.
"""
import errno
import functools
import http.server
import sys

PortsTried = 50


def Fail(message, code=1):
    print(f"play.sh web: {message}", file=sys.stderr)
    sys.exit(code)


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def Listen(directory, port):
    handler = functools.partial(QuietHandler, directory=directory)
    return http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)


def Taken(error):
    return error.errno in (errno.EADDRINUSE, errno.EACCES)


def NextFree(directory, after):
    for port in range(after + 1, min(after + 1 + PortsTried, 65536)):
        try:
            return Listen(directory, port)
        except OSError as error:
            if not Taken(error):
                raise
    Fail(f"ports {after} to {after + PortsTried} are all taken; "
         "give a free one: ./play.sh web PORT")


def Why(error):
    return "is taken" if error.errno == errno.EADDRINUSE else "cannot be used (" + error.strerror + ")"


def main():
    args = sys.argv[1:]
    orNext = args[2:] == ["--or-next"]
    if len(args) != (3 if orNext else 2):
        Fail("usage: scripts/serve_web.py DIRECTORY PORT [--or-next]", 2)
    directory, text = args[0], args[1]
    if not text.isdigit() or not 1 <= int(text) <= 65535:
        Fail(f"'{text}' is not a port: give a number from 1 to 65535", 2)
    port = int(text)
    try:
        server = Listen(directory, port)
    except OSError as error:
        if not Taken(error):
            Fail(f"cannot serve on port {port}: {error.strerror}")
        if not orNext:
            free = NextFree(directory, port)
            other = free.server_address[1]
            free.server_close()
            Fail(f"port {port} {Why(error)}; port {other} is free: ./play.sh web {other}")
        server = NextFree(directory, port)
        print(f"Port {port} {Why(error)}; using port {server.server_address[1]} instead.")
    print(f"Drophaven is on http://127.0.0.1:{server.server_address[1]}/ "
          "(Ctrl+C stops the server)", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        print("\nThe server has stopped.")
    finally:
        server.server_close()


main()
