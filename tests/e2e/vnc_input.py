#!/usr/bin/env python3
"""Real pointer and key events for a VNC server (wayvnc hands them to the compositor as a
virtual pointer and keyboard). Only the handshake with no authentication, then PointerEvent and
KeyEvent messages.

Usage: vnc_input.py <port> <action>...
  click X Y       the left button pressed and released at (X, Y)
  press X Y       the left button pressed at (X, Y) and held
  move X Y        the pointer to (X, Y), the buttons as they are
  release X Y     the left button released at (X, Y)
  key NAME        a key pressed and released: a letter, F1..F12, Left, Right, Up, Down, Escape,
                  Return
  wait SECONDS    a pause between events
"""
import socket
import struct
import sys
import time

KEYSYMS = {"Left": 0xFF51, "Up": 0xFF52, "Right": 0xFF53, "Down": 0xFF54, "Escape": 0xFF1B,
           "Return": 0xFF0D, **{f"F{n}": 0xFFBD + n for n in range(1, 13)}}


def read_exactly(sock, n):
    data = b""
    while len(data) < n:
        chunk = sock.recv(n - len(data))
        if not chunk:
            raise ConnectionError("the VNC server closed the connection")
        data += chunk
    return data


def connect(port):
    sock = socket.create_connection(("127.0.0.1", port), timeout=10)
    version = read_exactly(sock, 12)
    if not version.startswith(b"RFB 003."):
        raise ConnectionError(f"not a VNC server: {version!r}")
    sock.sendall(b"RFB 003.008\n")
    types = read_exactly(sock, read_exactly(sock, 1)[0])
    if 1 not in types:
        raise ConnectionError(f"the server wants authentication: {list(types)}")
    sock.sendall(b"\x01")
    if struct.unpack(">I", read_exactly(sock, 4))[0] != 0:
        raise ConnectionError("the server refused the connection")
    sock.sendall(b"\x01")  # shared
    _, _, _, name_length = struct.unpack(">HH16sI", read_exactly(sock, 24))
    read_exactly(sock, name_length)
    return sock


def main(argv):
    sock = connect(int(argv[1]))
    buttons = 0
    words = argv[2:]

    def pointer(x, y):
        sock.sendall(struct.pack(">BBHH", 5, buttons, int(x), int(y)))
        time.sleep(0.05)

    while words:
        action, words = words[0], words[1:]
        if action in ("click", "press", "move", "release"):
            (x, y), words = words[:2], words[2:]
            pointer(x, y)  # there first, then the button
            if action in ("click", "press"):
                buttons |= 1
                pointer(x, y)
            if action in ("click", "release"):
                buttons &= ~1
                pointer(x, y)
        elif action == "key":
            name, words = words[0], words[1:]
            keysym = KEYSYMS.get(name, ord(name) if len(name) == 1 else None)
            if keysym is None:
                raise SystemExit(f"unknown key {name}")
            for down in (1, 0):
                sock.sendall(struct.pack(">BBxxI", 4, down, keysym))
                time.sleep(0.03)
        elif action == "wait":
            time.sleep(float(words[0]))
            words = words[1:]
        else:
            raise SystemExit(f"unknown action {action}")
    # The server reads what was sent before it sees the connection end.
    time.sleep(0.1)
    sock.close()


if __name__ == "__main__":
    main(sys.argv)
