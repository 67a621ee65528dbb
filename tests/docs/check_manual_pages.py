#!/usr/bin/env python3
"""Checks the manual pages against what they describe.

  check_manual_pages.py options PROGRAM PAGE   the options PAGE lists are the ones PROGRAM --help
                                               lists, no more and no fewer
  check_manual_pages.py groff GROFF PAGE...    groff formats each PAGE without a warning

Exits with 1 and says what differs when a check fails.
"""
import os
import re
import subprocess
import sys

# An option as it stands at the start of an item: -h, --help, --rules, --sent-kind.
OPTION = re.compile(r"(?<![\w-])--?[A-Za-z][\w-]*")


def help_options(program):
    """The options of the lines of --help that begin, after blanks, with a '-'."""
    env = dict(os.environ, LC_ALL="C")
    text = subprocess.run([program, "--help"], env=env, check=True, capture_output=True,
                          text=True).stdout
    options = set()
    for line in text.splitlines():
        if re.match(r"\s+-", line):
            head = re.split(r"\s{2,}", line.strip())[0]  # the option, before its explanation
            options.update(OPTION.findall(head))
    return options


def page_options(page):
    """The options the page's tagged paragraphs (.TP) name in their tags."""
    with open(page, encoding="utf-8") as source:
        lines = source.read().splitlines()
    options = set()
    for previous, line in zip(lines, lines[1:]):
        if previous.strip() == ".TP":
            plain = re.sub(r"\\f[BIRP]", "", line).replace("\\-", "-")
            options.update(OPTION.findall(plain))
    return options


def check_options(program, page):
    in_help, in_page = help_options(program), page_options(page)
    if not in_help:
        print(f"{program} --help lists no options")
        return False
    for missing, where in ((in_help - in_page, page), (in_page - in_help, f"{program} --help")):
        if missing:
            print(f"not in {where}: {' '.join(sorted(missing))}")
    return in_help == in_page


def check_groff(groff, pages):
    good = True
    for page in pages:
        env = dict(os.environ, LC_ALL="C.UTF-8")
        run = subprocess.run([groff, "-man", "-Tutf8", "-ww", "-z", page], env=env,
                             capture_output=True, text=True)
        if run.returncode != 0 or run.stderr:
            print(f"{page}:\n{run.stderr}", end="")
            good = False
    return good


def main(arguments):
    if len(arguments) == 3 and arguments[0] == "options":
        return 0 if check_options(arguments[1], arguments[2]) else 1
    if len(arguments) >= 3 and arguments[0] == "groff":
        return 0 if check_groff(arguments[1], arguments[2:]) else 1
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
