#!/usr/bin/env python3
"""Letter statistics of German as wartime messages wrote it.

Reads German prose (by default the collections of the Debian package
fortunes-de, GPL-2+) and writes the table that the breaker scores texts with:
unigram frequencies and bigram and trigram log-probabilities of the letters
A-Z, after the text is written the way radio messages were:

- upper case A-Z only; umlauts written out (AE, OE, UE), sharp s as SS, other
  accented letters without their accents;
- CH written as Q;
- digits spelled out one by one in German words (1 -> EINS, 0 -> NUL);
- X between words, so that the word gaps count too.

Usage: german_ngrams.py [--corpus FOLDER] [--output FILE]
"""

import argparse
import math
import os
import re
import sys
import unicodedata

DEFAULT_CORPUS = "/usr/share/games/fortunes/de"
# Collections that are no running German prose: pictures, word lists, other
# languages.
SKIPPED = {"asciiart", "translations", "namen", "vornamen", "woerterbuch"}
DIGITS = ["NUL", "EINS", "ZWO", "DREI", "VIER", "FUENF", "SEQS", "SIEBEN", "AQT", "NEUN"]
SPELLED = {"Ä": "AE", "Ö": "OE", "Ü": "UE", "ä": "AE", "ö": "OE", "ü": "UE", "ß": "SS"}
SCALE = 100  # table values are round(SCALE * ln p)


def corpus_files(folder):
    for name in sorted(os.listdir(folder)):
        path = os.path.join(folder, name)
        if name.endswith((".dat", ".u8")) or name in SKIPPED or not os.path.isfile(path):
            continue
        yield path


def plain_letters(word):
    """A word of the corpus as upper-case A-Z, digits spelled out."""
    out = []
    for ch in word:
        if ch in SPELLED:
            out.append(SPELLED[ch])
        elif ch.isdigit() and ch.isascii():
            out.append(DIGITS[int(ch)])
        else:
            base = unicodedata.normalize("NFKD", ch)[0].upper()
            if "A" <= base <= "Z":
                out.append(base)
    return "".join(out).replace("CH", "Q")


def message_text(text):
    """The corpus text as one message: words joined by X."""
    words = []
    for line in text.splitlines():
        stripped = line.strip()
        # Fortune separators and the attributions under quotations.
        if stripped == "%" or stripped.startswith("--"):
            continue
        for raw in re.split(r"[\s\-/]+", stripped):
            word = plain_letters(raw)
            if word:
                words.append(word)
    return "X".join(words)


def counts(text, n):
    table = [0] * (26**n)
    for i in range(len(text) - n + 1):
        index = 0
        for ch in text[i:i + n]:
            index = index * 26 + ord(ch) - 65
        table[index] += 1
    return table


def log_probabilities(table):
    """round(SCALE * ln p), with half a count for what the corpus never shows."""
    total = sum(table) + 0.5 * len(table)
    return [round(SCALE * math.log((c + 0.5) / total)) for c in table]


def rows(values, width=26):
    for start in range(0, len(values), width):
        yield " ".join(str(v) for v in values[start:start + width])


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--corpus", default=DEFAULT_CORPUS)
    parser.add_argument("--output", default="-")
    args = parser.parse_args()
    if not os.path.isdir(args.corpus):
        sys.exit(f"{args.corpus}: no such folder (apt-get install fortunes-de)")
    text = "X".join(
        message_text(open(path, encoding="utf-8", errors="replace").read())
        for path in corpus_files(args.corpus))
    uni = counts(text, 1)
    lines = [
        "# German letter statistics for the breaker, written by tools/german_ngrams.py",
        "# from the fortune collections of the Debian package fortunes-de (GPL-2+),",
        f"# {len(text)} letters as messages wrote them: A-Z, umlauts written out,",
        "# CH as Q, digits spelled out, X between words.",
        f"# Values: round({SCALE} * ln p); uni: counts; then bi (26 rows), tri (676 rows).",
        "uni " + " ".join(str(c) for c in uni),
        "bi",
        *rows(log_probabilities(counts(text, 2))),
        "tri",
        *rows(log_probabilities(counts(text, 3))),
    ]
    out = sys.stdout if args.output == "-" else open(args.output, "w", encoding="ascii")
    out.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
