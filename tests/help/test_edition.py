"""help/edition.py: what each edition keeps of a marked page, and the links
and topics it refuses to leave broken."""

import sys
import tempfile
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "help"))
from edition import EditionError, edition_text, write_edition  # noqa: E402

PAGE = (
    '<title>Top-ti-listen<span data-edition="desktop"> og top-ti-filerne</span></title>\n'
    '<p>Listen<span data-edition="desktop"> (<span class="tast">Ctrl+K</span>)</span>'
    '<span data-edition="web"> under <b>Stoflister</b></span> viser ionerne.</p>\n'
    '<ul data-edition="web">\n<li>F1 <ul><li>inde i</li></ul> og videre</li>\n</ul>\n'
    '<table class="eks" border="1" data-edition="desktop">\n<tr><td><table><tr><td>x</td></tr></table></td></tr>\n</table>\n'
    '<p>Slut.</p>\n'
)


class EditionText(unittest.TestCase):
    def test_each_edition_keeps_its_own_and_drops_the_other_whole(self):
        cases = {
            "desktop": (
                "<title>Top-ti-listen og top-ti-filerne</title>\n"
                '<p>Listen (<span class="tast">Ctrl+K</span>) viser ionerne.</p>\n'
                '<table class="eks" border="1">\n<tr><td><table><tr><td>x</td></tr></table></td></tr>\n</table>\n'
                "<p>Slut.</p>\n"
            ),
            "web": (
                "<title>Top-ti-listen</title>\n"
                "<p>Listen under <b>Stoflister</b> viser ionerne.</p>\n"
                "<ul>\n<li>F1 <ul><li>inde i</li></ul> og videre</li>\n</ul>\n"
                "<p>Slut.</p>\n"
            ),
        }
        for edition, expected in cases.items():
            with self.subTest(edition):
                self.assertEqual(edition_text(PAGE, edition), expected)

    def test_marks_that_cannot_be_resolved_are_refused(self):
        cases = [
            ("an unclosed element", '<p data-edition="web">aldrig lukket', "web", "not closed"),
            ("an unknown edition", '<p data-edition="mobil">x</p>', "web", "neither desktop nor web"),
            ("an unknown edition asked for", "<p>x</p>", "mobil", "unknown edition"),
        ]
        for what, text, edition, message in cases:
            with self.subTest(what):
                with self.assertRaisesRegex(EditionError, message):
                    edition_text(text, edition)


class WriteEdition(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.source = Path(self.dir.name) / "help"
        self.source.mkdir()
        (self.source / "zentora.css").write_text("body {}\n")
        (self.source / "a.html").write_text(
            '<link rel="stylesheet" href="zentora.css">\n<h2 id="faelles">Fælles</h2>\n'
            '<h2 id="kun-web" data-edition="web">Kun i browseren</h2>\n')
        (self.source / "zenthlp.qhp").write_text('<keyword name="Fælles" id="faelles" ref="a.html#faelles"/>\n')

    def tearDown(self):
        self.dir.cleanup()

    def write(self, edition):
        out = Path(self.dir.name) / edition
        write_edition(edition, self.source, out)
        return out

    def test_pages_and_what_they_link_are_written(self):
        (self.source / "b.html").write_text('<table class="eks" border="1"><tr><td>x</td></tr></table>')
        for edition, focusable in (("desktop", False), ("web", True)):
            with self.subTest(edition):
                out = self.write(edition)
                self.assertEqual(sorted(p.name for p in out.iterdir()), ["a.html", "b.html", "zentora.css"])
                self.assertEqual("Kun i browseren" in (out / "a.html").read_text(), edition == "web")
                # In the browser a table that scrolls on a phone takes the keyboard.
                self.assertEqual('tabindex="0"' in (out / "b.html").read_text(), focusable)

    def test_a_link_or_topic_that_the_edition_lost_is_refused(self):
        cases = [
            ("a link to the other edition's id", "b.html", '<a href="a.html#kun-web">x</a>', "desktop", "no id 'kun-web'"),
            ("a link to a missing page", "b.html", '<a href="findes-ikke.html">x</a>', "web", "no such page"),
            ("a missing style sheet", "b.html", '<link rel="stylesheet" href="mangler.css">', "web", "no such file"),
            ("a topic in the other edition only", "zenthlp.qhp", '<keyword id="k" ref="a.html#kun-web"/>', "desktop", "zenthlp.qhp"),
        ]
        for what, file, text, edition, message in cases:
            with self.subTest(what):
                path = self.source / file
                before = path.read_text() if path.exists() else None
                path.write_text(text)
                try:
                    with self.assertRaisesRegex(EditionError, message):
                        self.write(edition)
                finally:
                    if before is None:
                        path.unlink()
                    else:
                        path.write_text(before)
        # The same links are fine in the edition that has the id.
        (self.source / "b.html").write_text('<a href="a.html#kun-web">x</a>')
        self.write("web")


if __name__ == "__main__":
    unittest.main()
