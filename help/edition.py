#!/usr/bin/env python3
"""Writes the help pages of one edition, the desktop's or the browser's.

Usage: edition.py desktop|web SOURCE_DIR OUT_DIR

The pages in help/ are shared; what only one edition has is marked with
data-edition="desktop" or data-edition="web" on an element. The other
edition's elements are left out, whole; in the edition's own a marked <span>
is unwrapped (so a word in a <title> stays text) and any other element keeps
itself without the mark. The files the pages link (style sheets, pictures)
are copied beside them. In the browser's pages the example tables take the
keyboard, so that one wider than a phone scrolls without a finger or mouse.
Then every link between the pages, and every topic
of zenthlp.qhp, must reach a page and an id that this edition has.
"""

import html.parser
import re
import shutil
import sys
from pathlib import Path

EDITIONS = ("desktop", "web")
VOID = {"area", "base", "br", "col", "embed", "hr", "img", "input", "link", "meta", "source", "track", "wbr"}
MARKED = re.compile(r'<([a-zA-Z][a-zA-Z0-9]*)\b([^>]*?)\s+data-edition="([^"]*)"([^>]*)>')


class EditionError(Exception):
    pass


def _for_browser(text):
    return re.sub(r'<table class="eks"(?![^>]*tabindex)', '<table class="eks" tabindex="0"', text)


def _closing(text, tag, start):
    """The end of the element whose opening tag ends at start: after its </tag>."""
    pattern = re.compile(rf"<(/?){tag}\b[^>]*>", re.IGNORECASE)
    depth = 1
    for m in pattern.finditer(text, start):
        depth += -1 if m.group(1) else 1
        if depth == 0:
            return m.start(), m.end()
    raise EditionError(f"<{tag} data-edition> is not closed")


def edition_text(text, edition):
    """The page's text as the edition shows it."""
    if edition not in EDITIONS:
        raise EditionError(f"unknown edition {edition!r}")
    out = []
    pos = 0
    while True:
        m = MARKED.search(text, pos)
        if not m:
            out.append(text[pos:])
            return "".join(out)
        tag, before, marked, after = m.group(1).lower(), m.group(2), m.group(3), m.group(4)
        if marked not in EDITIONS:
            raise EditionError(f'data-edition="{marked}" is neither desktop nor web')
        out.append(text[pos:m.start()])
        void = tag in VOID or after.rstrip().endswith("/")
        inner_end, end = (m.end(), m.end()) if void else _closing(text, tag, m.end())
        if marked != edition:
            # A marked element alone on its lines goes with its line break.
            if (m.start() == 0 or text[m.start() - 1] == "\n") and text.startswith("\n", end):
                end += 1
            pos = end
            continue
        if tag == "span" and not (before + after).strip():
            # Only a mark: its content stays, with the marks inside it resolved.
            out.append(edition_text(text[m.end():inner_end], edition))
        else:
            out.append(f"<{m.group(1)}{before}{after}>")
            out.append(edition_text(text[m.end():end], edition))
        pos = end


class _Collector(html.parser.HTMLParser):
    def __init__(self):
        super().__init__()
        self.ids = set()
        self.links = []

    def handle_starttag(self, tag, attrs):
        for name, value in attrs:
            if name == "id" and value:
                self.ids.add(value)
            if name in ("href", "src") and value and not re.match(r"^[a-z]+:", value):
                self.links.append(value)


def _collect(text):
    c = _Collector()
    c.feed(text)
    return c


def write_edition(edition, source, out):
    source, out = Path(source), Path(out)
    out.mkdir(parents=True, exist_ok=True)
    pages = {}
    for page in sorted(source.glob("*.html")):
        try:
            pages[page.name] = edition_text(page.read_text(encoding="utf-8"), edition)
            if edition == "web":
                pages[page.name] = _for_browser(pages[page.name])
        except EditionError as e:
            raise EditionError(f"{page.name}: {e}") from None
    found = {name: _collect(text) for name, text in pages.items()}

    problems = []
    def reach(where, link):
        file, _, anchor = link.partition("#")
        file = file or where
        if file.endswith(".html"):
            if file not in found:
                problems.append(f"{where}: {link}: no such page")
            elif anchor and anchor not in found[file].ids:
                problems.append(f"{where}: {link}: the {edition} edition has no id {anchor!r} there")
        elif not (source / file).is_file():
            problems.append(f"{where}: {link}: no such file")

    for name, c in found.items():
        for link in c.links:
            reach(name, link)
    project = source / "zenthlp.qhp"
    if project.is_file():
        for ref in re.findall(r'\bref="([^"]+)"', project.read_text(encoding="utf-8")):
            reach("zenthlp.qhp", ref)
    if problems:
        raise EditionError("\n".join(problems))

    for name, text in pages.items():
        (out / name).write_text(text, encoding="utf-8")
    for link in sorted({l.partition("#")[0] for c in found.values() for l in c.links}):
        if link and not link.endswith(".html"):
            (out / link).parent.mkdir(parents=True, exist_ok=True)
            shutil.copyfile(source / link, out / link)


def main(argv):
    if len(argv) != 4:
        print(__doc__.strip().splitlines()[2], file=sys.stderr)
        return 2
    try:
        write_edition(argv[1], argv[2], argv[3])
    except EditionError as e:
        print(f"edition.py: {e}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
