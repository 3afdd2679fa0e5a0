"""The free-play site "Sandbox": a field of soil the bucket really cuts, a marked trench
outline to dig and a truck bed to fill, the backhoe and the game's controls; no missions.

The field is 40 x 40 m with its corner at (-20, 0, -20), so the ground stands at y = 0. The
machine faces +Z at the origin; its rear arm digs behind it, where the outline is marked."""
import copy

from sg import obj, comp, mesh, box, call
from ui import rect, el, text, image, button, icon_button, YELLOW, DARK, WHITE, GLASS, PANEL_LIGHT, TL, T
import backhoe
import hud

FIELD = 40
SOIL = [0.58, 0.45, 0.32, 1]
# The outline behind the machine (world x and z) and the depth it is dug to.
OUTLINE = ((-0.5, -7.2), (0.5, -4.4))
OUTLINE_DEPTH = 0.5
TRUCK = (2.7, -3.6)
BED = (2.0, 0.7, 3.2)      # inside of the truck bed
BED_FLOOR = 0.55           # height of its floor above the ground
PLAY = './GamePlay'
BUCKET = 'arrow0/Arrow1/Arrow2/Arrow3/arrow5/Arrow4/HandMount/Hand/BucketGeo'


def field():
    return obj('Terrain', (-FIELD / 2, 0, -FIELD / 2), tag='Ground', comps=[
        comp('DeformableTerrain', sizeX=FIELD, sizeZ=FIELD, cellSize=0.1, color=SOIL)])


def outline():
    """Stakes at the corners and tape between them, a little above the ground."""
    (x0, z0), (x1, z1) = OUTLINE
    tape = [0.95, 0.35, 0.1, 1]
    kids = []
    for i, (x, z) in enumerate(((x0, z0), (x1, z0), (x1, z1), (x0, z1))):
        kids.append(box('Stake%d' % i, (x, 0.25, z), (0.05, 0.5, 0.05), tape))
    cx, cz = (x0 + x1) / 2, (z0 + z1) / 2
    kids += [box('TapeNear', (cx, 0.4, z1), (x1 - x0, 0.02, 0.02), tape),
             box('TapeFar', (cx, 0.4, z0), (x1 - x0, 0.02, 0.02), tape),
             box('TapeLeft', (x0, 0.4, cz), (0.02, 0.02, z1 - z0), tape),
             box('TapeRight', (x1, 0.4, cz), (0.02, 0.02, z1 - z0), tape)]
    return obj('Outline', children=kids)


def truck():
    """A parked tipper: cab, chassis and an open bed whose soil rises as it is filled."""
    w, h, l = BED
    red, dark = [0.75, 0.18, 0.12, 1], [0.15, 0.15, 0.17, 1]
    bed = obj('Bed', (0, BED_FLOOR + h / 2, 0), comps=[
        comp('SoilBin', size=list(BED), capacity=w * l * h, surface='/Truck/Bed/SoilPivot')], children=[
        box('Floor', (0, -h / 2 - 0.05, 0), (w + 0.2, 0.1, l + 0.2), red, collider=True),
        box('WallLeft', (-w / 2 - 0.05, 0, 0), (0.1, h, l + 0.2), red, collider=True),
        box('WallRight', (w / 2 + 0.05, 0, 0), (0.1, h, l + 0.2), red, collider=True),
        box('WallFront', (0, 0, l / 2 + 0.05), (w + 0.2, h, 0.1), red, collider=True),
        box('WallBack', (0, 0, -l / 2 - 0.05), (w + 0.2, h, 0.1), red, collider=True),
        obj('SoilPivot', (0, -h / 2, 0), active=False, children=[
            box('Soil', (0, h / 2, 0), (w - 0.02, h, l - 0.02), material='dirt')])])
    return obj('Truck', (TRUCK[0], 0, TRUCK[1]), children=[
        box('Chassis', (0, 0.35, 0.6), (1.8, 0.4, 5.2), dark, collider=True),
        box('Cab', (0, 1.2, 2.7), (2.0, 1.6, 1.2), red, collider=True),
        bed])


def machine():
    """The sandbox's own backhoe prefab: the game's, with a soil bucket on its rear arm and
    the load shown inside."""
    root = copy.deepcopy(backhoe.prefab())
    node = root
    for name in BUCKET.split('/'):
        node = next(c for c in node['children'] if c['name'] == name)
    path = './' + BUCKET
    node.setdefault('components', []).append(comp(
        'SoilBucket', edgeA=[-0.4, -0.72, 0.5], edgeB=[0.4, -0.72, 0.5], floorDir=[0, 0, 1], capacity=0.25,
        lipAngle=10, surface=path + '/SoilPivot'))
    node['children'].append(obj('SoilPivot', (0, -0.66, 0.2), active=False, children=[
        obj('Soil', (0, 0.2, 0), comps=[mesh('box', (0.74, 0.4, 0.46), material='dirt')])]))
    return root


def pause_card():
    """The small pause card: resume, back to the menu, and when the on-screen controls show."""
    resume = [call('.', 'SandboxPause.resume')]
    leave = resume + [call('/Site', 'LoadScene', 'MainMenu')]
    # The game's row, moved under the card's centre.
    touch_row = el('TouchRow', rect((-175, 0), (0, 0)), children=hud.touch_controls_row(-65))
    hint = el('Hint', rect((0, -180), (400, 30)), image('button', [0, 0, 0, 0.55], raycast=False), children=[
        el('Text', rect((0, 0), (400, 30)), text('Esc resumes - Enter: main menu', 17, WHITE))])
    return hud.modal('Pause', 'PAUSED', (460, 440), [
        button('Resume', 'RESUME', resume, (0, 95), (330, 72), YELLOW, 30, DARK, icon='icon_play'),
        button('Menu', 'MAIN MENU', leave, (0, 15), (330, 62), PANEL_LIGHT, 24, WHITE, icon='icon_home'),
        touch_row, hint])


# The on-screen controls, as the game's HUD groups them, and what stays over the view.
CONTROL_GROUPS = ['Loader', 'RearArm', 'Steering', 'Drive']
TOP_BAR = ['Readout', 'Pause']


def root_components():
    """Esc closes the pause card and otherwise opens it (Enter leaves from it); the touch row's marks are
    on the card."""
    marks = ['./Pause/Card/TouchRow/' + name for name, _ in hud.TOUCH_MODES]
    return [comp('Canvas', sortingOrder=1), comp('SandboxPause', card='./Pause', play=PLAY, leave='./Pause/Card/Menu'),
            comp('TouchControlsSetting', marks=marks),
            comp('EscapeKey', panels=['./Pause'], closers=['./Pause/Card/Resume'], otherwise=PLAY + '/Pause')]


def controls():
    """The sandbox's HUD prefab (references inside it are relative to its root): the game's
    driving and arm controls, shown as the game's settings say, the figures and a pause."""
    steering = hud.steering()
    for child in steering['children']:
        if child['name'] != 'Wheel':
            child.pop('active', None)
    readout = el('Readout', rect((0, -34), (760, 46), T), image('white', GLASS, raycast=False), children=[
        el('Text', rect((0, 0), (740, 40)), text('', 20, WHITE))])
    pause = icon_button('Pause', 'icon_pause', [call('.', 'SandboxPause.pause')], (52, -48), 68, TL, 'PAUSE')
    groups = [hud.fading(group) for group in (hud.loader_panel(), hud.rear_arm_panel(), steering, hud.pedals())]
    shows = comp('OnScreenControls', groups=[PLAY + '/' + g for g in CONTROL_GROUPS],
                 keepClear=[PLAY + '/' + name for name in TOP_BAR])
    play = el('GamePlay', rect(stretch=True), shows, children=[readout, pause] + groups)
    return obj('HUD', comps=root_components(), children=[play, pause_card()])


def site():
    (x0, z0), (x1, z1) = OUTLINE
    return obj('Site', comps=[
        comp('SoilReadout', label='/HUD/GamePlay/Readout/Text', outlineMin=[x0, z0], outlineMax=[x1, z1],
             depth=OUTLINE_DEPTH)])


def camera():
    return obj('Main Camera', (-9, 5, -9), rot=(20, 45, 0), comps=[
        comp('Camera', fov=60, near=0.3, far=600),
        comp('CameraOrbitEx', target_Car='/Backhoe', distance=12, x=30, y=28, yMinLi=5, yMaxLi=70,
             bucketTip='/Backhoe/arrow0/Arrow1/Arrow2/Arrow3/arrow5/Arrow4/HandMount/Hand/BucketGeo/BucketTip')])


def lights():
    return [obj('Sun', rot=(50, -35, 0), comps=[comp('Light', intensity=1.0, shadows=True)]),
            obj('Sky', rot=(-40, 140, 0), comps=[comp('Light', color=[0.55, 0.6, 0.7, 1], intensity=0.35)])]


def scene():
    return {'name': 'Sandbox', 'objects': [
        obj(None, prefab='prefabs/sandbox_hud.json'), field(), outline(), truck(),
        obj('Backhoe', (0, 0.58, 0), prefab='prefabs/sandbox_backhoe.json'), camera()] + lights() + [site()]}
