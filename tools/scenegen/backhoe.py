"""The backhoe loader prefab: body, cab, wheels, front loader and rear digging arm.

Local frame: origin on the ground under the middle of the machine, +Z forward (the front
loader), -Z back (the digging arm), Y up. Every key the rig listens to is reachable from the
keyboard through KeyBinding (one key presses a part's enable key and its direction key)."""
from sg import obj, comp, mesh, box
import tool_tags as tw

PAINT = 'paint_yellow'
DARK = [0.15, 0.15, 0.16, 1]
STEEL = [0.55, 0.56, 0.58, 1]
TYRE = [0.08, 0.08, 0.08, 1]
GLASS = [0.55, 0.75, 0.85, 1]
CHROME = [0.8, 0.8, 0.82, 1]

# Keys: the direction keys are letters a player presses; each part's enable key is a code of
# its own (500 + n) held by the bindings below.
K = {
    'leg_up': ord('1'), 'leg_down': ord('2'),
    'shift_left': ord('z'), 'shift_right': ord('x'),
    'swing_left': ord('j'), 'swing_right': ord('l'),
    'boom_up': ord('i'), 'boom_down': ord('k'),
    'stick_in': ord('u'), 'stick_out': ord('o'),
    'bucket_curl': ord('n'), 'bucket_dump': ord('m'),
    'extend_out': ord('y'), 'extend_in': ord('h'),
    'loader_up': ord('r'), 'loader_down': ord('f'),
    'plate_up': ord('t'), 'plate_down': ord('g'),
    'door_left': ord('c'), 'door_right': ord('v'), 'window_left': ord('b'), 'window_right': ord('p'),
}
EN = {'leg_l': 501, 'leg_r': 502, 'shift': 503, 'swing': 504, 'boom': 505, 'stick': 506,
      'bucket': 507, 'extend': 508, 'loader': 509, 'plate': 510}

# Rear arm geometry (see the module doc for the frame).
ARM_BASE = (0, 1.3, -2.45)        # arrow0, the side-shift carriage
SWING_AT = (0, 0, -0.25)          # Arrow1 in arrow0
BOOM_AT = (0, 0.2, -0.2)          # Arrow2 in Arrow1
BOOM_END = (0, 1.7, -2.6)         # Arrow3 in Arrow2
STICK_END = (0, -2.0, -0.45)      # Arrow4 in arrow5 (retracted)
HAND_TILT = (0, -79.313, -8.248)
WHEEL_R = 0.7  # the bucket's frame, as the dig and unload chains turn it


def beam(name, frm, to, thickness, color=None, material=None):
    """A box from point frm to point to (both in the parent's space)."""
    import math
    dx, dy, dz = (to[i] - frm[i] for i in range(3))
    length = math.sqrt(dx * dx + dy * dy + dz * dz)
    mid = [(frm[i] + to[i]) / 2 for i in range(3)]
    yaw = math.degrees(math.atan2(dx, dz))
    pitch = -math.degrees(math.asin(dy / length)) if length else 0
    return box(name, mid, (thickness, thickness, length), color, material, rot=(pitch, yaw, 0))


def wheel(name, x, z, radius, width):
    """A wheel collider and its model (the drive controller places and spins the model)."""
    collider = obj(name + 'Col', (x, radius + 0.2, z), comps=[
        comp('WheelCollider', radius=radius, suspensionDistance=0.25, spring=250000, damper=22000, friction=1.0)])
    model = obj(name, (x, radius, z), rot=(0, 0, 90), comps=[mesh('cylinder', (2 * radius, width, 2 * radius), TYRE)],
                children=[obj('Hub', comps=[mesh('cylinder', (radius * 1.1, width * 1.04, radius * 1.1), CHROME)])])
    return collider, model


def cab():
    door_l = obj('Door_Left', (-1.0, 1.55, 0.35), children=[box('Panel', (0, 0.8, -0.5), (0.06, 1.6, 1.0), GLASS)])
    door_r = obj('Door_Right', (1.0, 1.55, 0.35), children=[box('Panel', (0, 0.8, -0.5), (0.06, 1.6, 1.0), GLASS)])
    win_l = obj('Window_Left', (-1.0, 1.55, -1.5), children=[box('Pane', (0, 0.8, 0.3), (0.05, 1.4, 0.6), GLASS)])
    win_r = obj('Window_Right', (1.0, 1.55, -1.5), children=[box('Pane', (0, 0.8, 0.3), (0.05, 1.4, 0.6), GLASS)])
    posts = [box('Post%d' % i, (x, 2.4, z), (0.1, 1.8, 0.1), DARK) for i, (x, z) in
             enumerate([(-0.98, 0.38), (0.98, 0.38), (-0.98, -1.55), (0.98, -1.55)])]
    roof = box('Roof', (0, 3.35, -0.6), (2.1, 0.12, 2.2), material=PAINT)
    seat = box('Seat', (0, 1.9, -0.9), (0.6, 0.5, 0.6), DARK)
    wheel_ = obj('SteeringColumn', (0, 2.1, -0.1), rot=(-40, 0, 0), comps=[mesh('cylinder', (0.45, 0.05, 0.45), DARK)])
    return obj('Cab', children=posts + [roof, seat, wheel_, door_l, door_r, win_l, win_r])


def front_loader():
    pivot = (0, 1.95, 0.3)
    plate_at = (0, -1.25, 2.75)
    arms = [beam('Arm%s' % s, (x, 0, 0), (x, plate_at[1], plate_at[2]), 0.22, material=PAINT)
            for s, x in (('L', -1.05), ('R', 1.05))]
    cross = box('Cross', (0, -0.7, 1.6), (2.1, 0.2, 0.2), material=PAINT)
    bucket = obj('Plate', plate_at, children=[
        box('Back', (0, 0.25, 0.0), (2.4, 0.8, 0.08), STEEL),
        box('Bottom', (0, -0.15, 0.4), (2.4, 0.08, 0.8), STEEL),
        box('SideL', (-1.18, 0.1, 0.35), (0.06, 0.6, 0.75), STEEL),
        box('SideR', (1.18, 0.1, 0.35), (0.06, 0.6, 0.75), STEEL),
        box('Lip', (0, -0.17, 0.82), (2.4, 0.05, 0.1), CHROME),
        obj('ForkTool', (0, -0.1, 0.5), tag='Fork', comps=[comp('BoxCollider', size=[2.2, 0.5, 0.8], isTrigger=True)]),
    ] + front_tools())
    det = beam('Det', (0, 0.25, 0.2), (0, -0.9, 2.3), 0.12, DARK)
    arm = obj('LoaderArm', pivot, children=arms + [cross, bucket])
    cyl1 = obj('LiftCylinder', (0, 1.1, 0.9), children=[box('Barrel', (0, 0, 0.4), (0.16, 0.16, 0.8), CHROME)])
    return [arm, obj('LoaderLink', pivot, children=[det]), cyl1]


# Mission tools. Each is switched off here and switched on by the level that uses it, so the
# machine looks and answers the same as ever in the other levels.
PLATE = './LoaderArm/Plate'
WRIST = './arrow0/Arrow1/Arrow2/Arrow3/arrow5/Arrow4'
# An attachment seated on the coupler: its origin in the wrist's frame. A breaker's point (0.25
# below its origin) then comes where the bucket's BreakerTip is.
ATTACHMENT_SEAT = (0, -0.55, 0.54)


def front_tools():
    """On the loader plate: pallet forks (level 11) and a car cradle (level 12)."""
    tines = [box('Tine%s' % s, (x, 0, 0.75), (0.12, 0.06, 1.4), STEEL) for s, x in (('L', -0.45), ('R', 0.45))]
    forks = obj('Forks', (0, -0.17, 0.4), active=False, children=tines + [
        # A load rides here, clear of the grab volume at the tips (no second pick of the same load).
        obj('Seat', (0, 0.03, 0.6)),
        obj('PalletGrab', (0, 0.3, 1.45), comps=[
            comp('BoxCollider', size=[1.3, 0.8, 0.3], isTrigger=True),
            comp('forklifterpick', id=0, Tag=tw.PALLET_TAG, parent=PLATE + '/Forks', placeobj=PLATE + '/Forks/Seat')])])
    cradle = obj('CarCradle', (0, -0.1, 0.45), active=False, comps=[
        comp('BoxCollider', size=[2.2, 0.6, 1.0], isTrigger=True),
        comp('TrafficLifter', Tag=tw.TRAFFIC_TAG, parent=PLATE + '/CarCradle', position=PLATE + '/CarCradle/Seat',
             ThisObj=PLATE + '/CarCradle/Clamp', FA='.', speed=1, up=0.65, down=0.5)], children=[
        # The lifted car sits across the plate.
        obj('Seat', (0, -0.02, 0.1), rot=(0, 90, 0)),
        obj('Clamp', (0, 0.65, -0.3), children=[box('Bar', (0, 0, 0), (2.3, 0.1, 0.1), DARK)])])
    return [forks, cradle]


def rear_tools():
    """On the wrist: the quick coupler that takes up an attachment a level sets out (the breaker
    of levels 8 and 9), and the hook gear of level 12."""
    # An attachment's lug entering the coupler is seated on the wrist; seated, the lug sits
    # below the coupler's volume, so it is not taken up a second time.
    coupler = obj('Coupler', active=False, children=[
        box('Plate', (0, -0.2, 0.2), (0.5, 0.08, 0.5), DARK),
        obj('Seat', ATTACHMENT_SEAT),
        obj('Grab', (0, -0.35, 0.2), comps=[
            comp('BoxCollider', size=[0.5, 0.3, 0.5], isTrigger=True),
            comp('forklifterpick', id=0, Tag=tw.ATTACHMENT_TAG, parent=WRIST + '/Coupler', placeobj=WRIST + '/Coupler/Seat')])])
    hook = obj('HookGear', (0, -0.45, 0.25), active=False, children=[
        obj('Chain', (0, -0.2, 0), comps=[mesh('cylinder', (0.05, 0.4, 0.05), STEEL)]),
        obj('Block', (0, -0.45, 0), children=[box('Sheave', (0, 0, 0), (0.14, 0.22, 0.26), [0.95, 0.75, 0.1, 1]),
                                              obj('Hook', (0, -0.2, 0), comps=[mesh('sphere', (0.16, 0.2, 0.1), CHROME)])]),
        # Spent (tagged "Un") on the one wreck it lifts.
        obj('TowHook', (0, -0.45, 0), tag=tw.TOW_TAG, comps=[comp('SphereCollider', radius=0.4, isTrigger=True)])])
    return [coupler, hook]


def rear_arm():
    hand = obj('HandMount', (0, 0, 0), rot=(0, -HAND_TILT[1], 0), children=[
        obj('Hand', rot=(-30, HAND_TILT[1], HAND_TILT[2]), children=[
            obj('BucketGeo', rot=(0, 0, -HAND_TILT[2]), children=[
                box('Back', (0, -0.35, -0.05), (0.8, 0.7, 0.08), STEEL),
                box('Floor', (0, -0.7, 0.2), (0.8, 0.08, 0.5), STEEL),
                box('Teeth', (0, -0.72, 0.47), (0.8, 0.06, 0.08), CHROME),
                # Loads shown in the bucket; their trigger volumes are what the unload spots look for.
                obj('DirtLoad', (0, -0.45, 0.2), tag='DirtLoad', active=False, comps=[
                    mesh('sphere', (0.7, 0.45, 0.5), material='dirt'), comp('SphereCollider', radius=0.35, isTrigger=True)]),
                obj('StoneLoad', (0, -0.45, 0.2), tag='StoneLoad', active=False, comps=[
                    mesh('sphere', (0.6, 0.4, 0.45), material='rock'), comp('SphereCollider', radius=0.35, isTrigger=True)]),
                obj('BucketTip', (0, -0.65, 0.3), tag='Bucket',
                    comps=[mesh('sphere', (0.12, 0.12, 0.12), material='dirt'), comp('SphereCollider', radius=0.15, isTrigger=True)]),
                obj('BreakerTip', (0, -0.9, 0.1), tag='Breaker', comps=[comp('SphereCollider', radius=0.25, isTrigger=True)]),
                obj('LiftHook', (0, -0.5, 0.0), tag='Lifter', comps=[comp('SphereCollider', radius=0.45, isTrigger=True)]),
            ])])])
    # The tree grip of the tree scene: two pivots and a holder on the wrist.
    grip = obj('TreeArm', (0, -0.2, 0.3), children=[obj('TreeArm2', (0, 0.2, 0.2), children=[obj('Holder', (0, 0.3, 0.4))])])
    arrow4 = obj('Arrow4', STICK_END, children=[hand, grip] + rear_tools())
    arrow5 = obj('arrow5', (0, 0, 0), children=[beam('Inner', (0, -0.6, -0.1), STICK_END, 0.2, STEEL), arrow4])
    stick = obj('Arrow3', BOOM_END, children=[beam('Stick', (0, 0.3, 0.05), (0, -1.3, -0.2), 0.3, material=PAINT), arrow5,
                                              obj('Piston2C', (0, 0.35, 0.15))])
    boom = obj('Arrow2', BOOM_AT, children=[beam('Boom', (0, -0.1, 0.1), BOOM_END, 0.34, material=PAINT), stick,
                                           obj('Piston2B', (0, 1.2, -1.0)), obj('Piston1C', (0, 1.35, -1.2))])
    swing = obj('Arrow1', SWING_AT, children=[box('Post', (0, 0.1, 0), (0.5, 0.6, 0.4), material=PAINT), boom,
                                             obj('Piston1B', (0, -0.2, -0.1))])
    carriage = obj('arrow0', ARM_BASE, children=[box('Carriage', (0, 0, 0), (0.7, 0.8, 0.3), DARK), swing])
    frame = box('RearFrame', (0, 1.2, -2.35), (2.5, 0.35, 0.25), DARK)
    legs = []
    for side, x in (('L', -1.25), ('R', 1.25)):
        legs.append(obj('Leg' + side, (x, 1.0, -2.45), children=[
            box('Strut', (0, -0.2, 0), (0.22, 1.0, 0.3), material=PAINT),
            box('Pad', (0, -0.72, 0), (0.5, 0.08, 0.5), DARK)]))
    # Cylinder halves shown between boom and swing post, and boom and stick.
    pistons = [obj('CylinderB', children=[])]
    return [frame, carriage] + legs


def rig(root):
    """RearArron, FrontArrow, Cabin and the drive controller on the root object."""
    p = lambda rel: './' + rel
    arm = 'RearArm'
    rear = comp('RearArron',
                targetA_L=p('LegL'), targetB_R=p('LegR'), speed=0.8,
                KeyFOR_L=K['leg_up'], KeyAB_L=EN['leg_l'], KeyBAK_L=K['leg_down'],
                forwardPos_L=[-1.25, 1.0, -2.45], rearPos_L=[-1.25, 0.62, -2.45],
                KeyFOR_R=K['leg_up'], KeyAB_R=EN['leg_r'], KeyBAK_R=K['leg_down'],
                forwardPos_R=[1.25, 1.0, -2.45], rearPos_R=[1.25, 0.62, -2.45],
                arrow0=p('arrow0'), KeyFOR_Arrow=K['shift_right'], KeyAB_Arrow=EN['shift'], KeyBAK_Arrow=K['shift_left'],
                forwardPos_Arrow=[0.6, 1.3, -2.45], rearPos_Arrow=[-0.6, 1.3, -2.45], speedRear_Arron=0.6,
                Arrow1=p('arrow0/Arrow1'), KeyFOR_Arrow1=K['swing_left'], KeyAB_Arrow1=EN['swing'],
                KeyBAK_Arrow1=K['swing_right'], speedRear_Arrow1=30, minValue_Arrow1=-70, maxValue_Arrow1=70,
                myRotAxis_Arrow1='YAxis',
                Arrow2=p('arrow0/Arrow1/Arrow2'), KeyFOR_Arrow2=K['boom_up'], KeyAB_Arrow2=EN['boom'],
                KeyBAK_Arrow2=K['boom_down'], speedRear_Arrow2=20, minValue_Arrow2=-40, maxValue_Arrow2=15,
                myRotAxis_Arrow2='XAxis',
                Arrow3=p('arrow0/Arrow1/Arrow2/Arrow3'), KeyFOR_Arrow3=K['stick_out'], KeyAB_Arrow3=EN['stick'],
                KeyBAK_Arrow3=K['stick_in'], speedRear_Arrow3=25, minValue_Arrow3=-30, maxValue_Arrow3=60,
                myRotAxis_Arrow3='XAxis',
                Arrow4=p('arrow0/Arrow1/Arrow2/Arrow3/arrow5/Arrow4'), KeyFOR_Arrow4=K['bucket_dump'],
                KeyAB_Arrow4=EN['bucket'], KeyBAK_Arrow4=K['bucket_curl'], speedRear_Arrow4=40,
                minValue_Arrow4=-60, maxValue_Arrow4=60, myRotAxis_Arrow4='XAxis',
                arrow5=p('arrow0/Arrow1/Arrow2/Arrow3/arrow5'), KeyFOR_Arrow5=K['extend_out'], KeyAB_Arrow5=EN['extend'],
                KeyBAK_Arrow5=K['extend_in'], forwardPos_Arrow5=[0, -0.6, -0.1], rearPos_Arrow5=[0, 0, 0],
                speedRear_Arron5=0.5,
                Piston1B=p('arrow0/Arrow1/Piston1B'), Piston2B=p('arrow0/Arrow1/Arrow2/Piston2B'),
                Piston1C=p('arrow0/Arrow1/Arrow2/Piston1C'), Piston2C=p('arrow0/Arrow1/Arrow2/Arrow3/Piston2C'))
    front = comp('FrontArrow',
                 KeyFOR1=K['loader_up'], KeyAB1=EN['loader'], KeyBAK1=K['loader_down'],
                 KeyFOR2=K['plate_up'], KeyAB2=EN['plate'], KeyBAK2=K['plate_down'],
                 Det=p('LoaderLink'), arm=p('LoaderArm'), plate=p('LoaderArm/Plate'),
                 armSpeed=20, plateSpeed=30, minArmAngle=-40, maxArmAngle=25, minPlateAngle=-40, maxPlateAngle=40)
    cabin = comp('Cabin', Door_Left=p('Cab/Door_Left'), keyLeftDoor=K['door_left'], angelFB_LeftDoor=-70,
                 Door_Right=p('Cab/Door_Right'), keyRightDoor=K['door_right'], angelFB_RightDoor=70,
                 Window_Left=p('Cab/Window_Left'), keyLeftWindow=K['window_left'], angelFB_LeftWindow=50,
                 Window_Right=p('Cab/Window_Right'), keyRightWindow=K['window_right'], angelFB_RightWindow=-50)
    drive = comp('CarControllerEX', rg='.', audioSourceCar='./Engine', COM=p('COM'),
                 WColForward=[p('WheelFLCol'), p('WheelFRCol')], WColBack=[p('WheelRLCol'), p('WheelRRCol')],
                 wheelsF=[p('WheelFL'), p('WheelFR')], wheelsB=[p('WheelRL'), p('WheelRR')],
                 wheelRadius=WHEEL_R, wheelOffset=0.15, maxSteer=30, maxAccel=7600, braking_on_the_go=8200,
                 maxBrake=10500, minPitch=0.8, maxPitch=1.5)
    return [rear, front, cabin, drive]


def bindings():
    """One key presses a part's enable key with its direction key."""
    pairs = [('leg_up', ['leg_l', 'leg_r']), ('leg_down', ['leg_l', 'leg_r']),
             ('shift_left', ['shift']), ('shift_right', ['shift']), ('swing_left', ['swing']), ('swing_right', ['swing']),
             ('boom_up', ['boom']), ('boom_down', ['boom']), ('stick_in', ['stick']), ('stick_out', ['stick']),
             ('bucket_curl', ['bucket']), ('bucket_dump', ['bucket']), ('extend_out', ['extend']), ('extend_in', ['extend']),
             ('loader_up', ['loader']), ('loader_down', ['loader']), ('plate_up', ['plate']), ('plate_down', ['plate'])]
    return obj('Keys', comps=[comp('KeyBinding', key=K[k], alsoHolds=[EN[e] for e in en]) for k, en in pairs])


def prefab():
    body = [
        box('Chassis', (0, 1.05, 0), (1.9, 0.7, 4.6), DARK),
        box('Body', (0, 1.45, -0.2), (2.1, 0.35, 3.2), material=PAINT),
        box('Hood', (0, 1.85, 1.35), (1.5, 0.9, 1.7), material=PAINT),
        box('Grille', (0, 1.75, 2.21), (1.3, 0.6, 0.04), DARK),
        box('FenderFL', (-1.15, 1.55, 1.55), (0.5, 0.08, 1.5), material=PAINT),
        box('FenderFR', (1.15, 1.55, 1.55), (0.5, 0.08, 1.5), material=PAINT),
        box('FenderRL', (-1.15, 1.6, -1.3), (0.6, 0.08, 1.6), material=PAINT),
        box('FenderRR', (1.15, 1.6, -1.3), (0.6, 0.08, 1.6), material=PAINT),
        obj('Exhaust', (0.55, 2.7, 1.7), comps=[mesh('cylinder', (0.12, 1.0, 0.12), DARK)]),
        obj('Beacon', (0, 3.47, -0.6), comps=[mesh('sphere', (0.18, 0.18, 0.18), [1, 0.55, 0.05, 1])]),
    ]
    wheels = []
    # One radius for all four: the drive controller sits every wheel model with one wheelRadius.
    for name, x, z, w in (('WheelFL', -1.15, 1.55, 0.45), ('WheelFR', 1.15, 1.55, 0.45),
                          ('WheelRL', -1.15, -1.3, 0.6), ('WheelRR', 1.15, -1.3, 0.6)):
        r = WHEEL_R
        wheels += list(wheel(name, x, z, r, w))
    shape = [comp('BoxCollider', size=[1.9, 0.9, 4.6], center=[0, 1.2, 0])]
    root = obj('Backhoe', tag='Player', comps=[
        # 8 t; drag gives the machine a top speed (about 26 km/h) and a quick stop.
        comp('Rigidbody', mass=8000, drag=0.35),
        *shape,
        comp('AudioSource', clip='hydraulic', loop=True, playOnAwake=True, volume=0.35),
    ] + rig(None), children=body + [cab()] + wheels + front_loader() + rear_arm() + [
        obj('COM', (0, 0.75, 0.1)),
        obj('Engine', (0, 1.8, 1.3), comps=[comp('AudioSource', clip='engine', loop=True, volume=0.6)]),
        bindings()])
    return root

