"""A bare HUD for building the game scene before the real one exists: the level controller
with its progress bar, black overlay and panels."""
from sg import obj, comp, write


def image(name, **fields):
    return obj(name, comps=[comp('RectTransform', anchorMin=[0, 0], anchorMax=[1, 1], size=[0, 0]), comp('Image', **fields)])


def stub():
    return obj('HUD', comps=[
        comp('Canvas', sortingOrder=0), comp('HudMarkerManager'),
        comp('GameManager', pnLevelComplete='/HUD/Complete', pnGamePlay='/HUD/Play', pnGameOver='/HUD/Over',
             pnPause='/HUD/Pause', levelManager='/Levels', blackscreen='/HUD/Black', FillBar='/HUD/Play/Bar',
             levelcompletestar='/HUD/Complete/Star', HUD='/HUD', SP='/Backhoe',
             exparts=['/Backhoe/Body', '/Backhoe/Hood'], exmaterialyellow='paint_yellow',
             exmaterialwhite='paint_white', exmaterialred='paint_red', AC='/HUD/Drill', wallbreak='/HUD/Break')],
        children=[obj('Play', children=[image('Bar', filled=True, fillAmount=0)]),
                  obj('Complete', active=False, children=[image('Star', filled=True)]),
                  obj('Over', active=False), obj('Pause', active=False),
                  image('Black', color=[0, 0, 0, 1]),
                  obj('Drill', comps=[comp('AudioSource', clip='drill')]),
                  obj('Break', comps=[comp('AudioSource', clip='wallbreak')])])


if __name__ == '__main__':
    write('prefabs/hud_stub.json', stub())
