"""The game scene's HUD (data/prefabs/hud.json): one root "HUD" with the canvas, the level
controller (GameManager), the HUD marker switch and the game's settings controller, and below
it the in-game controls, the briefing, the level board, the pause, failure and completion
panels and the black overlay.

What the game scene must provide (absolute paths): "/Backhoe" (the backhoe prefab with
saveposition, its "Engine" child and the painted parts), "/Levels" (LevelManager) and "/Sun"
(the shadow-casting sun). Inside the prefab, references are relative to its root ("./...").

Layout at 1280x720: buttons along the top edge, the loader, legs and cab keys down the left
edge, the rear arm keys down the right edge, steering bottom left, pedals bottom right; the
middle stays free for the view (a drag there turns the camera)."""
from sg import obj, comp, call
from ui import (rect, image, text, el, full, label, button, icon_button, touch_key, key_cap, panel, stripes, caption_tag,
                YELLOW, ORANGE, DARK, PANEL, PANEL_LIGHT, GLASS, WHITE, GREY, GREEN, RED, DIM,
                C, TL, TR, BL, BR, T, B, L, R)
from backhoe import K
from frontend import controls_panel, controls_page

LEVELS = 12
VEHICLE = '/Backhoe'
PAINTED = ['Body', 'Hood', 'Cab/Roof', 'FenderFL', 'FenderFR', 'FenderRL', 'FenderRR']
PLAY = './GamePlay'
GM = 'GameManager.'

# Keys of the drive controller and the camera.
DRIVE = {'forward': ord('w'), 'back': ord('s'), 'left': ord('a'), 'right': ord('d')}
HANDBRAKE, ORBIT_LOCK = 304, 303

# Board slide positions (anchored y) and briefing panel positions, as their components slide them.
BOARD_HIDDEN = 2978
BRIEFING_HIDDEN = 1537
PAINT_HIDDEN = 200


def gm_call(op, arg=None):
    return call('.', GM + op, arg)


def with_null_arg(target, op):
    """An event call whose one argument is ignored by the operation."""
    return {'target': target, 'call': op, 'arg': None}


# --------------------------------------------------------------------------------- top bar

def top_bar():
    # The pages hang below the board, so they are switched off while it is out of view.
    board = [call(VEHICLE, 'saveposition.bringlevelselection'), call('./LevelBoard/Pages', 'SetActive', True)]
    briefing = [call('./Briefing', 'MissionUI.btnOpenBriefing')]
    help_ = [call('./Help', 'SetActive', True), call(VEHICLE, 'saveposition.visithelpsetting')]
    paint = [with_null_arg('.', GM + 'ExmoveF')]
    swatches = [el('Swatch%d' % i, rect((-16 + i * 16, 0), (14, 34)), image('white', c, raycast=False))
                for i, c in enumerate(([0.96, 0.72, 0.08, 1], [0.92, 0.92, 0.9, 1], [0.78, 0.12, 0.1, 1]))]
    return [
        icon_button('Pause', 'icon_pause', [gm_call('btn_pause')], (52, -48), 68, TL, 'PAUSE'),
        icon_button('Mission', 'icon_brief', [*briefing], (137, -48), 68, TL, 'MISSION'),
        icon_button('Board', 'marker', board, (222, -48), 68, TL, 'LEVELS'),
        el('PaintButton', rect((-222, -48), (68, 68), TR), image('button', [0, 0, 0, 0.6]),
           comp('Button', onClick=paint), children=[
               el('Swatches', rect((0, 0), (50, 34)), children=swatches),
               caption_tag('PAINT', 47, 80)]),
        icon_button('Help', 'icon_help', help_, (-137, -48), 68, TR, 'HELP'),
        el('LockView', rect((-52, -48), (68, 68), TR), image('icon_camera'), comp('TouchButton', key=ORBIT_LOCK),
           children=[caption_tag('LOCK VIEW', 47, 84, 13), key_cap((68, 68))]),
    ]


def progress_bar():
    """The mission's progress (GameManager.FillBar), top centre."""
    return el('Progress', rect((0, -34), (420, 46), T), image('white', GLASS), children=[
        label('Caption', 'MISSION PROGRESS', (0, 11), (400, 20), 14, GREY),
        el('Track', rect((0, -8), (400, 14)), image('white', [0.05, 0.05, 0.06, 0.9]), children=[
            el('Fill', rect((0, 0), (400, 14)), image('white', YELLOW, filled=True, fill=0))])])


# ---------------------------------------------------------------------------- key panels

ROW_H = 50
KEY = 44


def key_row(name, caption, keys, y, anchor, x):
    """A labelled pill with two keys: keys = [(name, code, sprite or None, text)]."""
    w = 250
    kids = [label('Name', caption, (-62, 0), (118, ROW_H - 8), 17, WHITE)]
    for i, (kname, code, sprite, cap) in enumerate(keys):
        kx = 40 + i * (KEY + 8)
        if sprite:
            kids.append(touch_key(kname, code, sprite, (kx, 0), (KEY, KEY)))
        else:
            kids.append(touch_key(kname, code, 'button', (kx, 0), (KEY, KEY), caption=cap, font=13,
                                  color=PANEL_LIGHT))
    return el(name, rect((x, y), (w, ROW_H - 6), anchor), image('button', GLASS, raycast=False), children=kids)


def header(name, caption, y, anchor, x):
    return el(name, rect((x, y), (250, 26), anchor), image('white', YELLOW, raycast=False), children=[
        el('Text', rect((0, 0), (250, 26)), text(caption, 15, DARK))])


def column(name, anchor, x, groups, top=-130):
    """Groups of rows down one screen edge: [(header, [(row name, caption, keys)])]."""
    kids, y = [], top
    for gname, caption, rows in groups:
        kids.append(header(gname, caption, y, anchor, x))
        y -= 26 / 2 + ROW_H / 2 + 2
        for rname, rcap, keys in rows:
            kids.append(key_row(rname, rcap, keys, y, anchor, x))
            y -= ROW_H
        y += ROW_H - (ROW_H / 2 + 26 / 2 + 8)  # from below the last row to the next header
    return el(name, rect(stretch=True), children=kids)


def up_down(up, down):
    return [('Up', K[up], 'arrow_up', None), ('Down', K[down], 'arrow_down', None)]


def left_right(left, right):
    return [('Left', K[left], 'arrow_left', None), ('Right', K[right], 'arrow_right', None)]


def worded(first, first_key, second, second_key):
    return [(first.capitalize(), K[first_key], None, first), (second.capitalize(), K[second_key], None, second)]


def rear_arm_panel():
    """The rear digging arm, down the right edge."""
    return column('RearArm', TR, -135, [
        ('Header', 'REAR ARM', [
            ('Swing', 'SWING', left_right('swing_left', 'swing_right')),
            ('Boom', 'BOOM', up_down('boom_up', 'boom_down')),
            ('Stick', 'STICK', worded('IN', 'stick_in', 'OUT', 'stick_out')),
            ('Bucket', 'BUCKET', worded('CURL', 'bucket_curl', 'DUMP', 'bucket_dump')),
            ('Extend', 'EXTEND', worded('OUT', 'extend_out', 'IN', 'extend_in')),
            ('Shift', 'SIDE SHIFT', left_right('shift_left', 'shift_right')),
        ])])


def loader_panel():
    """The front loader, the stabiliser legs and the cab, down the left edge."""
    return column('Loader', TL, 135, [
        ('Header', 'FRONT LOADER', [
            ('Arm', 'ARM', up_down('loader_up', 'loader_down')),
            ('Tilt', 'TILT', up_down('plate_up', 'plate_down')),
        ]),
        ('LegsHeader', 'STABILISER LEGS', [
            ('Legs', 'LEGS', up_down('leg_up', 'leg_down')),
        ]),
        ('CabHeader', 'CAB', [
            ('Doors', 'DOORS', worded('L', 'door_left', 'R', 'door_right')),
            ('Windows', 'WINDOWS', worded('L', 'window_left', 'R', 'window_right')),
        ])])


# ------------------------------------------------------------------------- driving controls

def allow_steer(value):
    """The drive controller reads the "Horizontal" axis (buttons) or the wheel's steering."""
    return comp('onenable', managerevent=[call(VEHICLE, 'CarControllerEX.setallowsteer', value)])


def steering():
    """Bottom left: the steering wheel or the left and right buttons, as the settings chose.
    All three start off; the settings controller switches on the chosen ones at start."""
    wheel = el('Wheel', rect((150, 125), (220, 220), BL), image('steeringwheel'),
               comp('editSteer', UI_Element='./GamePlay/Steering/Wheel', CC=VEHICLE), allow_steer(False),
               active=False)
    left = el('Left', rect((90, 100), (124, 124), BL), image('arrow_left'), comp('TouchButton', key=DRIVE['left']),
              allow_steer(True), active=False, children=[key_cap((124, 124))])
    right = el('Right', rect((230, 100), (124, 124), BL), image('arrow_right'),
               comp('TouchButton', key=DRIVE['right']), allow_steer(True), active=False, children=[key_cap((124, 124))])
    return el('Steering', rect(stretch=True), children=[wheel, left, right])


def pedals():
    """Bottom right: forward, reverse and the handbrake."""
    return el('Drive', rect(stretch=True), children=[
        el('Gas', rect((-90, 150), (140, 140), BR), image('arrow_up'), comp('TouchButton', key=DRIVE['forward']),
           children=[caption_tag('FORWARD', 80, 100), key_cap((140, 140))]),
        el('Reverse', rect((-230, 86), (110, 110), BR), image('arrow_down'), comp('TouchButton', key=DRIVE['back']),
           children=[caption_tag('REVERSE', 64, 100), key_cap((110, 110))]),
        el('Handbrake', rect((-230, 200), (110, 60), BR), image('button', RED), comp('TouchButton', key=HANDBRAKE),
           children=[el('Label', rect((0, 0), (110, 60)), text('BRAKE', 20, WHITE)), key_cap((110, 60))]),
    ])


def paint_panel():
    """Paint colours (GameManager.ExColorBtn), slid in from the right edge by the paint button."""
    colours = [('Yellow', [0.96, 0.72, 0.08, 1]), ('White', [0.92, 0.92, 0.9, 1]), ('Red', [0.78, 0.12, 0.1, 1])]
    kids = [label('Caption', 'PAINT', (0, 36), (280, 22), 15, GREY)]
    for i, (name, colour) in enumerate(colours):
        # The chosen colour wears a white frame, drawn behind its button.
        kids.append(el('Chosen' + name, rect((-100 + i * 70, -8), (68, 68)), image('white', WHITE, raycast=False),
                       active=False))
        kids.append(el(name, rect((-100 + i * 70, -8), (58, 58)), image('button', colour),
                       comp('Button', onClick=[gm_call('changematerial', i + 1)])))
    kids.append(el('Close', rect((110, -8), (46, 46)), image('icon_close'),
                   comp('Button', onClick=[with_null_arg('.', GM + 'ExmoveB')])))
    marks = comp('PaintMarks', marks=['./GamePlay/Paint/Chosen' + name for name, _ in colours])
    return el('Paint', rect((PAINT_HIDDEN, -150), (300, 110), TR), image('button', PANEL), marks, children=kids)


def objective_line():
    """The current step of the level, below the progress bar; a dig level's ObjectiveLine writes it."""
    return el('Objective', rect((0, -84), (730, 34), T), image('white', [0, 0, 0, 0.6], raycast=False), children=[
        el('Text', rect((0, 0), (720, 34)), text('', 17, WHITE))])


def hold_caption():
    """Shown while a scripted moment holds the machine, with the busy ring (HoldCaption)."""
    caption = el('Caption', rect((0, 40), (680, 40), B), image('white', [0, 0, 0, 0.7], raycast=False), active=False,
                 children=[el('Text', rect((0, 0), (670, 40)), text('', 17, YELLOW))])
    return el('Hold', rect(stretch=True), comp('HoldCaption', vehicle=VEHICLE, caption='./GamePlay/Hold/Caption',
                                                label='./GamePlay/Hold/Caption/Text'), children=[caption])


# The on-screen controls, shown and hidden together (OnScreenControls), and what stays over the view.
CONTROL_GROUPS = ['Loader', 'RearArm', 'Steering', 'Drive']
TOP_BAR = ['Progress', 'Objective', 'Pause', 'Mission', 'Board', 'PaintButton', 'Help', 'LockView']


def fading(group):
    group['components'].append(comp('CanvasGroup'))
    return group


def on_screen_controls():
    return comp('OnScreenControls', groups=[PLAY + '/' + g for g in CONTROL_GROUPS],
                keepClear=[PLAY + '/' + name for name in TOP_BAR])


def game_play():
    controls = [fading(group) for group in (loader_panel(), rear_arm_panel(), steering(), pedals())]
    return el('GamePlay', rect(stretch=True), on_screen_controls(), children=[
        progress_bar(), objective_line(), hold_caption(), pad_mode(), *top_bar(), *controls, paint_panel()])


# ------------------------------------------------------------------------------ briefing

# What each level asks, step by step, for the briefing card under its picture.
BRIEFING_STEPS = [
    ['Drive onto the yellow pad (W A S D) and stop', 'Dig behind the machine: boom down K, boom up I, boom down K',
     'Swing right L over the yellow frame to unload, swing back J: three loads'],
    ['Drive into the ring by a tree and stop', 'The arm takes the tree by itself: wait',
     'Do the same at all three trees'],
    ['Drive onto the yellow pad and stop', 'Dig the trench: boom down K, once per load',
     'Swing right L over the yellow frame to unload, swing back J: three loads'],
    ['Drive onto the yellow pad and stop', 'Lower the bucket into the stones: boom down K',
     'Swing right L over the yellow frame to drop them, swing back J: three loads'],
    ['Drive onto the yellow pad and stop', 'Dig the foundation: boom down K, once per load',
     'Swing right L over the yellow frame to unload, swing back J: three loads'],
    ['Drive into the brick wall (W)', 'Back off (S) and ram it again along its length', 'Keep on until the wall is gone'],
    ['Drive through the gates along the main road', 'Up the east link road, then west along the north road',
     'All 35 gates count; the last one stops the machine'],
    ['Park between the boulders on the north road', 'Couple the breaker standing beside the pad',
     'Swing it into each boulder and hold it there until it breaks'],
    ['Park by the first dam in the quarry and couple the breaker', "Break the dam's stone: the water runs on",
     'Park by each next dam until the water reaches the lake'],
    ['Drive through the old wall across the north road', 'Loop round and through the pillar left on one side',
     'Loop again and through the other one until the bricks are down'],
    ['Lift a pallet of bricks with the front loader (R / F)', 'Drive it to its place on the lorry and set it down',
     'Do the same with every pallet'],
    ['Hook the wreck onto the tow truck', 'Lift a car out of the traffic on the loop road and set it back',
     'Lay three pipe sections into the trench'],
]


def briefing():
    """The mission picture and its steps, slid down from above by MissionUI; it opens once as the level starts."""
    steps = ['\n'.join('%d. %s' % (i + 1, s) for i, s in enumerate(level)) for level in BRIEFING_STEPS]
    picture = el('Panel', rect((0, BRIEFING_HIDDEN), (640, 360)), image('briefing1'), children=[
        el('Close', rect((300, 160), (60, 60)), image('icon_close'),
           comp('Button', onClick=[call('./Briefing', 'MissionUI.btnCloseBriefing')])),
        el('Steps', rect((0, -245), (640, 100)), image('white', [0.09, 0.1, 0.12, 0.92], raycast=False), children=[
            el('Text', rect((0, 0), (620, 92)), text(steps[0], 17, WHITE))]),
        el('Hint', rect((0, -312), (460, 30)), image('button', [0, 0, 0, 0.55], raycast=False), children=[
            el('Text', rect((0, 0), (460, 30)), text('Esc closes it - MISSION shows it again', 17, WHITE))])])
    return el('Briefing', rect(stretch=True),
              comp('MissionUI', panelMission='./Briefing/Panel', gm='.', steps=steps,
                   stepsText='./Briefing/Panel/Steps/Text'),
              comp('onenable', managerevent=[call('./Briefing', 'MissionUI.btnOpenBriefing')]),
              children=[picture])


# ---------------------------------------------------------------------------- level board

def board_page(n):
    """Page n of the board: the level's picture; the current level gets a frame and a badge."""
    return el('Page%d' % n, rect((0, 0), (1280, 720)), children=[
        el('Highlight', rect((0, 20), (664, 384)), image('white', YELLOW, raycast=False)),
        el('Picture', rect((0, 20), (640, 360)), image('briefing%d' % n)),
        el('Current', rect((-250, 186), (170, 34)), image('button', GREEN, raycast=False), children=[
            el('Text', rect((0, 0), (170, 34)), text('YOU ARE HERE', 16, WHITE))]),
        # The page's own state, set by the board as the menu's picker has it.
        el('Done', rect((250, 186), (170, 34)), image('button', GREEN, raycast=False), active=False, children=[
            el('Text', rect((0, 0), (170, 34)), text('COMPLETED \u2713', 16, WHITE))]),
        el('Locked', rect((0, -150), (520, 30)), image('button', [0, 0, 0, 0.7], raycast=False), active=False, children=[
            el('Text', rect((0, 0), (520, 30)),
               text('Locked in the menu until level %d is done' % (n - 1), 16, WHITE))]),
        button('Choose', 'CHOOSE LEVEL %d' % n, [call('./LevelBoard/Pages', 'VerticalScrollSnap.levelnumber', n)],
               (0, -195), (300, 58), PANEL_LIGHT, 22, WHITE),
    ])


def level_board():
    pages_path = './LevelBoard/Pages'
    page_paths = ['./LevelBoard/Pages/Content/Page%d' % n for n in range(1, LEVELS + 1)]
    # Instruction and highlight lists run from level 12 down to level 1.
    instruction = [page_paths[n - 1] + '/Current' for n in range(LEVELS, 0, -1)]
    highlighted = [page_paths[n - 1] + '/Highlight' for n in range(LEVELS, 0, -1)]
    pages = el('Pages', rect((0, 0), (1280, 720)), image('white', [0, 0, 0, 0]),
               comp('VerticalScrollSnap', content=pages_path + '/Content', pageHeight=720,
                    Instruction=instruction, highlighted=highlighted,
                    select='./LevelBoard/Select', alreadyselect='./LevelBoard/AlreadySelect',
                    pageDone=[p + '/Done' for p in page_paths], pageLocked=[p + '/Locked' for p in page_paths]),
               children=[el('Content', rect((0, 0), (1280, 720)), children=[board_page(n) for n in range(1, LEVELS + 1)])],
               active=False)
    badge = lambda name, caption, colour: el(name, rect((0, 236), (330, 36)), image('button', colour, raycast=False),
                                             children=[el('Text', rect((0, 0), (330, 36)), text(caption, 18, WHITE))])
    return el('LevelBoard', rect((0, BOARD_HIDDEN), stretch=True), image('white', [0.09, 0.1, 0.12, 1]), children=[
        stripes('Top', (0, -6), 1280, 12, T, step=32),
        stripes('Bottom', (0, 6), 1280, 12, B, step=32),
        pages,
        label('Title', 'LEVEL BOARD', (0, -50), (600, 50), 36, YELLOW, T, shadow=True),
        label('Swipe', 'Swipe or drag up or down, or use the arrows, for the other levels', (0, -88), (600, 24), 17, GREY, T),
        badge('Select', 'NOT COMPLETED YET', ORANGE),
        badge('AlreadySelect', 'COMPLETED \u2713', GREEN),
        icon_button('Up', 'arrow_up', [call(pages_path, 'VerticalScrollSnap.PreviousScreen')], (440, 70), 84),
        icon_button('Down', 'arrow_down', [call(pages_path, 'VerticalScrollSnap.NextScreen')], (440, -40), 84),
        button('Play', 'PLAY', [call(pages_path, 'VerticalScrollSnap.levelplay')], (-170, 50), (240, 72),
               YELLOW, 32, DARK, B, icon='icon_play'),
        button('Back', 'BACK', [call(VEHICLE, 'saveposition.LevelBack'), call(pages_path, 'SetActive', False)],
               (170, 50), (240, 72), PANEL_LIGHT, 28, WHITE, B),
        # The first-run pointer at the play button; saveposition hides it once a pose is stored.
        el('Task1', rect((-215, -195), (64, 64)), image('arrow_right'),
           comp('TweenAnimation', kind='scale', to=[0.25, 0.25, 0], duration=0.9, loop=True, playing=True)),
    ])


# ------------------------------------------------------------------------------ panels

def modal(name, title, size, children, title_colour=YELLOW):
    card = panel('Card', (0, 0), size, PANEL, border=(4, title_colour), children=[
        el('Header', rect((0, size[1] / 2 - 38), (size[0], 76)), image('white', title_colour)),
        label('Title', title, (0, size[1] / 2 - 38), (size[0] - 40, 70), 40, DARK)] + children)
    return el(name, rect(stretch=True), children=[full('Dim', DIM), card], active=False)


def choice(name, caption, calls, pos, indicator):
    """A settings choice; its indicator frame (switched by the settings controller) marks it."""
    return [el(indicator, rect(pos, (112, 60)), image('button', YELLOW)),
            button(name, caption, calls, pos, (102, 50), PANEL_LIGHT, 18, WHITE)]


def camera_speed_row(pos):
    """CAMERA SPEED: slower and faster step the stored look speed; the middle shows it."""
    row = './Pause/Card/CameraSpeed'
    ctl = 'CameraSpeedSetting.'
    return el('CameraSpeed', rect(pos, (330, 40)), comp('CameraSpeedSetting', label=row + '/Value'), children=[
        label('Caption', 'CAMERA SPEED', (-95, 0), (150, 30), 18, YELLOW),
        button('Slower', '-', [call(row, ctl + 'slower')], (30, 0), (50, 40), PANEL_LIGHT, 24, WHITE),
        label('Value', '', (92, 0), (70, 36), 20, WHITE),
        button('Faster', '+', [call(row, ctl + 'faster')], (154, 0), (50, 40), PANEL_LIGHT, 24, WHITE)])


def pause_panel():
    def choose(op, value):
        return [call('.', 'SettingControll.' + op, value), call('.', 'SettingControll.saveit')]
    settings = [label('SoundLabel', 'SOUND', (175, 115), (300, 30), 20, YELLOW),
                *choice('SoundOnButton', 'ON', choose('setSoundI', 1), (118, 75), 'SoundOn'),
                *choice('SoundOffButton', 'OFF', choose('setSoundI', 0), (232, 75), 'SoundOff'),
                label('QualityLabel', 'GRAPHICS', (175, 15), (300, 30), 20, YELLOW),
                *choice('Low', 'LOW', choose('setquality', 0), (61, -25), 'QualityLow'),
                *choice('Medium', 'MEDIUM', choose('setquality', 3), (175, -25), 'QualityMedium'),
                *choice('High', 'HIGH', choose('setquality', 5), (289, -25), 'QualityHigh')]
    return modal('Pause', 'PAUSED', (800, 530), [
        button('Resume', 'RESUME', [gm_call('btn_resume')], (-190, 85), (330, 72), YELLOW, 30, DARK, icon='icon_play'),
        button('Replay', 'RESTART LEVEL', [gm_call('btn_Replay')], (-190, -3), (330, 62), PANEL_LIGHT, 24, WHITE,
               icon='icon_replay'),
        button('Menu', 'MAIN MENU', [gm_call('btn_MainMenu')], (-190, -85), (330, 62), PANEL_LIGHT, 24, WHITE,
               icon='icon_home'),
        el('Divider', rect((0, -20), (4, 330)), image('white', PANEL_LIGHT, raycast=False)),
        button('Controls', 'CONTROLS', [call('./ControlsPanel', 'SetActive', True), call('./Pause', 'SetActive', False)],
               (-190, -160), (330, 56), PANEL_LIGHT, 22, WHITE),
        camera_speed_row((175, -195)),
    ] + settings + touch_controls_row(-85))


def pause_controls():
    """The settings' controls page, reached from the pause panel: rebind keys, the pad's layout."""
    back = [call('./ControlsPanel', 'SetActive', False), call('./Pause', 'SetActive', True)]
    return [controls_panel('./ControlsPanel', './Controls', back, click=[]),
            controls_page('Controls', './ControlsPanel/Card/', help=None)]


TOUCH_MODES = (('TouchAuto', 'AUTO'), ('TouchAlways', 'ALWAYS'), ('TouchNever', 'NEVER'))


def touch_controls_row(y):
    """When the on-screen controls show (TouchControlsSetting on the HUD root)."""
    row = [label('TouchLabel', 'ON-SCREEN CONTROLS', (175, y), (300, 30), 20, YELLOW)]
    for i, (name, caption) in enumerate(TOUCH_MODES):
        row += choice(name + 'Button', caption, [call('.', 'TouchControlsSetting.choose', i)], (61 + i * 114, y - 40),
                      name)
    return row


def game_over_panel():
    return modal('GameOver', 'MISSION FAILED', (560, 380), [
        label('Text', 'The job could not be finished this time.', (0, 55), (480, 40), 22, WHITE),
        button('Replay', 'TRY AGAIN', [gm_call('btn_Replay')], (0, -40), (340, 68), YELLOW, 28, DARK),
        button('Menu', 'MAIN MENU', [gm_call('btn_MainMenu')], (0, -122), (340, 60), PANEL_LIGHT, 24, WHITE,
               icon='icon_home'),
    ], RED)


def level_complete_panel():
    return modal('LevelComplete', 'LEVEL COMPLETE!', (620, 470), [
        el('StarBack', rect((0, 65), (170, 170)), image('star', [0.3, 0.3, 0.32, 1], raycast=False)),
        el('Star', rect((0, 65), (170, 170)), image('star', filled=True, fill=0, raycast=False)),
        label('Text', 'Well done! The site is ready for the next job.', (0, -45), (560, 30), 20, WHITE),
        button('Next', 'NEXT LEVEL', [gm_call('btn_Next')], (0, -110), (330, 70), YELLOW, 28, DARK, icon='icon_next'),
        button('Replay', 'REPLAY', [gm_call('btn_Replay')], (-150, -190), (250, 58), PANEL_LIGHT, 22, WHITE,
               icon='icon_replay'),
        button('Menu', 'MENU', [gm_call('btn_MainMenu')], (150, -190), (250, 58), PANEL_LIGHT, 22, WHITE,
               icon='icon_home'),
    ], GREEN)


def key_list():
    """The keys in force, written by the controls help when the panel first shows."""
    keys = label('KeyList', '', (0, -135), (860, 40), 15, YELLOW)
    keys['components'].append(comp('ControlsHelp', keys='./Help/Card/KeyList'))
    return keys


def pad_mode():
    """What the gamepad's sticks do under a twin-stick arm layout; blank otherwise."""
    mode = label('PadMode', '', (0, 90), (420, 28), 20, YELLOW, B)  # above the hold caption
    mode['components'].append(comp('PadModeIndicator', rig=VEHICLE, label='./GamePlay/PadMode'))
    return mode


def help_panel():
    lines = [('DRIVE', 'pedals bottom right; wheel or arrows bottom left'),
             ('REAR ARM', 'the keys down the right edge'),
             ('LOADER', 'left edge: loader arm, bucket tilt, legs and cab'),
             ('CAMERA', 'drag on open ground to look; hold LOCK VIEW'),
             ('MISSION', 'MISSION shows the task, LEVELS picks a level'),
             ('KEYBOARD', 'the keys below; on-screen controls show when touched')]
    return modal('Help', 'CONTROLS', (900, 470), [
        label('Keys', '\n\n'.join(k for k, _ in lines), (-320, 20), (160, 280), 19, YELLOW),
        label('Lines', '\n\n'.join(v for _, v in lines), (90, 20), (620, 280), 19, WHITE),
        key_list(),
        button('Close', 'GOT IT', [call('./Help', 'SetActive', False)], (0, -195), (240, 60), YELLOW, 26, DARK),
    ])


# ------------------------------------------------------------------------------- the root

def sounds():
    """The demolition sounds the missions play (GameManager.AC and wallbreak)."""
    def source(name, clip):
        return obj(name, comps=[comp('AudioSource', clip=clip, volume=0.9),
                                comp('SimpleSoundAdjustMent', AS='./Sounds/' + name)])
    return obj('Sounds', children=[source('Drill', 'drill'), source('WallBreak', 'wallbreak')])


def soft_sun():
    """The shadowless twin of the scene's sun, lit instead of it at low and medium quality."""
    return obj('SoftSun', rot=(50, -35, 0), comps=[comp('Light', intensity=1.0, shadows=False)])


def controller_components():
    p, q = PLAY + '/', './Pause/Card/'
    game = comp(
        'GameManager',
        pnLevelComplete='./LevelComplete', pnGamePlay=PLAY, pnGameOver='./GameOver', pnPause='./Pause',
        levelManager='/Levels', blackscreen='./Black', MUI='./Briefing', MUIbtn=p + 'Mission',
        RCCBtn=[p + 'Drive/Gas', p + 'Drive/Reverse', p + 'Drive/Handbrake', p + 'Steering/Left',
                p + 'Steering/Right'],
        trainsSounds=[], HUD='.', HM='.', levelcompletestar='./LevelComplete/Card/Star',
        instruction=['briefing%d' % n for n in range(1, LEVELS + 1)], SP=VEHICLE,
        FillBar=p + 'Progress/Track/Fill', ExColorBtn=p + 'Paint',
        exparts=[VEHICLE + '/' + part for part in PAINTED],
        exmaterialyellow='paint_yellow', exmaterialwhite='paint_white', exmaterialred='paint_red',
        AC='./Sounds/Drill', wallbreak='./Sounds/WallBreak')
    settings = comp(
        'SettingControll', S='.', Q='.',
        SteeringBtn=p + 'Steering/Wheel', Leftbtn=p + 'Steering/Left', Rightbtn=p + 'Steering/Right',
        SoundOn=q + 'SoundOn', SoundOff=q + 'SoundOff',
        QualityLow=q + 'QualityLow', Qualitymedium=q + 'QualityMedium', QualityHigh=q + 'QualityHigh',
        DirectionLightwithshadow='/Sun', DirectionLightwithoutshadow='./SoftSun')
    sound = comp('SoundOnOff', obj=[VEHICLE, VEHICLE + '/Engine', './Sounds/Drill', './Sounds/WallBreak'])
    touch = comp('TouchControlsSetting', marks=[q + name for name, _ in TOUCH_MODES])
    return [comp('Canvas', sortingOrder=1), game, comp('HudMarkerManager'), comp('QualitySetting'), settings, sound,
            comp('PadRumble'), touch, escape_key()]


# What Esc closes, top-most first: (panel, its close button).
ESCAPE_PANELS = [('./ControlsPanel', './ControlsPanel/Card/Back'), ('./Pause', './Pause/Card/Resume'), ('./Help', './Help/Card/Close'),
                 ('./LevelBoard/Pages', './LevelBoard/Back'), ('./Briefing/Panel', './Briefing/Panel/Close'),
                 ('./GamePlay/Paint', './GamePlay/Paint/Close')]


def escape_key():
    """Esc closes the top-most panel; with none open it pauses."""
    return comp('EscapeKey', panels=[p for p, _ in ESCAPE_PANELS], closers=[c for _, c in ESCAPE_PANELS],
                otherwise=PLAY + '/Pause', choices=['./LevelComplete', './GameOver'])


def prefab():
    return obj('HUD', comps=controller_components(), children=[
        game_play(),
        briefing(),
        level_board(),
        help_panel(),
        pause_panel(),
        *pause_controls(),
        game_over_panel(),
        level_complete_panel(),
        sounds(),
        soft_sun(),
        # On and opaque at the start: GameManager fades it out over 2 s.
        full('Black', [0, 0, 0, 1]),
    ])

