#!/usr/bin/env bash
# Says whether the game's window could be shown here: a Wayland or X display
# named by WAYLAND_DISPLAY or DISPLAY whose server answers. Exits 0 when one
# does, or when SDL_VIDEODRIVER chooses the driver; otherwise prints why not,
# in the words the game itself uses, and exits 1. Uses nothing beyond what
# every Debian has (bash and perl-base), so it can run before anything is
# installed.
set -u

# True when a stream socket at this Unix path ("@name": in the abstract
# namespace), or at host:port, takes a connection within two seconds.
answers() {
  perl -MIO::Socket::UNIX -MIO::Socket::INET -e '
    my ($kind, $where) = @ARGV;
    $where =~ s/^@/\0/;
    my $socket = $kind eq "unix"
      ? IO::Socket::UNIX->new(Type => SOCK_STREAM(), Peer => $where, Timeout => 2)
      : IO::Socket::INET->new(PeerAddr => $where, Timeout => 2);
    exit($socket ? 0 : 1);' "$1" "$2" 2>/dev/null
}

wayland_answers() {
  local name="$WAYLAND_DISPLAY"
  case "$name" in
    /*) ;;
    *) [ -n "${XDG_RUNTIME_DIR:-}" ] || return 1; name="$XDG_RUNTIME_DIR/$name" ;;
  esac
  answers unix "$name"
}

# DISPLAY is [host]:number[.screen]; a local one listens on a Unix socket,
# a remote one on TCP port 6000 + number.
x_answers() {
  local host="${DISPLAY%:*}" number="${DISPLAY##*:}"
  number="${number%%.*}"
  case "$number" in '' | *[!0-9]*) return 1 ;; esac
  if [ -z "$host" ] || [ "$host" = unix ] || [ "${host#/}" != "$host" ]; then
    answers unix "@/tmp/.X11-unix/X$number" || answers unix "/tmp/.X11-unix/X$number"
  else
    answers inet "$host:$((6000 + number))"
  fi
}

[ -z "${SDL_VIDEODRIVER:-}" ] || exit 0
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "drophaven: cannot open a window: no display (DISPLAY and WAYLAND_DISPLAY are not set)" >&2
  exit 1
fi
if [ -n "${WAYLAND_DISPLAY:-}" ] && wayland_answers; then exit 0; fi
if [ -n "${DISPLAY:-}" ] && x_answers; then exit 0; fi
names=""
[ -z "${WAYLAND_DISPLAY:-}" ] || names="WAYLAND_DISPLAY=$WAYLAND_DISPLAY"
[ -z "${DISPLAY:-}" ] || names="${names:+$names or }DISPLAY=$DISPLAY"
echo "drophaven: cannot open a window: no display server answers at $names" >&2
exit 1
