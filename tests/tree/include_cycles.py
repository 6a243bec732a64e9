#!/usr/bin/env python3
"""Fails when files or folders of the game include each other, directly or round a circle.

A header and its source are one unit: a.cpp including b.h while b.cpp includes a.h is a circle.
The build already keeps each folder from reaching up; this also catches circles inside a folder.
"""
import pathlib
import re
import sys

FOLDERS = ["board", "images", "solver", "results", "gamedata", "picture", "classic", "photos", "toolkit", "app"]
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def units(root):
    graph = {}
    for folder in FOLDERS:
        for path in sorted((root / folder).glob("*.[ch]*")):
            if path.suffix not in (".h", ".cpp"):
                continue
            unit = f"{folder}/{path.stem}"
            edges = graph.setdefault(unit, set())
            for name in INCLUDE.findall(path.read_text(encoding="utf-8")):
                target = str(pathlib.PurePosixPath(name).with_suffix(""))
                if target != unit and target.split("/")[0] in FOLDERS:
                    edges.add(target)
    return graph


def circles(graph):
    """Strongly connected components with more than one member (Tarjan)."""
    index, low, stack, on, found = {}, {}, [], set(), []

    def visit(v):
        index[v] = low[v] = len(index)
        stack.append(v)
        on.add(v)
        for w in graph.get(v, ()):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            component = []
            while True:
                w = stack.pop()
                on.discard(w)
                component.append(w)
                if w == v:
                    break
            if len(component) > 1:
                found.append(sorted(component))

    sys.setrecursionlimit(10000)
    for v in sorted(graph):
        if v not in index:
            visit(v)
    return found


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".")
    graph = units(root)
    folders = {}
    for unit, targets in graph.items():
        for target in targets:
            a, b = unit.split("/")[0], target.split("/")[0]
            if a != b:
                folders.setdefault(a, set()).add(b)
    bad = [("files", c) for c in circles(graph)] + [("folders", c) for c in circles(folders)]
    for kind, members in bad:
        print(f"{kind} that include each other: {' -> '.join(members)}")
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
