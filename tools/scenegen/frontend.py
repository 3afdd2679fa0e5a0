"""The front-end scenes: privacy consent, splash, main menu and loading screen.

Every screen is laid out for 1280x720 (the UI's reference size). The consent, splash and menu
screens stand in front of the yard with the turning backhoe (showroom.py)."""
from sg import obj, comp, call
from ui import (rect, image, text, el, full, label, button, icon_button, panel, stripes,
                YELLOW, YELLOW_DIM, ORANGE, DARK, STEEL, PANEL, PANEL_LIGHT, GLASS, WHITE, GREY, GREEN, RED,
                BLACK, DIM, CLEAR, C, TL, TR, BL, BR, T, B, L, R)
import showroom

LEVELS = 12
TITLE = 'BACKHOE'
SUBTITLE = 'LOADER SIMULATOR'

# The yard as each screen frames it: the machine right of the menu column.
MENU_CAMERA = ((-6, 4.5, -13), (9, 8, 0))
CONSENT_CAMERA = ((0, 5.5, -15), (14, 0, 0))
SPLASH_CAMERA = ((4.5, 3.6, -13), (6, -19, 0))


def logo(pos, anchor=TL, big=84, small=24, pivot=(0.5, 0.5)):
    """The game's name: yellow letters with a shadow over a hazard band."""
    w = big * 6.2
    return el('Logo', rect(pos, (w, big * 1.8), anchor, pivot), children=[
        label('Title', TITLE, (0, big * 0.26), (w, big * 1.2), big, YELLOW, shadow=True),
        stripes('Band', (0, -big * 0.4), w * 0.78, 10, step=20),
        label('Subtitle', SUBTITLE, (0, -big * 0.4 - 26), (w, 36), small, WHITE, shadow=True)])


# ------------------------------------------------------------------------------------- consent

def consent():
    panel_path = '/Canvas/Consent'
    ctl = 'BrimoPrivacyPolicyController.'
    body = ('Before you start digging: this game keeps your progress and settings on this device, '
            'and shows ads from our partners. Please read our privacy policy. By tapping '
            'ACCEPT you agree to it.')
    card = panel('Card', (0, -45), (760, 440), PANEL, border=(4, YELLOW), children=[
        el('Header', rect((0, 184), (760, 72)), image('white', YELLOW)),
        label('Title', 'PRIVACY POLICY', (0, 184), (700, 64), 36, DARK),
        label('Body', body, (0, 70), (660, 150), 22, WHITE),
        label('Note', 'You can quit now; nothing is stored until you accept.', (0, -22), (660, 30), 18, GREY),
    ])
    buttons = [
        button('Continue', 'ACCEPT & CONTINUE', [call(panel_path, ctl + 'OnClickContinueButton')],
               (0, -135), (460, 76), GREEN, 30, WHITE),
        button('Policy', 'READ POLICY', [call(panel_path, ctl + 'OnClickPrivayButton')],
               (-120, -220), (220, 56), PANEL_LIGHT, 22, WHITE),
        button('Quit', 'QUIT', [call(panel_path, ctl + 'OnClickQuitButton')],
               (120, -220), (220, 56), RED, 22, WHITE),
    ]
    # Offline, READ POLICY shows the policy bundled with the game here, a page at a time.
    policy = panel('PolicyPanel', (0, -20), (900, 560), PANEL, border=(4, YELLOW), children=[
        label('Text', '', (0, 20), (840, 420), 19, WHITE),
        label('Page', '', (0, -232), (300, 30), 17, GREY),
        button('Previous', 'PREVIOUS', [call(panel_path, ctl + 'OnClickPolicyPrevious')], (-300, -232), (180, 50), PANEL_LIGHT, 20, WHITE),
        button('Next', 'NEXT', [call(panel_path, ctl + 'OnClickPolicyNext')], (300, -232), (180, 50), PANEL_LIGHT, 20, WHITE),
        button('Close', 'CLOSE', [call(panel_path, ctl + 'OnClickPolicyClose')], (370, 245), (130, 46), RED, 20, WHITE),
    ], active=False)
    controller = comp('BrimoPrivacyPolicyController', policyPanel=panel_path + '/PolicyPanel',
                      policyText=panel_path + '/PolicyPanel/Text', policyPage=panel_path + '/PolicyPanel/Page')
    canvas = obj('Canvas', comps=[comp('Canvas')], children=[
        full('Shade', [0.02, 0.03, 0.05, 0.45], raycast=False),
        logo((0, -70), T, 60, 20),
        el('Consent', rect(stretch=True), controller, children=[card] + buttons + [policy]),
    ])
    return {'name': 'Consent', 'objects': [showroom.yard(), *showroom.suns()[1:],
                                           showroom.camera(*CONSENT_CAMERA), canvas]}


# -------------------------------------------------------------------------------------- splash

def splash():
    canvas = obj('Canvas', comps=[comp('Canvas')], children=[
        full('Shade', [0.02, 0.03, 0.05, 0.3], raycast=False),
        el('Band', rect((0, -115), (1280, 200), T), image('white', [0.02, 0.03, 0.05, 0.5], raycast=False)),
        logo((0, -110), T, 100, 28),
        stripes('Top', (0, -6), 1280, 12, T, step=32),
        stripes('Bottom', (0, 6), 1280, 12, B, step=32),
        label('Wait', 'Getting the machine ready...', (0, 60), (600, 30), 20, WHITE, B, shadow=True),
    ])
    return {'name': 'Splash', 'objects': [
        obj('Splash', comps=[comp('SplashScene')]),
        obj('KeepAwake', comps=[comp('StayAwake')]),
        # Every start passes here once consent is given: the ads settings are fetched now, and
        # this object lives on through the later scenes (on its own, so nothing else does).
        obj('ServerAds', comps=[comp('BrimoServerAds')]),
        showroom.yard(), *showroom.suns()[1:], showroom.camera(*SPLASH_CAMERA), canvas]}


# ----------------------------------------------------------------------------------- main menu

MENU = '/Menu'
UI = 'MainMenuUI.'


def menu_click():
    return call(MENU, UI + 'PlaySound')


def open_panel(path, hide_menu=True):
    calls = [menu_click(), call(path, 'SetActive', True)]
    if hide_menu:
        calls.append(call('/Canvas/MainMenu', 'SetActive', False))
    return calls


def close_panel(path):
    return [menu_click(), call(path, 'SetActive', False), call('/Canvas/MainMenu', 'SetActive', True)]


def main_buttons():
    x, w = 70, 360
    rows = [
        ('Play', 'PLAY', [call(MENU, UI + 'btn_Play')], YELLOW, DARK, 'icon_play'),
        ('Levels', 'SELECT LEVEL', open_panel('/Canvas/LevelSelection'), PANEL_LIGHT, WHITE, 'marker'),
        ('Settings', 'SETTINGS', open_panel('/Canvas/SettingsPanel'), PANEL_LIGHT, WHITE, 'icon_settings'),
        ('Help', 'HOW TO PLAY', [call(MENU, UI + 'btn_help'), call('/Canvas/Help', 'SetActive', True)],
         PANEL_LIGHT, WHITE, 'icon_help'),
        ('Exit', 'EXIT', [call(MENU, UI + 'ShowExit'), call(MENU, UI + 'btn_Exit')], PANEL_LIGHT, WHITE, 'icon_close'),
    ]
    out = []
    for i, (name, caption, calls, color, ink, icon) in enumerate(rows):
        h = 84 if i == 0 else 66
        y = -250 - (0 if i == 0 else 100 + (i - 1) * 80)
        b = button(name, caption, calls, (x + w / 2, y), (w, h), color, 34 if i == 0 else 26, ink, TL, icon=icon)
        out.append(b)
    out.append(button('Sandbox', 'SANDBOX', [menu_click(), call(MENU, 'LoadScene', 'Sandbox')], (690, -250),
                      (220, 84), YELLOW, 28, DARK, TL))
    # Corner buttons: remove ads, more games, rate.
    out += [
        button('RemoveAds', 'REMOVE ADS', [menu_click(), call(MENU, UI + 'removeads')], (-130, 56), (220, 56),
               ORANGE, 22, WHITE, BR),
        button('MoreGames', 'MORE GAMES', [call(MENU, UI + 'btn_More_Fun'),
                                           call('/PromoCanvas/Interstitial', 'CrossPromo.showBrimoAds')],
               (-370, 56), (220, 56), PANEL_LIGHT, 22, WHITE, BR),
        button('Rate', 'RATE US', [call(MENU, UI + 'btn_rate_Now')], (-590, 56), (180, 56), PANEL_LIGHT, 22,
               WHITE, BR, icon='star'),
    ]
    return el('MainMenu', rect(stretch=True), children=[logo((280, -110))] + out)


def backdrop_card(name, title, size, children, active=False, pos=(0, 0)):
    """A modal panel: the screen dimmed (and blocked) behind a titled card."""
    card = panel('Card', pos, size, PANEL, border=(4, YELLOW), children=[
        el('Header', rect((0, size[1] / 2 - 36), (size[0], 72)), image('white', YELLOW)),
        label('Title', title, (0, size[1] / 2 - 36), (size[0] - 40, 64), 34, DARK),
    ] + children)
    return el(name, rect(stretch=True), children=[full('Dim', DIM), card], active=active)


def help_panel():
    lines = [
        ('DRIVE', 'W S or the pedals; A D or the steering wheel; SHIFT handbrake'),
        ('REAR ARM', 'J L swing, I K boom, U O stick, N M bucket, Y H extend'),
        ('', 'Z X slide the arm sideways'),
        ('LOADER', 'R F raise and lower the loader, T G tilt its bucket'),
        ('LEGS', '1 2 stabiliser legs up and down'),
        ('CAB', 'C V open the doors, B P the windows'),
        ('CAMERA', 'drag to look, hold LOCK VIEW to keep it; E cab and bucket views'),
        ('MISSION', 'follow the markers: dig, load, lift and carry'),
    ]
    # One label per column, so the lines stay left-aligned and in step.
    keys = '\n'.join(k for k, _ in lines)
    values = '\n'.join(v for _, v in lines)
    rows = [label('Keys', keys, (-330, 20), (160, 330), 20, YELLOW),
            label('Lines', values, (95, 20), (660, 330), 20, WHITE)]
    back = button('Back', 'BACK', [call(MENU, UI + 'btn_help_Back'), call('/Canvas/Help', 'SetActive', False)],
                  (0, -215), (240, 60), YELLOW, 26, DARK)
    return backdrop_card('Help', 'HOW TO PLAY', (920, 540), rows + [back])


def tick(name, pos):
    return el(name, rect(pos, (30, 30)), image('button', GREEN, raycast=False), children=[
        el('Mark', rect((0, 0), (30, 30)), text('\u2713', 20, WHITE))])


def option(name, caption, calls, pos, size=(170, 58), indicator=None):
    """A settings choice; its indicator (a yellow frame and tick) marks the stored choice."""
    parts = []
    if indicator:
        parts.append(el(indicator, rect(pos, (size[0] + 10, size[1] + 10)), image('button', YELLOW), children=[
            tick('Tick', (size[0] / 2 + 2, size[1] / 2 + 2))]))
    parts.append(button(name, caption, calls, pos, size, PANEL_LIGHT, 22, WHITE))
    return parts


def camera_speed_row(y):
    """CAMERA SPEED: slower and faster step the stored look speed; the middle shows it."""
    row = '/Canvas/SettingsPanel/Card/CameraSpeed'
    ctl = 'CameraSpeedSetting.'
    return el('CameraSpeed', rect((0, y), (780, 60)), comp('CameraSpeedSetting', label=row + '/Value'), children=[
        label('Caption', 'CAMERA\nSPEED', (-300, 0), (180, 60), 22, YELLOW),
        button('Slower', '-', [menu_click(), call(row, ctl + 'slower')], (-100, 0), (170, 58), PANEL_LIGHT, 30, WHITE),
        label('Value', '', (90, 0), (170, 58), 24, WHITE),
        button('Faster', '+', [menu_click(), call(row, ctl + 'faster')], (280, 0), (170, 58), PANEL_LIGHT, 30, WHITE)])


def settings_panel():
    s = '/Settings'
    ctl = 'SettingControll.'

    def choose(op, value):
        return [menu_click(), call(s, ctl + op, value), call(s, ctl + 'saveit')]

    rows = [label('SoundLabel', 'SOUND', (-300, 170), (180, 50), 26, YELLOW),
            label('QualityLabel', 'GRAPHICS', (-300, 75), (180, 50), 26, YELLOW),
            label('SteeringLabel', 'STEERING', (-300, -20), (180, 50), 26, YELLOW)]
    rows += option('SoundOnButton', 'ON', choose('setSoundI', 1), (-100, 170), indicator='SoundOn')
    rows += option('SoundOffButton', 'OFF', choose('setSoundI', 0), (90, 170), indicator='SoundOff')
    rows += option('Low', 'LOW', choose('setquality', 0), (-100, 75), indicator='QualityLow')
    rows += option('Medium', 'MEDIUM', choose('setquality', 3), (90, 75), indicator='QualityMedium')
    rows += option('High', 'HIGH', choose('setquality', 5), (280, 75), indicator='QualityHigh')
    rows += option('WheelButton', 'WHEEL', choose('setccontrol', 0), (-100, -20), indicator='WheelChosen')
    # The left/right choice has two marks for the settings controller: its frame and its tick.
    rows.append(el('ButtonsChosen', rect((90, -20), (180, 68)), image('button', YELLOW)))
    rows.append(button('ButtonsButton', 'BUTTONS', choose('setccontrol', 1), (90, -20), (170, 58), PANEL_LIGHT, 22, WHITE))
    rows.append(tick('ButtonsTick', (90 + 87, -20 + 31)))
    rows.append(el('WheelPreview', rect((-100, -72), (44, 44)), image('button', GREY, raycast=False), children=[
        el('Wheel', rect((0, 0), (40, 40)), image('steeringwheel', raycast=False))]))
    rows.append(el('ArrowsPreview', rect((90, -72), (90, 40)), children=[
        el('Left', rect((-22, 0), (36, 36)), image('arrow_left', raycast=False)),
        el('Right', rect((22, 0), (36, 36)), image('arrow_right', raycast=False))]))
    rows += touch_controls_row(-128)
    rows.append(camera_speed_row(-198))
    rows.append(button('Back', 'BACK', close_panel('/Canvas/SettingsPanel'), (0, -268), (240, 60), YELLOW, 26, DARK))
    rows.append(button('Controls', 'CONTROLS', [menu_click(), call('/Canvas/ControlsPanel', 'SetActive', True),
                                                call('/Canvas/SettingsPanel', 'SetActive', False)],
                       (275, -268), (200, 60), PANEL_LIGHT, 24, WHITE))
    return backdrop_card('SettingsPanel', 'SETTINGS', (820, 640), rows)


TOUCH_MODES = (('TouchAuto', 'AUTO'), ('TouchAlways', 'ALWAYS'), ('TouchNever', 'NEVER'))


def touch_controls_row(y):
    """When the on-screen controls show (TouchControlsSetting on /Settings)."""
    rows = [label('TouchLabel', 'ON-SCREEN\nCONTROLS', (-300, y), (180, 60), 22, YELLOW)]
    for i, (name, caption) in enumerate(TOUCH_MODES):
        rows += option(name + 'Button', caption, [menu_click(), call('/Settings', 'TouchControlsSetting.choose', i)],
                       (-100 + i * 190, y), indicator=name)
    return rows


# The machine's actions on the controls page; the page fills in their names and keys.
CONTROL_ACTIONS = 29
CONTROL_ROWS = 15  # per column


def control_row(i, page, click):
    col, row = i // CONTROL_ROWS, i % CONTROL_ROWS
    pos = (-300 + col * 600, 142 - row * 27)
    return button('Row%d' % i, '', click + [call(page, 'ControlsPage.select', i)], pos, (590, 25),
                  PANEL_LIGHT, children=[label('Text', '', (0, 0), (570, 25), 17, WHITE)])


def controls_panel(panel='/Canvas/ControlsPanel', page='/Controls', back=None, click=None):
    """The controls page's card at `panel`, worked by the ControlsPage on `page`; BACK runs `back`
    (in the menu: back to the settings). `click` is what every button runs first (the menu's click)."""
    click = [menu_click()] if click is None else click
    if back is None:
        back = [call(panel, 'SetActive', False), call('/Canvas/SettingsPanel', 'SetActive', True)]
    c = page
    page = 'ControlsPage.'
    choices = [button(name, caption, click + [call(c, page + op, value)], (x, 235), (130, 40), PANEL_LIGHT,
                      18, WHITE)
               for name, caption, op, value, x in (
                   ('Keys', 'KEYS', 'setLayout', 0, -500), ('Iso', 'ISO', 'setLayout', 1, -360),
                   ('Sae', 'SAE', 'setLayout', 2, -220), ('Linear', 'LINEAR', 'setCurve', 0, 220),
                   ('Smooth', 'SMOOTH', 'setCurve', 1, 360))]
    rows = choices + [label('Layout', '', (0, 188), (1180, 30), 18, YELLOW)]
    rows += [control_row(i, c, click) for i in range(CONTROL_ACTIONS)]
    rows.append(label('Status', '', (0, -268), (1180, 30), 19, YELLOW))
    rows.append(button('Defaults', 'DEFAULTS', click + [call(c, page + 'defaults')], (-150, -315), (240, 48),
                       PANEL_LIGHT, 22, WHITE))
    rows.append(button('Back', 'BACK', click + back, (150, -315), (240, 48), YELLOW, 22, DARK))
    return backdrop_card(panel.rsplit('/', 1)[1], 'CONTROLS', (1240, 700), rows)


def controls_page(name='Controls', card='/Canvas/ControlsPanel/Card/', help='/Canvas/Help/Card/Lines'):
    """The object with the ControlsPage for the card under `card` (and the help lines it keeps, if any)."""
    fields = dict(rows=[card + 'Row%d/Text' % i for i in range(CONTROL_ACTIONS)], status=card + 'Status',
                  layout=card + 'Layout')
    if help:
        fields['help'] = help
    return obj(name, comps=[comp('ControlsPage', **fields)])


def level_tile(n):
    col, row = (n - 1) % 6, (n - 1) // 6
    pos = (-375 + col * 150, 70 - row * 165)
    return el('Level%d' % n, rect(pos, (130, 140)), image('button', PANEL_LIGHT),
              comp('Button', onClick=[call('/Canvas/LevelSelection', 'LevelSelection.btnSelectLevel', n)]),
              children=[
                  el('Top', rect((0, 52), (130, 36)), image('white', YELLOW, raycast=False)),
                  label('Caption', 'LEVEL', (0, 52), (120, 30), 20, DARK),
                  label('Number', str(n), (0, -14), (120, 80), 58, WHITE),
                  # Switched off for unlocked levels. A locked level shows a small padlock
                  # beside its number and, under it, what opens it.
                  el('lock', rect((50, -40), (28, 28)), image('lock', raycast=False), children=[
                      label('Why', 'finish level %d' % (n - 1), (-50, -22), (126, 18), 13, YELLOW)]),
              ])


def level_selection():
    grid = el('Grid', rect((0, -10), (900, 330)), children=[level_tile(n) for n in range(1, LEVELS + 1)])
    back = button('Back', 'BACK', [call('/Canvas/LevelSelection', 'LevelSelection.btn_back')], (0, -230),
                  (240, 60), PANEL_LIGHT, 26, WHITE)
    hint = label('Hint', 'Finish a level to unlock the next one', (0, 175), (700, 30), 20, GREY)
    card = backdrop_card('LevelSelection', 'SELECT LEVEL', (1000, 560), [hint, grid, back])
    card['components'].append(comp(
        'LevelSelection', BtnClickClip='click', pleaseWait='/Canvas/PleaseWait', mainMenu='/Canvas/MainMenu',
        levelSelection='/Canvas/LevelSelection', lockSprite='lock',
        levels=['/Canvas/LevelSelection/Card/Grid/Level%d' % n for n in range(1, LEVELS + 1)]))
    return card


def exit_panel():
    yes = button('Yes', 'YES, QUIT', [call(MENU, UI + 'btn_Exit_Yes')], (-140, -70), (240, 64), RED, 26, WHITE)
    no = button('No', 'KEEP DIGGING', [call(MENU, UI + 'btn_Exit_No')], (140, -70), (240, 64), YELLOW, 24, DARK)
    ask = label('Ask', 'Leave the construction site?', (0, 30), (560, 40), 28, WHITE)
    return backdrop_card('ExitPanel', 'EXIT', (620, 300), [ask, yes, no])


def please_wait():
    return el('PleaseWait', rect(stretch=True), image('white', [0, 0, 0, 0.75]), children=[
        label('Text', 'PLEASE WAIT...', (0, -70), (600, 50), 34, YELLOW, shadow=True)], active=False)


def promo_icon():
    """The promo icon: invisible (group alpha 0) until its game's picture has arrived."""
    return el('PromoIcon', rect((-110, -110), (150, 150), TR), comp('CanvasGroup', alpha=0),
              {'type': 'RawImage'}, comp('Button', onClick=[call('/Canvas/PromoIcon', 'PromoIcon2.goPromoGame')]),
              comp('PromoIcon2', promoImage='/Canvas/PromoIcon'), children=[
                  el('Badge', rect((0, -88), (120, 28)), image('button', ORANGE, raycast=False), children=[
                      el('Text', rect((0, 0), (120, 28)), text('NEW GAME', 16, WHITE))])])


def cross_promo():
    """The full-screen interstitial: hidden (canvas off, alpha 0) until a game is ready and shown."""
    p = '/PromoCanvas/Interstitial'
    card = panel('Card', (0, 0), (760, 600), PANEL, border=(4, YELLOW), children=[
        el('_t8t_title', rect((0, 250), (700, 60)), text('', 32, YELLOW)),
        el('_promo512', rect((0, 10), (400, 400)), {'type': 'RawImage'}),
        button('Go', 'PLAY NOW', [call(p, 'CrossPromo.goPromoGame')], (0, -250), (320, 70), GREEN, 30, WHITE),
        icon_button('Close', 'icon_close', [call(p, 'CrossPromo.closePromoGame')], (350, 270), 64),
    ])
    panel_obj = el('Interstitial', rect(stretch=True), comp('CanvasGroup', alpha=0),
                   comp('CrossPromo', txtTitle=p + '/Card/_t8t_title', imgPromo512=p + '/Card/_promo512'),
                   children=[full('Dim', [0, 0, 0, 0.8]), card])
    return obj('PromoCanvas', comps=[comp('Canvas', sortingOrder=10, enabled=False)], children=[panel_obj])


def settings_controller():
    c = '/Canvas/SettingsPanel/Card/'
    return obj('Settings', comps=[
        comp('QualitySetting'),
        comp('SettingControll', S='/Ambience', Q='/Settings',
             SteeringBtn=c + 'WheelChosen', Leftbtn=c + 'ButtonsChosen', Rightbtn=c + 'ButtonsTick',
             SoundOn=c + 'SoundOn', SoundOff=c + 'SoundOff',
             QualityLow=c + 'QualityLow', Qualitymedium=c + 'QualityMedium', QualityHigh=c + 'QualityHigh',
             DirectionLightwithshadow='/SunShadow', DirectionLightwithoutshadow='/Sun'),
        comp('TouchControlsSetting', marks=[c + name for name, _ in TOUCH_MODES])])


def main_menu():
    canvas = obj('Canvas', comps=[comp('Canvas')], children=[
        # Darkens the left of the screen behind the menu column; the machine stays bright.
        el('Shade', rect((0, 0), (560, 720), L, pivot=(0, 0.5)), image('white', [0.02, 0.03, 0.05, 0.55], raycast=False)),
        el('ShadeEdge', rect((560, 0), (6, 720), L, pivot=(0, 0.5)), image('white', YELLOW, raycast=False)),
        main_buttons(),
        promo_icon(),
        help_panel(),
        settings_panel(),
        controls_panel(),
        level_selection(),
        exit_panel(),
        please_wait(),
    ])
    ambience = obj('Ambience', comps=[
        comp('AudioSource', clip='engine', loop=True, playOnAwake=True, volume=0.18, pitch=0.75),
        comp('SoundOnOff', obj=['/Ambience']),
        comp('SimpleSoundAdjustMent', AS='/Ambience')])
    return {'name': 'MainMenu', 'objects': [
        obj('Menu', comps=[comp('MainMenuUI', BtnClickClip='click', MainMenu='/Canvas/MainMenu',
                                panelLevel='/Canvas/LevelSelection', exit_Panel='/Canvas/ExitPanel',
                                PromotionIcon='/Canvas/PromoIcon', RemoveAdsButton='/Canvas/MainMenu/RemoveAds')]),
        obj('KeepAwake', comps=[comp('StayAwake')]),
        escape_key(),
        settings_controller(),
        controls_page(),
        ambience,
        showroom.yard(), *showroom.suns(), showroom.camera(*MENU_CAMERA),
        canvas, cross_promo()]}


# What Esc closes in the menu, top-most first: (panel, its back button).
MENU_ESCAPE = [('/Canvas/ControlsPanel', '/Canvas/ControlsPanel/Card/Back'),
               ('/Canvas/SettingsPanel', '/Canvas/SettingsPanel/Card/Back'),
               ('/Canvas/Help', '/Canvas/Help/Card/Back'),
               ('/Canvas/LevelSelection', '/Canvas/LevelSelection/Card/Back'),
               ('/Canvas/ExitPanel', '/Canvas/ExitPanel/Card/No')]


def escape_key():
    return obj('EscapeKey', comps=[comp('EscapeKey', panels=[p for p, _ in MENU_ESCAPE],
                                        closers=[c for _, c in MENU_ESCAPE])])


# ------------------------------------------------------------------------------- loading screen

TIPS = ('Lower the stabiliser legs before you dig: the machine stands firm and the arm reaches deeper. '
        'Follow the yellow markers to the next job on the site.')


# The loading screen's tip for each level, about the work ahead (SiteTip).
SITE_TIPS = [
    'First job: park on the yellow pad with the arm behind you, lower the boom into the dirt and '
    'swing the full bucket over the yellow frame. Three loads clear the spot.',
    'Three trees stand in the way. Drive into the ring by each one and stop: the arm lifts the tree '
    'out by itself while you wait.',
    'A trench for the new drain. Dig from the pad one bucket at a time and tip each load over the '
    'yellow frame: three loads open it.',
    'Stones to clear. Lower the bucket into the pile, lift it full and drop the stones over the yellow '
    'frame, three times.',
    'The house foundation. Dig from the pad and unload over the frame; the legs down keep the machine '
    'steady while the arm works.',
    'An old brick wall comes down today. Drive into it, back off and ram it again along its length '
    'until nothing is left standing.',
    'A drive through the 35 gates: the main road, up the east link road and west along the north '
    'road. The last gate stops the machine.',
    'Boulders block the north road. Park between them, couple the breaker standing by the pad and '
    'hold it against each boulder until it cracks.',
    'The quarry dams hold the water back. Couple the breaker, break the first dam and follow the '
    'water from dam to dam down to the lake.',
    'The old wall across the north road: drive through it, then loop round through each pillar left '
    'standing until all the bricks are down.',
    'Brick pallets for the lorry. Lift each one on the front loader, drive it to its place on the '
    'lorry bed and set it down gently.',
    'The last job: hook the wreck onto the tow truck, lift a car out of the loop road traffic and '
    'lay three pipe sections into the trench.',
]


def loading_scene():
    c = '/Canvas/'
    bar_w = 760
    time_bar = el('TimeBar', rect((0, 120), (bar_w + 12, 44), B), image('white', DARK), children=[
        el('Fill', rect((0, 0), (bar_w, 32)), image('white', YELLOW, filled=True, fill=0)),
        label('Text', 'LOADING', (0, 0), (bar_w, 32), 20, WHITE, shadow=True)])
    load_bar = el('LoadBar', rect((0, 84), (bar_w + 12, 12), B), image('white', DARK), children=[
        el('Progress', rect((0, 0), (bar_w, 6)), image('white', ORANGE, filled=True, fill=0))])
    tip = panel('Tip', (-200, 30), (560, 280), PANEL, border=(3, YELLOW), children=[
        el('Header', rect((0, 112), (560, 56)), image('white', YELLOW)),
        label('Head', 'SITE TIP', (0, 112), (500, 50), 28, DARK),
        label('Text', TIPS, (0, -20), (480, 170), 22, WHITE)])
    tip['components'].append(comp('SiteTip', text=c + 'Tip/Text', loader='/Loader', levelScene='Game',
                                  tips=SITE_TIPS, general=TIPS))
    ad = el('NativeAd', rect((340, 30), (360, 280)), image('white', [0.9, 0.9, 0.88, 1]), children=[
        el('Tag', rect((-150, 122), (50, 24)), image('white', ORANGE), children=[
            el('Text', rect((0, 0), (50, 24)), text('AD', 16, WHITE))]),
        label('Text', 'Advertisement', (0, 0), (300, 40), 22, [0.45, 0.45, 0.45, 1])])
    canvas = obj('Canvas', comps=[comp('Canvas')], children=[
        full('Background', [0.09, 0.1, 0.12, 1]),
        el('Floor', rect((0, 0), (1280, 230), B, pivot=(0.5, 0)), image('white', [0.13, 0.12, 0.11, 1])),
        stripes('Top', (0, -6), 1280, 12, T, step=32),
        stripes('Bottom', (0, 6), 1280, 12, B, step=32),
        label('Title', TITLE, (80, -28), (400, 76), 56, YELLOW, TL, shadow=True, pivot=(0, 1)),
        label('Subtitle', SUBTITLE, (80, -98), (400, 30), 20, WHITE, TL, pivot=(0, 1)),
        tip, ad, time_bar, load_bar,
        full('Black', [0, 0, 0, 0.6], active=False),
        button('Continue', 'CONTINUE', [call('/Loader', 'LoadingScene.activation')], (0, 0), (380, 92), YELLOW, 40,
               DARK, active=False, icon='icon_play'),
        label('Hint', 'Your machine is ready. Tap CONTINUE to start.', (0, -80), (700, 34), 22, WHITE,
              shadow=True) | {'active': False},
    ])
    loader = obj('Loader', comps=[comp('LoadingScene', Button1=c + 'Continue', inme1=c + 'Hint',
                                       Image=c + 'LoadBar/Progress', fill=c + 'TimeBar/Fill', blackImage=c + 'Black',
                                       NativeAdance=c + 'NativeAd', level='Game', id=2)])
    return {'name': 'LoadingScene', 'objects': [loader, canvas]}

