"""Placing mission sites on the map, shared by the first six levels (game.py) and the late
ones (late_levels.py).

World: ground top at y = -7.5 (the stored parking height is -7.42). A site is placed from a
parking pose: where the machine stands (x, z) and which way it faces (yaw, degrees), so the
rear arm reaches the work behind it."""
import math

from sg import obj, comp, box

GROUND_Y = -7.5


def at(park, local):
    """World point of a point given in the parked machine's frame (x right, z forward)."""
    (px, pz, yaw), (lx, ly, lz) = park, local
    r = math.radians(yaw)
    return (px + lx * math.cos(r) + lz * math.sin(r), GROUND_Y + ly, pz - lx * math.sin(r) + lz * math.cos(r))


def marker(name, pos, label, shown=False):
    return obj(name, pos, comps=[comp('HudMarker', label=label, shown=shown)])


def parking_pad(name, park):
    """A painted pad where the machine should stand, with its marker."""
    x, y, z = at(park, (0, 0.02, 0))
    return obj(name, (x, y, z), rot=(0, park[2], 0), children=[
        box('Pad', (0, 0, 0), (3.2, 0.02, 5.6), material='pad'),
        box('Stop', (0, 0, 2.9), (3.2, 0.03, 0.25), [0.9, 0.9, 0.9, 1])])


def trigger(name, pos, size, comps, rot=(0, 0, 0), children=None, active=None):
    return obj(name, pos, rot=rot, comps=[comp('BoxCollider', size=list(size), isTrigger=True)] + comps,
               children=children, active=active)
