"""Frame time of level 1 as drawn with its soil patch (the game scene as shipped) against the
same scene built with flat ground and road where the patches lie (every patch left out: one
ground slab, one road, the old stand-ins of hole and pile), windowed at 1280x720, vsync off,
the machine parked on the site and the camera held on the dig and dump spots.

    xvfb-run -a -s "-screen 0 1280x720x24" python3 bench/terrain/level_render_compare.py build/src/app/backhoe

Prints the median time per frame of a 200-frame run of each, over a few runs."""
import json
import os
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.join(os.path.dirname(__file__), '..', '..')
sys.path.insert(0, os.path.join(ROOT, 'tools', 'scenegen'))
import game  # noqa: E402
from sg import tidy  # noqa: E402

FRAMES, RUNS = 200, 3
PARK = game.SITES[1]


def flat_scene():
    """The game scene generated without soil patches."""
    levels = game.SOIL_LEVELS
    game.SOIL_LEVELS = ()
    try:
        return tidy(game.scene())
    finally:
        game.SOIL_LEVELS = levels


def script_lines(scene_file, frames):
    """Level 1 continued at its pad, the camera fixed on the site, then `frames` frames."""
    px, pz, yaw = PARK
    lines = [{'cmd': 'prefs_set', 'key': k, 'int': v} for k, v in
             (('level', 1), ('levelUnlock', 1), ('Level', 0), ('Level1', 0), ('id', 1), ('key', 1))]
    lines += [{'cmd': 'prefs_set', 'key': k, 'float': v} for k, v in
              (('px', px), ('py', -7.42), ('pz', pz), ('rx', 0.0), ('ry', float(yaw)), ('rz', 0.0))]
    lines += [{'cmd': 'load', 'file': scene_file}, {'cmd': 'frames', 'n': 30},
              {'cmd': 'set', 'object': '/Main Camera', 'component': 'CameraOrbitEx', 'field': 'enabled', 'value': False},
              {'cmd': 'set', 'object': '/Main Camera', 'property': 'position', 'value': [px - 1.0, -3.6, -40.5]},
              {'cmd': 'set', 'object': '/Main Camera', 'property': 'eulerAngles', 'value': [27, -32, 0]},
              {'cmd': 'frames', 'n': frames}, {'cmd': 'quit'}]
    return '\n'.join(json.dumps(l) for l in lines) + '\n'


def run(binary, scene_file, data_dir, frames):
    """Seconds for the whole program: start, the level, `frames` frames, quit."""
    script = scene_file + '.%d.txt' % frames
    with open(script, 'w') as f:
        f.write(script_lines(scene_file, frames))
    start = time.perf_counter()
    subprocess.run([binary, '--windowed', '--vsync', 'off', '--resolution', '1280x720', '--data-dir', data_dir,
                    '--script', script], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True,
                   timeout=900)
    return time.perf_counter() - start


def seconds_for(binary, scene_file, data_dir):
    # The start and the loading cancel out in the difference.
    return (run(binary, scene_file, data_dir, 60 + FRAMES) - run(binary, scene_file, data_dir, 60)) / FRAMES


def main():
    binary = sys.argv[1]
    with open(os.path.join(ROOT, 'data', 'scenes', 'Game.json')) as f:
        shipped = json.load(f)
    with tempfile.TemporaryDirectory() as tmp:
        files = {}
        for name, scene in (('patch', shipped), ('flat', flat_scene())):
            files[name] = os.path.join(tmp, name + '.json')
            with open(files[name], 'w') as f:
                json.dump(scene, f)
        times = {name: [] for name in files}
        for _ in range(RUNS):
            for name, path in files.items():
                times[name].append(seconds_for(binary, path, os.path.join(tmp, 'data-' + name)))
    for name, values in times.items():
        print('%-6s median %.2f ms per frame (runs: %s)' % (
            name, statistics.median(values) * 1000, ', '.join('%.2f' % (v * 1000) for v in values)))
    print('patch / flat: %.3f' % (statistics.median(times['patch']) / statistics.median(times['flat'])))


if __name__ == '__main__':
    main()
