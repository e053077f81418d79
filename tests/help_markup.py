"""The shared cases of what a help window shows of the help's Markdown
(tests/help-markup.txt), read for the Python tests of the page's and the
Windows program's renderings, and the one way the tests find stretches of
strong, emphasised, code and linked text in what a window shows."""
import json
import os

SOURCE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
CASES = os.path.join(SOURCE, "tests", "help-markup.txt")
SHIPPED_HELP = os.path.join(SOURCE, "app", "kestrune.hlp")
KINDS = ("heading", "item", "strong", "emphasis", "code", "link")


def plain(text):
    """A text as the cases compare it: white space runs as one space, none at the ends."""
    return " ".join(text.split())


def read_case_file(path, new_case, add_field):
    """[(name, line, case)] from a file of cases, the form both help case
    files share: blank lines and lines starting with # are passed over, a line
    "case NAME" starts a case made by new_case(), and every other line
    "KEYWORD REST" is given to add_field(case, keyword, rest), which returns
    False for a keyword it does not know."""
    cases = []
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, start=1):
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            keyword, _, rest = line.partition(" ")
            if keyword == "case":
                cases.append((rest, number, new_case()))
            elif not cases:
                raise ValueError(f"{path}:{number}: a field before the first case")
            elif not add_field(cases[-1][2], keyword, rest):
                raise ValueError(f"{path}:{number}: the unknown field {keyword!r}")
    return cases


def read_cases():
    """[(name, line, case)], each case a dict: input (Markdown) or help (a
    language of the shipped help), only (the kinds checked) and expected
    ({kind: [values]}, each value a tuple of the line's values)."""
    def new_case():
        return {"input": None, "help": None, "only": KINDS, "expected": {kind: [] for kind in KINDS}}

    def add_field(case, keyword, rest):
        values = json.loads("[" + rest + "]")
        if keyword in ("input", "help"):
            case[keyword] = values[0]
        elif keyword == "only":
            case["only"] = tuple(values)
        elif keyword in KINDS:
            case["expected"][keyword].append(tuple(plain(v) if isinstance(v, str) else v for v in values))
        else:
            return False
        return True

    return read_case_file(CASES, new_case, add_field)


class Shown:
    """What a window shows, gathered block by block: headings, list items and
    the stretches of marked text, in the form of the cases."""

    def __init__(self):
        self.found = {kind: [] for kind in KINDS}
        self.open_runs = {}  # kind -> [text, value]

    def heading(self, level, text):
        self.found["heading"].append((level, plain(text)))

    def item(self, text):
        self.found["item"].append((plain(text),))

    def text(self, text, strong=False, emphasis=False, code=False, link=None):
        """Text of the block being read, and how it is marked."""
        for kind, on in (("strong", strong), ("emphasis", emphasis), ("code", code), ("link", link)):
            run = self.open_runs.get(kind)
            if run is not None and (not on or run[1] != on):
                self.close(kind)
                run = None
            if on:
                if run is None:
                    run = self.open_runs[kind] = ["", on]
                run[0] += text

    def end_block(self):
        for kind in list(self.open_runs):
            self.close(kind)

    def close(self, kind):
        text, value = self.open_runs.pop(kind)
        if plain(text):
            self.found[kind].append((value, plain(text)) if kind == "link" else (plain(text),))

    def result(self, only):
        self.end_block()
        return {kind: self.found[kind] for kind in only}


def expected(case):
    return {kind: case["expected"][kind] for kind in case["only"]}
