#!/usr/bin/env python3
"""Writes a large MealMaster file of COUNT recipes to standard output:
  mealmaster_generate.py COUNT [SEED]
Both header variants, one- and two-column ingredients with continuations and
sections, wrapped directions, author lines; most recipes plain ASCII, some
with accented text in code page 437 (the MMMMM ones) or 1252 (the others),
as collections gathered from many sources are."""

import random
import sys

WORDS = ("tomato basil garlic onion chicken butter lemon honey ginger pepper "
         "salt sugar flour cream milk egg rice beans carrot celery thyme parsley "
         "oregano cumin paprika vinegar olive oil stock wine apple pear almond").split()
ACCENTED = ["Crème", "brûlée", "Jalapeño", "Müsli", "Pâté", "Café", "Smörgåsbord", "crêpes",
            "Gâteau", "Piña"]
UNITS = ["c", "ts", "tb", "lb", "oz", "g", "kg", "ml", "l", "lg", "md", "sm", "pk", "cn", ""]
AMOUNTS = ["1", "2", "3", "1/2", "1/4", "3/4", "1 1/2", "2 1/2", "10", "250", "1/3"]
DIRECTIONS = ("Heat the oven and butter a dish. Combine the dry ingredients in a large bowl "
              "and whisk them together until evenly mixed. Add the wet ingredients a little "
              "at a time, stirring well after each addition, then fold in the rest gently. "
              "Pour into the dish and bake until golden and set in the middle. Let it rest "
              "for ten minutes before serving with a crisp salad.").split()


def cell(amount, unit, text):
    return ("%7s %-2s %s" % (amount, unit, text)).rstrip()


def wrap(words, width=75):
    lines, line = [], ""
    for w in words:
        if line and len(line) + 1 + len(w) > width:
            lines.append(line)
            line = w
        else:
            line = w if not line else line + " " + w
    if line:
        lines.append(line)
    return lines


def recipe(rng, n):
    mmmmm = rng.random() < 0.7
    accents = rng.random() < 0.15
    title_words = [rng.choice(WORDS).capitalize() for _ in range(rng.randint(2, 6))]
    if accents:
        title_words.insert(0, rng.choice(ACCENTED))
    out = ["MMMMM----- Recipe via Meal-Master (tm) v8.05" if mmmmm
           else "---------- Recipe via Meal-Master (tm) v8.02", "",
           "      Title: %s %d" % (" ".join(title_words), n),
           " Categories: %s, %s" % (rng.choice(WORDS).capitalize(), rng.choice(WORDS).capitalize()),
           "      Yield: %d servings" % rng.randint(1, 12) if rng.random() < 0.5
           else "   Servings: %d" % rng.randint(1, 12), ""]
    cells = []
    for _ in range(rng.randint(5, 18)):
        text = " ".join(rng.choice(WORDS) for _ in range(rng.randint(1, 7)))
        first, rest = text[:28], text[28:]
        if " " in text[:28] and len(text) > 28:
            cut = text[:28].rfind(" ")
            first, rest = text[:cut], text[cut + 1:]
        cells.append([cell(rng.choice(AMOUNTS), rng.choice(UNITS), first)] +
                     ([" " * 11 + "-" + rest[:27]] if rest else []))
    if rng.random() < 0.4:
        # Two columns: the first half down the left, the rest down the right.
        left = [l for c in cells[: (len(cells) + 1) // 2] for l in c]
        right = [l for c in cells[(len(cells) + 1) // 2:] for l in c]
        for i in range(max(len(left), len(right))):
            l = left[i] if i < len(left) else ""
            r = right[i] if i < len(right) else ""
            out.append(("%-39s %s" % (l, r)).rstrip() if r else l)
    else:
        for c in cells:
            out.extend(c)
    if rng.random() < 0.3:
        out.append("MMMMM-----------------------------SAUCE------------------------------"
                   if mmmmm else "-----------------------------SAUCE------------------------------")
        out.append(cell("1", "c", "stock"))
        out.append(cell("2", "tb", "butter"))
    out.append("")
    for _ in range(rng.randint(3, 9)):
        words = rng.sample(DIRECTIONS, rng.randint(12, len(DIRECTIONS)))
        if accents:
            words.insert(rng.randrange(len(words)), rng.choice(ACCENTED))
        out.extend("  " + l for l in wrap(words))
        out.append("")
    if rng.random() < 0.5:
        out.append("  From: %s %s" % (rng.choice(["Ann", "Bob", "Zoë", "José"]),
                                      rng.choice(["Lee", "Smith", "Müller", "Peña"])))
    out.append("MMMMM" if mmmmm else "-----")
    out.append("")
    text = "\r\n".join(out) + "\r\n"
    return text.encode("cp437" if mmmmm else "cp1252", errors="replace")


def main():
    count = int(sys.argv[1])
    rng = random.Random(int(sys.argv[2]) if len(sys.argv) > 2 else 29)
    w = sys.stdout.buffer
    w.write(b"A collection of recipes for the benchmark.\r\n\r\n")
    for n in range(count):
        w.write(recipe(rng, n))


if __name__ == "__main__":
    main()
