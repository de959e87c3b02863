#!/usr/bin/env python3
"""Writes fold_table.inc: what each character above U+007F means to the search.

Run `python3 store/search/make_fold_table.py` to rewrite the table after
changing the rules below. Standard library only; the table records the
Unicode version of the Python that wrote it.

For every code point the table gives its kind (see text_fold.h) and, for
letters and digits, its folded form: the compatibility decomposition without
its marks, then case-folded ("É" -> "e", "ß" -> "ss", "ﬁ" -> "fi",
"Ω" -> "ω"). Letters that do not decompose get the ASCII spelling a user
types instead (LETTER_SPELLINGS).
"""
import os
import unicodedata

HERE = os.path.dirname(os.path.abspath(__file__))

# Kinds, as numbered in text_fold.h.
SEPARATOR, LETTER, DIGIT, IGNORABLE, JOINER, DIGIT_SEPARATOR, STANDALONE = range(7)

# Apostrophes and hyphens join the parts of one word ("Grandma's", "all-purpose").
JOINERS = {0x2019, 0x2018, 0x02BC, 0x00B4, 0x2010, 0x2011}

# Letters without a decomposition, spelled as on an ASCII keyboard.
LETTER_SPELLINGS = {
    'Æ': 'ae', 'æ': 'ae', 'Ð': 'd', 'ð': 'd', 'Ø': 'o', 'ø': 'o', 'Þ': 'th', 'þ': 'th',
    'Đ': 'd', 'đ': 'd', 'Ħ': 'h', 'ħ': 'h', 'ı': 'i', 'ĸ': 'k', 'Ł': 'l', 'ł': 'l',
    'ŉ': 'n', 'Ŋ': 'n', 'ŋ': 'n', 'Œ': 'oe', 'œ': 'oe', 'Ŧ': 't', 'ŧ': 't',
    'ƀ': 'b', 'Ɓ': 'b', 'Ƈ': 'c', 'ƈ': 'c', 'Ɗ': 'd', 'Ƒ': 'f', 'ƒ': 'f', 'Ɠ': 'g',
    'Ɨ': 'i', 'ɨ': 'i', 'Ƙ': 'k', 'ƙ': 'k', 'ƚ': 'l', 'Ɲ': 'n', 'ƞ': 'n', 'Ɵ': 'o',
    'ƫ': 't', 'Ƭ': 't', 'ƭ': 't', 'Ʈ': 't', 'Ʋ': 'v', 'Ƴ': 'y', 'ƴ': 'y', 'Ƶ': 'z',
    'ƶ': 'z', 'Ǥ': 'g', 'ǥ': 'g', 'ȡ': 'd', 'ȴ': 'l', 'ȵ': 'n', 'ȶ': 't', 'ȷ': 'j',
    'Ⱥ': 'a', 'Ȼ': 'c', 'ȼ': 'c', 'Ƚ': 'l', 'Ⱦ': 't', 'ȿ': 's', 'ɀ': 'z', 'Ƀ': 'b',
    'Ʉ': 'u', 'Ɇ': 'e', 'ɇ': 'e', 'Ɉ': 'j', 'ɉ': 'j', 'Ɋ': 'q', 'ɋ': 'q', 'Ɍ': 'r',
    'ɍ': 'r', 'Ɏ': 'y', 'ɏ': 'y',
}

# Scripts written without spaces between words: each character is a word.
STANDALONE_RANGES = [(0x3040, 0x30FF), (0x31F0, 0x31FF), (0x3400, 0x4DBF), (0x4E00, 0x9FFF),
                     (0xF900, 0xFAFF), (0xFF66, 0xFF9F), (0x20000, 0x3FFFF)]

# Looked up directly; everything else through the sparse list and the runs.
DIRECT_RANGES = [(0x0080, 0x05FF), (0x1E00, 0x1FFF)]


def strip_marks(s):
    return ''.join(c for c in unicodedata.normalize('NFKD', s)
                   if not unicodedata.category(c).startswith('M'))


# Where letters lose their marks and compatibility forms become plain ones;
# elsewhere (Hangul syllables, Indic letters with nukta, ...) a letter is
# only case-folded.
DECOMPOSED_RANGES = DIRECT_RANGES + [(0x2C60, 0x2C7F), (0xA720, 0xA7FF), (0xAB30, 0xAB6F),
                                     (0xFB00, 0xFB4F), (0xFF00, 0xFFEF)]


def fold(ch):
    if ch in LETTER_SPELLINGS:
        return LETTER_SPELLINGS[ch]
    if not any(lo <= ord(ch) <= hi for lo, hi in DECOMPOSED_RANGES):
        return ch.casefold()
    s = strip_marks(strip_marks(ch).casefold())
    return ''.join(LETTER_SPELLINGS.get(c, c) for c in s if unicodedata.category(c)[0] in 'LN')


def classify(cp):
    ch = chr(cp)
    if cp in JOINERS:
        return JOINER, ''
    cat = unicodedata.category(ch)
    if cat[0] == 'M' or cat == 'Cf':
        return IGNORABLE, ''
    if cat[0] != 'L' and cat != 'Nd':
        return SEPARATOR, ''
    f = fold(ch)
    if len(f.encode('utf-8')) > 15:  # a few Arabic ligatures of whole phrases
        f = ch
    if not f:
        return IGNORABLE, ''
    if any(lo <= cp <= hi for lo, hi in STANDALONE_RANGES):
        return STANDALONE, f
    if f.isascii() and f.isdigit():
        return DIGIT, f
    return LETTER, f


def c_string(s):
    return ''.join('\\x%02x' % b for b in s.encode('utf-8'))


def main():
    pool = []
    pool_index = {}

    def intern(f):
        b = f.encode('utf-8')
        assert len(b) <= 15, f
        if f not in pool_index:
            pool_index[f] = sum(len(p.encode('utf-8')) for p in pool)
            pool.append(f)
        return pool_index[f], len(b)

    def in_direct(cp):
        return any(lo <= cp <= hi for lo, hi in DIRECT_RANGES)

    direct = []
    for lo, hi in DIRECT_RANGES:
        for cp in range(lo, hi + 1):
            kind, f = classify(cp)
            off, n = intern(f) if f else (0, 0)
            direct.append((kind, off, n))

    sparse = []  # folds differing from the character itself
    runs = []    # (first code point, kind)
    for cp in range(0x0600, 0x110000):
        if in_direct(cp) or 0xD800 <= cp <= 0xDFFF:
            kind = SEPARATOR
        else:
            kind, f = classify(cp)
            if f and f != chr(cp):
                off, n = intern(f)
                sparse.append((cp, kind, off, n))
        if not runs or runs[-1][1] != kind:
            runs.append((cp, kind))

    pool_bytes = ''.join(pool)
    out = []
    out.append('// Written by make_fold_table.py from Unicode %s; do not edit by hand.\n'
               % unicodedata.unidata_version)
    out.append('// clang-format off\n')
    out.append('constexpr char kFoldPool[] =\n')
    raw = pool_bytes.encode('utf-8')
    for i in range(0, len(raw), 24):
        out.append('    "%s"\n' % ''.join('\\x%02x' % b for b in raw[i:i + 24]))
    out.append(';\n\n')
    out.append('// kind, pool offset, length; one entry per code point of each range.\n')
    for (lo, hi) in DIRECT_RANGES:
        out.append('// U+%04X-U+%04X\n' % (lo, hi))
    out.append('constexpr DirectRange kDirectRanges[] = {')
    out.append(', '.join('{0x%04X, 0x%04X, %d}' % (lo, hi, sum(h - l + 1 for l, h in DIRECT_RANGES[:i]))
                         for i, (lo, hi) in enumerate(DIRECT_RANGES)))
    out.append('};\n')
    out.append('constexpr FoldEntry kDirect[] = {\n')
    for i in range(0, len(direct), 8):
        out.append('    ' + ' '.join('{%d, %d, %d},' % e for e in direct[i:i + 8]) + '\n')
    out.append('};\n\n')
    out.append('// Code points from U+0600 outside the ranges above whose fold is not themselves.\n')
    out.append('constexpr SparseEntry kSparse[] = {\n')
    for i in range(0, len(sparse), 4):
        out.append('    ' + ' '.join('{0x%X, %d, %d, %d},' % e for e in sparse[i:i + 4]) + '\n')
    out.append('};\n\n')
    out.append('// From U+0600: the first code point of each run of one kind, shifted left by\n')
    out.append('// three, with the kind in the low bits.\n')
    out.append('constexpr std::uint32_t kRuns[] = {\n')
    for i in range(0, len(runs), 8):
        out.append('    ' + ' '.join('0x%X,' % (cp << 3 | k) for cp, k in runs[i:i + 8]) + '\n')
    out.append('};\n')
    out.append('// clang-format on\n')
    with open(os.path.join(HERE, 'fold_table.inc'), 'w', encoding='utf-8') as f:
        f.write(''.join(out))
    print('pool %d bytes, direct %d, sparse %d, runs %d' % (len(raw), len(direct), len(sparse), len(runs)))


if __name__ == '__main__':
    main()
