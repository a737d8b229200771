#!/usr/bin/env python3
"""Builds the sample hypertext help files from their UTF-8 sources.

Each source (en.txt, fa.txt, ar.txt) holds topics, one paragraph a line:

    @topic NUMBER next=NUMBER previous=NUMBER
    = A title, centred and coloured
    Plain text with [[a link|7]] to topic 7 and [[a popup|popup:2000]].

A topic link's value is the topic number; a popup link's value is the topic
number with the top bit set (negative), which the viewer opens in a popup.
'#' lines are comments. Persian-script text is converted to the library's
code with the setup texts' converter (gen_texts.py), then to the screen code
S that the views draw, as the display conversion (type 52) does for text
without quotes and without the letters whose form depends on both
neighbours; the help tests compare the two on every Persian paragraph.

usage: gen_help.py files|check CHART_DIR OUT_DIR SOURCE.txt...
"files" writes OUT_DIR/<source name>.hlp for each source and the viewer's
button captions (help_captions.cpp); "check" writes help_check.cpp, the
Persian paragraphs in the library's code and as the files hold them, which
the tests compare through the display conversion.
"""
import os
import re
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, '..', 'charts'))
sys.path.insert(0, os.path.join(HERE, '..', 'setup-texts'))
import chartlib  # noqa: E402
from chartlib import FORMS  # noqa: E402
import gen_texts  # noqa: E402
from maps_screen import lib_to_screen  # noqa: E402

POPUP_BIT = 0x80000000
TITLE_RGB = (48, 112, 111)
LINK = re.compile(r'\[\[([^|\]]+)\|(popup:)?(\d+)\]\]')
# Bytes the display conversion does not map one by one: they would need its
# whole engine, so the sources must not use them.
UNMAPPED = {ord('"'), ord('\\'), 0x16, 0x04}
# Letters stored in one byte for all four forms: the form follows from both
# neighbours.
FOUR_FORMS = {0xAB, 0xAC}
# Language 1's own glyphs, which the display conversion draws in its
# alternative mode (markup \G\001): the digits 2, 4, 5 and 6, and its kaf,
# by whether the letter before joins it.
ALTERNATIVE_DIGITS = {ord('2'): 25, ord('4'): 26, ord('5'): 27, ord('6'): 28}
ALTERNATIVE_KAF = 0xEB
ALTERNATIVE_KAF_GLYPHS = (126, 127)
# The alefs that a lam before them joins into one ligature.
LAM_ALEFS = ('alef', 'alef-madda', 'alef-hamza-above', 'alef-hamza-below')


class HelpError(Exception):
    pass


class Screen:
    """Library code to screen code for plain text: each byte through the
    display tables, the joined table after a letter that joins the next; a
    lam and the alef after it become their ligature. With alternative, the
    text of language 1 (the display conversion's alternative mode)."""

    def __init__(self, L, S, alternative=False):
        self.L, self.S = L, S
        self.alternative = alternative
        self.plain, self.joined = lib_to_screen(L, S)
        self.joins_next = set()
        self.two_forms = set()
        self.carries = set()
        for b, (role, _, forms, _) in L.items():
            if role in ('letter', 'ligature') and b >= 0x80:
                if forms & (FORMS['ini'] | FORMS['med']):
                    self.joins_next.add(b)
                if bin(forms & 15).count('1') == 2:
                    self.two_forms.add(b)
            if role == 'diacritic' and b < 0x80:
                self.carries.add(b)
        self.state = False

    def convert(self, data):
        out = bytearray()
        i = 0
        while i < len(data):
            b = data[i]
            if b in UNMAPPED:
                raise HelpError('byte %02X needs the full display conversion' % b)
            if self.alternative and (b in ALTERNATIVE_DIGITS or b == ALTERNATIVE_KAF):
                out.append(ALTERNATIVE_DIGITS[b] if b in ALTERNATIVE_DIGITS else ALTERNATIVE_KAF_GLYPHS[self.state])
                self.state = False
                i += 1
                continue
            following = data[i + 1] if i + 1 < len(data) else 0
            ligature = self.lam_alef(b, following)
            if ligature is not None:
                out.append(ligature)
                self.state = False
                i += 2
                continue
            if b in FOUR_FORMS:
                out.append(self.four_forms(b, following))
            else:
                table = self.joined if (self.state and b in self.two_forms) else self.plain
                out.append(table[b])
            if b not in self.carries:
                self.state = b in self.joins_next
            i += 1
        return bytes(out)

    def lam_alef(self, b, following):
        """The ligature glyph of a lam and the alef after it, or None."""
        role, keys, forms, _ = self.L[b]
        if not keys or keys[0] != 'lam' or not forms & FORMS['ini']:
            return None
        alef_role, alef_keys, alef_forms, _ = self.L[following]
        if alef_role != 'letter' or not alef_keys or alef_keys[0] not in LAM_ALEFS or alef_forms != FORMS['fin']:
            return None
        hit = chartlib.find(self.S, 'lam-' + alef_keys[0], FORMS['fin' if self.state else 'iso'])
        return hit[0] if hit else None

    def four_forms(self, b, following):
        role, keys, forms, _ = self.L[following]
        joins_on = role in ('letter', 'ligature') and bool(forms & (FORMS['fin'] | FORMS['med']))
        form = {(True, True): 'med', (True, False): 'fin',
                (False, True): 'ini', (False, False): 'iso'}[(self.state, joins_on)]
        hit = chartlib.find(self.S, self.L[b][1][0], FORMS[form])
        if not hit:
            raise HelpError('no screen glyph for byte %02X as %s' % (b, form))
        return hit[0]


def escape_bytes(data):
    """Markup parameters as escapes, so that no byte of a value ends the text."""
    return b''.join(b'\\%03d' % v for v in data)


def link_open(value):
    lo, hi = value & 0xFFFF, (value >> 16) & 0xFFFF
    return b'\\k' + escape_bytes(struct.pack('<HH', lo, hi))


class Converter:
    def __init__(self, chart_dir, persian):
        self.persian = persian
        self.L = chartlib.read_chart(os.path.join(chart_dir, 'L.tsv'))
        self.S = chartlib.read_chart(os.path.join(chart_dir, 'S.tsv'))
        self.keys = gen_texts.key_map(self.L, self.S)

    def library(self, text):
        if not self.persian:
            return text.encode('ascii')
        return gen_texts.convert(text, self.L, self.S, self.keys)

    def paragraph(self, line):
        """(library-code paragraph, screen-code paragraph) of a source line."""
        screen = Screen(self.L, self.S)
        lib_parts, scr_parts = [], []

        def text(t):
            lib = self.library(t)
            lib_parts.append(lib)
            scr_parts.append(screen.convert(lib) if self.persian else lib)

        def markup(m):
            lib_parts.append(m)
            scr_parts.append(m)

        if line.startswith('= '):
            markup(b'\\C\\f' + escape_bytes(bytes(TITLE_RGB)))
            line = line[2:]
            closing = True
        else:
            closing = False
        pos = 0
        for m in LINK.finditer(line):
            if m.start() > pos:
                text(line[pos:m.start()])
            value = int(m.group(3)) | (POPUP_BIT if m.group(2) else 0)
            markup(link_open(value))
            text(m.group(1))
            markup(b'\\E')
            pos = m.end()
        if pos < len(line):
            text(line[pos:])
        if closing:
            markup(b'\\E')
        return b''.join(lib_parts), b''.join(scr_parts)


def read_topics(path):
    topics, captions = [], []
    with open(path, encoding='utf-8') as f:
        for n, raw in enumerate(f, 1):
            line = raw.rstrip('\n')
            if not line.strip() or line.startswith('#'):
                continue
            if line.startswith('@caption '):
                captions.append(line[len('@caption '):])
                continue
            if line.startswith('@topic '):
                words = line.split()
                fields = dict(w.split('=') for w in words[2:])
                topics.append({'number': int(words[1]), 'next': int(fields['next']),
                               'previous': int(fields['previous']), 'lines': []})
                continue
            if not topics:
                raise HelpError('%s:%d: text before the first topic' % (path, n))
            topics[-1]['lines'].append(line)
    return topics, captions


def build(topics, converter):
    """The help file's bytes and the (library, screen) pairs of its paragraphs."""
    pairs = []
    records = []
    for t in topics:
        first = len(pairs)
        for line in t['lines']:
            pairs.append(converter.paragraph(line))
        records.append(struct.pack('<iiihh', t['number'], t['next'], t['previous'], first, len(pairs) - first))
    texts = [screen for _, screen in pairs]
    offset = 4 + 6 * len(texts)
    directory = b''
    for text in texts:
        if len(text) > 1999:
            raise HelpError('a paragraph of %d bytes does not fit the viewer' % len(text))
        directory += struct.pack('<IH', offset, len(text))
        offset += len(text)
    data = struct.pack('<hh', len(texts), 0) + directory + b''.join(texts) + b''.join(records)
    return data, pairs


def main():
    if len(sys.argv) < 5 or sys.argv[1] not in ('files', 'check'):
        sys.exit(__doc__)
    mode, chart_dir, out_dir = sys.argv[1], sys.argv[2], sys.argv[3]
    os.makedirs(out_dir, exist_ok=True)
    captions_cpp = ['// Generated by data/help/gen_help.py from data/help/*.txt: edit those.', '']
    check_cpp = list(captions_cpp)
    for source in sys.argv[4:]:
        name = os.path.splitext(os.path.basename(source))[0]
        persian = name != 'en'
        try:
            topics, captions = read_topics(source)
            converter = Converter(chart_dir, persian)
            data, pairs = build(topics, converter)
            # Captions are drawn as stored: right-to-left text is kept in
            # the order it is drawn in.
            screen_captions = [converter.paragraph(c)[1][::-1] for c in captions]
        except (HelpError, gen_texts.TextError) as e:
            sys.exit('gen_help: %s: %s' % (source, e))
        if mode == 'files':
            gen_texts.replace_file(os.path.join(out_dir, name + '.hlp'), data)
        if persian:
            array = 'g_apszHelpCaptions_' + name
            captions_cpp.append('extern const char* const %s[%d];' % (array, len(screen_captions)))
            captions_cpp.append('const char* const %s[%d] = {' % (array, len(screen_captions)))
            captions_cpp += ['    %s,' % gen_texts.c_literal(c) for c in screen_captions]
            captions_cpp += ['};', '']
            array = 'g_aHelpCheck_' + name
            check_cpp.append('extern const char* const %s[][2];' % array)
            check_cpp.append('const char* const %s[%d][2] = {' % (array, len(pairs)))
            check_cpp += ['    {%s, %s},' % (gen_texts.c_literal(lib), gen_texts.c_literal(scr)) for lib, scr in pairs]
            check_cpp += ['};', 'extern const int g_nHelpCheck_%s;' % name,
                          'const int g_nHelpCheck_%s = %d;' % (name, len(pairs)), '']
    file_name, lines = {'files': ('help_captions.cpp', captions_cpp), 'check': ('help_check.cpp', check_cpp)}[mode]
    gen_texts.write_if_changed(os.path.join(out_dir, file_name), '\n'.join(lines) + '\n')


if __name__ == '__main__':
    main()
