"""Frame time of the sandbox as drawn (the deformable terrain, 7 x 7 tiles) against the same
scene with a flat plane of the same size and colour in its place, windowed under Xvfb at
1280x720, vsync off; the same view, nothing moving but the machine settling.

    xvfb-run -a -s "-screen 0 1280x720x24" python3 bench/terrain/render_compare.py build/src/app/backhoe

Prints the median time of a 200-frame run of each, over a few runs."""
import json
import os
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.join(os.path.dirname(__file__), '..', '..')
FRAMES, RUNS = 200, 3


def flat(scene):
    """The scene with its terrain replaced by a plane."""
    out = json.loads(json.dumps(scene))
    for o in out['objects']:
        if o.get('name') == 'Terrain':
            t = o['components'][0]
            size = [t['sizeX'], 0.01, t['sizeZ']]
            o['position'] = [o['position'][0] + size[0] / 2, 0, o['position'][2] + size[2] / 2]
            o['components'] = [{'type': 'MeshRenderer', 'mesh': 'plane', 'size': size, 'color': t['color']},
                               {'type': 'BoxCollider', 'size': [size[0], 0.01, size[2]]}]
    return out


def run(binary, scene_file, data_dir, frames):
    """Seconds for the whole program: start, `frames` frames, quit (the window reads a script)."""
    script = scene_file + '.%d.txt' % frames
    with open(script, 'w') as f:
        f.write(json.dumps({'cmd': 'frames', 'n': frames}) + '\n' + json.dumps({'cmd': 'quit'}) + '\n')
    start = time.perf_counter()
    subprocess.run([binary, '--windowed', '--vsync', 'off', '--resolution', '1280x720', '--data-dir', data_dir,
                    '--scene-file', scene_file, '--script', script],
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True, timeout=600)
    return time.perf_counter() - start


def seconds_for(binary, scene_file, data_dir):
    # The start, the loading and the first upload of the tiles cancel out in the difference.
    return (run(binary, scene_file, data_dir, 60 + FRAMES) - run(binary, scene_file, data_dir, 60)) / FRAMES


def main():
    binary = sys.argv[1]
    with open(os.path.join(ROOT, 'data', 'scenes', 'Sandbox.json')) as f:
        sandbox = json.load(f)
    with tempfile.TemporaryDirectory() as tmp:
        files = {}
        for name, scene in (('terrain', sandbox), ('plane', flat(sandbox))):
            files[name] = os.path.join(tmp, name + '.json')
            with open(files[name], 'w') as f:
                json.dump(scene, f)
        times = {name: [] for name in files}
        for _ in range(RUNS):
            for name, path in files.items():
                times[name].append(seconds_for(binary, path, os.path.join(tmp, 'data')))
    for name, values in times.items():
        print('%-8s median %.2f ms per frame (runs: %s)' % (
            name, statistics.median(values) * 1000, ', '.join('%.2f' % (v * 1000) for v in values)))
    ratio = statistics.median(times['terrain']) / statistics.median(times['plane'])
    print('terrain / plane: %.3f' % ratio)


if __name__ == '__main__':
    main()
