"""The pieces the skin is drawn from: one palette, the buttons in their
states, option keys, text fields, scroll bars and icons.

Each piece draws its own background: a skin picture is a rectangle cut out of
a bitmap and drawn without transparency, so the corners of a rounded button
must already have the colour of what lies under it on the page.
"""
from skinsvg import RIGHT_TO_LEFT, FitError, font_px, text_width, wrap

# The bands around the wizard on a large screen are filled with this colour by
# the program; the frame pictures fade into it.
NAVY = '#000957'
DEEP = '#0B1F6E'
BLUE = '#1F56B8'
BLUE_DARK = '#163F8C'
BLUE_LIGHT = '#4B86E6'
SKY = '#B9D1FA'
# The background of the required-space text of the options page, which the
# program paints in RGB(252,253,255), and its text colour RGB(0,27,66): the
# pages use the same two so that the number sits in the page seamlessly.
PAGE = '#FCFDFF'
INK = '#001B42'
MUTED = '#53647E'
LINE = '#CCD6E6'
FIELD_BORDER = '#98ACCD'
AMBER = '#F0A23A'
HIGHLIGHT = '#E7EFFC'
WHITE = '#FFFFFF'

BUTTON_STATES = ('normal', 'focus', 'down')


def rtl(lang):
    return lang in RIGHT_TO_LEFT


def rect(svg, x, y, w, h, fill, rx=0, stroke=None, width=1, opacity=1, extra=''):
    """A rectangle; a stroke lies inside the rectangle's edge."""
    if stroke:
        inset = width / 2
        x, y, w, h = x + inset, y + inset, w - width, h - width
    svg.add('<rect x="%g" y="%g" width="%g" height="%g"%s fill="%s"%s%s%s/>'
            % (x, y, w, h, ' rx="%g"' % rx if rx else '', fill,
               ' stroke="%s" stroke-width="%g"' % (stroke, width) if stroke else '',
               ' opacity="%g"' % opacity if opacity != 1 else '', extra))


def fit_line(text, lang, size, width, bold=False, smallest=8.5, key=''):
    """The font size, at most size (a Latin design size), at which the text
    fits width on one line."""
    px = font_px(lang, size)
    while text_width(text, lang, px, bold) > width:
        px -= 0.5
        if px < smallest:
            raise FitError('%s (%s): %r does not fit %d px' % (key, lang, text, width))
    return px


def baseline(lang, top, height, px):
    """The baseline that centres a line of the script in the box: Latin by its
    capitals, Arabic script by the body of its letters."""
    return round(top + height / 2 + px * (0.36 if lang == 'en' else 0.3), 1)


def flow(svg, lang, left, right, y, paragraphs, size, leading, fill, bold=False,
         gap=None, bottom=None, key='', align='start'):
    """Paragraphs broken into lines between left and right, the first baseline
    at y; answers the baseline after the last line. A text that runs below
    bottom stops the build."""
    px = font_px(lang, size)
    step = round(leading * (1.15 if rtl(lang) else 1))
    gap = step // 2 if gap is None else gap
    x = {'start': right if rtl(lang) else left, 'middle': (left + right) / 2}[align]
    for number, paragraph in enumerate(paragraphs):
        if number:
            y += gap
        for line in wrap(paragraph, lang, px, right - left, bold):
            if bottom is not None and y > bottom:
                raise FitError('%s (%s): the text runs below %d' % (key, lang, bottom))
            svg.text(x, y, line, lang, px, fill, align, bold)
            y += step
    return y


def headline(svg, lang, left, right, baselines, text, size, smallest, leading, fill, bottom, key):
    """A bold line that keeps to one line while it can shrink to smallest (a
    design size), at the first of baselines; a longer one takes two lines at
    full size from the second. Answers the baseline after it."""
    single, first = baselines
    try:
        px = fit_line(text, lang, size, right - left, True, smallest=font_px(lang, smallest), key=key)
    except FitError:
        return flow(svg, lang, left, right, first, [text], size, leading, fill, bold=True,
                    bottom=bottom, key=key)
    svg.text(right if rtl(lang) else left, single, text, lang, px, fill, 'start', True)
    return single + round(leading * (1.15 if rtl(lang) else 1))


def chevron(svg, cx, cy, pointing_right, colour, size=4):
    dx = size / 2 if pointing_right else -size / 2
    svg.add('<path d="M%g %gL%g %gL%g %g" fill="none" stroke="%s" stroke-width="1.7" '
            'stroke-linecap="round" stroke-linejoin="round"/>'
            % (cx - dx, cy - size, cx + dx, cy, cx - dx, cy + size, colour))


# Faces of the buttons: (fill top, fill bottom, border, caption). Primary
# buttons go forward (Next, OK, Yes); secondary ones step aside (Back,
# Cancel, No). Focus, which is also the hover look, adds the amber ring;
# pressed buttons darken and their caption sinks by a pixel.
FACES = {
    ('primary', 'normal'): ('#3B72D3', '#1F56B8', '#163F8C', WHITE),
    ('primary', 'focus'): ('#5C97F2', '#3068CF', AMBER, WHITE),
    ('primary', 'down'): ('#143A80', '#2052AE', '#0F2E68', '#E4ECFA'),
    ('secondary', 'normal'): ('#FFFFFF', '#E9EFF8', '#98ACCD', BLUE_DARK),
    ('secondary', 'focus'): ('#FFFFFF', '#E1EBFB', AMBER, BLUE_DARK),
    ('secondary', 'down'): ('#CAD8EF', '#E2EAF7', '#7D94BC', BLUE_DARK),
    ('off', 'normal'): ('#F0F2F6', '#E6E9EF', '#C9CFD9', '#A4ACB9'),
}


def button(svg, x, y, w, h, caption, lang, kind, state, arrow=None, size=13, background=PAGE,
           radius=5, key='', icon=None):
    """A push button. arrow is 'forward' or 'backward' in the reading
    direction; icon is a function drawing a 14-pixel icon at (x, y, colour)
    before the caption. Without a caption only the face is drawn."""
    top, bottom, border, ink = FACES[(kind, state)]
    rect(svg, x, y, w, h, background)
    fill = svg.linear(0, y, 0, y + h, (0, top), (1, bottom))
    ring = 2 if state == 'focus' else 1
    rect(svg, x, y, w, h, fill, radius, border, ring)
    if state == 'normal' and kind != 'off':
        svg.add('<path d="M%g %gH%g" stroke="#FFFFFF" stroke-opacity="0.35"/>'
                % (x + radius, y + 1.5, x + w - radius))
    if state == 'down':
        svg.add('<path d="M%g %gH%g" stroke="#000000" stroke-opacity="0.18"/>'
                % (x + radius - 1, y + 1.5, x + w - radius + 1))
    if not caption:
        # A face for a caption the program draws itself.
        return
    sink = 1 if state == 'down' else 0
    extra = (10 if arrow else 0) + (18 if icon else 0)
    px = fit_line(caption, lang, size, w - 12 - extra, bold=kind == 'primary', key=key)
    width = text_width(caption, lang, px, kind == 'primary')
    left = x + (w - width - extra) / 2 + sink
    cy = y + h / 2 + sink
    # The arrow and the icon stand in reading order around the caption.
    forward = arrow == 'forward'
    arrow_right = forward != rtl(lang)
    text_left = left
    if icon:
        if rtl(lang):
            icon(svg, left + width + 4, cy - 7, ink)
        else:
            icon(svg, left, cy - 7, ink)
            text_left += 18
    if arrow:
        if arrow_right:
            chevron(svg, text_left + width + 7, cy, True, ink)
        else:
            chevron(svg, text_left + 3, cy, False, ink)
            text_left += 10
    svg.text(text_left + width / 2, baseline(lang, y + sink, h, px), caption, lang, px, ink,
             'middle', bold=kind == 'primary')


def radio(svg, cx, cy, checked, radius=6.5):
    svg.add('<circle cx="%g" cy="%g" r="%g" fill="#FFFFFF" stroke="%s" stroke-width="1.3"/>'
            % (cx, cy, radius - 0.65, BLUE if checked else FIELD_BORDER))
    if checked:
        svg.add('<circle cx="%g" cy="%g" r="%g" fill="%s"/>' % (cx, cy, radius - 3, BLUE))


def checkbox(svg, x, y, checked, size=13):
    if checked:
        rect(svg, x, y, size, size, BLUE, 2.5)
        svg.add('<path d="M%g %gL%g %gL%g %g" fill="none" stroke="#FFFFFF" stroke-width="1.8" '
                'stroke-linecap="round" stroke-linejoin="round"/>'
                % (x + 3, y + size / 2, x + size * 0.42, y + size - 3.5, x + size - 3, y + 3.5))
    else:
        rect(svg, x, y, size, size, '#FFFFFF', 2.5, FIELD_BORDER, 1.2)


def option_key(svg, box, caption, lang, checked, mark='radio', size=12, key=''):
    """One key of an option pad, (left, top, width, height): a radio mark or a
    check box and its caption; a chosen key stands on a light highlight."""
    x, y, w, h = box
    rect(svg, x, y, w, h, PAGE)
    if checked:
        rect(svg, x, y, w, h, HIGHLIGHT, 4)
    cy = y + h / 2
    mark_x = x + w - 11 if rtl(lang) else x + 10
    if mark == 'radio':
        radio(svg, mark_x, cy, checked, 6 if h < 22 else 6.5)
    else:
        checkbox(svg, mark_x - 6, cy - 6, checked, 12)
    room = w - 26
    px = fit_line(caption, lang, size, room, key=key)
    text_x = x + w - 21 if rtl(lang) else x + 21
    svg.text(text_x, baseline(lang, y, h, px), caption, lang, px, BLUE_DARK if checked else INK, 'start')


def field(svg, left, top, right, bottom, fill='#FFFFFF'):
    """The frame just outside a control's inclusive rectangle: the control
    paints its own inside."""
    rect(svg, left - 1, top - 1, right - left + 3, bottom - top + 3, fill, 2, FIELD_BORDER)
    rect(svg, left, top, right - left + 1, bottom - top + 1, fill)


def scroll_track(svg, x, y, w, h, vertical=True, ends=14):
    """A scroll bar's face at its own size: the two arrow ends of the given
    length and the groove between them, in which the thumb slides."""
    rect(svg, x, y, w, h, '#EEF2F8', 0, LINE)
    if vertical:
        for end_y, up in ((y, True), (y + h - ends, False)):
            rect(svg, x + 1, end_y + (1 if up else 0), w - 2, ends - 1, '#DFE7F3')
            cx, cy = x + w / 2, end_y + ends / 2
            d = -1 if up else 1
            svg.add('<path d="M%g %gL%g %gL%g %gZ" fill="%s"/>'
                    % (cx - 3.5, cy - 1.5 * d, cx + 3.5, cy - 1.5 * d, cx, cy + 2 * d, MUTED))
        rect(svg, x + w / 2 - 1, y + ends + 3, 2, h - 2 * ends - 6, '#D3DCEA', 1)
    else:
        for end_x, left in ((x, True), (x + w - ends, False)):
            rect(svg, end_x + (1 if left else 0), y + 1, ends - 1, h - 2, '#DFE7F3')
            cx, cy = end_x + ends / 2, y + h / 2
            d = -1 if left else 1
            svg.add('<path d="M%g %gL%g %gL%g %gZ" fill="%s"/>'
                    % (cx - 1.5 * d, cy - 3.5, cx - 1.5 * d, cy + 3.5, cx + 2 * d, cy, MUTED))
        rect(svg, x + ends + 3, y + h / 2 - 1, w - 2 * ends - 6, 2, '#D3DCEA', 1)


def scroll_thumb(svg, x, y, w, h):
    """A thumb, cut out as a copy that is drawn transparent where it is pure
    black: the cut corners show the track, and nothing else may be black."""
    rect(svg, x, y, w, h, '#000000')
    vertical = h > w
    fill = svg.linear(x, 0, x + w, 0, (0, '#5A8FE8'), (1, '#2A60C2')) if vertical else \
        svg.linear(0, y, 0, y + h, (0, '#5A8FE8'), (1, '#2A60C2'))
    # An octagon: the one-pixel corners stay black, that is, transparent.
    svg.add('<path d="M%d %dH%dV%dH%dV%dH%dV%dH%dV%dH%dV%dZ" fill="%s" shape-rendering="crispEdges"/>'
            % (x + 1, y, x + w - 1, y + 1, x + w, y + h - 1, x + w - 1, y + h,
               x + 1, y + h - 1, x, y + 1, fill))
    for i in (-3, 0, 3):
        if vertical:
            svg.add('<path d="M%g %gH%g" stroke="#FFFFFF" stroke-opacity="0.7" '
                    'shape-rendering="crispEdges"/>' % (x + 3, y + h // 2 + i + 0.5, x + w - 3))
        else:
            svg.add('<path d="M%g %gV%g" stroke="#FFFFFF" stroke-opacity="0.7" '
                    'shape-rendering="crispEdges"/>' % (x + w // 2 + i + 0.5, y + 3, y + h - 3))


def dropdown(svg, x, y, w, h, pressed):
    """The drop button of the folder box."""
    top, bottom, border = ('#C9D8F0', '#DEE7F5', '#7D94BC') if pressed else \
        ('#FFFFFF', '#E4EBF7', '#98ACCD')
    rect(svg, x, y, w, h, '#FFFFFF')
    rect(svg, x, y, w, h, svg.linear(0, y, 0, y + h, (0, top), (1, bottom)), 2, border)
    cx, cy = x + w / 2 + (0.5 if pressed else 0), y + h / 2 + (0.5 if pressed else 0)
    svg.add('<path d="M%g %gL%g %gL%g %gZ" fill="%s"/>'
            % (cx - 4, cy - 2, cx + 4, cy - 2, cx, cy + 2.5, BLUE_DARK))


# --- Icons -------------------------------------------------------------------

def notebook(svg, x, y, size):
    """The product's mark: a blue notebook with rings and an amber ribbon."""
    s = size / 64
    cover = svg.linear(0, y, 0, y + size, (0, '#4A84E4'), (1, '#1B4AA3'))
    svg.add('<g transform="translate(%g %g) scale(%g)">'
            '<rect x="10" y="2" width="46" height="60" rx="6" fill="%s"/>'
            '<rect x="18" y="8" width="33" height="48" rx="2" fill="#FFFFFF"/>'
            '<path d="M23 19H45M23 27H45M23 35H45M23 43H37" stroke="%s" stroke-width="2.4" '
            'stroke-linecap="round"/>'
            '<path d="M42 2H50V20L46 16.5L42 20Z" fill="%s"/>'
            '%s</g>'
            % (x, y, s, cover, SKY, AMBER,
               ''.join('<rect x="6" y="%d" width="9" height="4" rx="2" fill="%s"/>'
                       % (10 + 12 * i, '#D9E4F7') for i in range(5))))


def badge(svg, cx, cy, r, kind):
    """A round sign for the result pages: 'done', 'info' or 'stop'."""
    colour = {'done': BLUE, 'info': BLUE, 'stop': '#D9822B'}[kind]
    svg.add('<circle cx="%g" cy="%g" r="%g" fill="%s"/>' % (cx, cy, r, HIGHLIGHT))
    svg.add('<circle cx="%g" cy="%g" r="%g" fill="%s"/>' % (cx, cy, r * 0.72, colour))
    k = r * 0.72 / 16
    if kind == 'done':
        svg.add('<path d="M%g %gL%g %gL%g %g" fill="none" stroke="#FFFFFF" stroke-width="%g" '
                'stroke-linecap="round" stroke-linejoin="round"/>'
                % (cx - 7 * k, cy + 0.5 * k, cx - 2 * k, cy + 5.5 * k, cx + 7.5 * k, cy - 5 * k, 3.2 * k))
    else:
        dot_y, bar = (cy - 6.5 * k, (cy - 2 * k, cy + 7 * k)) if kind == 'info' else \
            (cy + 7 * k, (cy - 8 * k, cy + 2.5 * k))
        svg.add('<circle cx="%g" cy="%g" r="%g" fill="#FFFFFF"/>' % (cx, dot_y, 2 * k))
        svg.add('<path d="M%g %gV%g" stroke="#FFFFFF" stroke-width="%g" stroke-linecap="round"/>'
                % (cx, bar[0], bar[1], 3.4 * k))


def globe(svg, x, y, colour):
    cx, cy, r = x + 7, y + 7, 6
    svg.add('<g fill="none" stroke="%s" stroke-width="1.2">'
            '<circle cx="%g" cy="%g" r="%g"/><ellipse cx="%g" cy="%g" rx="2.6" ry="%g"/>'
            '<path d="M%g %gH%g M%g %gH%g M%g %gH%g"/></g>'
            % (colour, cx, cy, r, cx, cy, r, cx - r, cy, cx + r, cx - 5, cy - 3.2, cx + 5,
               cx - 5, cy + 3.2, cx + 5))


def icon(svg, x, y, size, style, drawing):
    """A sign drawn on a 24-pixel grid, at (x, y) and size pixels wide."""
    svg.add('<g transform="translate(%g %g) scale(%g)" %s>%s</g>' % (x, y, size / 24, style, drawing))


def sliders(svg, x, y, size, colour):
    """The sign of the modify choice."""
    icon(svg, x, y, size, 'stroke="%s" stroke-width="2.2" stroke-linecap="round" fill="#FFFFFF"' % colour,
         '<path d="M3 6H21M3 12H21M3 18H21"/><circle cx="8" cy="6" r="2.6"/>'
         '<circle cx="16" cy="12" r="2.6"/><circle cx="10" cy="18" r="2.6"/>')


def trash(svg, x, y, size, colour):
    """The sign of the remove choice."""
    icon(svg, x, y, size, 'stroke="%s" stroke-width="2" stroke-linecap="round" '
         'stroke-linejoin="round" fill="none"' % colour,
         '<path d="M3.5 6.5H20.5M9 6.5V4H15V6.5M5.5 6.5L6.8 21H17.2L18.5 6.5M10 10.5V17M14 10.5V17"/>')


def folder(svg, x, y, size, colour):
    icon(svg, x, y, size, 'fill="%s"' % colour,
         '<path d="M2 6.5C2 5.4 2.9 4.5 4 4.5H9L11 7H20C21.1 7 22 7.9 22 9V18C22 19.1 21.1 20 20 20'
         'H4C2.9 20 2 19.1 2 18Z"/>'
         '<path d="M2 10H22" stroke="#FFFFFF" stroke-opacity="0.5" stroke-width="1.2"/>')
