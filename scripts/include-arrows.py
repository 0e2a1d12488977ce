#!/usr/bin/env python3
"""Lists the includes that run from one application folder into another.

Usage: scripts/include-arrows.py [--files]

Prints every folder-to-folder arrow of App/OstrelTolv with the number of includes behind it, then every cycle
between folders (each arrow inside a cycle runs against the folders' order somewhere). --files also names each
including file and header. The order the folders keep is checked by Tests/App/Platform/FolderArrowTests.cpp.
"""
import os
import re
import sys
from collections import defaultdict

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
APP = os.path.join(ROOT, "App", "OstrelTolv")
INCLUDE = re.compile(r'^\s*#\s*include\s+"OstrelTolv/([A-Za-z0-9]+)/([^"]+)"', re.M)


def includes():
    """Yields (folder, file, target folder, header) for every include of another application folder."""
    for directory, _, names in os.walk(APP):
        relative = os.path.relpath(directory, APP)
        if relative == ".":
            continue
        folder = relative.split(os.sep)[0]
        for name in sorted(names):
            if not name.endswith((".h", ".cpp")):
                continue
            path = os.path.join(directory, name)
            with open(path, encoding="utf-8") as handle:
                text = handle.read()
            for match in INCLUDE.finditer(text):
                target = match.group(1)
                if target != folder:
                    yield folder, os.path.relpath(path, APP), target, match.group(1) + "/" + match.group(2)


def cycles(edges):
    """Strongly connected components of more than one folder (Tarjan)."""
    index, low, stack, on_stack, found = {}, {}, [], set(), []
    counter = [0]

    def visit(node):
        index[node] = low[node] = counter[0]
        counter[0] += 1
        stack.append(node)
        on_stack.add(node)
        for nxt in sorted(edges.get(node, ())):
            if nxt not in index:
                visit(nxt)
                low[node] = min(low[node], low[nxt])
            elif nxt in on_stack:
                low[node] = min(low[node], index[nxt])
        if low[node] == index[node]:
            component = []
            while True:
                top = stack.pop()
                on_stack.discard(top)
                component.append(top)
                if top == node:
                    break
            if len(component) > 1:
                found.append(sorted(component))

    for node in sorted(edges):
        if node not in index:
            visit(node)
    return found


def main(argv):
    show_files = "--files" in argv
    arrows = defaultdict(list)
    for folder, path, target, header in includes():
        arrows[(folder, target)].append((path, header))

    edges = defaultdict(set)
    for (folder, target), uses in sorted(arrows.items()):
        edges[folder].add(target)
        print(f"{folder} -> {target}: {len(uses)}")
        if show_files:
            for path, header in uses:
                print(f"    {path}: {header}")
    print()
    for component in cycles(edges):
        print("cycle: " + " <-> ".join(component))
        for folder in component:
            for target in sorted(edges[folder] & set(component)):
                print(f"    {folder} -> {target}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
