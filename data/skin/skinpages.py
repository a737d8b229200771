"""The artwork of the wizard: its window, the pages, the folder dialog's
panel, the message box and the bands around the wizard.

Page coordinates are those of the wizard's 364 by 420 page area; every
control rectangle below is the program's own (inclusive on all four sides),
so the artwork under a control is drawn exactly where the control will be.
A page picture covers rows 0 to 295 and the shared page foot the rows below,
where the wizard's buttons stand.
"""
from skinart import (AMBER, BLUE, BLUE_DARK, DEEP, FIELD_BORDER, HIGHLIGHT, INK, LINE, MUTED,
                     NAVY, PAGE, SKY, WHITE, badge, button, field, fit_line, flow, folder, globe,
                     headline, notebook, option_key, radio, rect, rtl, scroll_track, sliders, trash)
from skinsvg import FitError, font_px, ink_extent, wrap

PAGE_WIDTH = 363
PAGE_HEIGHT = 296
# Where the wizard's page area lies in the 800 by 600 wizard.
PAGE_AREA = (153, 161)
# The card that carries the pages, in wizard coordinates: a margin round the
# page area, ending below the buttons, and on the left a notebook's binding.
CARD = (104, 145, 429, 377)
BINDING = 30
MARGIN = 24
# Titles and lines of the pages without a sign keep to the frames below them.
INNER = (33, 330)

# Control rectangles of the pages (left, top, right, bottom), by language
# where they differ.
OPTIONS = {
    'en': dict(pad=(29, 203, 146, 219), space=(176, 242, 213, 263),
               edits=[(100, 43, 335, 60), (100, 99, 335, 116), (100, 156, 335, 173)],
               buttons=[(28, 43, 91, 59), (28, 99, 91, 115), (28, 156, 91, 172)]),
    'fa': dict(pad=(256, 202, 336, 221), space=(107, 243, 146, 265)),
    'ar': dict(pad=(216, 202, 336, 221), space=(121, 242, 170, 267)),
}
for _lang in ('fa', 'ar'):
    OPTIONS[_lang].update(edits=[(29, 43, 264, 60), (29, 99, 264, 116), (29, 156, 264, 173)],
                          buttons=[(271, 43, 334, 59), (271, 99, 334, 115), (271, 156, 334, 172)])
GROUP_EDIT = (31, 22, 331, 39)
GROUP_LIST = (33, 68, 320, 277)
GROUP_SCROLL = (321, 64, 333, 281)
LICENCE_VIEW = (34, 65, 321, 232)
LICENCE_SCROLL = (322, 61, 333, 234)
LICENCE_PAD = {'en': ((37, 236, 335, 294), [(0, 4, 298, 27), (0, 30, 298, 52)]),
               'fa': ((144, 239, 338, 288), [(0, 0, 194, 24), (0, 25, 194, 49)])}
LICENCE_PAD['ar'] = LICENCE_PAD['fa']
TYPE_VIEW = (29, 154, 323, 236)
TYPE_SCROLL = (324, 154, 334, 237)
TYPE_PAD = {'en': ((39, 108, 334, 135), [(0, 6, 71, 24), (112, 4, 170, 25)]),
            'fa': ((76, 109, 330, 136), [(155, 3, 249, 23), (47, 3, 138, 23)]),
            'ar': ((76, 109, 330, 136), [(143, 3, 249, 23), (47, 3, 138, 23)])}
MAINT_KEYS = {'fa': [(39, 49, 327, 134), (39, 175, 327, 240)],
              'ar': [(33, 52, 331, 126), (33, 165, 331, 239)],
              'en': [(33, 53, 330, 133), (33, 174, 330, 254)]}
LANGUAGE_BUTTONS = [(123, 106, 240, 130), (123, 136, 240, 160), (123, 166, 240, 190)]
# The end page's web link: the program's table places it below the page,
# where it can be neither seen nor clicked; it stands here inside the page.
WEB_LINK = (100, 246, 263, 274)
# The folder dialog's controls, in the coordinates of its panel.
BROWSE_COMBO = (35, 28, 326, 48)
BROWSE_DROP = (312, 29, 327, 49)
BROWSE_LIST = (33, 56, 330, 267)
BROWSE_HSCROLL = (29, 269, 333, 280)
# The message box.
MSG_SIZE = (392, 199)
MSG_TEXT = (16, 38, 366, 142)
MSG_SCROLL = (367, 34, 379, 145)
MSG_STRIP = '#EEF2F9'


def box(r):
    """(left, top, width, height) of an inclusive rectangle."""
    return r[0], r[1], r[2] - r[0] + 1, r[3] - r[1] + 1


def start_x(lang, left, right):
    return right if rtl(lang) else left


def mirror(lang, x, w, width=PAGE_WIDTH):
    """x of something w wide that stands at x from the start side."""
    return width - x - w if rtl(lang) else x


# --- Shared parts of pages ---------------------------------------------------

def page_ground(svg, height=PAGE_HEIGHT, rule=True):
    rect(svg, 0, 0, PAGE_WIDTH, height, PAGE)
    if rule:
        # The line above the buttons of the foot.
        rect(svg, 16, 291, PAGE_WIDTH - 32, 1, LINE)


def heading(svg, words, key, lang, sign):
    """A page's sign, title and amber rule; answers the first body baseline.
    sign draws a 40-pixel sign at (x, y)."""
    sign(svg, mirror(lang, MARGIN, 40), 20)
    left, right = (MARGIN + 52, PAGE_WIDTH - MARGIN) if not rtl(lang) else \
        (MARGIN, PAGE_WIDTH - MARGIN - 52)
    headline(svg, lang, left, right, (47, 36), words.line(key, lang), 18, 15.5, 23, INK, 70, key)
    rect(svg, mirror(lang, MARGIN, 34), 76, 34, 3, AMBER, 1.5)
    return 104


def text_page(svg, words, lang, key, sign):
    page_ground(svg)
    y = heading(svg, words, key + '.title', lang, sign)
    flow(svg, lang, MARGIN, PAGE_WIDTH - MARGIN, y, words.paragraphs(key + '.body', lang), 13, 21,
         INK, bottom=282, key=key + '.body')


def badge_sign(kind):
    return lambda svg, x, y: badge(svg, x + 20, y + 20, 20, kind)


def notebook_sign(svg, x, y):
    notebook(svg, x, y - 2, 44)


def label(svg, words, key, lang, x, y, width, size=12, fill=INK, bold=False, align='start'):
    """One line of words in width pixels, a little smaller when it must."""
    text = words.line(key, lang)
    px = fit_line(text, lang, size, width, bold, smallest=font_px(lang, size - 1.5), key=key)
    svg.text(x, y, text, lang, px, fill, align, bold)


# --- The pages ---------------------------------------------------------------

def welcome_page(svg, words, lang):
    text_page(svg, words, lang, 'welcome', notebook_sign)


def ready_page(svg, words, lang):
    text_page(svg, words, lang, 'ready', folder_sign)


def folder_sign(svg, x, y):
    svg.add('<circle cx="%g" cy="%g" r="20" fill="%s"/>' % (x + 20, y + 20, HIGHLIGHT))
    folder(svg, x + 7, y + 6, 26, BLUE)


def licence_page(svg, words, lang):
    page_ground(svg)
    x, room = start_x(lang, *INNER), INNER[1] - INNER[0]
    label(svg, words, 'licence.title', lang, x, 28, room, 17, INK, True)
    label(svg, words, 'licence.hint', lang, x, 50, room, 12, MUTED)
    field(svg, LICENCE_VIEW[0], LICENCE_SCROLL[1], LICENCE_SCROLL[2], LICENCE_SCROLL[3])
    scroll_track(svg, *box(LICENCE_SCROLL))
    licence_pad(svg, words, lang, False)


def choice_pad(svg, words, lang, layout, captions, checked, origin):
    """The keys of a pad of choices at their place on the page, or at origin
    for the picture of the chosen keys."""
    pad, keys = layout[lang]
    ox, oy = origin or pad[:2]
    for key_rect, key in zip(keys, captions):
        x, y, w, h = box(key_rect)
        option_key(svg, (ox + x, oy + y, w, h), words.line(key, lang), lang, checked, key=key)


def licence_pad(svg, words, lang, checked, origin=None):
    choice_pad(svg, words, lang, LICENCE_PAD, ('licence.accept', 'licence.decline'), checked, origin)


def options_page(svg, words, lang):
    page_ground(svg)
    layout = OPTIONS[lang]
    for edit, browse, key in zip(layout['edits'], layout['buttons'],
                                 ('options.install', 'options.group', 'options.research')):
        x = start_x(lang, browse[0], browse[2])
        label(svg, words, key, lang, x, edit[1] - 8, 335 - 28, 12, INK, True)
        field(svg, *edit)
    rect(svg, 28, 190, 308, 1, LINE)
    tools_pad(svg, words, lang, False)
    pad = layout['pad']
    note_x = pad[0] - 8 if rtl(lang) else pad[2] + 8
    label(svg, words, 'options.toolsnote', lang, note_x, (pad[1] + pad[3]) / 2 + 4,
          note_x - 28 if rtl(lang) else 335 - note_x, 11, MUTED)
    space = layout['space']
    rect(svg, space[0] - 1, space[1] - 1, space[2] - space[0] + 3, space[3] - space[1] + 3, PAGE, 2, LINE)
    middle = (space[1] + space[3]) / 2 + 4
    # The number reads between its label and its unit in either direction.
    before, after = (space[2] + 7, space[0] - 7) if rtl(lang) else (space[0] - 7, space[2] + 7)
    label(svg, words, 'options.space', lang, before, middle, 335 - before if rtl(lang) else before - 28,
          12, INK, align='end')
    label(svg, words, 'options.mb', lang, after, middle, after - 28 if rtl(lang) else 335 - after,
          12, MUTED, align='start')


def tools_pad(svg, words, lang, checked, origin=None):
    pad = OPTIONS[lang]['pad']
    x, y, w, h = box(pad)
    if origin:
        x, y = origin
    option_key(svg, (x, y, w, h), words.line('options.tools', lang), lang, checked, 'check',
               key='options.tools')


def tools_caption(svg, words, lang, x, y, w, h, on):
    rect(svg, x, y, w, h, WHITE)
    px = fit_line(words.line('options.toolsfolder', lang), lang, h - 4, w, key='options.toolsfolder')
    svg.text(start_x(lang, x, x + w), y + h - 3, words.line('options.toolsfolder', lang), lang, px,
             INK if on else '#A4ACB9', 'start')


def group_page(svg, words, lang):
    page_ground(svg, 295)
    x = start_x(lang, GROUP_EDIT[0], GROUP_EDIT[2])
    label(svg, words, 'group.name', lang, x, 15, 300, 12, INK, True)
    field(svg, *GROUP_EDIT)
    label(svg, words, 'group.existing', lang, x, 57, 300, 12, INK, True)
    field(svg, GROUP_LIST[0], GROUP_SCROLL[1], GROUP_SCROLL[2], GROUP_SCROLL[3])
    scroll_track(svg, *box(GROUP_SCROLL))


def end_page(svg, words, lang):
    page_ground(svg)
    y = heading(svg, words, 'end.title', lang, badge_sign('done'))
    flow(svg, lang, MARGIN, PAGE_WIDTH - MARGIN, y, words.paragraphs('end.body', lang), 13, 21, INK,
         bottom=218, key='end.body')
    label(svg, words, 'end.link', lang, (WEB_LINK[0] + WEB_LINK[2] + 1) / 2, WEB_LINK[1] - 9,
          PAGE_WIDTH - 2 * MARGIN, 12, MUTED, align='middle')
    web_link(svg, words, lang, 'normal', *box(WEB_LINK))


def web_link(svg, words, lang, state, x, y, w, h):
    button(svg, x, y, w, h, words.line('button.weblink', lang), lang, 'secondary', state,
           size=12, radius=14, icon=globe, key='button.weblink')


def maint_page(svg, words, lang, checked=False):
    """The maintenance page; with checked, the picture of its chosen keys.
    The lines above the cards keep to the cards' column, whose edges differ
    by language."""
    page_ground(svg, 295)
    cards = MAINT_KEYS[lang]
    left, right = cards[0][0], cards[0][2]
    # The lines are fitted by their advance; the ink of a last glyph (a
    # question mark) reaches a few pixels further.
    x, room = start_x(lang, left, right), right - left - 4
    label(svg, words, 'maint.title', lang, x, 24, room, 17, INK, True)
    label(svg, words, 'maint.hint', lang, x, 42, room, 12, MUTED)
    for key_rect, name, sign in zip(cards, ('modify', 'remove'), (sliders, trash)):
        choice_card(svg, words, lang, box(key_rect), name, sign, checked)


# The least room between a choice card's words and its border, in every
# language: the cards of the Persian-script languages are lower than the
# English ones, and their words are centred in them as in English.
CARD_MARGIN = 10
# From the title's baseline to the first line of the note.
CARD_TITLE_TO_NOTE = 19


def choice_card(svg, words, lang, card, name, sign, checked):
    x, y, w, h = card
    if checked:
        rect(svg, x, y, w, h, HIGHLIGHT, 7, BLUE, 2)
    else:
        rect(svg, x, y, w, h, WHITE, 7, LINE)
    left, right = (x + 48, x + w - 34) if rtl(lang) else (x + 34, x + w - 48)
    title = words.line('maint.' + name, lang)
    title_px, note_px = font_px(lang, 15), font_px(lang, 12)
    note, = words.paragraphs('maint.%snote' % name, lang)
    lines = wrap(note, lang, note_px, right - left)
    step = round(15 * (1.15 if rtl(lang) else 1))
    # The title and the note are centred in the card by their ink.
    above, _ = ink_extent(title, lang, title_px, True)
    _, below = ink_extent(lines[-1], lang, note_px)
    height = above + CARD_TITLE_TO_NOTE + step * (len(lines) - 1) + below
    room = (h - height) / 2
    if room < CARD_MARGIN:
        raise FitError('maint.%snote (%s): the card keeps %g px round its words, less than %d'
                       % (name, lang, room, CARD_MARGIN))
    baseline = round(y + room + above)
    radio(svg, x + (w - 18 if rtl(lang) else 18), baseline - 5, checked)
    # The sign stands at the end of the card, clear of the words.
    sign(svg, x + (12 if rtl(lang) else w - 38), y + (h - 26) / 2, 26, BLUE if checked else FIELD_BORDER)
    svg.text(right if rtl(lang) else left, baseline, title, lang, title_px,
             BLUE_DARK if checked else INK, 'start', True)
    flow(svg, lang, left, right, baseline + CARD_TITLE_TO_NOTE, [note], 12, 15,
         MUTED if not checked else INK, key='maint.%snote' % name)


def info_page(svg, words, lang, number):
    sign = {7: 'done', 8: 'stop', 9: 'done', 10: 'info'}[number]
    text_page(svg, words, lang, 'info%d' % number, badge_sign(sign))


LANGUAGE_SCRIPTS = ('fa', 'ar', 'en')


def language_page(svg, words, lang):
    page_ground(svg)
    centre = (LANGUAGE_BUTTONS[0][0] + LANGUAGE_BUTTONS[0][2] + 1) / 2
    # Whoever opens this page may not read the language it opened in, so the
    # question stands in all three, the page's own first.
    order = [lang] + [each for each in LANGUAGE_SCRIPTS if each != lang]
    for y, each in zip((38, 63, 86), order):
        label(svg, words, 'language.prompt', each, centre, y, PAGE_WIDTH - 2 * MARGIN,
              14 if each == lang else 12, INK if each == lang else MUTED, each == lang, 'middle')
    for number, button_rect in enumerate(LANGUAGE_BUTTONS):
        x, y, w, h = box(button_rect)
        language_button(svg, words, number, 'normal', x, y, w, h)
    flow(svg, lang, MARGIN + 20, PAGE_WIDTH - MARGIN - 20, 226, words.paragraphs('language.hint', lang),
         12, 18, MUTED, align='middle', bottom=280, key='language.hint')


def language_button(svg, words, number, state, x, y, w, h):
    """A language's button, its name in its own script. The focused and
    pressed pictures are one row shorter than the normal one, so the normal
    button leaves its last row to the page."""
    script = LANGUAGE_SCRIPTS[number]
    rect(svg, x, y, w, h, PAGE)
    button(svg, x, y, w, 24, words.line('language.name%d' % number, script), script, 'secondary',
           state, size=12, key='language.name%d' % number)


def setup_type_page(svg, words, lang):
    page_ground(svg)
    x, room = start_x(lang, *INNER), INNER[1] - INNER[0]
    label(svg, words, 'setuptype.title', lang, x, 30, room, 17, INK, True)
    rect(svg, mirror(lang, INNER[0], 34), 42, 34, 3, AMBER, 1.5)
    flow(svg, lang, INNER[0], INNER[1], 76, words.paragraphs('setuptype.hint', lang), 12, 17, MUTED,
         bottom=96, key='setuptype.hint')
    setup_type_pad(svg, words, lang, False)
    label(svg, words, 'setuptype.about', lang, start_x(lang, TYPE_VIEW[0], TYPE_SCROLL[2]), 148, 300,
          12, INK, True)
    field(svg, TYPE_VIEW[0], TYPE_VIEW[1], TYPE_SCROLL[2], TYPE_SCROLL[3])
    scroll_track(svg, *box(TYPE_SCROLL))


def setup_type_pad(svg, words, lang, checked, origin=None):
    choice_pad(svg, words, lang, TYPE_PAD, ('setuptype.compact', 'setuptype.full'), checked, origin)


def browse_panel(svg, words, lang):
    # The panel has no buttons below it: the dialog's stand lower.
    page_ground(svg, 295, rule=False)
    x = start_x(lang, BROWSE_LIST[0] + 22, BROWSE_LIST[2] - 22)
    folder(svg, mirror(lang, BROWSE_LIST[0], 18), 4, 18, BLUE)
    label(svg, words, 'browse.title', lang, x, 19, 250, 13, INK, True)
    field(svg, BROWSE_COMBO[0], BROWSE_COMBO[1], BROWSE_DROP[2], BROWSE_DROP[3])
    field(svg, *BROWSE_LIST)
    scroll_track(svg, *box(BROWSE_HSCROLL), vertical=False)


# --- The window and the foot ----------------------------------------------------

def window(svg, words, lang):
    """The wizard's background, 801 by 601 (the folder dialog uses it whole):
    a header with the product's name, the card that carries the pages and a
    side panel that speaks for the product."""
    w, h = 801, 601
    rect(svg, 0, 0, w, h, svg.linear(0, 106, 0, h, (0, '#E9EFF8'), (1, '#D8E2F1')))
    rect(svg, 0, 0, w, 104, svg.linear(0, 0, w, 0, (0, '#0A1C66'), (0.55, '#163C98'), (1, '#2152B0')))
    for cx, cy, r, opacity in ((700, -40, 150, 0.06), (760, 90, 90, 0.05), (80, 130, 120, 0.035)):
        svg.add('<circle cx="%g" cy="%g" r="%g" fill="#FFFFFF" fill-opacity="%g" clip-path="%s"/>'
                % (mirror(lang, cx, 0, w), cy, r, opacity, svg.clip(0, 0, w, 104)))
    rect(svg, 0, 104, w, 2, AMBER)
    notebook(svg, mirror(lang, 34, 56, 800), 22, 56)
    name_x = 800 - 102 if rtl(lang) else 102
    svg.text(name_x, 57, 'CorvanelNotes', 'en', 30, WHITE, 'end' if rtl(lang) else 'start', True)
    svg.text(name_x, 83, words.line('brand.setup', lang), lang, font_px(lang, 15), SKY, 'start')
    svg.text(34 if rtl(lang) else 800 - 34, 58, 'Tavo', 'en', 24, WHITE,
             'start' if rtl(lang) else 'end', True, opacity=0.92)
    # The card under the pages, with a soft shadow.
    x, y, cw, ch = CARD
    svg.add('<rect x="%d" y="%d" width="%d" height="%d" rx="10" fill="%s" fill-opacity="0.22" '
            'filter="%s"/>' % (x, y + 4, cw, ch, DEEP, svg.blur(6)))
    rect(svg, x, y, cw, ch, PAGE, 10, LINE)
    binding(svg, x, y, ch)
    side_panel(svg, words, lang)


def binding(svg, x, y, height):
    """The card's left edge as the spine of a ring-bound notebook, clear of
    the page area."""
    svg.add('<path d="M%g %gH%gV%gH%gA9.5 9.5 0 0 1 %g %gV%gA9.5 9.5 0 0 1 %g %gZ" fill="%s"/>'
            % (x + 10, y + 0.5, x + BINDING, y + height - 0.5, x + 10, x + 0.5, y + height - 10,
               y + 10, x + 10, y + 0.5,
               svg.linear(x, 0, x + BINDING, 0, (0, '#1B4AA3'), (1, '#2F66C9'))))
    for ring_y in range(y + 22, y + height - 14, 24):
        svg.add('<circle cx="%g" cy="%g" r="3" fill="%s"/>' % (x + BINDING + 12, ring_y, '#C3CEDF'))
        svg.add('<rect x="%g" y="%g" width="%g" height="5" rx="2.5" fill="%s" stroke="#7E8DA6" '
                'stroke-width="0.8"/>' % (x + BINDING - 9, ring_y - 2.5, 22,
                                        svg.linear(0, ring_y - 2.5, 0, ring_y + 2.5, (0, '#F4F7FB'),
                                                   (0.5, '#C9D2DF'), (1, '#9AA8BD'))))


def side_panel(svg, words, lang):
    left, right = 560, 772
    # A note card with its text lines and a pen, over a second card.
    svg.add('<g transform="rotate(-7 666 250)"><rect x="596" y="168" width="150" height="176" rx="8" '
            'fill="%s" fill-opacity="0.55"/></g>' % SKY)
    svg.add('<rect x="584" y="160" width="154" height="182" rx="8" fill="#000957" fill-opacity="0.12" '
            'filter="%s"/>' % svg.blur(5))
    rect(svg, 582, 156, 154, 182, WHITE, 8, LINE)
    svg.add('<path d="M590 156H728A8 8 0 0 1 736 164V186H582V164A8 8 0 0 1 590 156Z" fill="%s"/>'
            % svg.linear(0, 156, 0, 186, (0, '#3B72D3'), (1, BLUE)))
    for i, length in enumerate((118, 96, 124, 70, 110, 84)):
        y = 205 + i * 20
        start = 722 - length if rtl(lang) else 596
        rect(svg, start, y, length, 5, '#C9D6EC' if i != 2 else '#F6D9A8', 2.5)
    svg.add('<g transform="rotate(38 700 300)"><rect x="640" y="294" width="96" height="11" rx="3" '
            'fill="%s"/><path d="M736 294L750 299.5L736 305Z" fill="#E7C48F"/>'
            '<rect x="640" y="294" width="16" height="11" rx="3" fill="%s"/></g>' % (AMBER, DEEP))
    y = headline(svg, lang, left, right, (380, 380), words.line('brand.tagline', lang), 15, 13, 21,
                 INK, 420, 'brand.tagline') + 8
    for number in (1, 2, 3):
        mark_x = right - 4 if rtl(lang) else left + 4
        svg.add('<circle cx="%g" cy="%g" r="4" fill="%s"/>' % (mark_x, y - 4, AMBER))
        text_left, text_right = (left, right - 14) if rtl(lang) else (left + 14, right)
        y = flow(svg, lang, text_left, text_right, y, words.paragraphs('feature.%d' % number, lang),
                 12, 18, MUTED, bottom=585, key='feature.%d' % number) + 8


# --- The message box -------------------------------------------------------------

def message_box(svg, words, lang):
    w, h = MSG_SIZE
    rect(svg, 0, 0, w, h, PAGE)
    rect(svg, 0, 0, w, 30, svg.linear(0, 0, w, 0, (0, '#0A1C66'), (1, '#2152B0')))
    notebook(svg, mirror(lang, 9, 20, w), 5, 20)
    title = words.line('msg.title', lang)
    px = fit_line(title, lang, 13, w - 60, True, key='msg.title')
    svg.text(start_x(lang, 36, w - 36), 20, title, lang, px, WHITE, 'start', True)
    rect(svg, 0, 30, w, 2, AMBER)
    left, top, right, bottom = MSG_TEXT
    # The text view covers the text rectangle; its frame takes in the scroll
    # bar beside it.
    rect(svg, left - 2, MSG_SCROLL[1] - 2, MSG_SCROLL[2] - left + 5, MSG_SCROLL[3] - MSG_SCROLL[1] + 5,
         WHITE, 3, FIELD_BORDER)
    # The scroll bar's place stays the field's white: the bar shows only for
    # a text that does not fit, and draws its own track (message_track).
    rect(svg, 0, 152, w, h - 152, MSG_STRIP)
    rect(svg, 0, 152, w, 1, LINE)
    rect(svg, 0, 0, w, h, 'none', 0, DEEP)


def message_track(svg, w, h):
    """The message box's scroll track, a picture of its own beside the
    buttons. The box makes its scroll bar with the corners of MSG_SCROLL as
    a window rectangle, one pixel narrower and lower than the track's
    picture: the track keeps to the window, the picture's last column and
    row are the field's white."""
    rect(svg, 0, 0, w, h, WHITE)
    scroll_track(svg, 0, 0, w - 1, h - 1)


MESSAGE_BUTTONS = ('ok', 'yes', 'no', 'cancel', 'abort', 'retry', 'ignore', 'tryagain', 'continue')
# The box's default button is the one with the focus, wherever it stands in
# its set: every button has one look at rest and the filled look while it
# has the focus or is pressed, so that no resting button looks like the
# default beside the one that is.
MESSAGE_BUTTON_KINDS = {'normal': 'secondary', 'focus': 'primary', 'down': 'primary'}


def message_button(svg, words, lang, name, state, x, y, w, h):
    """A button of the message box; without a name the face with no word,
    which a button wears when the program gives it a caption of its own."""
    caption = words.line('msg.' + name, lang) if name else ''
    button(svg, x, y, w, h, caption, lang, MESSAGE_BUTTON_KINDS[state], state,
           size=12, background=MSG_STRIP, radius=4, key='msg.' + (name or 'blank'))


# --- The bands round the wizard -----------------------------------------------------

def screen_frame(svg):
    """The 1024 by 768 screen round the 800 by 600 wizard at (112, 84). On a
    larger screen the program fills the rest with the band colour, so every
    edge of this picture is exactly that colour."""
    w, h = 1024, 768
    rect(svg, 0, 0, w, h, NAVY)
    # Fine diagonal lines near the wizard, fading out well inside the edges.
    fade = svg.radial(512, 384, 560, (0, '#FFFFFF'), (0.55, '#FFFFFF'), (0.9, '#FFFFFF', 0))
    mask = svg.define(('mask', fade), lambda ident: (
        '<mask id="%s" maskUnits="userSpaceOnUse" x="0" y="0" width="%d" height="%d">'
        '<rect width="%d" height="%d" fill="%s"/></mask>' % (ident, w, h, w, h, fade)))
    lines = ''.join('<path d="M%d 0L%d %d"/>' % (x, x - h, h) for x in range(0, w + h, 14))
    svg.add('<g mask="url(#%s)" stroke="#1A2E86" stroke-width="1" stroke-opacity="0.55">%s</g>'
            % (mask, lines))
    # A glow round the wizard and a thin light edge hugging it.
    svg.add('<rect x="104" y="76" width="816" height="616" rx="6" fill="#3A66D0" fill-opacity="0.55" '
            'filter="%s"/>' % svg.blur(12))
    rect(svg, 111, 83, 802, 602, '#5B7FD8', 0, '#5B7FD8')
    svg.text(912, 724, 'Tavo', 'en', 15, '#7F93D6', 'end', True)
    rect(svg, 0, 0, w, h, 'none', 0, NAVY, 3)
