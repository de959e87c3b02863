#!/usr/bin/env python3
"""Writes COUNT recipes as other programs export them:
  collection_generate.py COUNT OUT_DIR [SEED]
OUT_DIR/export.paprikarecipes  a Paprika archive (one gzip JSON per recipe)
OUT_DIR/folder/NAME/recipe.json a Nextcloud Cookbook folder of schema.org JSON
The same recipes both ways: realistic lengths (8-20 ingredients, a few
paragraphs of steps), a photo field in every tenth."""

import gzip
import json
import os
import random
import sys
import zipfile

WORDS = ("tomato basil garlic onion chicken butter lemon honey ginger pepper "
         "salt sugar flour cream milk egg rice beans carrot celery thyme parsley "
         "oregano cumin paprika vinegar olive oil stock wine apple pear almond").split()
UNITS = ["cup", "tsp", "tbsp", "lb", "oz", "g", "kg", "ml", "l", "large", "pinch", ""]
AMOUNTS = ["1", "2", "3", "1/2", "1/4", "3/4", "1 1/2", "10", "250"]
STEP = ("Heat the oven and butter a dish. Combine the dry ingredients in a large bowl "
        "and whisk them together until evenly mixed. Add the wet ingredients a little "
        "at a time, stirring well after each addition, then fold in the rest gently.").split()


def recipe(rng, i):
    name = " ".join(rng.choice(WORDS).capitalize() for _ in range(rng.randint(2, 4))) + f" {i}"
    ingredients = [" ".join(filter(None, [rng.choice(AMOUNTS), rng.choice(UNITS),
                                          " ".join(rng.choice(WORDS) for _ in range(rng.randint(1, 4)))]))
                   for _ in range(rng.randint(8, 20))]
    steps = [" ".join(rng.choice(STEP) for _ in range(rng.randint(20, 60))) + "."
             for _ in range(rng.randint(2, 6))]
    return name, ingredients, steps


def main():
    count, out = int(sys.argv[1]), sys.argv[2]
    rng = random.Random(int(sys.argv[3]) if len(sys.argv) > 3 else 7)
    os.makedirs(os.path.join(out, "folder"), exist_ok=True)
    with zipfile.ZipFile(os.path.join(out, "export.paprikarecipes"), "w", zipfile.ZIP_STORED) as z:
        for i in range(count):
            name, ingredients, steps = recipe(rng, i)
            p = {"uid": f"U{i}", "name": name, "source": "Bench Kitchen", "servings": "4",
                 "ingredients": "\n".join(ingredients), "directions": "\n\n".join(steps),
                 "categories": ["Bench"]}
            if i % 10 == 0:
                p["photo_data"] = "/9j/" + "A" * 2000
            z.writestr(f"{name}.paprikarecipe", gzip.compress(json.dumps(p).encode(), 6))
            s = {"@context": "https://schema.org", "@type": "Recipe", "name": name,
                 "author": {"@type": "Person", "name": "Bench Kitchen"}, "recipeYield": "4",
                 "recipeIngredient": ingredients, "recipeInstructions": steps}
            d = os.path.join(out, "folder", name)
            os.makedirs(d, exist_ok=True)
            with open(os.path.join(d, "recipe.json"), "w") as f:
                json.dump(s, f)


main()
