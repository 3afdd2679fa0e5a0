"""The playthrough scripts of levels 1 to 6 (tests/playthrough/levelN.json), made from the
sites in game.py, so a moved site keeps its script."""
import math

import game as G
from steps import wait, hold, script

# Where each level leaves the machine (the next script's start), as measured by its run.
ENDS = {
    1: (-66.1, -32.33, 90),
    2: (-42.5, -40.5, 90),
    3: (-16.1, -32.33, 90),
    4: (13.9, -32.33, 90),
    5: (45.8, -32.33, 90),
}


def park(level):
    x, z, heading = G.SITES[level]
    return {'do': 'drive_to', 'x': x, 'z': z, 'heading': heading, 'tolerance': 0.4}


def three_loads(load):
    """Three loads from the dig spot behind to the dump spot on the right, swinging back between."""
    swing_back = [hold('j', 1.8)]
    return load + swing_back + load + swing_back + load


def level1():
    # Down into the dig spot, up and down again to fill the bucket, then over the dump spot.
    load = [hold('k', 2.2), hold('i', 2.2), hold('k', 2.2), wait(8), hold('l', 1.8)]
    steps = [park(1)] + three_loads(load + [wait(8)])[:-1]
    return script(1, None, 'Dig and unload three loads: park on the pad, lower the boom into the dig spot twice, '
                  'swing right over the dump spot.', steps, finish=15)


def one_dip_loads(level, about):
    """Levels 3 to 5: the boom lowered once per load fills the bucket."""
    load = [hold('k', 2.2), wait(7), hold('l', 1.8), wait(8)]
    return script(level, ENDS[level - 1], about, [park(level)] + three_loads(load), finish=20)


def level3():
    return one_dip_loads(3, 'Dig a pipe trench: park on the pad, lower the boom into the trench once per load, '
                            'swing right to unload; the pipes roll in at the end.')


def level4():
    return one_dip_loads(4, 'Pick up stones: park on the pad, lower the bucket into the stone pile, swing right '
                            'and drop them; three loads.')


def level5():
    return one_dip_loads(5, 'Dig a house foundation: three loads from the foundation into the dump spot.')


def into_ring(tree, heading, past, lead):
    """Drive into a tree's ring, aiming a little past its middle; the ring holds the machine."""
    x, z = G.ring(tree)
    r = math.radians(heading)
    return {'do': 'drive_to', 'x': x + past * math.sin(r), 'z': z + past * math.cos(r), 'heading': heading,
            'tolerance': 1.5, 'lead': lead, 'until_held': True}


def reverse_to(x, z, tolerance=1.5):
    return {'do': 'reverse_to', 'x': x, 'z': z, 'tolerance': tolerance}


def level2():
    """The middle tree from the road, then the north one and the south one, backing onto the
    road between them; the tree scene takes 22 s."""
    road_z = G.SITES[1][1]
    steps = [into_ring(1, 90, 0.5, 6), wait(22), reverse_to(-50.0, road_z),
             into_ring(0, 0, 1.0, 6), wait(22), reverse_to(G.ring(0)[0], -32.0),
             into_ring(2, 180, 0.5, 5), wait(22)]
    return script(2, ENDS[1], 'The tree scene three times: drive into the ring by each tree; the arm takes the tree, '
                  'its branches fall and the trunk is laid down.', steps, finish=10)


# Level 6's rams: how far north (+) or south (-) of the wall's middle each one meets it.
RAMS = [0, -3.4, 3.4, -2.2, 2.2, -1.1, 1.1, -2.8, 2.8, -1.6, 1.6, 0.5, -0.5]


def level6():
    """Rams from 8 m short of the wall, backing off 22 m short of it (halfway across to the
    next ram's line)."""
    x, z = G.WALL_AT
    ram = lambda dz: [{'do': 'drive_to', 'x': x - 8, 'z': z + dz, 'heading': 90, 'tolerance': 1.0, 'lead': 6},
                      hold('w', 3.0)]
    steps = [{'do': 'drive_to', 'x': x - 16, 'z': z, 'heading': 90, 'tolerance': 0.8, 'lead': 8}]
    for dz in RAMS:
        steps += [reverse_to(x - 22, z + dz / 2)] + ram(dz)
    return script(6, ENDS[5], 'Ram the brick wall down: drive into it, back off and ram it again along its length '
                  'until it is gone.', steps, finish=10)


SCRIPTS = {1: level1, 2: level2, 3: level3, 4: level4, 5: level5, 6: level6}
