#!/usr/bin/env python3
"""Turns the catalogue of relayed messages (relay.txt) into the C++ table of
setup/relaycat.h: every entry's name and its paragraphs in the three
languages. Persian-script texts are converted to the library's code as the
setup's own texts are (gen_texts.py) and stored in reverse.

usage: gen_relay.py CHART_DIR relay.txt OUTPUT.cpp
"""
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'charts'))
import chartlib  # noqa: E402
import gen_texts  # noqa: E402

# Language blocks in the order of the language numbers.
LANGUAGES = ('fa', 'ar', 'en')
TOKEN = re.compile(r'\s*(?:"((?:[^"\\]|\\.)*)"|(\+)|([A-Za-z0-9_]+))')


class CatalogueError(Exception):
    pass


def tokens(text):
    pos, out = 0, []
    text = text.rstrip()
    while pos < len(text):
        m = TOKEN.match(text, pos)
        if not m:
            raise CatalogueError('cannot read %r' % text[pos:])
        quoted, plus, word = m.groups()
        if quoted is not None:
            out.append(('text', gen_texts.unescape(quoted)))
        elif plus:
            out.append(('+', None))
        else:
            out.append(('word', word))
        pos = m.end()
    return out


def split_paragraphs(text):
    # " / " outside quotes separates paragraphs.
    parts, current, quoted = [], [], False
    i = 0
    while i < len(text):
        c = text[i]
        if c == '\\' and quoted and i + 1 < len(text):
            current.append(text[i:i + 2])
            i += 2
            continue
        if c == '"':
            quoted = not quoted
        if not quoted and text.startswith(' / ', i):
            parts.append(''.join(current))
            current = []
            i += 3
            continue
        current.append(c)
        i += 1
    parts.append(''.join(current))
    return [p.strip() for p in parts]


def read_line(paragraph, language, convert):
    """One paragraph as (kind, argument, before, after) of the C++ table;
    texts come back as bytes."""
    toks = tokens(paragraph)
    modifier = None
    if toks and toks[0][0] == 'word' and toks[0][1] in ('bare', 'stored', 'latin'):
        modifier = toks.pop(0)[1]
    english = language == 'en'
    if modifier == 'bare' and not english or modifier in ('stored', 'latin') and english:
        raise CatalogueError('%s is not a modifier of %s' % (modifier, language))
    if len(toks) == 1 and toks[0] == ('word', 'empty'):
        if english and modifier != 'bare':
            return ('kRelayMarked', 0, b'', b'')
        return ('kRelayBare', 0, b'', b'')
    arguments = [i for i, t in enumerate(toks) if t[0] == 'word' and re.fullmatch(r'arg[123]', t[1])]
    if not arguments:
        if len(toks) != 1 or toks[0][0] != 'text':
            raise CatalogueError('a text line is one quoted text: %r' % paragraph)
        text = toks[0][1]
        if english or modifier == 'latin':
            return ('kRelayBare' if modifier == 'bare' else 'kRelayMarked', 0, ascii_bytes(text), b'')
        stored = convert(text)
        if modifier == 'stored':
            return ('kRelayMarked', 0, stored, b'')
        return ('kRelayText', 0, stored[::-1], b'')
    if modifier or len(arguments) != 1:
        raise CatalogueError('an argument line holds one argument: %r' % paragraph)
    at = arguments[0]
    for i, t in enumerate(toks):
        if i != at and t[0] == 'word':
            raise CatalogueError('unknown word %r' % t[1])
        if i % 2 == 1 and t[0] != '+' or i % 2 == 0 and t[0] == '+':
            raise CatalogueError('pieces of a line are joined with +: %r' % paragraph)
    if len(toks) % 2 == 0:
        raise CatalogueError('a line ends with +: %r' % paragraph)
    before = ''.join(t[1] for t in toks[:at] if t[0] == 'text')
    after = ''.join(t[1] for t in toks[at + 1:] if t[0] == 'text')
    return ('kRelayArgument', int(toks[at][1][3]), ascii_bytes(before), ascii_bytes(after))


def ascii_bytes(text):
    try:
        return text.encode('ascii')
    except UnicodeEncodeError:
        raise CatalogueError('an English text or literal must be ASCII: %r' % text)


def read_catalogue(path, convert):
    entries, current = [], None
    with open(path, encoding='utf-8') as f:
        for number, raw in enumerate(f, 1):
            line = raw.rstrip('\n')
            if not line.strip() or line.lstrip().startswith('#'):
                continue
            try:
                if not line[0].isspace():
                    current = {'name': line.strip()}
                    if not re.fullmatch(r'[A-Za-z0-9_]+', current['name']):
                        raise CatalogueError('bad name %r' % current['name'])
                    entries.append(current)
                    continue
                language, _, text = line.strip().partition(':')
                if current is None or language not in LANGUAGES or language in current:
                    raise CatalogueError('unexpected line')
                current[language] = [read_line(p, language, convert) for p in split_paragraphs(text.strip())]
            except (CatalogueError, gen_texts.TextError) as e:
                raise CatalogueError('%s:%d: %s' % (path, number, e))
    names = set()
    for entry in entries:
        missing = [l for l in LANGUAGES if l not in entry]
        if missing:
            raise CatalogueError('%s: %s has no %s lines' % (path, entry['name'], ', '.join(missing)))
        if entry['name'] in names:
            raise CatalogueError('%s: %s stands twice' % (path, entry['name']))
        names.add(entry['name'])
    return entries


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    chart_dir, source, output = sys.argv[1:]
    L = chartlib.read_chart(os.path.join(chart_dir, 'L.tsv'))
    S = chartlib.read_chart(os.path.join(chart_dir, 'S.tsv'))
    keys = gen_texts.key_map(L, S)
    try:
        entries = read_catalogue(source, lambda t: gen_texts.convert(t, L, S, keys))
    except CatalogueError as e:
        sys.exit('gen_relay: %s' % e)
    out = ['// Generated by data/setup-texts/gen_relay.py from data/setup-texts/relay.txt:',
           '// edit that, not this file.',
           '#include "setup/relaycat.h"', '',
           'extern const CRelayLine g_aRelayLines[];',
           'const CRelayLine g_aRelayLines[] = {']
    table = []
    first = 0
    for entry in entries:
        spans = []
        for language in LANGUAGES:
            lines = entry[language]
            out.append('    // %s, %s' % (entry['name'], language))
            for kind, argument, before, after in lines:
                out.append('    {%s, %d, %s, %s},' % (kind, argument, gen_texts.c_literal(before),
                                                     gen_texts.c_literal(after)))
            spans.append('{%d, %d}' % (first, len(lines)))
            first += len(lines)
        table.append('    {"%s", {%s}},' % (entry['name'], ', '.join(spans)))
    out += ['};', '',
            'extern const CRelayEntry g_aRelayEntries[];',
            'const CRelayEntry g_aRelayEntries[] = {']
    out += table
    out += ['};', '', 'extern const int g_nRelayEntries;',
            'const int g_nRelayEntries = %d;' % len(entries), '']
    gen_texts.write_if_changed(output, '\n'.join(out))


if __name__ == '__main__':
    main()
