#!/usr/bin/env python3
"""Composes what the wizard shows on a 1024 by 768 screen from the generated
skin bitmaps, placing each picture at the rectangle the program gives it: the
bands, the wizard's background, a page with its foot, its buttons, pads and
scroll bars, and the message box. Sample words in the edits and views stand
for what the program writes there. For looking at the skin, not for the
build.

usage: preview.py SKIN_DIR OUTPUT_DIR [CONVERT] [RSVG_CONVERT]
Writes OUTPUT_DIR/<language>-<view>.png and <language>-buttons.png.
"""
import os
import subprocess
import sys
import tempfile

import gen_skin
import skinpages as pages
from skinsvg import Svg

SCREEN_WIZARD = (112, 84)
PAGE_ORIGIN = (153, 161)


class Skin:
    """The pictures of one language, by name."""

    def __init__(self, folder, lang):
        self.lang = lang
        self.files = {'main': gen_skin.MAIN_FILES[lang], 'msg': gen_skin.MESSAGE_FILES[lang],
                      'side': gen_skin.SIDE_FILE, 'band': gen_skin.BAND_FILE}
        self.folder = folder
        table = gen_skin.read_pictures(os.path.join(gen_skin.HERE, 'pictures.tsv'))
        self.pictures = {p.name: p for p in table if lang in p.langs}

    def source(self, name, part=None):
        """The ImageMagick name of the picture, or of part (x, y, w, h) of it."""
        p = self.pictures[name]
        x, y, w, h = part or (0, 0, p.w, p.h)
        return '%s[%dx%d+%d+%d]' % (os.path.join(self.folder, 'Er%05d.cdf' % self.files[p.bitmap]),
                                    w, h, p.x + x, p.y + y)


class View:
    def __init__(self, skin):
        self.skin = skin
        self.layers = []
        self.overlay = Svg(1024, 768)

    def put(self, name, x, y, part=None, transparent=False):
        self.layers.append((self.skin.source(name, part), x, y, transparent))

    def wizard(self, name, x, y, **options):
        self.put(name, SCREEN_WIZARD[0] + x, SCREEN_WIZARD[1] + y, **options)

    def page_item(self, name, rect, **options):
        """A picture at a rectangle of page coordinates."""
        self.wizard(name, PAGE_ORIGIN[0] + rect[0], PAGE_ORIGIN[1] + rect[1], **options)

    def frame(self):
        x, y = SCREEN_WIZARD
        self.put('spFrameLeft', x - 112, y - 84)
        self.put('spFrameRight', x + 800, y - 84)
        self.put('spFrameTop', x, y - 84)
        self.put('spFrameBottom', x, y + 600)
        self.wizard('spWindowBack', 0, 0)

    def page(self, background):
        self.page_item(background, (0, 0))
        self.page_item('spPageFoot', (0, 295))

    def pad(self, picture, pad_rect, keys, chosen):
        """A key pad: its picture, and the chosen keys from the chosen picture."""
        self.page_item(picture, pad_rect)
        for number, key in enumerate(keys):
            if number in chosen:
                x, y, w, h = pages.box(key)
                self.page_item(picture + 'On', (pad_rect[0] + x, pad_rect[1] + y), part=(x, y, w, h))

    def scroll(self, track, rect, thumb='spGroupScrollThumb', position=0.0):
        self.page_item(track, rect)
        t = self.skin.pictures[thumb]
        x, y, w, h = pages.box(rect)
        if h > w:
            span = h - 28 - t.h
            self.page_item(thumb, (x + w // 2 - t.w // 2, y + 14 + int(span * position)),
                           transparent=True)
        else:
            span = w - 28 - t.w
            self.page_item(thumb, (x + 14 + int(span * position), y + h // 2 - t.h // 2),
                           transparent=True)

    def text(self, x, y, text, lang='en', px=12, fill='#2B1C01', align='start', page=True):
        """Words that the program writes, at page (or screen) coordinates."""
        if page:
            x += SCREEN_WIZARD[0] + PAGE_ORIGIN[0]
            y += SCREEN_WIZARD[1] + PAGE_ORIGIN[1]
        self.overlay.text(x, y, text, lang, px, fill, align)

    def save(self, path, convert, rsvg, work):
        command = [convert, '-size', '1024x768', 'xc:#000957']
        for source, x, y, transparent in self.layers:
            command += ['(', source, '+repage'] + (['-transparent', 'black'] if transparent else []) + \
                [')', '-geometry', '+%d+%d' % (x, y), '-composite']
        overlay_svg = os.path.join(work, 'overlay.svg')
        with open(overlay_svg, 'w', encoding='utf-8') as out:
            out.write(self.overlay.document())
        overlay_png = os.path.join(work, 'overlay.png')
        subprocess.run([rsvg, overlay_svg, '-o', overlay_png], check=True)
        command += [overlay_png, '-composite', path]
        subprocess.run(command, check=True)


# Buttons in wizard coordinates.
TWO = {'next': (346, 460), 'cancel': (227, 460)}
THREE = {'back': (287, 462), 'next': (406, 462), 'cancel': (168, 462)}


def button(view, stem, at, state='Normal'):
    view.wizard('sp%s%s' % (stem, state), *at)


def welcome(view, lang, hovered):
    view.page('spWelcomePage')
    button(view, 'Next', TWO['next'], 'Focus' if hovered else 'Normal')
    button(view, 'Cancel', TWO['cancel'])


def welcome_from_language(view, lang):
    view.page('spWelcomePage')
    button(view, 'Back', THREE['back'])
    button(view, 'Next', THREE['next'])
    button(view, 'Cancel', THREE['cancel'], 'Down')


def licence(view, lang):
    view.page('spLicencePage')
    view.wizard('spNextOff', *THREE['next'])
    button(view, 'Back', THREE['back'], 'Focus')
    button(view, 'Cancel', THREE['cancel'])
    pad, keys = pages.LICENCE_PAD[lang]
    view.pad('spLicenceChoice', pad, keys, {1})
    view.scroll('spLicenceScrollTrack', pages.LICENCE_SCROLL, 'scrollThumb', 0.2)
    sample = {'en': ['CORVANELNOTES LICENCE', 'Read these terms before you install', 'the product. By choosing "I accept"',
                     'you agree to them.'],
              'fa': ['توافق‌نامهٔ استفاده از CorvanelNotes', 'پیش از نصب این شرایط را بخوانید.'],
              'ar': ['اتفاقية ترخيص CorvanelNotes', 'اقرأ هذه الشروط قبل التثبيت.']}[lang]
    for i, line in enumerate(sample):
        x = pages.LICENCE_VIEW[2] - 6 if lang != 'en' else pages.LICENCE_VIEW[0] + 6
        view.text(x, pages.LICENCE_VIEW[1] + 18 + 18 * i, line, lang, 12.5, '#000000')


def ready(view, lang):
    view.page('spReadyPage')
    button(view, 'Next', THREE['next'])
    button(view, 'Back', THREE['back'])
    button(view, 'Cancel', THREE['cancel'])


def options(view, lang):
    view.page('spOptionsPage')
    layout = pages.OPTIONS[lang]
    view.page_item('spOkFocus', (253, 301))
    view.page_item('spBackNormal', (134, 301))
    view.page_item('spCancelNormal', (15, 301))
    texts = ['C:\\Program Files\\Tavo\\CorvanelNotes', 'Tavo', 'C:\\Program Files\\Tavo\\Research']
    for number, (edit, browse, text) in enumerate(zip(layout['edits'], layout['buttons'], texts)):
        view.page_item(('spBrowse%s' if number != 1 else 'spGroupBrowse%s')
                       % ('Down' if number == 2 else 'Normal'), browse)
        view.text(edit[0] + 3, edit[3] - 4, text, 'en', 11)
    view.pad('spToolsOption', layout['pad'], [(0, 0) + pages.box(layout['pad'])[2:]], {0})
    space = layout['space']
    view.text((space[0] + space[2]) / 2, space[3] - 5, {'en': '175', 'fa': '۱۷۵', 'ar': '١٧٥'}[lang],
              lang if lang != 'en' else 'en', 12, '#001B42', 'middle')


def group(view, lang):
    view.page('spGroupPage')
    view.page_item('spOkNormal', (193, 299))
    view.page_item('spDlgCancelFocus', (74, 299))
    view.text(pages.GROUP_EDIT[0] + 3, pages.GROUP_EDIT[3] - 4, 'Tavo', 'en', 11)
    x, y = pages.GROUP_LIST[0], pages.GROUP_LIST[1]
    view.overlay.add('<rect x="%d" y="%d" width="%d" height="17" fill="#0F5F0F"/>'
                     % (x + 265, y + 245 + 34, pages.GROUP_LIST[2] - x + 1))
    for i, name in enumerate(['Accessories', 'Games', 'Tavo', 'Startup', 'Utilities']):
        view.text(x + 4, y + 13 + 17 * i, name, 'en', 11, '#FFFFFF' if i == 2 else '#2B1C01')
    view.scroll('spGroupScrollTrack', pages.GROUP_SCROLL, position=0.0)


def end(view, lang):
    view.page('spEndPage')
    button(view, 'Ok', THREE['back'])
    view.page_item('spWebLinkNormal', pages.WEB_LINK)


def maint(view, lang):
    view.page('spMaintPage')
    button(view, 'Next', TWO['next'])
    button(view, 'Cancel', TWO['cancel'])
    view.pad('spMaintChoice', (0, 0), pages.MAINT_KEYS[lang], {0})


def info(number):
    def show(view, lang):
        view.page('spInfoPage%d' % number)
        button(view, 'Ok', THREE['back'], 'Focus')
    return show


def language(view, lang):
    view.page('spLanguagePage')
    for number, rect in enumerate(pages.LANGUAGE_BUTTONS):
        view.page_item('spLang%d%s' % (number, ('Normal', 'Focus', 'Down')[number]), rect)
    view.page_item('spCancelNormal', (134, 301))


def setup_type(view, lang):
    view.page('spSetupTypePage')
    view.page_item('spTypeNextNormal', (253, 301))
    view.page_item('spBackNormal', (134, 301))
    view.page_item('spCancelNormal', (15, 301))
    pad, keys = pages.TYPE_PAD[lang]
    view.pad('spSetupTypeChoice', pad, keys, {1})
    view.scroll('spSetupTypeScrollTrack', pages.TYPE_SCROLL, 'scrollThumb', 0.0)
    text = {'en': 'It will not be necessary to keep the CD', 'fa': 'پس از نصب، نیازی به لوح فشرده نیست.',
            'ar': 'لن يكون من الضروري إبقاء القرص.'}[lang]
    view.text(pages.TYPE_VIEW[2] - 6 if lang != 'en' else pages.TYPE_VIEW[0] + 6, pages.TYPE_VIEW[1] + 18,
              text, lang, 12.5, '#000000')


def browse(view, lang):
    view.wizard('spBrowseDlgBack', 0, 0, part=(0, 0, 800, 600))
    view.wizard('spBrowseDlgPanel', *PAGE_ORIGIN)
    view.wizard('spOkNormal', 346, 460)
    view.wizard('spDlgCancelNormal', 227, 460)
    view.wizard('spDropNormal', 465, 190)
    view.text(pages.BROWSE_COMBO[0] + 4, pages.BROWSE_COMBO[3] - 5, 'C:\\Program Files', 'en', 11)
    for i, name in enumerate(['Common Files', 'Internet Explorer', 'Tavo', 'Windows Media Player']):
        view.text(pages.BROWSE_LIST[0] + 6, pages.BROWSE_LIST[1] + 15 + 18 * i, name, 'en', 11)
    view.scroll('spHScrollTrack', pages.BROWSE_HSCROLL, 'spHScrollThumb', 0.0)


def message(view, lang):
    welcome(view, lang, False)
    x, y = (1024 - 392) // 2, (768 - 199) // 2
    view.put('spMsgBack', x, y)
    for stem, (bx, by) in (('Ok', (70, 160)), ('No', (157, 160)), ('Cancel', (246, 160))):
        view.put('spMsg%s%s' % (stem, 'Focus' if stem == 'Ok' else 'Normal'), x + bx, y + by)
    # The bar shows for a long text only; the preview shows it.
    view.put('spMsgScrollTrack', x + 367, y + 34)
    thumb = view.skin.pictures['scrollThumb']
    view.put('scrollThumb', x + 367 + 6 - thumb.w // 2, y + 34 + 14, transparent=True)
    line = {'en': 'Do you want to exit setup?', 'fa': 'آیا می‌خواهید از برنامهٔ نصب خارج شوید؟',
            'ar': 'هل تريد الخروج من برنامج التثبيت؟'}[lang]
    view.text(x + (358 if lang != 'en' else 22), y + 60, line, lang, 13, '#000000', page=False)


VIEWS = [('welcome', lambda v, l: welcome(v, l, True)), ('welcome-language', welcome_from_language),
         ('licence', licence), ('ready', ready), ('options', options), ('group', group), ('end', end),
         ('maintenance', maint), ('info7', info(7)), ('info8', info(8)), ('info9', info(9)),
         ('info10', info(10)), ('language', language), ('setup-type', setup_type),
         ('browse', browse), ('message', message)]


def button_sheet(skin, path, convert):
    """Every button of the skin in its states, one row a button, doubled."""
    rows = [['sp%s%s' % (stem, s) for s in ('Normal', 'Focus', 'Down')]
            for stem in ('Next', 'Back', 'Cancel', 'Ok', 'DlgCancel', 'TypeNext', 'Browse',
                         'GroupBrowse', 'WebLink', 'Lang0', 'Lang1', 'Lang2', 'MsgOk', 'MsgCancel',
                         'MsgYes', 'MsgNo', 'MsgAbort', 'MsgRetry', 'MsgIgnore', 'MsgTryAgain',
                         'MsgContinue')]
    rows.insert(1, ['spNextOff', 'spTypeNextOff', 'spBrowseOff', 'spDropNormal', 'spDropDown'])
    rows.append(['spToolsOption', 'spToolsOptionOn', 'spToolsCaptionOn', 'spToolsCaptionOff',
                 'spHScrollThumb', 'spGroupScrollThumb'])
    command = [convert, '-background', '#C8D0DC']
    for row in rows:
        command += ['('] + sum([[skin.source(n), '+repage', '-bordercolor', '#C8D0DC', '-border', '6']
                                for n in row], []) + ['+append', ')']
    command += ['-append', '-scale', '200%', path]
    subprocess.run(command, check=True)


def main(argv):
    if len(argv) < 3:
        raise SystemExit(__doc__)
    folder, output = argv[1], argv[2]
    convert = argv[3] if len(argv) > 3 else '/usr/bin/convert'
    rsvg = argv[4] if len(argv) > 4 else 'rsvg-convert'
    os.makedirs(output, exist_ok=True)
    with tempfile.TemporaryDirectory() as work:
        for lang_number, lang in gen_skin.LANGUAGES.items():
            skin = Skin(folder, lang_number)
            for name, build in VIEWS:
                view = View(skin)
                view.frame()
                build(view, lang)
                view.save(os.path.join(output, '%s-%s.png' % (lang, name)), convert, rsvg, work)
            button_sheet(skin, os.path.join(output, '%s-buttons.png' % lang), convert)


if __name__ == '__main__':
    main(sys.argv)
