#!/usr/bin/env python3
"""Checks a Debian copyright file against the machine-readable format 1.0:
paragraphs of "Field: value" lines separated by empty lines, continuation
lines that start with a space and are never blank (an empty line of a text
is " ."), no field twice in a paragraph, a header with Format, Files
paragraphs with Copyright and License, and a licence text for every licence
that a Files paragraph names without one.

  check_copyright_format.py FILE
"""

import re
import sys

FORMAT = "https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/"
FIELD = re.compile(r"([!-9;-~][!-9;-~]*):(.*)$")


def paragraphs(lines):
    """Each paragraph as a list of (field, [first value, continuation, ...])."""
    current = []
    for number, line in enumerate(lines, 1):
        if line == "":
            if current:
                yield current
            current = []
        elif line.strip() == "":
            raise ValueError("line %d holds only white space; an empty line in a text is ' .'" % number)
        elif line[0] in " \t":
            if not current:
                raise ValueError("line %d continues no field" % number)
            current[-1][1].append(line.strip())
        else:
            match = FIELD.match(line)
            if not match:
                raise ValueError("line %d is not 'Field: value': %r" % (number, line))
            if any(name.lower() == match.group(1).lower() for name, _ in current):
                raise ValueError("line %d repeats the field %s in its paragraph" % (number, match.group(1)))
            current.append((match.group(1), [match.group(2).strip()]))
    if current:
        yield current


def check(text):
    if not text.endswith("\n"):
        raise ValueError("the last line has no line end")
    found = [dict((name.lower(), value) for name, value in p) for p in paragraphs(text[:-1].split("\n"))]
    if not found or found[0].get("format", [""])[0] != FORMAT:
        raise ValueError("the header paragraph lacks 'Format: %s'" % FORMAT)
    named, texts = set(), set()
    for number, fields in enumerate(found[1:], 2):
        if "files" in fields:
            for required in ("copyright", "license"):
                if required not in fields:
                    raise ValueError("Files paragraph %d has no %s field" % (number, required))
        elif "license" not in fields:
            raise ValueError("paragraph %d is neither a Files nor a License paragraph" % number)
        name, *licence_text = fields["license"]
        (texts if licence_text else named).add(name)
    if named - texts:
        raise ValueError("no licence text for %s" % ", ".join(sorted(named - texts)))


def main():
    path = sys.argv[1]
    try:
        with open(path, encoding="utf-8") as f:
            check(f.read())
    except ValueError as error:
        print("%s: %s" % (path, error))
        return 1
    print("%s is a machine-readable copyright file" % path)
    return 0


if __name__ == "__main__":
    sys.exit(main())
