"""Tags shared by the machine's mission tools (backhoe.py) and the levels that use them
(late_levels.py)."""

ATTACHMENT_TAG = 'Attachment'  # levels 8, 9: the lug of an attachment the wrist's coupler takes up
PALLET_TAG = 'Pallet'          # level 11: loads the forks pick up
TRAFFIC_TAG = 'Traffic'        # level 12: cars the loader's cradle can lift out of the traffic
TOW_TAG = 'Hook'               # level 12: the tow hook, spent on the wreck it lifts
