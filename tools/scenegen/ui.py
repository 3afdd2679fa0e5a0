"""UI builders for the front-end scenes and the HUD: rectangles, pictures, labels, buttons.

The layout works at the reference resolution 1280x720, y up; an element's anchoredPosition is
measured from its anchor (the parent's centre unless said otherwise) to its own pivot."""
from sg import obj, comp, call

# Palette: site-machine yellow on dark steel.
YELLOW = [0.98, 0.74, 0.09, 1]
YELLOW_DIM = [0.62, 0.47, 0.07, 1]
ORANGE = [0.95, 0.45, 0.1, 1]
DARK = [0.11, 0.12, 0.14, 1]
STEEL = [0.2, 0.22, 0.26, 1]
PANEL = [0.13, 0.15, 0.18, 0.94]
PANEL_LIGHT = [0.24, 0.27, 0.31, 1]
GLASS = [0.05, 0.06, 0.08, 0.55]
WHITE = [1, 1, 1, 1]
GREY = [0.72, 0.74, 0.78, 1]
GREEN = [0.2, 0.62, 0.3, 1]
RED = [0.78, 0.2, 0.15, 1]
BLACK = [0, 0, 0, 1]
DIM = [0, 0, 0, 0.62]
CLEAR = [0, 0, 0, 0]

# Anchors (x, y) in the parent: corners, edges and the centre.
C, TL, TR, BL, BR = (0.5, 0.5), (0, 1), (1, 1), (0, 0), (1, 0)
T, B, L, R = (0.5, 1), (0.5, 0), (0, 0.5), (1, 0.5)


def rect(pos=(0, 0), size=None, anchor=C, pivot=None, stretch=False):
    """A RectTransform anchored at one point of the parent, or stretched over all of it (size is
    then added to the parent's size)."""
    r = {'type': 'RectTransform'}
    if stretch:
        r.update(anchorMin=[0, 0], anchorMax=[1, 1], size=list(size or (0, 0)))
    else:
        r.update(anchorMin=list(anchor), anchorMax=list(anchor), size=list(size or (100, 100)))
    if list(pos) != [0, 0]:
        r['anchoredPosition'] = list(pos)
    if pivot is not None:
        r['pivot'] = list(pivot)
    return r


def image(sprite=None, color=None, filled=False, fill=None, raycast=True, enabled=None):
    c = {'type': 'Image'}
    if sprite:
        c['sprite'] = sprite
    if color is not None:
        c['color'] = list(color)
    if filled:
        c['filled'] = True
        c['fillAmount'] = 1 if fill is None else fill
    if not raycast:
        c['raycastTarget'] = False
    if enabled is False:
        c['enabled'] = False
    return c


def text(s, size=24, color=WHITE):
    return {'type': 'Text', 'text': s, 'fontSize': size, 'color': list(color)}


def el(name, r, *comps, children=None, active=None):
    """A UI element: a rectangle, its components and children."""
    return obj(name, comps=[r] + [c for c in comps if c], children=children or None, active=active)


def full(name, color, children=None, active=None, raycast=True):
    """A picture over the whole parent (backgrounds, dimmers, the black overlay)."""
    return el(name, rect(stretch=True), image('white', color, raycast=raycast), children=children, active=active)


def label(name, s, pos=(0, 0), size=(300, 40), font=24, color=WHITE, anchor=C, shadow=False, pivot=None):
    """A text label; with shadow a dark copy sits 3 px below right (titles over pictures)."""
    if not shadow:
        return el(name, rect(pos, size, anchor, pivot), text(s, font, color))
    # Children draw after their parent, so the shadow and the text are both children.
    return el(name, rect(pos, size, anchor, pivot), children=[
        el('Shadow', rect((3, -3), size), text(s, font, [0, 0, 0, 0.7])),
        el('Text', rect((0, 0), size), text(s, font, color))])


def button(name, caption, calls, pos=(0, 0), size=(300, 72), color=YELLOW, font=30, text_color=DARK,
           anchor=C, sprite='button', icon=None, children=None, active=None):
    """A rounded button with a centred caption (and an optional icon on its left)."""
    kids = []
    if icon:
        h = size[1] * 0.72
        kids.append(el('Icon', rect((size[1] * 0.2, 0), (h, h), L, pivot=(0, 0.5)), image(icon, raycast=False)))
    if caption:
        off = (size[1] * 0.36, 0) if icon else (0, 0)
        kids.append(el('Label', rect(off, (size[0] - 16, size[1])), text(caption, font, text_color)))
    kids += children or []
    return el(name, rect(pos, size, anchor), image(sprite, color), comp('Button', onClick=calls),
              children=kids, active=active)


def icon_button(name, sprite, calls, pos=(0, 0), size=72, anchor=C, caption=None, font=15, children=None):
    """A round picture button, with an optional caption under it."""
    kids = list(children or [])
    if caption:
        kids.append(caption_tag(caption, size / 2 + 13, size + 12, font))
    return el(name, rect(pos, (size, size), anchor), image(sprite), comp('Button', onClick=calls), children=kids)


def caption_tag(caption, below, width, font=15):
    """A small caption on a dark tag under a control, readable over any part of the view."""
    return el('Caption', rect((0, -below), (width, 22)), image('button', [0, 0, 0, 0.5], raycast=False),
              children=[el('Text', rect((0, 0), (width, 22)), text(caption, font, WHITE))])


def touch_key(name, key, sprite=None, pos=(0, 0), size=(64, 64), anchor=C, caption=None, font=18, color=None,
              text_color=WHITE):
    """An on-screen key: holds `key` while pressed."""
    kids = []
    if caption:
        kids.append(el('Label', rect((0, 0), size), text(caption, font, text_color)))
    kids.append(key_cap(size))
    return el(name, rect(pos, size, anchor), image(sprite or 'button', color), comp('TouchButton', key=key),
              children=kids)


def key_cap(size):
    """The keyboard key of an on-screen key, in its lower corner; blank until the keyboard is used."""
    return el('Key', rect((0, -size[1] / 2 + 8), (max(size[0], 80), 16)), text('', 13, YELLOW))


def panel(name, pos, size, color=PANEL, anchor=C, children=None, active=None, sprite='white', border=None):
    """A card; border = (width, colour) draws a frame behind it."""
    if not border:
        return el(name, rect(pos, size, anchor), image(sprite, color), children=children, active=active)
    w, frame = border
    return el(name, rect(pos, size, anchor), children=[
        el('Border', rect((0, 0), (size[0] + 2 * w, size[1] + 2 * w)), image('white', frame)),
        el('Body', rect((0, 0), size), image(sprite, color))] + (children or []), active=active)


def stripes(name, pos, width, height, anchor=C, step=40, colors=(YELLOW, DARK)):
    """A band of alternating blocks, like the hazard boards around a site."""
    n = int(width // step)
    blocks = [el('S%d' % i, rect((i * step - width / 2 + step / 2, 0), (step, height)),
                 image('white', colors[i % 2], raycast=False)) for i in range(n)]
    return el(name, rect(pos, (width, height), anchor), children=blocks)
