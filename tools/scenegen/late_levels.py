"""Levels 7 to 12 of the game scene: each function returns the children of /Levels/LevelN.

    7   driving course: 35 gates on the roads, every gate passed counts (generictrrigerenter)
    8   rockfall on the north road: drill three boulders (BreakMountain on the machine's breaker)
    9   flooded quarry by the lake: break three stone dams and the water runs down to the lake
        (breakstones)
    10  old wall across the north road: ram 120 bricks loose (FracturedObject, WallChunk)
    11  brickyard: three pallets onto the lorry with the forks (forklifterpick)
    12  lifting by the north road: a wreck onto the tow truck, a car out of the traffic, three
        pipe sections into the trench (CarLift, TrafficLifter, PipeLinePicking)

The tools these missions need ride the machine (backhoe.py), switched off until a level's
"Setup" relay switches them on; tool_tags.py names the tags the two sides share. The breaker of
levels 8 and 9 is an attachment the level sets out beside the work: the wrist's coupler takes
it up, with the drilling component and everything it works on kept in the level. A work pad with a stop line
(trrigerenter) holds the machine where its arm reaches the work; the finished work releases it."""
import math

from sg import obj, comp, mesh, box, call
from layout import at, marker, parking_pad, trigger, GROUND_Y
import tool_tags as tw

GM = '/HUD'
MACHINE = '/Backhoe'
WRIST = MACHINE + '/arrow0/Arrow1/Arrow2/Arrow3/arrow5/Arrow4'
PLATE = MACHINE + '/LoaderArm/Plate'
CONE = [1, 0.45, 0.05, 1]
WHITE = [0.95, 0.95, 0.92, 1]
RED = [0.85, 0.12, 0.1, 1]
GREEN = [0.15, 0.7, 0.2, 1]
# The machine's body reaches this far ahead of its centre: a stop line there holds it on its pad.
BODY_FRONT = 2.3


def base(level):
    return '/Levels/Level%d' % level


def relay(name, calls, active=None):
    """Runs its calls each time it is switched on (at level start when it starts on)."""
    return obj(name, active=active, comps=[comp('onenable', managerevent=calls)])


def setup(tools):
    """Switches the level's tools on the machine on when the level starts."""
    return relay('Setup', [call(t, 'SetActive', True) for t in tools])


def complete():
    return call(GM, 'GameManager.LevelComplete')


def stop_line(name, park, calls, active=None):
    """A thin volume just ahead of the body when the machine stands on its pad: driving onto the
    pad stops and holds the machine there (trrigerenter) and runs calls."""
    return trigger(name, at(park, (0, 1.0, BODY_FRONT + 0.15)), (3.4, 2.0, 0.2),
                   [comp('trrigerenter', Tag='Player', vehcile=MACHINE, Middle=calls)],
                   rot=(0, park[2], 0), active=active)


def work_pad(level, name, park, label, calls, shown=True, active=None):
    """A parking pad, its marker and its stop line; the stop line hides the marker and itself."""
    b = base(level)
    held = [call(b + '/' + name + 'Marker', 'HideMarker'), call(b + '/' + name + 'Stop', 'SetActive', False)]
    return [parking_pad(name, park),
            marker(name + 'Marker', at(park, (0, 2.5, 0)), label, shown=shown),
            stop_line(name + 'Stop', park, held + calls, active=active)]


def cone(name, pos, rot=(0, 0, 0)):
    return obj(name, pos, rot=rot, children=[
        obj('Body', (0, 0.35, 0), comps=[mesh('cylinder', (0.34, 0.7, 0.34), CONE)]),
        obj('Band', (0, 0.42, 0), comps=[mesh('cylinder', (0.3, 0.12, 0.3), WHITE)]),
        box('Foot', (0, 0.02, 0), (0.5, 0.04, 0.5), [0.1, 0.1, 0.1, 1])])


def rock_bits(name, centre, count, size, seed, active=True, material='rock'):
    """Loose stones lying about (looks only)."""
    bits = []
    for i in range(count):
        a = (seed * 37 + i * 83) % 360
        r = 0.4 + ((seed + i * 7) % 5) * 0.35
        s = size * (0.6 + ((i * 13 + seed) % 5) * 0.15)
        bits.append(obj('Bit%d' % i, (centre[0] + r * math.cos(math.radians(a)), centre[1] + s * 0.3,
                                      centre[2] + r * math.sin(math.radians(a))),
                        rot=(0, (a * 3) % 360, 0), comps=[mesh('sphere', (s * 1.3, s * 0.8, s), material=material)]))
    return obj(name, active=active, children=bits)


# Where the coupler on the wrist meets an attachment standing on the ground, in the parked
# machine's frame: the arm at rest, swung 28 degrees left.
STAND_SWING = -28.0
STAND_SPOT = (-1.43, -5.39)
LUG_HEIGHT = 0.82      # the coupler's height with the arm at rest
BREAKER_POINT = -0.25  # the chisel's point below the attachment's origin (as the coupler seats it)


def breaker_attachment(park, drill):
    """A hydraulic breaker standing on its chisel beside the pad; `drill` is its drilling
    component (sounds and sparks are its own)."""
    x, y, z = at(park, (STAND_SPOT[0], LUG_HEIGHT - 0.55, STAND_SPOT[1]))
    return obj('Breaker', (x, y, z), rot=(0, park[2], 0), tag=tw.ATTACHMENT_TAG, comps=[
        comp('BoxCollider', size=[0.3, 0.1, 0.3], center=[0, 0.55, 0], isTrigger=True),
        comp('HudMarker', label='Couple the breaker', shown=False)], children=[
        box('Housing', (0, 0.25, 0), (0.32, 0.5, 0.32), [0.15, 0.15, 0.16, 1]),
        box('Lug', (0, 0.53, 0), (0.22, 0.08, 0.22), [0.95, 0.75, 0.1, 1]),
        obj('Chisel', (0, -0.06, 0), comps=[mesh('cylinder', (0.1, 0.38, 0.1), [0.8, 0.8, 0.82, 1])]),
        obj('Drill', (0, BREAKER_POINT, 0), comps=[
            comp('SphereCollider', radius=0.3, isTrigger=True),
            comp('AudioSource', clip='drill', volume=0.8), drill], children=[
            obj('Sparks', active=False, comps=[comp('ParticleEffect', kind='sparks')])])])


def drill_fields(level):
    b = base(level) + '/Breaker/Drill'
    return dict(vehcile=MACHINE, handparticle=b + '/Sparks', drillSound=b, total=3,
                processcomplete=[call(base(level) + '/Done', 'SetActive', True)])


# ------------------------------------------------------------------------------------- level 7

GATE_SPACING = 5.0
GATES = 35
SLALOM = 1.2  # gates sit this far left and right of the lane's middle in turn


def course():
    """The gates' centres and headings: east along the main road, north up the east link road,
    west along the north road."""
    gates = []
    for i in range(10):
        gates.append((95 + GATE_SPACING * i, -32.33, 90))
    for i in range(8):
        gates.append((150, -22 + GATE_SPACING * i, 0))
    for i in range(GATES - len(gates)):
        gates.append((140 - GATE_SPACING * i, 20.0, 270))
    out = []
    for i, (x, z, yaw) in enumerate(gates):
        side = SLALOM if i % 2 == 0 else -SLALOM
        r = math.radians(yaw)
        # Left of the direction of travel is (-cos, +sin) of the heading.
        out.append((x - side * math.cos(r), z + side * math.sin(r), yaw))
    return out


def gate(i, x, z, yaw):
    b = base(7) + '/Gate%02d' % i
    last = i == GATES - 1
    counted = [call(b + '/Sensor', 'SetActive', False), call(b + '/FlagOpen', 'SetActive', False),
               call(b + '/FlagDone', 'SetActive', True), call(b, 'HideMarker')]
    if not last:
        counted.append(call(base(7) + '/Gate%02d' % (i + 1), 'ShowMarker'))
    sensor = trigger('Sensor', (0, 1.0, 0), (2.6, 2.0, 0.6), [comp(
        'generictrrigerenter', Tag='Player', total=GATES, Trrigerenter=counted,
        # The finish: the machine stops at the last gate passed and the level is complete.
        completeprocess=[call(MACHINE, 'Freeze'), complete()])])
    return obj('Gate%02d' % i, (x, GROUND_Y, z), rot=(0, yaw, 0), comps=[
        comp('HudMarker', label='Gate %d of %d' % (i + 1, GATES), shown=(i == 0))], children=[
        sensor,
        cone('ConeL', (-1.6, 0, 0)), cone('ConeR', (1.6, 0, 0)),
        box('FlagOpen', (0, 2.3, 0), (3.4, 0.18, 0.06), RED),
        box('FlagDone', (0, 2.3, 0), (3.4, 0.18, 0.06), GREEN, active=False),
        box('PostL', (-1.7, 1.15, 0), (0.08, 2.3, 0.08), WHITE), box('PostR', (1.7, 1.15, 0), (0.08, 2.3, 0.08), WHITE)])


def level7():
    gates = [gate(i, x, z, yaw) for i, (x, z, yaw) in enumerate(course())]
    return gates


# ------------------------------------------------------------------------------------- level 8

ROCK_TAG, ROCK_TAG1 = 'Rock', 'Boulder'  # a box-collider boulder, a hull-collider one
ROCK_PARK = (44.0, 21.0, 270)  # on the north road, heading west, the rockfall behind it
# Where the rocks lie in the parked machine's frame, as the breaker reaches them: swung 50
# degrees right, 50 degrees left, and with the stick out 35 degrees right.
ROCK_SPOTS = [(2.08, -4.44), (-2.08, -4.44), (2.23, -5.88)]


def boulder(i, spot, mesh_collider):
    b = base(8) + '/Rock%d' % i
    nxt = base(8) + '/Rock%d' % (i + 1)
    pos = at(ROCK_PARK, (spot[0], 0, spot[1]))
    broken = [call(b, 'HideMarker')] + ([call(nxt, 'ShowMarker')] if i < 2 else [])
    pieces = obj('Pieces', active=False, comps=[comp('onenable', managerevent=broken)], children=[
        rock_bits('Rubble', (0, 0, 0), 7, 0.42, 11 + i)])
    shake = comp('TweenAnimation', kind='shake', to=[0.04, 0.03, 0.04], duration=0.15, playing=False)
    hud = comp('HudMarker', label='Drill the boulder', shown=False)
    if mesh_collider:
        # The second kind of breakable: its own mesh and a hull collider.
        return obj('Rock%d' % i, (pos[0], pos[1] + 0.5, pos[2]), rot=(0, 20 * i, 0), tag=ROCK_TAG1, comps=[
            mesh('sphere', (1.25, 1.05, 1.2), material='rock'), comp('MeshCollider', convex=True), shake, hud],
            children=[pieces])
    return obj('Rock%d' % i, pos, rot=(0, 35 * i, 0), tag=ROCK_TAG, comps=[
        comp('BoxCollider', size=[1.1, 1.0, 1.1], center=[0, 0.5, 0]), shake, hud], children=[
        pieces,
        obj('Top', (0.05, 0.62, -0.05), rot=(10, 0, 8), comps=[mesh('sphere', (1.0, 0.7, 0.95), material='rock')]),
        obj('Base', (0, 0.3, 0), comps=[mesh('sphere', (1.2, 0.65, 1.15), material='rock')])])


def level8():
    b = base(8)
    rocks = [boulder(i, spot, mesh_collider=(i == 1)) for i, spot in enumerate(ROCK_SPOTS)]
    # The rock face the boulders came down from, along the north verge (looks only).
    face = [obj('Face%d' % i, (30 + i * 7.5, GROUND_Y + 2.0, 30.5 + (i % 2) * 0.8), rot=(0, i * 23, 0),
                comps=[mesh('sphere', (8.5, 5.5, 5), material='rock')]) for i in range(6)]
    scree = [rock_bits('Scree%d' % i, (x, GROUND_Y, z), 6, 0.5, 3 + i) for i, (x, z) in
             enumerate([(38, 26), (47, 27.2), (55, 25.8), (60, 27)])]
    signs = [cone('Cone%d' % i, (x, GROUND_Y, z)) for i, (x, z) in enumerate([(58, 17.5), (58, 22.5), (36, 17.5)])]
    drill = comp('BreakMountain', Tag=ROCK_TAG, Tag1=ROCK_TAG1, **drill_fields(8))
    return [setup([WRIST + '/Coupler']), breaker_attachment(ROCK_PARK, drill)] + work_pad(
        8, 'Pad', ROCK_PARK, 'Park between the boulders',
        [call(b + '/Breaker', 'ShowMarker'), call(b + '/Rock0', 'ShowMarker')]) + rocks + [
        obj('RockFace', children=face + scree + signs),
        relay('Done', [call(MACHINE, 'Release'), complete()], active=False)]


# ------------------------------------------------------------------------------------- level 9

# The flood: the drill's stages move the water surface to fixed local poses (absolute values,
# see breakstones). Its parent sits so that those poses land west of the lake: the quarry pond
# first, then two steps down the valley and, after the third dam, into the lake's west end.
STONE_TAG, STONE_TAG1 = 'Stone', 'Slab'
STONE_SWING = 56.0
STONE_SPOT = (2.71 * math.sin(math.radians(STONE_SWING)), -2.7 - 2.71 * math.cos(math.radians(STONE_SWING)))
FLOOD_YAW = -106.0
FLOOD_STAGES = [(638.78, -145.77), (646.49, -172.38), (615.6, -227.33)]
FLOOD_LAKE_END = (80.0, -110.0)  # where the last stage's middle lands
WATER_HEIGHT = 7.6               # the stages' local height of the surface
WATER_MESH = (0.03, 0.03, 0.02)  # the surface's box at scale 1: the stages scale it to 16-20 m
WATER_TILT = (90.00001, 0, -30)
WATER_START = ((631.07, -119.16), (550.6304, 556.2758, 5.751059))  # the quarry pond before any dam breaks


def flood_turn(p):
    r = math.radians(FLOOD_YAW)
    return (p[0] * math.cos(r) + p[1] * math.sin(r), -p[0] * math.sin(r) + p[1] * math.cos(r))


def flood_origin():
    t = flood_turn(FLOOD_STAGES[2])
    return (FLOOD_LAKE_END[0] - t[0], GROUND_Y + 0.06 - WATER_HEIGHT, FLOOD_LAKE_END[1] - t[1])


def flood_world(p):
    """World (x, z) of a point of the flood's frame."""
    o, t = flood_origin(), flood_turn(p)
    return (o[0] + t[0], o[2] + t[1])


def level9_layout():
    """Stones between the water's stages, and where the machine parks to drill each: the stone
    behind it on the right, where the breaker swung 56 degrees right reaches."""
    centres = [flood_world(WATER_START[0])] + [flood_world(p) for p in FLOOD_STAGES]
    stones = [((a[0] + b[0]) / 2, (a[1] + b[1]) / 2) for a, b in zip(centres, centres[1:])]
    # The first two stones sit in the gap where two ponds meet corner to corner: the machine
    # parks in the dry corner beside it. The third lies in the dry run down to the lake.
    yaws = [172.9, 352.9, 105.0]
    parks = []
    for (sx, sz), yaw in zip(stones, yaws):
        r = math.radians(yaw)
        lx, lz = STONE_SPOT
        parks.append((sx - (lx * math.cos(r) + lz * math.sin(r)), sz - (-lx * math.sin(r) + lz * math.cos(r)), yaw))
    return centres, stones, parks


def dam_stone(i, kind):
    """stones[0] breakable from the start; stones[1] (a slab with a hull collider) and stones[2]
    become breakable when the dam before them goes. Wide enough that the breaker finds them
    with the machine parked a little askew."""
    b = base(9)
    shake = comp('TweenAnimation', kind='shake', to=[0.04, 0.03, 0.04], duration=0.15, playing=False)
    nxt = ['/Pad%d' % (i + 1)] if i < 2 else []
    broken = [call(MACHINE, 'Release')] + [call(b + p + 'Stop', 'SetActive', True) for p in nxt]
    pieces = obj('Pieces', active=False, comps=[comp('onenable', managerevent=broken)], children=[
        rock_bits('Rubble', (0, 0, 0), 8, 0.45, 21 + i)])
    if kind == 'slab':
        return obj('Stone', (0, 0.6, 0), rot=(0, 45, 0), tag=STONE_TAG1, comps=[
            mesh('box', (1.4, 1.2, 1.4), material='rock'), comp('MeshCollider', convex=True, enabled=False), shake],
            children=[pieces])
    return obj('Stone', (0, 0, 0), tag=STONE_TAG, comps=[
        comp('BoxCollider', size=[1.4, 1.1, 1.4], center=[0, 0.55, 0], enabled=(i == 0)), shake], children=[
        pieces,
        obj('Top', (0, 0.75, 0), rot=(0, 0, 6), comps=[mesh('sphere', (1.25, 0.75, 1.25), material='rock')]),
        obj('Base', (0, 0.32, 0), rot=(0, 20, 0), comps=[mesh('box', (1.35, 0.64, 1.3), material='rock')])])


def level9():
    b = base(9)
    centres, stones, parks = level9_layout()
    kinds = ['box', 'slab', 'box']
    dams = []
    for i, ((sx, sz), park) in enumerate(zip(stones, parks)):
        dams.append(obj('Dam%d' % i, (sx, GROUND_Y, sz), rot=(0, park[2], 0), children=[
            dam_stone(i, kinds[i]),
            marker('Marker', (0, 2.2, 0), 'Break the stone', shown=(i == 0)),
            box('Bank', (0, 0.15, 0.9), (3.2, 0.3, 0.6), material='dirt')]))
    pads = [marker('ParkMarker', at(parks[0], (0, 2.5, 0)), 'Park by the dam', shown=True)]
    for i, park in enumerate(parks):
        held = [call(b + '/Pad%dStop' % i, 'SetActive', False)]
        if i == 0:
            held += [call(b + '/ParkMarker', 'HideMarker'), call(b + '/Breaker', 'ShowMarker')]
        pads += [parking_pad('Pad%d' % i, park), stop_line('Pad%dStop' % i, park, held, active=(i == 0))]
    # The dry bed from the second pond down to the lake, where the last dam holds the water.
    (ax, az), (cx, cz) = centres[2], centres[3]
    bed = box('Bed', ((ax + cx) / 2, GROUND_Y + 0.011, (az + cz) / 2), (5, 0.02, math.hypot(cx - ax, cz - az)),
              material='sand', rot=(0, math.degrees(math.atan2(cx - ax, cz - az)), 0))
    o = flood_origin()
    water = obj('Water', (WATER_START[0][0], WATER_HEIGHT, WATER_START[0][1]), rot=WATER_TILT, scale=WATER_START[1],
                comps=[mesh('box', WATER_MESH, material='water'), comp('WaterFlow')])
    flood = obj('Flood', o, rot=(0, FLOOD_YAW, 0), children=[water])
    # Loose stones in the dry bed; the water washes each stage's group under.
    pieces = []
    for i in range(14):
        stage = 0 if i < 5 else (1 if i < 9 else 2)
        a, c = centres[stage], centres[stage + 1]
        f = 0.25 + 0.5 * ((i * 7) % 5) / 4
        x, z = a[0] + (c[0] - a[0]) * f + ((i * 5) % 7 - 3) * 1.5, a[1] + (c[1] - a[1]) * f + ((i * 3) % 5 - 2) * 1.5
        pieces.append(obj('Piece%d' % i, (x, 0.25, z), rot=(0, i * 47, 0),
                          comps=[mesh('sphere', (0.9 + (i % 3) * 0.3, 0.55, 0.8), material='rock')]))
    rubble = obj('Rubble', (0, GROUND_Y, 0), children=pieces)
    done = relay('Done', [call(MACHINE, 'Release'), complete()], active=False)
    quarry = [box('Floor%d' % i, (c[0], GROUND_Y + 0.012, c[1]), (19, 0.02, 19), material='gravel', rot=(0, FLOOD_YAW + 30, 0))
              for i, c in enumerate(centres[:3])]
    drill = comp('breakstones', Tag=STONE_TAG, Tag1=STONE_TAG1, water=b + '/Flood/Water',
                 stones=[b + '/Dam%d/Stone' % i for i in range(3)], extrastones=[b + '/Rubble/Piece%d' % i for i in range(14)],
                 h=[b + '/Dam%d/Marker' % i for i in range(3)], **drill_fields(9))
    return [setup([WRIST + '/Coupler']), breaker_attachment(parks[0], drill), flood, rubble, done] + dams + pads + [
        obj('Quarry', children=quarry + [bed])]


# ------------------------------------------------------------------------------------- level 10

WALL_AT = (100.0, 20.0)      # across the north road
WALL_SIZE = (4.8, 4.0, 0.4)  # width (across the road), height, thickness
WALL_CHUNKS = 120            # 12 columns of 10 bricks; 95 loose bricks complete the level
FOOTING = 0.65               # the bricks start at the height of the machine's chassis
WALL_BREAK = 120            # N s a brick takes to break loose: the machine pushing at a walk breaks it


def level10():
    x, z = WALL_AT
    w, h, t = WALL_SIZE
    return [
        obj('Wall', (x, GROUND_Y + FOOTING + h / 2, z), rot=(0, 90, 0), comps=[
            mesh('box', (w, h, t), material='brick'),
            comp('FracturedObject', chunks=WALL_CHUNKS, breakImpulse=WALL_BREAK, chunkComponent='WallChunk', removeDelay=8)]),
        box('Footing', (x, GROUND_Y + FOOTING / 2, z), (t - 0.2, FOOTING, w + 0.2), material='concrete', collider=True),
        marker('WallMarker', (x, GROUND_Y + FOOTING + h + 1.5, z), 'Knock the wall down', shown=True),
    ]


# ------------------------------------------------------------------------------------- level 11

YARD_LANES = [86.0, 83.0, 80.0]  # x of each pallet, its lane to the lorry and its slot on the bed
PALLET_Z = 6.0
LORRY_AT = (83.0, -8.5)          # the lorry stands across the lanes, its bed along x
BED = (9.0, 1.2, 2.4)            # length, height, width
ZONE_DEPTH = 1.3                 # the drop volume in front of the bed's side


def pallet(i, x):
    b = base(11) + '/Pallet%d' % i
    return obj('Pallet%d' % i, (x, GROUND_Y, PALLET_Z), tag=tw.PALLET_TAG, comps=[
        comp('BoxCollider', size=[1.2, 1.0, 1.0], center=[0, 0.5, 0], isTrigger=True, enabled=(i == 0)),
        comp('HudMarker', label='Pick up the pallet', shown=(i == 0))], children=[
        box('Board', (0, 0.07, 0), (1.2, 0.14, 1.0), material='wood'),
        box('Bricks', (0, 0.55, 0), (1.0, 0.8, 0.85), material='brick'),
        box('Strap', (0, 0.55, 0), (1.02, 0.82, 0.08), [0.2, 0.3, 0.8, 1])])


def lorry():
    x, z = LORRY_AT
    length, height, width = BED
    slots = [obj('Slot%d' % i, (lx - x, height / 2 + 0.01, 0)) for i, lx in enumerate(YARD_LANES)]
    wheels = [obj('Wheel%d' % i, (wx, -height / 2 + 0.5, wz), rot=(0, 0, 90), comps=[
        mesh('cylinder', (1.0, 0.4, 1.0), [0.08, 0.08, 0.08, 1])]) for i, (wx, wz) in
        enumerate([(-3, -1.1), (-3, 1.1), (2.5, -1.1), (2.5, 1.1), (3.6, -1.1), (3.6, 1.1)])]
    bed = obj('Bed', (0, height / 2, 0), comps=[mesh('box', (length, 0.2, width), [0.35, 0.36, 0.4, 1])],
              children=slots + wheels + [box('Chassis', (0, -0.3, 0), (length, 0.3, 1.2), [0.15, 0.15, 0.16, 1])])
    cab = obj('Cab', (-length / 2 - 1.1, 0, 0), children=[
        box('Body', (0, 1.3, 0), (2.0, 2.2, 2.4), [0.2, 0.45, 0.75, 1]),
        box('Screen', (-1.01, 1.7, 0), (0.04, 0.8, 2.0), material='glass')])
    return obj('Lorry', (x, GROUND_Y, z), comps=[
        comp('BoxCollider', size=[length + 2.2, height, width], center=[-1.1, height / 2, 0])], children=[bed, cab])


def drop_zone(i, x):
    """One per slot: the carried pallet entering it is set down on its slot (forklifterpick,
    drop role); each takes one pallet, then its volume is spent."""
    b = base(11)
    length, height, width = BED
    nxt = [call(b + '/Zone%d' % (i + 1), 'ShowMarker')] if i < 2 else []
    return trigger('Zone%d' % i, (x, GROUND_Y + 1.3, LORRY_AT[1] + width / 2 + ZONE_DEPTH / 2), (2.4, 2.6, ZONE_DEPTH), [
        comp('forklifterpick', id=1, Tag=tw.PALLET_TAG, parent=b + '/Lorry/Bed',
             picks=[b + '/Lorry/Bed/Slot%d' % k for k in range(3)], place=[b + '/Pallet%d' % k for k in range(3)],
             Middle=[call(b + '/Zone%d' % i, 'HideMarker')] + nxt),
        comp('HudMarker', label='Load it onto the lorry', shown=(i == 0))], children=[
        box('Mark', (0, -1.29, 0), (2.4, 0.02, ZONE_DEPTH), material='marker_zone')])


def level11():
    stacks = [rock_bits('Sand%d' % i, (x, GROUND_Y, z), 5, 0.8, 40 + i, material='sand') for i, (x, z) in
              enumerate([(92, 4), (74, 8)])]
    fence = [box('Post%d' % i, (73 + i * 4, GROUND_Y + 0.6, -12.5), (0.12, 1.2, 0.12), WHITE) for i in range(5)] + [
        box('Rail', (81, GROUND_Y + 1.0, -12.5), (16.2, 0.1, 0.06), WHITE)]
    return ([setup([PLATE + '/Forks']), lorry()] + [pallet(i, x) for i, x in enumerate(YARD_LANES)] +
            [drop_zone(i, x) for i, x in enumerate(YARD_LANES)] +
            [box('Yard', (83, GROUND_Y + 0.011, 0), (24, 0.02, 24), material='gravel'), obj('Props', children=stacks + fence)])


# ------------------------------------------------------------------------------------- level 12

LIFT_PARK = (10.0, 19.0, 0)       # on the north road, facing the loop road's lane
LANE_Z = 23.0                     # the loop road passes the loader's cradle here
LOOP = [(-15.0, LANE_Z), (35.0, LANE_Z), (35.0, 43.0), (-15.0, 43.0)]  # driven in this order
LOOP_SECONDS = 28.0
CARS = 3
WRECK_SPOT = (3.0, -4.4)          # swung about 45 degrees right the tow hook is in it
PIPE_SWING = -50.0
PIPE_SPOT = (-2.3, -4.63)         # the lifting hook swung 50 degrees left
SENSOR_TAG = 'CarSensor'
CAR_COLOURS = [[0.8, 0.1, 0.1, 1], [0.1, 0.35, 0.8, 1], [0.9, 0.85, 0.8, 1], [0.2, 0.55, 0.3, 1]]


def loop_points(offset):
    """The loop road's corners as a closed path starting `offset` metres along it."""
    pts = LOOP + [LOOP[0]]
    legs = [math.hypot(b[0] - a[0], b[1] - a[1]) for a, b in zip(pts, pts[1:])]
    d, i = offset % sum(legs), 0
    while d > legs[i]:
        d -= legs[i]
        i += 1
    a, b = pts[i], pts[i + 1]
    start = (a[0] + (b[0] - a[0]) * d / legs[i], a[1] + (b[1] - a[1]) * d / legs[i])
    path = [start] + pts[i + 1:-1] + pts[:i + 1] + [start]
    return [[round(x, 3), GROUND_Y, round(z, 3)] for x, z in path]


def car_body(colour, wheels_spin=True):
    wheels = [obj('Wheel%d' % i, (x, 0.35, z), rot=(0, 0, 90), comps=[
        mesh('cylinder', (0.7, 0.25, 0.7), [0.08, 0.08, 0.08, 1])] + (
        [comp('TweenAnimation', kind='rotate', to=[360, 0, 0], duration=0.6)] if wheels_spin else []))
        for i, (x, z) in enumerate([(-0.85, 1.3), (0.85, 1.3), (-0.85, -1.3), (0.85, -1.3)])]
    return wheels + [box('Body', (0, 0.65, 0), (1.7, 0.6, 4.0), colour),
                     box('Cabin', (0, 1.15, -0.2), (1.5, 0.5, 2.0), material='glass')]


def traffic_car(i):
    """A car on the loop road. Its first four children are the wheels the lifter stops; the
    roof sensor tells when a lifted car has been raised."""
    path = loop_points(i * sum(math.hypot(b[0] - a[0], b[1] - a[1]) for a, b in zip(LOOP + LOOP[:1], LOOP[1:] + LOOP[:1])) / CARS)
    return obj('Car%d' % i, path[0], tag=tw.TRAFFIC_TAG, comps=[
        comp('BoxCollider', size=[1.8, 1.4, 4.0], center=[0, 0.7, 0], isTrigger=True),
        comp('PathTween', points=path, duration=LOOP_SECONDS, loop=True)],
        children=car_body(CAR_COLOURS[i % len(CAR_COLOURS)]) + [
            obj('Sensor', (0, 1.45, 0), tag=SENSOR_TAG, comps=[comp('BoxCollider', size=[0.6, 0.2, 0.6], isTrigger=True)])])


def halt_traffic():
    b = base(12) + '/Traffic/Car%d'
    return [call(b % i, 'PathTween.pause') for i in range(CARS)] + [
        call(b % i + '/Wheel%d' % w, 'TweenAnimation.pause') for i in range(CARS) for w in range(4)]


def level12():
    b = base(12)
    park = LIFT_PARK
    wx, wy, wz = at(park, (WRECK_SPOT[0], 0, WRECK_SPOT[1]))
    truck_at = at(park, (7.5, 0, -8.5))
    # Stage 1: the wreck onto the tow truck (CarLift); a black moment while the truck leaves.
    wreck = obj('Wreck', (wx, wy, wz), rot=(0, park[2] + 8, 3), comps=[
        comp('BoxCollider', size=[1.9, 1.5, 4.1], center=[0, 0.7, 0], isTrigger=True),
        comp('CarLift', Tag=tw.TOW_TAG, id=1, parent=b + '/TowTruck', tomove=b + '/TowTruck/Slot', car=b + '/Wreck',
             speed=2.5, gm=GM, Call=[call(b + '/Wreck', 'HideMarker'), call(b + '/TowAway', 'BlackScreenHandler.blackscrren')]),
        comp('HudMarker', label='Hook the wreck', shown=False)], children=car_body([0.45, 0.4, 0.35, 1], wheels_spin=False))
    truck = obj('TowTruck', truck_at, rot=(0, park[2], 0), children=[
        obj('Slot', (0, 1.15, -1.0)),
        box('Bed', (0, 1.0, -1.0), (2.4, 0.2, 5.5), [0.3, 0.3, 0.33, 1]),
        box('Cab', (0, 1.3, 2.9), (2.3, 2.2, 2.0), [0.95, 0.6, 0.1, 1]),
        box('Chassis', (0, 0.55, 0), (1.2, 0.5, 7.5), [0.12, 0.12, 0.13, 1]),
        box('Beacon', (0, 2.5, 2.9), (0.6, 0.15, 0.3), [1, 0.5, 0.05, 1])])
    tow_away = obj('TowAway', comps=[comp('BlackScreenHandler', allowstart=False, delaytime=1.0,
        Middle=[call(b + '/TowTruck', 'SetActive', False)],
        after=[call(PLATE + '/CarCradle', 'SetActive', True), call(b + '/Traffic/Raised', 'SetActive', True),
               call(b + '/LaneMarker', 'ShowMarker')])])
    # Stage 2: a car lifted out of the traffic with the loader's cradle (TrafficLifter); raising
    # it brings its roof into the volume above the lane.
    cars = [traffic_car(i) for i in range(CARS)]
    raised = trigger('Raised', (park[0], GROUND_Y + 3.3, LANE_Z), (6.0, 2.2, 4.0), [comp(
        'generictrrigerenter', Tag=SENSOR_TAG, total=1,
        # The rest of the traffic waits while the lifted car is set down: it drives on alone.
        completeprocess=[call(b + '/LaneMarker', 'HideMarker'), call(b + '/Pipes/Pick0', 'SetActive', True),
                         call(b + '/Pipes/Marker', 'ShowMarker')] + halt_traffic())], active=False)
    (x0, z0), (x1, z1) = LOOP[0], LOOP[2]
    loop_road = [box('Road%d' % i, c, s, material='asphalt') for i, (c, s) in enumerate([
        (((x0 + x1) / 2, GROUND_Y + 0.012, z1), (x1 - x0 + 8, 0.02, 8)),
        ((x0, GROUND_Y + 0.012, (z0 + z1) / 2), (8, 0.02, z1 - z0)),
        ((x1, GROUND_Y + 0.012, (z0 + z1) / 2), (8, 0.02, z1 - z0))])]
    traffic = obj('Traffic', children=cars + [raised] + loop_road)
    # Stage 3: three pipe sections from the stack into the trench (PipeLinePicking), one at a
    # time: each placed section arms the next.
    px, py, pz = at(park, (PIPE_SPOT[0], 0, PIPE_SPOT[1]))
    trench_at = at(park, (-5.5, 0, -9.5))
    pipes, picks, slots = [], [], []
    for k in range(3):
        pipes.append(obj('Pipe%d' % k, (px + (k - 1) * 0.62 if k < 2 else px, py + (0.3 if k < 2 else 0.82), pz),
                         rot=(90, 0, 0), comps=[mesh('cylinder', (0.6, 2.4, 0.6), material='pipe')]))
        slots.append(obj('Slot%d' % k, (0, -0.2, 2.6 * (k - 1)), rot=(90, 0, 0)))
        done = [call(b + '/Pipes/Pick%d' % (k + 1), 'SetActive', True)] if k < 2 else [
            call(b + '/Pipes/Marker', 'HideMarker'), call(MACHINE, 'Release'), complete()]
        picks.append(trigger('Pick%d' % k, (px, py + 0.6, pz), (1.4, 1.2, 1.4), [comp(
            'PipeLinePicking', Tag='Lifter', id=1 if k == 0 else 2, total=3, parent=b + '/Pipes/Trench',
            tomove=b + '/Pipes/Trench/Slot%d' % k, car=b + '/Pipes/Pipe%d' % k, speed=2.0, gm=GM, Call=done)],
            active=False))
    trench = obj('Trench', trench_at, rot=(0, park[2], 0), children=slots + [
        box('Cut', (0, 0.005, 0), (1.2, 0.02, 8.2), material='dirt'),
        box('SpoilL', (-1.1, 0.25, 0), (0.8, 0.5, 8.2), material='dirt')])
    pipe_stage = obj('Pipes', children=pipes + picks + [trench, marker('Marker', (px, py + 2.2, pz), 'Lay the pipes')])
    held = [call(b + '/Wreck', 'ShowMarker')]
    return [setup([WRIST + '/HookGear']), wreck, truck, tow_away, traffic, pipe_stage,
            marker('LaneMarker', (park[0], GROUND_Y + 2.5, LANE_Z), 'Lift a car from the traffic')] + work_pad(
        12, 'Pad', park, 'Park by the loop road', held)


LEVELS = {7: level7, 8: level8, 9: level9, 10: level10, 11: level11, 12: level12}
