"""The main window's layout table as the program is built from it
(MainForm/MainFormLayout.cpp), read so that tests find each control by its
place in the table rather than by a handle the program would have to carry."""

import os
import re

from harness import HarnessError

SOURCE = os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, os.pardir,
                      "MainForm", "MainFormLayout.cpp")
ROW = re.compile(r'\{(Label|Button|Edit|GroupBox),\s*"(\w+)",\s*(nullptr|"\w+"),\s*'
                 r'(\d+),\s*(\d+),\s*(\d+),\s*(\d+),\s*u"((?:[^"\\]|\\.)*)"')
COUNT = re.compile(r"std::array<TControlSpec,\s*(\d+)>")


class Row:
    """One control of the layout: its class, name, parent's name (None for the form),
    bounds at 96 pixels per inch and text."""

    def __init__(self, match):
        self.kind, self.name = match.group(1), match.group(2)
        parent = match.group(3)
        self.parent = None if parent == "nullptr" else parent.strip('"')
        self.bounds = tuple(int(match.group(i)) for i in range(4, 8))
        self.text = match.group(8)

    def __repr__(self):
        return f"Row({self.kind} {self.name})"


def rows(source=SOURCE):
    """Every row of the table in creation order; fails when the table cannot be read whole."""
    with open(source, encoding="utf-8") as file:
        text = file.read()
    found = [Row(match) for match in ROW.finditer(text)]
    count = COUNT.search(text)
    if count is None or len(found) != int(count.group(1)):
        raise HarnessError(f"read {len(found)} rows of the layout table in {source}, "
                           f"it declares {count.group(1) if count else 'no count'}")
    return found


def names(table=None):
    """The layout's control names."""
    return {row.name for row in (table or rows())}


def children_of(table, parent):
    """The rows created directly on the parent (None: the form), in creation order."""
    return [row for row in table if row.parent == parent]
