#!/usr/bin/env python3
"""Builds the setup's skin bitmaps: for each language a main skin and a
message-box skin, and the two bitmaps of the bands round the wizard.

Every picture of pictures.tsv is drawn at its place as SVG (skinpages.py
draws the artwork, texts.txt gives the words), librsvg renders the SVG and
ImageMagick stores it as a 24-bit Windows BMP under the data file's name.
Pictures that the table places on top of another picture (a key pad on its
page, a scroll track in its frame) are drawn with that picture; the build
checks that they lie exactly where the page draws them.

usage: gen_skin.py OUTPUT_DIR RSVG_CONVERT CONVERT [SVG_DIR]
SVG_DIR, when given, keeps the SVG sources for a look with other tools.
"""
import csv
import os
import subprocess
import sys
import tempfile

import skinpages as pages
from skinart import PAGE, button, dropdown, rect, scroll_thumb
from skinsvg import FitError, Svg, check_fonts

HERE = os.path.dirname(os.path.abspath(__file__))
LANGUAGES = {0: 'fa', 1: 'ar', 2: 'en'}
# Data file numbers: each language has its own main and message-box skin;
# the bands are shared.
MAIN_FILES = {0: 316, 1: 323, 2: 324}
MESSAGE_FILES = {0: 314, 1: 327, 2: 328}
SIDE_FILE, BAND_FILE = 320, 321
SCREEN = (1024, 768)
# The wizard's place on a 1024 by 768 screen, which the band pictures frame.
WIZARD = (112, 84, 800, 600)


class Picture:
    def __init__(self, row):
        self.name, self.index, self.bitmap = row['name'], row['index'], row['bitmap']
        self.langs = (0, 1, 2) if row['lang'] == 'all' else tuple(int(n) for n in row['lang'].split(','))
        self.x, self.y, self.w, self.h = (int(row[k]) for k in ('x', 'y', 'width', 'height'))
        self.kind = row['kind']

    def contains(self, other):
        return (self.x <= other.x and self.y <= other.y and
                other.x + other.w <= self.x + self.w and other.y + other.h <= self.y + self.h)


def read_pictures(path):
    with open(path, encoding='utf-8') as source:
        lines = [line for line in source if not line.startswith('#')]
    return [Picture(row) for row in csv.DictReader(lines, delimiter='\t')]


class Words:
    """The texts of texts.txt: each key has paragraphs per language."""

    def __init__(self, path):
        self._texts = {}
        key = None
        with open(path, encoding='utf-8') as source:
            for number, line in enumerate(source, 1):
                line = line.strip()
                if not line or line.startswith('#'):
                    continue
                if line.startswith('[') and line.endswith(']'):
                    key = line[1:-1]
                    self._texts[key] = {}
                    continue
                lang, _, text = line.partition(':')
                if key is None or lang not in ('en', 'fa', 'ar', 'all') or not text.strip():
                    raise ValueError('%s:%d: expected "en:", "fa:", "ar:" or "all:" under a [key]'
                                     % (path, number))
                for each in (('en', 'fa', 'ar') if lang == 'all' else (lang,)):
                    self._texts[key].setdefault(each, []).append(text.strip())
        for key, texts in self._texts.items():
            if sorted(texts) != ['ar', 'en', 'fa']:
                raise ValueError('%s: [%s] lacks a language' % (path, key))

    def paragraphs(self, key, lang):
        return self._texts[key][lang]

    def line(self, key, lang):
        text, = self._texts[key][lang]
        return text


# --- What each picture shows ----------------------------------------------------

def placed(draw):
    """Art drawn in its own coordinates, moved to the picture's place and cut
    to its rectangle."""
    def art(svg, words, lang, picture):
        svg.add('<g transform="translate(%d %d)"><g clip-path="%s">'
                % (picture.x, picture.y, svg.clip(0, 0, picture.w, picture.h)))
        draw(svg, words, lang, picture.w, picture.h)
        svg.add('</g></g>')
    return art


def page(draw, *arguments):
    return placed(lambda svg, words, lang, w, h: draw(svg, words, lang, *arguments))


def wizard_button(caption, kind, state, arrow=None, size=13, radius=5, face=None):
    """A button's picture. face is the size of the button that shows it when
    the picture is larger: a button draws its picture from the top-left
    corner and cuts it at its own edge, so the face keeps to the button and
    the rest is page ground."""
    def art(svg, words, lang, w, h):
        rect(svg, 0, 0, w, h, PAGE)
        button(svg, 0, 0, *(face or (w, h)), words.line(caption, lang), lang, kind, state, arrow,
               size, radius=radius, key=caption)
    return placed(art)


def chosen(draw):
    """The picture of a pad's chosen keys: the keys drawn chosen on the page's
    ground, at the picture's own corner."""
    def art(svg, words, lang, w, h):
        rect(svg, 0, 0, w, h, PAGE)
        draw(svg, words, lang, True, (0, 0))
    return placed(art)


def window_use(left, top):
    """The wizard's background seen from (left, top) of the wizard."""
    return placed(lambda svg, words, lang, w, h: svg.add(
        '<use xlink:href="#window" x="%d" y="%d"/>' % (-left, -top)))


def message_button(name, state):
    return placed(lambda svg, words, lang, w, h: pages.message_button(
        svg, words, lang, name, state, 0, 0, w, h))


STATES = {'Normal': 'normal', 'Focus': 'focus', 'Down': 'down'}
ART = {
    'spBrowseDlgBack': window_use(0, 0),
    'spPageFoot': window_use(pages.PAGE_AREA[0], pages.PAGE_AREA[1] + 295),
    'spWelcomePage': page(pages.welcome_page),
    'spLicencePage': page(pages.licence_page),
    'spReadyPage': page(pages.ready_page),
    'spOptionsPage': page(pages.options_page),
    'spGroupPage': page(pages.group_page),
    'spEndPage': page(pages.end_page),
    'spMaintPage': page(pages.maint_page),
    'spMaintChoiceOn': page(pages.maint_page, True),
    'spInfoPage7': page(pages.info_page, 7),
    'spInfoPage8': page(pages.info_page, 8),
    'spInfoPage9': page(pages.info_page, 9),
    'spInfoPage10': page(pages.info_page, 10),
    'spLanguagePage': page(pages.language_page),
    'spSetupTypePage': page(pages.setup_type_page),
    'spBrowseDlgPanel': page(pages.browse_panel),
    'spNextOff': wizard_button('button.next', 'off', 'normal', 'forward'),
    'spTypeNextOff': wizard_button('button.next', 'off', 'normal', 'forward', face=(92, 33)),
    'spBrowseOff': wizard_button('button.browse', 'off', 'normal', size=10.5, radius=3,
                                 face=(64, 17)),
    'spDropNormal': placed(lambda svg, words, lang, w, h: dropdown(svg, 0, 0, w, h, False)),
    'spDropDown': placed(lambda svg, words, lang, w, h: dropdown(svg, 0, 0, w, h, True)),
    'spHScrollThumb': placed(lambda svg, words, lang, w, h: scroll_thumb(svg, 0, 0, w, h)),
    'spGroupScrollThumb': placed(lambda svg, words, lang, w, h: scroll_thumb(svg, 0, 0, w, h)),
    'spLicenceChoiceOn': chosen(pages.licence_pad),
    'spSetupTypeChoiceOn': chosen(pages.setup_type_pad),
    'spToolsOptionOn': chosen(pages.tools_pad),
    'spToolsCaptionOn': placed(lambda svg, words, lang, w, h: pages.tools_caption(
        svg, words, lang, 0, 0, w, h, True)),
    'spToolsCaptionOff': placed(lambda svg, words, lang, w, h: pages.tools_caption(
        svg, words, lang, 0, 0, w, h, False)),
    'spMsgBack': placed(lambda svg, words, lang, w, h: pages.message_box(svg, words, lang)),
    'spMsgScrollTrack': placed(lambda svg, words, lang, w, h: pages.message_track(svg, w, h)),
}
for _state, _look in STATES.items():
    ART.update({
        'spNext' + _state: wizard_button('button.next', 'primary', _look, 'forward'),
        'spTypeNext' + _state: wizard_button('button.next', 'primary', _look, 'forward',
                                             face=(92, 33)),
        'spBack' + _state: wizard_button('button.back', 'secondary', _look, 'backward'),
        'spCancel' + _state: wizard_button('button.cancel', 'secondary', _look),
        'spDlgCancel' + _state: wizard_button('button.cancel', 'secondary', _look),
        'spOk' + _state: wizard_button('button.ok', 'primary', _look),
        'spBrowse' + _state: wizard_button('button.browse', 'secondary', _look, size=10.5, radius=3),
        'spGroupBrowse' + _state: wizard_button('button.choose', 'secondary', _look, size=10.5,
                                                radius=3, face=(64, 17)),
    })
    for _name in pages.MESSAGE_BUTTONS:
        _stem = {'ok': 'Ok', 'tryagain': 'TryAgain'}.get(_name, _name.capitalize())
        ART['spMsg%s%s' % (_stem, _state)] = message_button(_name, _look)
    ART['spMsgBlank' + _state] = message_button(None, _look)
    for _number in range(3):
        ART['spLang%d%s' % (_number, _state)] = placed(
            lambda svg, words, lang, w, h, n=_number, look=_look:
            pages.language_button(svg, words, n, look, 0, 0, w, h))
for _state in ('Focus', 'Down'):
    ART['spWebLink' + _state] = placed(
        lambda svg, words, lang, w, h, look=STATES[_state]:
        pages.web_link(svg, words, lang, look, 0, 0, w, h))
# The bands are cut from one picture of the screen; see build_bands.
BAND_PICTURES = {'spFrameLeft', 'spFrameRight', 'spFrameTop', 'spFrameBottom'}


def on_page(host, rectangle):
    """Where a piece drawn by a page lies: (host picture, left, top)."""
    return host, rectangle[0], rectangle[1]


def embedded(lang):
    """The pieces that their page draws, and where on that page they lie."""
    name = LANGUAGES[lang]
    return {
        'spWindowBack': ('spBrowseDlgBack', 0, 0),
        'spMaintChoice': ('spMaintPage', 0, 0),
        'spLicenceChoice': on_page('spLicencePage', pages.LICENCE_PAD[name][0]),
        'spSetupTypeChoice': on_page('spSetupTypePage', pages.TYPE_PAD[name][0]),
        'spToolsOption': on_page('spOptionsPage', pages.OPTIONS[name]['pad']),
        'spWebLinkNormal': on_page('spEndPage', pages.WEB_LINK),
        'spLang0Normal': on_page('spLanguagePage', pages.LANGUAGE_BUTTONS[0]),
        'spLang1Normal': on_page('spLanguagePage', pages.LANGUAGE_BUTTONS[1]),
        'spLang2Normal': on_page('spLanguagePage', pages.LANGUAGE_BUTTONS[2]),
        'spLicenceScrollTrack': on_page('spLicencePage', pages.LICENCE_SCROLL),
        'spLicenceTextBack': on_page('spLicencePage', pages.LICENCE_VIEW),
        'spSetupTypeScrollTrack': on_page('spSetupTypePage', pages.TYPE_SCROLL),
        'spSetupTypeTextBack': on_page('spSetupTypePage', pages.TYPE_VIEW),
        'spGroupScrollTrack': on_page('spGroupPage', pages.GROUP_SCROLL),
        'spHScrollTrack': on_page('spBrowseDlgPanel', pages.BROWSE_HSCROLL),
        'scrollThumb': ('spGroupScrollThumb', 0, 0),
    }


def check_table(pictures):
    """Every picture lies inside its bitmap, is drawn, and a piece drawn by
    its page lies where the page draws it."""
    bitmaps = {p.bitmap: p for p in pictures if p.kind == 'bitmap'}
    problems = []
    for lang in LANGUAGES:
        mine = [p for p in pictures if lang in p.langs]
        by_name = {p.name: p for p in mine}
        places = embedded(lang)
        for p in mine:
            if p.kind == 'bitmap':
                continue
            if not bitmaps[p.bitmap].contains(p):
                problems.append('%s lies outside its bitmap' % p.name)
            if p.name in ART or p.name in BAND_PICTURES:
                continue
            if p.name not in places:
                problems.append('%s (language %d) has no artwork' % (p.name, lang))
                continue
            host, left, top = places[p.name]
            host = by_name[host]
            if (p.x, p.y) != (host.x + left, host.y + top) or not host.contains(p):
                problems.append('%s (language %d) is at (%d, %d); its page draws it at (%d, %d)'
                                % (p.name, lang, p.x, p.y, host.x + left, host.y + top))
    if problems:
        raise SystemExit('pictures.tsv:\n  ' + '\n  '.join(problems))


# --- Rendering --------------------------------------------------------------------

def skin_svg(pictures, words, lang, bitmap):
    size = next(p for p in pictures if p.kind == 'bitmap' and p.bitmap == bitmap)
    svg = Svg(size.w, size.h)
    rect(svg, 0, 0, size.w, size.h, PAGE)
    name = LANGUAGES[lang]
    if bitmap == 'main':
        svg.group('window', lambda: pages.window(svg, words, name))
    for p in pictures:
        if p.bitmap == bitmap and lang in p.langs and p.name in ART:
            try:
                ART[p.name](svg, words, name, p)
            except FitError as error:
                raise SystemExit('texts.txt: %s' % error)
    return svg.document()


def frame_svg():
    svg = Svg(*SCREEN)
    pages.screen_frame(svg)
    return svg.document()


def run(*command):
    subprocess.run(command, check=True)


def save_bmp(convert, source, target, *operations):
    """Stores the picture as a 24-bit BMP with the plain Windows 3 header, and
    replaces the target only once the whole file is written."""
    temporary = target + '.tmp'
    run(convert, source, *operations, '-alpha', 'off', '-type', 'TrueColor', 'BMP3:' + temporary)
    os.replace(temporary, target)


def main(argv):
    if len(argv) not in (4, 5):
        raise SystemExit(__doc__)
    output, rsvg, convert = argv[1:4]
    keep = argv[4] if len(argv) == 5 else None
    check_fonts()
    words = Words(os.path.join(HERE, 'texts.txt'))
    pictures = read_pictures(os.path.join(HERE, 'pictures.tsv'))
    check_table(pictures)
    os.makedirs(output, exist_ok=True)
    with tempfile.TemporaryDirectory() as work:
        sources = {}
        for lang in LANGUAGES:
            sources[MAIN_FILES[lang]] = skin_svg(pictures, words, lang, 'main')
            sources[MESSAGE_FILES[lang]] = skin_svg(pictures, words, lang, 'msg')
        sources['screen'] = frame_svg()
        for number, document in sources.items():
            svg_path = os.path.join(keep or work, 'Er%s.svg' % (
                '%05d' % number if isinstance(number, int) else number))
            with open(svg_path, 'w', encoding='utf-8') as out:
                out.write(document)
            png = os.path.join(work, '%s.png' % number)
            run(rsvg, svg_path, '-o', png)
            if isinstance(number, int):
                save_bmp(convert, png, os.path.join(output, 'Er%05d.cdf' % number))
        screen = os.path.join(work, 'screen.png')
        x, y, w, h = WIZARD
        save_bmp(convert, screen, os.path.join(output, 'Er%05d.cdf' % SIDE_FILE),
                 '(', '-clone', '0', '-crop', '%dx%d+0+0' % (x, SCREEN[1]), ')',
                 '(', '-clone', '0', '-crop', '%dx%d+%d+0' % (x, SCREEN[1], x + w), ')',
                 '-delete', '0', '+repage', '+append')
        save_bmp(convert, screen, os.path.join(output, 'Er%05d.cdf' % BAND_FILE),
                 '(', '-clone', '0', '-crop', '%dx%d+%d+0' % (w + 1, y, x), ')',
                 '(', '-clone', '0', '-crop', '%dx%d+%d+%d' % (w + 1, y, x, y + h), ')',
                 '-delete', '0', '+repage', '-append')


if __name__ == '__main__':
    main(sys.argv)
