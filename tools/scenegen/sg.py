"""Small builders for the game's scene files (data/scenes/*.json, data/prefabs/*.json), and
the one way every generated file is written out."""
import json

# Floats are written with this many significant digits: enough for the engine's 32-bit floats,
# few enough that a last-bit difference in a platform's sin or cos changes nothing.
DIGITS = 12


def obj(name, pos=None, rot=None, scale=None, comps=None, children=None, tag=None, active=None, prefab=None):
    o = {}
    if prefab:
        o['prefab'] = prefab
    if name is not None:
        o['name'] = name
    if tag:
        o['tag'] = tag
    if active is False:
        o['active'] = False
    if pos is not None and list(pos) != [0, 0, 0]:
        o['position'] = [round(v, 4) for v in pos]
    if rot is not None and list(rot) != [0, 0, 0]:
        o['rotation'] = [round(v, 4) for v in rot]
    if scale is not None and list(scale) != [1, 1, 1]:
        o['scale'] = [round(v, 4) for v in scale]
    if comps:
        o['components'] = comps
    if children:
        o['children'] = children
    return o


def comp(type_, **fields):
    c = {'type': type_}
    c.update(fields)
    return c


def mesh(kind='box', size=(1, 1, 1), color=None, material=None):
    c = {'type': 'MeshRenderer', 'mesh': kind, 'size': list(size)}
    if color is not None:
        c['color'] = list(color)
    if material:
        c['material'] = material
    return c


def box(name, pos, size, color=None, material=None, rot=None, collider=False, children=None, extra=None, tag=None, active=None):
    comps = [mesh('box', size, color, material)]
    if collider:
        comps.append(comp('BoxCollider', size=list(size)))
    if extra:
        comps += extra
    return obj(name, pos, rot, comps=comps, children=children, tag=tag, active=active)


def call(target, op, arg=None):
    e = {'target': target, 'call': op}
    if arg is not None:
        e['arg'] = arg
    return e


def tidy(value):
    """The value with every float rounded to DIGITS significant digits (and no negative zero)."""
    if isinstance(value, float):
        return float('%.*g' % (DIGITS, value)) + 0.0
    if isinstance(value, dict):
        return {k: tidy(v) for k, v in value.items()}
    if isinstance(value, (list, tuple)):
        return [tidy(v) for v in value]
    return value


def dump(doc):
    """The text of a generated file: keys in the order the builders set them, one space indent."""
    return json.dumps(tidy(doc), indent=1, ensure_ascii=True, allow_nan=False) + '\n'
