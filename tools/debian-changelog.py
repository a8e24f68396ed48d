#!/usr/bin/env python3
"""Writes CHANGELOG.md in the format of a Debian changelog, which is what a
native package's /usr/share/doc/PACKAGE/changelog.gz must hold.

Each "## [VERSION] - YYYY-MM-DD" heading becomes one entry, dated that day;
"(unreleased)" after the date makes its distribution UNRELEASED. Each
"### Kind" heading becomes a starred line and the list items under it
dashed ones, wrapped to 78 columns.

Usage: debian-changelog.py CHANGELOG.md PACKAGE "NAME <EMAIL>" OUTPUT
"""

import datetime
import re
import sys
import textwrap

HEADING = re.compile(r"^## \[([^\]]+)\] - (\d{4})-(\d{2})-(\d{2})(.*)$")


def entries(markdown):
    """(version, date, released, [lines]) per version heading, newest first."""
    found = []
    for line in markdown.splitlines():
        heading = HEADING.match(line)
        if heading:
            version, year, month, day, rest = heading.groups()
            date = datetime.datetime(int(year), int(month), int(day), tzinfo=datetime.timezone.utc)
            found.append((version, date, "unreleased" not in rest, []))
        elif found and line.strip():
            found[-1][3].append(line.rstrip())
    return found


def body(lines):
    """The entry's lines: kinds starred, items dashed, each wrapped to 78 columns."""
    paragraphs = []  # [first-line indent, later-line indent, words]
    for line in lines:
        if line.startswith("### "):
            paragraphs.append(["  * ", "    ", line[4:].strip() + ":"])
        elif line.startswith("- "):
            paragraphs.append(["    - ", "      ", line[2:].strip()])
        elif line.startswith("  ") and paragraphs:
            paragraphs[-1][2] += " " + line.strip()
        else:
            paragraphs.append(["  * ", "    ", line.strip()])
    return [textwrap.fill(text, width=78, initial_indent=first, subsequent_indent=later,
                          break_on_hyphens=False)
            for first, later, text in paragraphs]


def convert(markdown, package, maintainer):
    blocks = []
    for version, date, released, lines in entries(markdown):
        distribution = "unstable" if released else "UNRELEASED"
        stamp = date.strftime("%a, %d %b %Y %H:%M:%S %z")
        blocks.append("\n".join([f"{package} ({version}) {distribution}; urgency=medium", "",
                                 *body(lines), "", f" -- {maintainer}  {stamp}"]))
    if not blocks:
        raise ValueError("no '## [VERSION] - YYYY-MM-DD' heading")
    return "\n\n".join(blocks) + "\n"


def main(source, package, maintainer, output):
    with open(source, encoding="utf-8") as handle:
        text = convert(handle.read(), package, maintainer)
    with open(output, "w", encoding="utf-8") as handle:
        handle.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
