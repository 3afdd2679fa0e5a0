"""The steps of a playthrough script (tests/playthrough/levelN.json).

A script uses a player's controls only: drives (route, drive_to, reverse_to), key holds and
waits. Arm moves are timed holds: the swing turns 30 degrees a second."""
import math

SWING = 30.0  # degrees per second


def wait(s):
    return {'do': 'wait', 's': s}


def hold(keys, s):
    return {'do': 'hold', 'keys': keys, 's': round(s, 3)}


def swing(degrees):
    """Right for positive degrees."""
    return hold('l' if degrees > 0 else 'j', abs(degrees) / SWING)


def behind(park, d):
    """A point d metres back along the line the machine arrives on."""
    r = math.radians(park[2])
    return [round(park[0] - d * math.sin(r), 2), round(park[1] - d * math.cos(r), 2)]


def park_on(park, lead=9.0, speed=3.0):
    """Drive onto a pad with a stop line: aim a little past it, the stop line holds the machine."""
    x, z = behind(park, -1.0)
    return {'do': 'drive_to', 'x': x, 'z': z, 'heading': park[2], 'lead': lead, 'tolerance': 0.5,
            'speed': speed, 'until_held': True, 'straight': True}


def route(points, speed=5.0, radius=3.0):
    return {'do': 'route', 'points': [[round(x, 2), round(z, 2)] for x, z in points], 'speed': speed, 'radius': radius}


def script(level, start, about, steps, finish=8):
    """A level's script: from start (x, z, yaw; None for a fresh save's first start), a short
    wait, the steps, then up to `finish` seconds for the level to complete."""
    where = {'fresh': True} if start is None else {'x': start[0], 'z': start[1], 'yaw': start[2]}
    return {'level': level, 'start': where, 'about': about,
            'steps': [wait(2.5)] + steps + [{'do': 'until_complete', 'level': level, 's': finish}]}
