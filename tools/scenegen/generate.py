"""Writes every generated file of the game: the scenes and prefabs under data/ and the
playthrough scripts of the twelve levels, each at its path in the repository below DIR.

    python3 tools/scenegen/generate.py --out .          # regenerate the checked-in files
    python3 tools/scenegen/generate.py --out /tmp/gen   # or anywhere else, to compare

The output depends on nothing but these scripts: not on files already written, nor on the
order anything ran in."""
import argparse
import os

import backhoe
import early_scripts
import frontend
import game
import hud
import late_scripts
import sandbox
from sg import dump


def outputs():
    """Every generated file: its path in the repository and its document."""
    files = {
        'data/prefabs/backhoe.json': backhoe.prefab(),
        'data/prefabs/game_backhoe.json': game.machine(),
        'data/prefabs/hud.json': hud.prefab(),
        'data/prefabs/sandbox_backhoe.json': sandbox.machine(),
        'data/prefabs/sandbox_hud.json': sandbox.controls(),
        'data/scenes/Consent.json': frontend.consent(),
        'data/scenes/Splash.json': frontend.splash(),
        'data/scenes/MainMenu.json': frontend.main_menu(),
        'data/scenes/LoadingScene.json': frontend.loading_scene(),
        'data/scenes/Game.json': game.scene(),
        'data/scenes/Sandbox.json': sandbox.scene(),
    }
    for level, make in sorted({**early_scripts.SCRIPTS, **late_scripts.SCRIPTS}.items()):
        files['tests/playthrough/level%d.json' % level] = make()
    return files


def write_all(out):
    for relpath, doc in outputs().items():
        path = os.path.join(out, relpath)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, 'w', encoding='ascii', newline='\n') as f:
            f.write(dump(doc))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n\n')[0])
    parser.add_argument('--out', required=True, help='the folder the repository paths are taken from')
    write_all(parser.parse_args().out)


if __name__ == '__main__':
    main()
