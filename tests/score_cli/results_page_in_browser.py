#!/usr/bin/env python3
"""Opens the results page of the sample contest in headless Chromium and reads it back.

    results_page_in_browser.py LOGWER_SCORE SAMPLE_FOLDER

Runs logwer-score on the sample SP DX Contest, lets Chromium parse results.html (--dump-dom, the
page as the browser built it, not as written) and checks what a reader would see: the title, a
table for each category with a row for each log, the tables of the rankings after them, the
chart's bars, the rejected file, and the
Polish letters as letters, which they are only when the browser reads the page as UTF-8. Exits
with 77 (skipped) without chromium or hamradio-files.
"""

import html.parser
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

SKIPPED = 77


class Page(html.parser.HTMLParser):
    def __init__(self):
        super().__init__()
        self.open = []
        self.counts = {}
        self.text = []
        self.rows_by_table = []

    def handle_starttag(self, tag, attrs):
        self.counts[tag] = self.counts.get(tag, 0) + 1
        if tag == "table":
            self.rows_by_table.append(0)
        if tag == "tr" and "tbody" in self.open:
            self.rows_by_table[-1] += 1
        self.open.append(tag)

    def handle_endtag(self, tag):
        while self.open and self.open.pop() != tag:
            pass

    def handle_data(self, data):
        self.text.append(data)


def main(argv):
    if len(argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    chromium = shutil.which("chromium")
    if chromium is None or not Path("/usr/share/hamradio-files/cty.dat").exists():
        print("chromium or hamradio-files is not installed")
        return SKIPPED
    program, samples = argv
    with tempfile.TemporaryDirectory(prefix="logwer-page-") as work:
        out = Path(work) / "results"
        subprocess.run([program, "--contest", "sp-dx-contest", "--out", str(out), samples],
                       check=True, stdout=subprocess.DEVNULL)
        dom = subprocess.run([chromium, "--headless", "--no-sandbox", "--disable-gpu",
                              f"--user-data-dir={work}/profile", "--dump-dom",
                              (out / "results.html").as_uri()],
                             check=True, capture_output=True, text=True).stdout
    page = Page()
    page.feed(dom)
    text = " ".join(page.text)
    problems = []
    expect = [
        ("three tables, a category each, then five of the rankings",
         page.rows_by_table == [2, 1, 2, 1, 1, 1, 1, 1]),
        ("the rankings' heading", "Klasyfikacje:" in text),
        ("the title", "SP DX Contest – wyniki" in text),
        ("the chart's heading in Polish letters", "Łączności usunięte w każdym logu" in text),
        ("a bar for each log", page.counts.get("svg") == 1 and page.counts.get("rect", 0) >= 5 + 6),
        ("the rejected file", "SP7KTE.log: odrzucony: to log w formacie ADIF, którego te zawody nie przyjmują" in text),
        ("no script", "script" not in page.counts),
    ]
    for what, holds in expect:
        if not holds:
            problems.append(what)
    if problems:
        print("the page as Chromium read it lacks: " + "; ".join(problems))
        print(dom[:4000])
        return 1
    print("the page reads as it should: " + ", ".join(what for what, _ in expect))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
