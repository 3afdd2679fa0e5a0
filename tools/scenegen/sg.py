"""Small builders for the game's scene files (data/scenes/*.json, data/prefabs/*.json)."""
import json
import os

DATA = os.path.join(os.path.dirname(__file__), '..', '..', 'data')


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


def write(relpath, doc):
    path = os.path.join(DATA, relpath)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'w') as f:
        json.dump(doc, f, indent=1)
        f.write('\n')
    print('wrote', relpath)
