"""The game scene "Game": the open map, the backhoe, the HUD and the twelve levels.

The yard and the first start are at (-85.8, -32.33). Each level's content sits under
/Levels/LevelN; only the current one is switched on. Sites are placed as layout.py says."""
import copy
import math

import backhoe
from sg import obj, comp, mesh, box, call
from layout import GROUND_Y, at, marker, parking_pad, trigger
import late_levels
import hud as hud_prefab

START = (-85.8, -32.33)
ARM = '/Backhoe/arrow0/Arrow1'
BOOM = ARM + '/Arrow2'
STICK = BOOM + '/Arrow3'
WRIST = STICK + '/arrow5/Arrow4'
HAND = WRIST + '/HandMount/Hand'
BUCKET = HAND + '/BucketGeo'


# ------------------------------------------------------------------------------------------ map

def ground():
    return obj('Map', children=ground_slabs() + [
        obj('Hills', (0, GROUND_Y + 6, 420), tag='Ground', comps=[
            mesh('heightfield', (900, 18, 220), material='ground'), comp('MeshCollider')]),
        obj('HillsSouth', (0, GROUND_Y + 6, -420), rot=(0, 180, 0), tag='Ground', comps=[
            mesh('heightfield', (900, 18, 220), material='ground'), comp('MeshCollider')]),
        main_road(),
        road('NorthRoad', (40, 20), (230, 8), 0),
        road('LinkWest', (-100, -6), (8, 60), 0),
        road('LinkEast', (150, -6), (8, 60), 0),
        yard(),
        lake(),
        props(),
    ])


MAP_HALF = 320
ROAD_Z, ROAD_WIDTH = -32.33, 8
MAIN_ROAD_X = (-140, 120)


def ground_slabs():
    """The flat ground, 640 m square, in slabs around the soil patches, which take its place
    (nothing under a patch draws or collides): a slab between each two patches and one north
    and one south of each. The seams lie on the lines through a patch's ends, away from the
    wall of level 6, whose bricks land on the ground."""
    z0, z1 = ROAD_Z - ROAD_WIDTH / 2, ROAD_Z + ROAD_WIDTH / 2
    rects, x = [], -MAP_HALF
    for x0, x1 in patch_spans():
        rects += [(x, -MAP_HALF, x0, MAP_HALF), (x0, -MAP_HALF, x1, z0), (x0, z1, x1, MAP_HALF)]
        x = x1
    rects.append((x, -MAP_HALF, MAP_HALF, MAP_HALF))
    slabs = []
    for i, (ax, az, bx, bz) in enumerate(rects):
        size = [bx - ax, 1, bz - az]
        slabs.append(obj('Ground' if i == 0 else 'Ground%d' % i, ((ax + bx) / 2, GROUND_Y - 0.5, (az + bz) / 2),
                         tag='Ground', comps=[mesh('box', size, material='ground'), comp('BoxCollider', size=size)]))
    return slabs


def main_road():
    """The road along the sites, broken where a soil patch lies across it."""
    x = MAIN_ROAD_X[0]
    pieces = []
    for x0, x1 in patch_spans() + [(MAIN_ROAD_X[1], None)]:
        name = 'MainRoad' if not pieces else 'MainRoad%d' % len(pieces)
        pieces.append(road(name, ((x + x0) / 2, ROAD_Z), (x0 - x, ROAD_WIDTH), 0))
        x = x1
    return obj('Roads', children=pieces)


def road(name, centre, size, yaw):
    return obj(name, (centre[0], GROUND_Y + 0.025, centre[1]), rot=(0, yaw, 0), comps=[
        mesh('box', (size[0], 0.02, size[1]), material='asphalt')], children=[
        box('Line', (0, 0.012, 0), (size[0] * 0.98 if size[0] > size[1] else 0.2, 0.005,
                                    0.2 if size[0] > size[1] else size[1] * 0.98), [0.95, 0.9, 0.5, 1])])


def yard():
    y = GROUND_Y
    shed = obj('Shed', (-100, y, -50), children=[
        box('Walls', (0, 2.5, 0), (12, 5, 8), material='brick', collider=True),
        box('Roof', (0, 5.2, 0), (13, 0.4, 9), [0.35, 0.35, 0.4, 1]),
        box('Door', (6.02, 2, 0), (0.05, 4, 5), [0.3, 0.32, 0.35, 1])])
    office = obj('Office', (-100, y, -16), children=[
        box('Walls', (0, 1.6, 0), (7, 3.2, 4), [0.85, 0.85, 0.8, 1], collider=True),
        box('Roof', (0, 3.3, 0), (7.4, 0.2, 4.4), [0.6, 0.2, 0.15, 1]),
        box('Window', (3.52, 1.8, 0), (0.04, 1.0, 2.0), material='glass')])
    fence = []
    for i in range(9):
        fence.append(box('FencePost%d' % i, (-110 + i * 4, y + 0.8, -62), (0.15, 1.6, 0.15), [0.5, 0.5, 0.5, 1]))
    fence.append(box('FenceRail', (-94, y + 1.4, -62), (32, 0.08, 0.08), [0.6, 0.6, 0.6, 1]))
    return obj('Yard', children=[shed, office] + fence + yard_gravel())


def yard_gravel():
    """The yard's gravel, 24 x 30 m across the road: one piece each side of it, as the road
    would hide the middle, drawn twice."""
    x, z0, z1, y = -92, ROAD_Z - 15, ROAD_Z + 15, GROUND_Y + 0.004
    south, north = ROAD_Z - ROAD_WIDTH / 2, ROAD_Z + ROAD_WIDTH / 2
    return [box('Gravel', (x, y, (z0 + south) / 2), (24, 0.02, south - z0), material='gravel'),
            box('GravelNorth', (x, y, (north + z1) / 2), (24, 0.02, z1 - north), material='gravel')]


def lake():
    y = GROUND_Y
    return obj('Lake', (120, y, -110), children=[
        obj('Water', (0, 0.05, 0), comps=[mesh('box', (60, 0.1, 40), material='water'), comp('WaterFlow')]),
        obj('Shore', (0, -0.02, 0), comps=[mesh('box', (64, 0.02, 44), material='sand')]),
        # Driving into the water ends the game.
        trigger('Hazard', (0, 0.6, 0), (58, 1.5, 38), [comp('water')]),
    ])


def props():
    y = GROUND_Y
    items = []
    trees = [(-120, -80), (-60, -75), (-20, -70), (30, -78), (90, -72), (170, -40), (190, 30), (-130, 40),
             (-70, 55), (0, 60), (60, 62), (110, 58), (-140, -10), (200, -80)]
    for i, (x, z) in enumerate(trees):
        items.append(obj('Tree%d' % i, (x, y, z), children=[
            obj('Trunk', (0, 1.5, 0), comps=[mesh('cylinder', (0.5, 3, 0.5), [0.4, 0.26, 0.13, 1]),
                                             comp('BoxCollider', size=[0.5, 3, 0.5])]),
            obj('Crown', (0, 4.2, 0), comps=[mesh('sphere', (3.2, 3.4, 3.2), material='leaves')])]))
    for i, (x, z) in enumerate([(-45, -48), (5, -49), (55, -47), (100, 5), (-20, 35)]):
        items.append(box('Cone%d' % i, (x, y + 0.4, z), (0.4, 0.8, 0.4), [1, 0.45, 0.05, 1]))
    for i, (x, z) in enumerate([(-75, -50), (-30, -14), (70, -14), (130, 30)]):
        items.append(box('Crate%d' % i, (x, y + 0.6, z), (1.2, 1.2, 1.2), material='wood', collider=True))
    return obj('Props', children=items)


# ------------------------------------------------------------------------------------------ vehicle

def machine():
    """The game's backhoe prefab: the common one with a soil bucket on its rear arm, so the
    digs of the soil levels cut their patch, and the load shown as the soil it holds. The arm
    keeps its speeds in the ground (no drag), as the levels are timed without it."""
    root = copy.deepcopy(backhoe.prefab())
    node = root
    for name in BUCKET.split('/')[2:]:
        node = next(c for c in node['children'] if c['name'] == name)
    path = './' + '/'.join(BUCKET.split('/')[2:])
    node.setdefault('components', []).append(comp(
        'SoilBucket', edgeA=[-0.4, -0.72, 0.5], edgeB=[0.4, -0.72, 0.5], floorDir=[0, 0, 1], capacity=0.25,
        lipAngle=-5, spillRate=4, drag=0, surface=path + '/SoilPivot'))
    node['children'].append(obj('SoilPivot', (0, -0.66, 0.2), active=False, children=[
        obj('Soil', (0, 0.2, 0), comps=[mesh('box', (0.74, 0.4, 0.46), material='dirt')])]))
    # The dirt ball stays for the unload spots' trigger; the soil above is what shows.
    load = next(c for c in node['children'] if c['name'] == 'DirtLoad')
    next(c for c in load['components'] if c['type'] == 'MeshRenderer')['enabled'] = False
    return root


def vehicle():
    """The backhoe at the first start, with the vehicle placement wired to the HUD's board."""
    board = dict(levelselection='/HUD/LevelBoard', task1='/HUD/LevelBoard/Task1',
                 select='/HUD/LevelBoard/Select', alreadyselect='/HUD/LevelBoard/AlreadySelect',
                 VS='/HUD/LevelBoard/Pages')
    b = obj(None, (START[0], -7.42, START[1]), rot=(0, 90, 0), prefab='prefabs/game_backhoe.json', comps=[
        comp('saveposition', ex='/Backhoe', **board)])
    b['name'] = 'Backhoe'
    return b


def camera():
    return obj('Main Camera', (START[0] - 9, -2.5, START[1]), rot=(20, 90, 0), comps=[
        comp('Camera', fov=60, near=0.3, far=900),
        comp('CameraOrbitEx', target_Car='/Backhoe', distance=14, x=55, y=24, yMinLi=5, yMaxLi=70,
             cabSeat='/Backhoe/Cab/Seat', bucket='/Backhoe/arrow0/Arrow1/Arrow2/Arrow3/arrow5/Arrow4',
             bucketTip='/Backhoe/arrow0/Arrow1/Arrow2/Arrow3/arrow5/Arrow4/HandMount/Hand/BucketGeo/BucketTip')])


def lights():
    return [obj('Sun', rot=(50, -35, 0), comps=[comp('Light', intensity=1.0, shadows=True)]),
            obj('Sky', rot=(-40, 140, 0), comps=[comp('Light', color=[0.55, 0.6, 0.7, 1], intensity=0.35)])]


# ------------------------------------------------------------------------------------------ levels

def dirt_pile(name, pos):
    """The pile that grows with each unload: six heaps whose height scale rises by 0.16."""
    heaps = []
    for i, (x, z) in enumerate([(-0.7, -0.5), (0.7, -0.5), (0, 0.4), (-0.6, 0.9), (0.6, 0.9), (0, -1.2)]):
        heaps.append(obj('Heap%d' % i, (x, 0, z), scale=(1, 0.12, 1), comps=[mesh('sphere', (1.6, 1.6, 1.6), material='dirt')]))
    return obj(name, pos, active=False, children=heaps)


def hide_meshes(objects):
    for o in objects:
        for c in o.get('components', []):
            if c['type'] == 'MeshRenderer':
                c['enabled'] = False


def dig_loop(level, park, dig_cls, unload_cls, tag_load, label_dig, label_dump, extra_unload=None, dig_extra=None):
    """A dig spot behind the parked machine and a dump spot to its right (swing the arm)."""
    n = 'Level%d' % level
    base = '/Levels/' + n
    # Measured on the prefab: the bucket tip rests 0.78 m up and 5.4 m behind the machine's
    # centre; swung 54 degrees right (1.8 s) it is 2.15 m to the right and 4.3 m behind. The
    # gap between the two volumes leaves room for parking a few degrees off.
    dig_at = at(park, (0, 0.0, -5.0))
    dump_at = at(park, (2.2, 0.0, -4.3))
    digger = comp(dig_cls, Tag='Bucket', Hand=HAND, pickmesh=BUCKET + '/' + tag_load, arm=BOOM, elbow=STICK,
                  vehcile='/Backhoe', PD=base + '/DumpSpot',
                  events=[call(base + '/DigSpot/Dirt', 'SetActive', True)],
                  after=[call(base + '/DigMarker', 'HideMarker'), call(base + '/DumpMarker', 'ShowMarker')],
                  **(dig_extra or {}))
    if dig_cls != 'PickStones':
        digger.update(arrow_1=ARM, RA='/Backhoe')
    unloader = comp(unload_cls, Tag=tag_load, Hand=HAND, mesh=BUCKET + '/' + tag_load, arm=BOOM, elbow=STICK,
                    vehcile='/Backhoe', dirt=base + '/DumpSpot/Pile', particle=base + '/DumpSpot/Dust',
                    loaderparticle=base + '/DumpSpot/Pour', DH=base + '/DigSpot',
                    after=[call(base + '/DumpMarker', 'HideMarker'), call(base + '/DigMarker', 'ShowMarker')],
                    **(extra_unload or {}))
    objective = comp('ObjectiveLine', label='/HUD/GamePlay/Objective/Text', vehicle='/Backhoe', bucket=BUCKET,
                     pad=base + '/Parking', digSpot=base + '/DigSpot', dumpSpot=base + '/DumpSpot',
                     parkMarker=base + '/ParkMarker', digMarker=base + '/DigMarker', dumpMarker=base + '/DumpMarker',
                     dumpGlow=base + '/DumpSpot/Glow',
                     digger=dig_cls, unloader=unload_cls, hitsToFill=2 if dig_cls == 'dighole' else 1)
    dig_spot = trigger('DigSpot', dig_at, (2.4, 1.0, 3.0), [digger], rot=(0, park[2], 0), children=[
        box('Patch', (0, 0.02, 0), (2.4, 0.04, 2.8), material='dirt'),
        obj('Dirt', (0, 0.1, 0), active=False, comps=[mesh('sphere', (2.4, 0.3, 2.4), material='dirt')])])
    # As wide as the frame (the bucket's own width reaches in past its edge) and taller than
    # the arm reaches, so a bucket over the frame counts however high it is held or the pile
    # has grown. A wider one would end the swing earlier and change where the arm rests.
    dump_spot = trigger('DumpSpot', dump_at, (2.4, 7.0, 2.4), [unloader], rot=(0, park[2], 0), children=[
        dirt_pile('Pile', (0, 0, 0)),
        obj('Dust', (0, 1.0, 0), active=False, comps=[comp('ParticleEffect', kind='dust')]),
        obj('Pour', (0, 1.5, 0), active=False, comps=[comp('ParticleEffect', kind='dust', color=[0.45, 0.3, 0.18, 1])]),
        box('Frame', (0, 0.03, 0), (2.4, 0.05, 2.4), [0.95, 0.75, 0.1, 1]),
        obj('Glow', (0, 0.06, 0), active=False, comps=[mesh('box', (2.6, 0.04, 2.6), [1, 0.5, 0.08, 1])])])
    if level in SOIL_LEVELS:
        # The soil shows the hole and the pile: the meshes that stood for them are kept, unseen.
        hide_meshes([c for c in dig_spot['children'] if c['name'] in ('Patch', 'Dirt')])
        hide_meshes(dump_spot['children'][0]['children'])
    # Markers sit on the ground at their spot, so their distance reaches zero there.
    return [
        parking_pad('Parking', park),
        marker('ParkMarker', at(park, (0, 0.05, 0)), 'Park here', shown=True),
        dig_spot,
        dump_spot,
        marker('DigMarker', (dig_at[0], dig_at[1] + 0.05, dig_at[2]), label_dig, shown=True),
        marker('DumpMarker', (dump_at[0], dump_at[1] + 0.05, dump_at[2]), label_dump),
        obj('Objective', comps=[objective]),
    ]


SITES = {
    1: (-66.0, -32.33, 90),
    3: (-16.0, -32.33, 90),
    4: (14.0, -32.33, 90),
    5: (46.0, -32.33, 90),
}


# The levels whose dig and dump spots are real soil, and the patch each has: from behind the
# parked machine's rear wheels to 2 m past the dig spot's middle (distances behind the
# machine's centre), across the road's width.
SOIL_LEVELS = (1, 3, 5)
PATCH_NEAR, PATCH_FAR = 2.6, 7.0
SOIL = [0.5, 0.38, 0.26, 1]


def patch_spans():
    """Each patch's world x range, west to east (the sites face east, +x)."""
    return [(SITES[n][0] - PATCH_FAR, SITES[n][0] - PATCH_NEAR) for n in SOIL_LEVELS]


def terrain():
    """One field per soil level, its corner on the road's south edge, flush with the ground; the
    parent answers for all of them."""
    patches = []
    for n, (x0, x1) in zip(SOIL_LEVELS, patch_spans()):
        patches.append(obj('Level%d' % n, (x0, GROUND_Y, ROAD_Z - ROAD_WIDTH / 2), tag='Ground', comps=[
            comp('DeformableTerrain', sizeX=x1 - x0, sizeZ=ROAD_WIDTH, cellSize=0.1, color=SOIL)]))
    return obj('Terrain', comps=[comp('DeformableTerrain', group=True)], children=patches)


def level1():
    return dig_loop(1, SITES[1], 'dighole', 'Placedirt', 'DirtLoad', 'Dig here', 'Unload here')


def level3():
    park = SITES[3]
    base = '/Levels/Level3'
    trench = [box('Trench%d' % i, at(park, (0, -0.02, -7 - i * 2.2)), (1.4, 0.05, 2.0), material='dirt') for i in range(3)]
    # The trench line lies under the road, out of sight, but for the end of it on the soil.
    hide_meshes(trench)
    pipes, slots = [], []
    for i in range(3):
        pipes.append(obj('Pipe%d' % i, at(park, (-5.5, 0.45, -6 - i * 2.2)), rot=(90, 0, 0),
                         comps=[mesh('cylinder', (0.8, 2.0, 0.8), [0.25, 0.45, 0.8, 1])]))
        slots.append(obj('Slot%d' % i, at(park, (0, 0.2, -7 - i * 2.2)), rot=(90, 0, 0)))
    extra = {'processcomplete': [call(base + '/Done', 'SetActive', True)],
             'picks': [base + '/Pipes/Pipe%d' % i for i in range(3)],
             'placings': [base + '/Slots/Slot%d' % i for i in range(3)],
             'extrapicks': [base + '/Slots/Slot%d' % i for i in range(1)],
             'extraplace': [base + '/Pipes/Pipe%d' % i for i in range(0)]}
    return dig_loop(3, park, 'digholepipe', 'placedirtpipe', 'DirtLoad', 'Dig the trench', 'Unload here', extra) + [
        obj('TrenchLine', children=trench), obj('Pipes', children=pipes), obj('Slots', children=slots),
        obj('Done', active=False)]


def level4():
    park = SITES[4]
    base = '/Levels/Level4'
    rocks = [obj('Rock%d' % i, (x, 0.25, z), comps=[mesh('sphere', (0.8, 0.6, 0.7), material='rock')])
             for i, (x, z) in enumerate([(-0.6, -0.4), (0.5, 0.2), (-0.2, 0.7), (0.7, -0.7)])]
    loop = dig_loop(4, park, 'PickStones', 'placestones', 'StoneLoad', 'Pick up stones', 'Drop the stones',
                    {'processcomplete': [call(base + '/Done', 'SetActive', True)]})
    loop[2]['children'] += rocks
    return loop + [obj('Done', active=False)]


def level5():
    park = SITES[5]
    base = '/Levels/Level5'
    house = obj('Foundation', at(park, (0, 0, -9.5)), rot=(0, park[2], 0), children=[
        box('Slab', (0, 0.1, 0), (8, 0.2, 5), [0.7, 0.7, 0.68, 1]),
        box('WallA', (-3.9, 0.6, 0), (0.2, 1.0, 5), material='brick'),
        box('WallB', (3.9, 0.6, 0), (0.2, 1.0, 5), material='brick')])
    return dig_loop(5, park, 'housedighole', 'placehousedirt', 'DirtLoad', 'Dig the foundation', 'Unload here',
                    {'processcomplete': [call(base + '/Done', 'SetActive', True)]}) + [house, obj('Done', active=False)]


# Level 2's trees; the ring that starts a tree's scene lies this far west of it.
TREES = [(-36.0, -24.0), (-28.0, -32.33), (-36.0, -40.5)]
RING_WEST = 6.5


def ring(i):
    x, z = TREES[i]
    return x - RING_WEST, z


def level2():
    """Three trees; driving into a tree's ring starts the tree scene with it."""
    base = '/Levels/Level2'
    items = []
    for i, (x, z) in enumerate(TREES):
        tree = base + '/Tree%d' % i
        pieces = []
        for k in range(9):
            a = k * 40
            pieces.append(obj('Piece%d' % k, (math.cos(math.radians(a)) * 1.2, 3.2 + (k % 3) * 0.6, math.sin(math.radians(a)) * 1.2),
                              comps=[mesh('sphere', (1.6, 1.4, 1.6), material='leaves')]))
        pieces.append(obj('Log', (0, 0.6, 0), rot=(0, 0, 90), active=False,
                          comps=[mesh('cylinder', (0.5, 2.5, 0.5), [0.45, 0.3, 0.15, 1])]))
        items.append(obj('Tree%d' % i, (x, GROUND_Y, z), comps=[mesh('cylinder', (0.45, 3.0, 0.45), [0.4, 0.26, 0.13, 1])],
                         children=pieces))
        items.append(trigger('Ring%d' % i, (ring(i)[0], GROUND_Y + 1.0, z), (4, 2, 4), [
            comp('trrigerenter', Tag='Player', vehcile='/Backhoe', Middle=[
                call(base + '/Ring%d' % i, 'SetActive', False),
                call(base + '/Marker%d' % i, 'HideMarker'),
                call('/Main Camera', 'SetActive', False),
                call(base + '/TreeCam', 'SetActive', True),
                call(base + '/Trees', 'scenehandler.treescene', tree)])]))
        items.append(marker('Marker%d' % i, (ring(i)[0], GROUND_Y + 2, z), 'Tree %d' % (i + 1), shown=True))
    handler = obj('Trees', comps=[comp('scenehandler', treearm=WRIST + '/TreeArm', treearm2=WRIST + '/TreeArm/TreeArm2',
                                       treeparent=WRIST + '/TreeArm/TreeArm2/Holder', vehcile='/Backhoe',
                                       camerarig='/Main Camera', camera=base + '/TreeCam', arrow_1=ARM,
                                       treeparticle=base + '/Leaves', RA='/Backhoe')])
    cam = obj('TreeCam', (-44, -2.0, -20), rot=(20, 140, 0), active=False, comps=[comp('Camera', fov=55)])
    leaves = obj('Leaves', (-32, GROUND_Y + 3, -32.33), active=False, comps=[comp('ParticleEffect', kind='dust', color=[0.3, 0.6, 0.2, 1])])
    return items + [handler, cam, leaves]


WALL_AT = (86.0, -32.33)  # level 6


def level6():
    """A fractured brick wall of 64 chunks on a footing across the road: ram it down. The
    footing lifts the bottom row to the height of the machine's chassis, so a ram knocks out
    whole columns."""
    x, z = WALL_AT
    return [
        obj('Wall', (x, GROUND_Y + 0.65 + 1.6, z), rot=(0, 90, 0), comps=[
            mesh('box', (8, 3.2, 0.5), material='brick'),
            comp('FracturedObject', chunks=64, breakImpulse=6000, chunkComponent='WallChunk', removeDelay=8)]),
        # Narrower than the wall, so the wheels stop short of it and the chassis meets the bricks.
        box('Footing', (x + 0.1, GROUND_Y + 0.325, z), (0.3, 0.65, 8.4), material='concrete', collider=True),
        marker('WallMarker', (x, GROUND_Y + 5, z), 'Break the wall', shown=True),
    ]


DIG_LEVELS = (1, 3, 4, 5)  # built by dig_loop, whose objective line follows the work


def level_objective(n):
    """The objective line of a level without a dig loop: its briefing card's steps in one line."""
    first, second = hud_prefab.BRIEFING_STEPS[n - 1][:2]
    return obj('Objective', comps=[comp('ObjectiveLine', label='/HUD/GamePlay/Objective/Text',
                                        fixedText=first + ' - ' + second[0].lower() + second[1:])])


def levels():
    content = {1: level1, 2: level2, 3: level3, 4: level4, 5: level5, 6: level6, **late_levels.LEVELS}
    roots = [obj('Level%d' % n, active=False,
                 children=content[n]() + ([] if n in DIG_LEVELS else [level_objective(n)])) for n in range(1, 13)]
    return obj('Levels', comps=[comp('LevelManager', SP='/Backhoe', Levels=['/Levels/Level%d' % n for n in range(1, 13)],
                                     Player='/Backhoe')], children=roots)


def hud():
    return obj(None, prefab='prefabs/hud.json')


def scene():
    # The HUD first: the level controller must exist when the mission objects look it up.
    return {'name': 'Game', 'objects': [hud(), ground(), terrain(), vehicle(), camera()] + lights() + [levels()]}

