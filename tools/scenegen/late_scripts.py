"""The playthrough scripts of levels 7 to 12 (tests/playthrough/levelN.json), made from the
layouts in late_levels.py, so a moved site keeps its script."""
import late_levels as L
from steps import wait, hold, swing, behind, park_on, route, script

# Where each level leaves the machine (the next script's start), as measured by its run.
ENDS = {
    6: (80.0, -32.33, 90),
    7: (62.5, 20.6, 264),
    8: (43.9, 21.1, 272),
    9: (54.25, -101.8, 107.5),
    10: (102.5, 18.4, 277),
    11: (80.0, -2.1, 178),
}


def level7():
    """Through the gate centres; two extra points round the corners onto the link road and the
    north road."""
    gates = [[x, z] for x, z, _ in L.course()]
    points = gates[:10] + [[146.5, -29.5]] + gates[10:18] + [[147.5, 18.0]] + gates[18:]
    last = points.pop()
    steps = [route(points, speed=4.5, radius=2.0),
             {'do': 'drive_to', 'x': last[0] - 1.0, 'z': last[1], 'tolerance': 1.0, 'speed': 3.0}]
    return script(7, ENDS[6], 'Driving course: through the 35 gates along the main road, up the east link road and west '
                  'along the north road; every gate passed counts and the last one stops the machine.', steps)


def level8():
    park = L.ROCK_PARK
    steps = [park_on(park, lead=8), swing(L.STAND_SWING), wait(1.5), swing(50 - L.STAND_SWING), wait(6.5),
             swing(-100), wait(6.5), swing(50), hold('o', 1.0), swing(35), wait(6.5)]
    return script(8, ENDS[7], 'Rockfall on the north road: park between the boulders (the stop line holds the machine), '
                  'couple the breaker standing beside the pad, swing it into each boulder and hold it there until it '
                  'breaks.', steps)


def level9():
    centres, stones, parks = L.level9_layout()
    couple = [swing(L.STAND_SWING), wait(1.5)]
    drill = [wait(6.5)]
    steps = [route([(30, 10), (5, -60), behind(parks[0], 30), behind(parks[0], 20)], speed=6.5),
             park_on(parks[0], lead=13, speed=2.5)] + couple + [swing(L.STONE_SWING - L.STAND_SWING)] + drill + [
             swing(-L.STONE_SWING),
             route([(2, -125), behind(parks[1], 24), behind(parks[1], 17)], speed=4), park_on(parks[1], lead=13, speed=2.5),
             swing(L.STONE_SWING)] + drill + [swing(-L.STONE_SWING),
             route([(3, -84), (22, -79), (34, -88), behind(parks[2], 17)], speed=5), park_on(parks[2], lead=13, speed=2.5),
             swing(L.STONE_SWING)] + drill
    return script(9, ENDS[8], 'The flooded quarry west of the lake: park by the first dam, couple the breaker, break the '
                  'stone; the water runs on to the next pond. Park by each next dam and break its stone until the water '
                  'reaches the lake.', steps)


def level10():
    """Through the middle eastwards, round a loop and back west through the pillar left on the
    south side, round again and east through the north one."""
    x, z = L.WALL_AT
    lane = L.WALL_SIZE[0] / 2 - 0.6
    through = lambda tx, tz, heading: {'do': 'drive_to', 'x': tx, 'z': tz, 'heading': heading, 'lead': 14,
                                       'tolerance': 1.0, 'speed': 3.0}
    steps = [route([(58, -60), (63, -10), behind((x, z, 90), 22)], speed=6.5),
             through(x + 6, z, 90),
             route([(x + 12, z + 4), (x + 17, z + 1), (x + 16, z - 5), (x + 11, z - 5)], speed=3.5),
             through(x - 8, z - lane, 270),
             route([(x - 14, z - 5), (x - 19, z - 2), (x - 18, z + 4), (x - 13, z + 5)], speed=3.5),
             through(x + 8, z + lane, 90)]
    return script(10, ENDS[9], 'The old wall across the north road: drive through it, round a loop and back through the '
                  'pillar left on one side, round again and through the other until the bricks are down.', steps)


def level11():
    """Each pallet: drive down its lane into it, on to the lorry, back up into the next lane."""
    pick_z = L.PALLET_Z + 4.6   # the fork tips in the pallet
    drop_z = L.LORRY_AT[1] + L.BED[2] / 2 + L.ZONE_DEPTH / 2 + 4.45  # the pallet on the forks in the drop volume
    south = lambda x, z, lead: {'do': 'drive_to', 'x': x, 'z': z, 'heading': 180, 'lead': lead, 'tolerance': 0.4,
                                'speed': 2.5, 'straight': True}
    first = (L.YARD_LANES[0], pick_z, 180)
    # Round by the far side of the road, so the first lane is met head on whichever way the
    # machine came.
    steps = [route([(96, 27), (89, 31), behind(first, 20), behind(first, 14)], speed=4)]
    for i, x in enumerate(L.YARD_LANES):
        if i:
            steps.append({'do': 'reverse_to', 'x': x, 'z': 16.5, 'tolerance': 1.0})
        steps += [south(x, pick_z, 5 if i else 8), wait(1.2), south(x, drop_z, 4), wait(1.5)]
    return script(11, ENDS[10], 'The brickyard: lift each pallet of bricks with the forks and drive it to its place on the '
                  'lorry.', steps)


def level12():
    """All three jobs from one pad: the wreck behind on the right with the tow hook, a car out
    of the traffic ahead with the loader's cradle, the pipes behind on the left with the hook."""
    park = L.LIFT_PARK
    steps = [{'do': 'reverse_to', 'x': ENDS[11][0], 'z': ENDS[11][1] + 8, 'tolerance': 1.0},
             route([(72, 4), (40, -8), (14, -10), behind(park, 23), behind(park, 16)], speed=6), park_on(park),
             # The wreck: swing into it; it rides onto the tow truck, which leaves in a black moment.
             swing(50), wait(7), swing(-50),
             # The traffic: a car drives into the cradle within a third of a lap; raise it, set it
             # back down (it drives on), raise the cradle over the traffic.
             wait(L.LOOP_SECONDS / L.CARS + 1), hold('f', 1.2), wait(1.0), hold('r', 2.2), wait(0.5), hold('f', 1.6),
             # The pipes: into the stack; each section placed arms the next.
             swing(L.PIPE_SWING), wait(2.5), wait(2.5), wait(2.5)]
    return script(12, ENDS[11], 'Lifting by the north road: hook the wreck onto the tow truck, lift a car out of the '
                  'traffic on the loop road and set it back, then lay three pipe sections into the trench.', steps)


SCRIPTS = {7: level7, 8: level8, 9: level9, 10: level10, 11: level11, 12: level12}
