"""SVG documents for the skin pictures, and text set with Pango.

librsvg draws the words with Pango and HarfBuzz, which join the
Persian-script letters and order mixed right-to-left and Latin runs. SVG 1.1
has no line wrapping, so the lines are broken here, with the same Pango and
the same fonts that librsvg will use: what is measured here is what is drawn.
A word that does not fit its place stops the build with the text's key, so a
longer translation is caught at once instead of being cut off in a picture.
"""
import math
from xml.sax.saxutils import escape

import gi
gi.require_version('Pango', '1.0')
gi.require_version('PangoCairo', '1.0')
from gi.repository import Pango, PangoCairo  # noqa: E402

# Latin words inside Persian or Arabic text (the product's and maker's names)
# fall back to the Latin face of the same design.
FAMILY = {
    'en': 'Noto Sans',
    'fa': 'Noto Sans Arabic, Noto Sans',
    'ar': 'Noto Sans Arabic, Noto Sans',
}
RIGHT_TO_LEFT = {'fa', 'ar'}
# Arabic-script letters look smaller than Latin ones at one font size.
SCRIPT_SCALE = {'en': 1.0, 'fa': 1.1, 'ar': 1.1}


class FitError(Exception):
    pass


_context = PangoCairo.FontMap.get_default().create_context()


def check_fonts():
    """Stops unless every family is installed: fontconfig would quietly
    draw with another face, and the pictures would come out wrong."""
    for family in {name for names in FAMILY.values() for name in names.split(', ')}:
        font = _context.load_font(Pango.FontDescription.from_string(family))
        found = font.describe().get_family() if font else None
        if found != family:
            raise SystemExit('the font %s is not installed (found %s)' % (family, found))


def font_px(lang, size):
    """The font size in pixels for a design size in Latin pixels."""
    return round(size * SCRIPT_SCALE[lang] * 2) / 2


def _layout(text, lang, px, bold):
    layout = Pango.Layout.new(_context)
    description = Pango.FontDescription.from_string(FAMILY[lang])
    description.set_absolute_size(px * Pango.SCALE)
    description.set_weight(Pango.Weight.BOLD if bold else Pango.Weight.NORMAL)
    layout.set_font_description(description)
    layout.set_auto_dir(True)
    layout.set_text(text, -1)
    return layout


def text_width(text, lang, px, bold=False):
    return _layout(text, lang, px, bold).get_pixel_extents()[1].width


def ink_extent(text, lang, px, bold=False):
    """How far the line's ink reaches above and below its baseline, in
    whole pixels."""
    layout = _layout(text, lang, px, bold)
    ink = layout.get_pixel_extents()[0]
    baseline = layout.get_baseline() / Pango.SCALE
    return math.ceil(baseline - ink.y), math.ceil(ink.y + ink.height - baseline)


def wrap(text, lang, px, width, bold=False):
    """The lines of one paragraph broken at word ends to fit width."""
    layout = _layout(text, lang, px, bold)
    layout.set_width(int(width * Pango.SCALE))
    layout.set_wrap(Pango.WrapMode.WORD)
    data = text.encode('utf-8')
    lines = []
    for line in layout.get_lines_readonly():
        piece = data[line.start_index:line.start_index + line.length].decode('utf-8').strip()
        if text_width(piece, lang, px, bold) > width:
            raise FitError('a word wider than %d px: %r' % (width, piece))
        lines.append(piece)
    return lines


class Svg:
    """One picture: definitions (gradients, filters, clips) collected once by
    their recipe, and the drawing in the order it was added."""

    def __init__(self, width, height):
        self.width, self.height = width, height
        self._defs = []
        self._ids = {}
        self._body = []

    def add(self, element):
        self._body.append(element)

    def define(self, recipe, make):
        """The id of the definition made by make(id), made once per recipe."""
        if recipe not in self._ids:
            ident = 'd%d' % len(self._ids)
            self._ids[recipe] = ident
            self._defs.append(make(ident))
        return self._ids[recipe]

    def linear(self, x1, y1, x2, y2, *stops):
        """A gradient in user space from (x1, y1) to (x2, y2); stops are
        (offset, colour) or (offset, colour, opacity)."""
        recipe = ('linear', x1, y1, x2, y2, stops)

        def make(ident):
            parts = ''.join('<stop offset="%g" stop-color="%s" stop-opacity="%g"/>'
                            % (s[0], s[1], s[2] if len(s) > 2 else 1) for s in stops)
            return ('<linearGradient id="%s" gradientUnits="userSpaceOnUse" '
                    'x1="%g" y1="%g" x2="%g" y2="%g">%s</linearGradient>'
                    % (ident, x1, y1, x2, y2, parts))
        return 'url(#%s)' % self.define(recipe, make)

    def radial(self, cx, cy, r, *stops):
        recipe = ('radial', cx, cy, r, stops)

        def make(ident):
            parts = ''.join('<stop offset="%g" stop-color="%s" stop-opacity="%g"/>'
                            % (s[0], s[1], s[2] if len(s) > 2 else 1) for s in stops)
            return ('<radialGradient id="%s" gradientUnits="userSpaceOnUse" '
                    'cx="%g" cy="%g" r="%g">%s</radialGradient>' % (ident, cx, cy, r, parts))
        return 'url(#%s)' % self.define(recipe, make)

    def blur(self, deviation):
        recipe = ('blur', deviation)
        return 'url(#%s)' % self.define(recipe, lambda ident: (
            '<filter id="%s" x="-50%%" y="-50%%" width="200%%" height="200%%">'
            '<feGaussianBlur stdDeviation="%g"/></filter>' % (ident, deviation)))

    def clip(self, x, y, w, h):
        recipe = ('clip', x, y, w, h)
        return 'url(#%s)' % self.define(recipe, lambda ident: (
            '<clipPath id="%s"><rect x="%g" y="%g" width="%g" height="%g"/></clipPath>'
            % (ident, x, y, w, h)))

    def group(self, ident, draw):
        """What draw() draws, kept in the definitions under ident to be placed
        again with <use>."""
        body, self._body = self._body, []
        try:
            draw()
            elements = ''.join(self._body)
        finally:
            self._body = body
        self.define(('group', ident), lambda _: '<g id="%s">%s</g>' % (ident, elements))

    def text(self, x, y, text, lang, px, fill, align='start', bold=False, opacity=1):
        """One line with its baseline at y. align is 'start' or 'end' in the
        reading direction of lang, or 'middle'; x is where that end lies."""
        anchor = {'start': 'start', 'end': 'end', 'middle': 'middle'}[align]
        direction = ' direction="rtl"' if lang in RIGHT_TO_LEFT else ''
        self.add('<text x="%g" y="%g" font-family="%s" font-size="%g"%s%s fill="%s"%s '
                 'text-anchor="%s" xml:lang="%s">%s</text>'
                 % (x, y, FAMILY[lang], px, ' font-weight="bold"' if bold else '', direction,
                    fill, '' if opacity == 1 else ' fill-opacity="%g"' % opacity,
                    anchor, lang, escape(text)))

    def document(self):
        return ('<svg xmlns="http://www.w3.org/2000/svg" '
                'xmlns:xlink="http://www.w3.org/1999/xlink" width="%d" height="%d" '
                'viewBox="0 0 %d %d"><defs>%s</defs>%s</svg>\n'
                % (self.width, self.height, self.width, self.height,
                   ''.join(self._defs), ''.join(self._body)))
