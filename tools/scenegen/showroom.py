"""The yard behind the front-end screens: the backhoe on a slowly turning stand among dirt
piles and site props, a camera and the two suns the quality setting switches between.

The machine is the backhoe prefab's looks only (its meshes), so nothing here drives, digs or
listens to keys."""
import copy

import backhoe
from sg import obj, comp, mesh, box

CONE = [0.95, 0.42, 0.08, 1]
STRIPE = [0.95, 0.95, 0.92, 1]


def looks(node):
    """A copy of an object tree with only its meshes; parts without any mesh are dropped."""
    kept = [c for c in node.get('components', []) if c['type'] == 'MeshRenderer']
    kids = [k for k in (looks(c) for c in node.get('children', [])) if k]
    if not kept and not kids:
        return None
    out = {k: copy.deepcopy(v) for k, v in node.items() if k in ('name', 'position', 'rotation', 'scale', 'active')}
    if kept:
        out['components'] = copy.deepcopy(kept)
    if kids:
        out['children'] = kids
    return out


def machine():
    return looks(backhoe.prefab())


def cone(name, pos):
    return obj(name, pos, children=[
        obj('Body', (0, 0.35, 0), comps=[mesh('cylinder', (0.34, 0.7, 0.34), CONE)]),
        obj('Band', (0, 0.42, 0), comps=[mesh('cylinder', (0.3, 0.12, 0.3), STRIPE)]),
        box('Foot', (0, 0.02, 0), (0.5, 0.04, 0.5), [0.1, 0.1, 0.1, 1])])


def pile(name, pos, size):
    return obj(name, pos, comps=[mesh('sphere', size, material='dirt')])


def yard(spin=True):
    """The stage: ground, props and the turning machine at the origin."""
    stand = obj('Turntable', comps=[comp('TweenAnimation', kind='rotate', to=[0, 360, 0], duration=48,
                                         loop=True, playing=spin)],
                children=[box('Plate', (0, 0.04, 0), (7.5, 0.08, 7.5), material='concrete'), machine()])
    props = [
        box('Ground', (0, -0.5, 0), (400, 1, 400), material='ground'),
        box('Pad', (0, 0.005, 0), (16, 0.01, 14), material='sand'),
        pile('PileA', (-6.5, 0, 5.5), (5.5, 2.6, 4.5)),
        pile('PileB', (-9, 0, 1.5), (4, 1.8, 3.5)),
        pile('PileC', (7.5, 0, 9), (6, 3, 5)),
        box('Blocks', (5.8, 0.4, -3.5), (1.6, 0.8, 0.8), material='concrete'),
        box('Blocks2', (5.9, 1.2, -3.4), (1.6, 0.8, 0.8), material='concrete', rot=(0, 12, 0)),
        box('Pallet', (-5.2, 0.12, -4.2), (1.2, 0.24, 1.2), material='wood'),
        box('Bricks', (-5.2, 0.6, -4.2), (1.0, 0.75, 1.0), material='brick'),
        obj('Pipe', (8.5, 0.45, 2.5), rot=(0, 30, 90), comps=[mesh('cylinder', (0.9, 5, 0.9), material='pipe')]),
        cone('Cone1', (-3.6, 0, -5.2)), cone('Cone2', (-1.2, 0, -6)), cone('Cone3', (1.4, 0, -6)),
        cone('Cone4', (4.2, 0, -5.4)),
    ]
    return obj('Showroom', children=props + [stand])


def suns():
    """The sun with shadows (high quality) and without (low and medium)."""
    return [obj('SunShadow', rot=(48, -35, 0), comps=[comp('Light', intensity=1.1, shadows=True, color=[1, 0.96, 0.88, 1])]),
            obj('Sun', rot=(48, -35, 0), comps=[comp('Light', intensity=1.1, color=[1, 0.96, 0.88, 1])])]


def camera(pos, rot, fov=42):
    return obj('Camera', pos, rot, comps=[comp('Camera', fov=fov, near=0.3, far=600)])
