"""Each message of the program, its modules and its page is worded once.

Reads every C++ and JavaScript source of the program and the page and
lists each text in double quotes that reads as words (three words or
more, each with letters in it) and stands in more than one place, in one language or
across both: a message said twice drifts apart when one is mended. Such a
text belongs in one constant, function or fact that both places use.

    python3 messages_once_test.py SOURCE_DIR
"""

import collections
import pathlib
import re
import sys

ROOTS = ["console", "expression", "numbers", "quadrature", "reference", "web"]
SUFFIXES = {".cpp", ".hpp", ".js"}
LITERAL = re.compile(r'"((?:[^"\\\n]|\\.)*)"')
WORD = re.compile(r"[A-Za-z]{2,}")


def places(source):
    """Each worded text, with the places it stands."""
    found = collections.defaultdict(list)
    for root in ROOTS:
        for path in sorted((source / root).rglob("*")):
            if path.suffix not in SUFFIXES or "node_modules" in path.parts:
                continue
            lines = path.read_text(encoding="utf-8").split("\n")
            for number, line in enumerate(lines, 1):
                if line.lstrip().startswith("//"):
                    continue
                for literal in LITERAL.finditer(line):
                    text = literal.group(1)
                    if sum(1 for word in text.split() if WORD.search(word)) >= 3:
                        found[text].append(f"{path.relative_to(source)}:{number}")
    return found


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    twice = {text: where for text, where in places(pathlib.Path(sys.argv[1])).items() if len(where) > 1}
    for text, where in sorted(twice.items()):
        print(f'"{text}" is worded in {len(where)} places: {", ".join(where)}')
    if twice:
        return 1
    print("each message is worded once")
    return 0


if __name__ == "__main__":
    sys.exit(main())
