/*
 * Works on its own copy of the bindings, loaded at start. Selecting a row sets the listening
 * index, update then waits for a physical key, and rebind changes the copy, which commit saves,
 * applies and shows. The arm layout and stick curve are not copied: they are stored through
 * ArmLayout and read back from it at each refresh. Rows, layout line and help lines are rewritten
 * together, so they agree on the keys in force.
 */
#include "frontend/ControlsPage.h"

#include <cctype>
#include <string_view>

#include "platform/Input.h"
#include "platform/Registry.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "vehicle/ArmLayout.h"

namespace {

// refresh indexes both name lists directly with the stored layout and curve, without a range
// check, so their order must follow the stored numbers: 2 shows SAE, and curve 1 shows SMOOTH.
const char* const kLayoutNames[] = {"KEYS", "ISO", "SAE"};
const char* const kCurveNames[] = {"LINEAR", "SMOOTH"};

// The gamepad control of an action under a stick layout, where it is not the Keys layout's.
struct StickControl {
  const char* action;
  const char* iso;
  const char* sae;
};
// The two stick layouts differ only in the boom and dipper rows, which trade sticks: boom_up is
// the right stick back under iso and the left stick back under sae.
const StickControl kStickControls[] = {
    {"drive_forward", "right trigger", "right trigger"},
    {"drive_back", "left trigger", "left trigger"},
    {"steer_left", "D-pad left", "D-pad left"},
    {"steer_right", "D-pad right", "D-pad right"},
    {"swing_left", "left stick left", "left stick left"},
    {"swing_right", "left stick right", "left stick right"},
    {"boom_up", "right stick back", "left stick back"},
    {"boom_down", "right stick forward", "left stick forward"},
    {"dipper_in", "left stick back", "right stick back"},
    {"dipper_out", "left stick forward", "right stick forward"},
    {"bucket_curl", "right stick left", "right stick left"},
    {"bucket_dump", "right stick right", "right stick right"},
    {"extend_out", "-", "-"},  // the triggers drive under a stick layout
    {"extend_in", "-", "-"},
};

// An action without a row in the table, such as handbrake, keeps its own padButton under a stick
// layout too. Any layout other than Keys and Iso reads the sae column.
const char* padControl(const Bindings::Action& action, int layout) {
  if (layout == ArmLayout::Keys) return action.padButton;
  for (const StickControl& c : kStickControls)
    if (std::string_view(c.action) == action.name) return layout == ArmLayout::Iso ? c.iso : c.sae;
  return action.padButton;
}

std::string upper(std::string s) {
  // The cast is needed because toupper is undefined for negative values, which a plain char can
  // hold for letters outside ASCII.
  for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

void ControlsPage::start() {
  bindings_ = Bindings::load();
  bindings_.apply();
  ArmLayout::load();
  listening = -1;
  refresh();
  show(status, "status", "Select an action, then press its new key");
}

void ControlsPage::update() {
  if (listening < 0) return;
  const int code = Input::physicalKeyDown();
  if (!code) return;
  // Noted before the Escape test, so takesKeys still answers true for the rest of this frame once
  // listening is back to -1. EscapeKey therefore leaves the panel open on the same press,
  // whichever of the two updates first.
  keyFrame_ = Time::frameCount();
  if (code == KeyCode::Escape) {
    listening = -1;
    show(status, "status", "Nothing changed");
    return;
  }
  rebind(code);
}

bool ControlsPage::takesKeys() const { return listening >= 0 || keyFrame_ == Time::frameCount(); }

void ControlsPage::select(int action) {
  // rebind later uses the index unchecked, so a wrong number from a button has to stop here. A row
  // that was already waiting goes on waiting.
  if (action < 0 || action >= int(Bindings::actions().size())) {
    show(status, "status", "No such action");
    return;
  }
  listening = action;
  show(status, "status", std::string("Press a key for ") + Bindings::actions()[action].label + " (Esc: keep it)");
}

void ControlsPage::rebind(int code) {
  const Bindings::Action& action = Bindings::actions()[listening];
  // Read before the rebinding, because afterwards this action has the new key, and the message
  // must name the old one that the other action received.
  const int old = bindings_.key(listening);
  const int swapped = bindings_.rebind(listening, code);
  // -2 means the key was refused. listening stays set, so the next press is tried for the same
  // action, and nothing is saved.
  if (swapped == -2) {
    show(status, "status", Bindings::keyName(code) + " cannot be bound; press another key");
    return;
  }
  listening = -1;
  commit();
  std::string said = std::string(action.label) + ": " + Bindings::keyName(code);
  // A result of 0 or more is the action that had the key. With W on the first action and S on the
  // second, pressing S for the first gives the second one's index, and the message says that it
  // now has W.
  if (swapped >= 0)
    said = Bindings::keyName(code) + " was on " + Bindings::actions()[swapped].label + ", which now has " +
           Bindings::keyName(old);
  show(status, "status", said);
}

void ControlsPage::defaults() {
  bindings_.resetDefaults();
  // A row still waiting would turn the next key press into a change to the defaults just restored.
  listening = -1;
  commit();
  show(status, "status", "Default keys restored");
}

// Layout and curve are saved in one call, so each setter passes the other value back as it stands.
void ControlsPage::setLayout(int value) {
  ArmLayout::save(value, ArmLayout::curve());
  refresh();
}

void ControlsPage::setCurve(int value) {
  ArmLayout::save(ArmLayout::layout(), value);
  refresh();
}

void ControlsPage::commit() {
  bindings_.save();
  bindings_.apply();
  refresh();
}

void ControlsPage::refresh() {
  const auto& actions = Bindings::actions();
  const int l = ArmLayout::layout(), c = ArmLayout::curve();
  for (size_t i = 0; i < actions.size(); ++i) {
    // An action without a usable row is skipped, and the remaining rows are still written.
    if (!refs_.entry(*this, rows, int(i), "rows")) continue;
    rows[i]->text = std::string(actions[i].label) + "   " + Bindings::keyName(bindings_.key(int(i))) + "   " +
                    padControl(actions[i], l);
  }
  show(layout, "layout",
       std::string("GAMEPAD ARM: ") + kLayoutNames[l] + "   STICKS: " + kCurveNames[c] +
           (l == ArmLayout::Keys ? "" : "   (triggers drive, D-pad steers, Y digs)"));
  if (help) help->text = helpText();
}

void ControlsPage::show(Text* target, const char* field, const std::string& text) {
  if (refs_.need(*this, target, field)) target->text = text;
}

// Joins the upper-case key names with single spaces: drive_forward on W and drive_back on S give
// "W S". It reads the page's own copy of the bindings, so a rebinding shows at the next refresh.
std::string ControlsPage::keys(std::initializer_list<const char*> actions) const {
  std::string out;
  for (const char* name : actions) {
    if (!out.empty()) out += ' ';
    std::string key = upper(Bindings::keyName(bindings_.key(Bindings::find(name))));
    if (key == "LEFT SHIFT") key = "SHIFT";  // one word keeps the help's lines in step
    out += key;
  }
  return out;
}

// The help panel's lines, in the generator's order, with the keys in force.
std::string ControlsPage::helpText() const {
  return keys({"drive_forward", "drive_back"}) + " or the pedals; " + keys({"steer_left", "steer_right"}) +
         " or the steering wheel; " + keys({"handbrake"}) + " handbrake\n" + keys({"swing_left", "swing_right"}) +
         " swing, " + keys({"boom_up", "boom_down"}) + " boom, " + keys({"dipper_in", "dipper_out"}) + " stick, " +
         keys({"bucket_curl", "bucket_dump"}) + " bucket, " + keys({"extend_out", "extend_in"}) + " extend\n" +
         keys({"shift_left", "shift_right"}) + " slide the arm sideways\n" + keys({"loader_up", "loader_down"}) +
         " raise and lower the loader, " + keys({"plate_up", "plate_down"}) + " tilt its bucket\n" +
         keys({"legs_up", "legs_down"}) + " stabiliser legs up and down\n" + keys({"door_left", "door_right"}) +
         " open the doors, " + keys({"window_left", "window_right"}) + " the windows\n" +
         "drag to look, hold LOCK VIEW to keep it; " + keys({"camera_view"}) + " cab and bucket views\n" +
         "follow the markers: dig, load, lift and carry";
}

void ControlsPage::describe(ClassBuilder<ControlsPage>& c) {
  c.field("rows", &ControlsPage::rows)
      .field("status", &ControlsPage::status)
      .field("layout", &ControlsPage::layout)
      .field("help", &ControlsPage::help)
      .field("listening", &ControlsPage::listening);
  c.op("select", &ControlsPage::select)
      .op("defaults", &ControlsPage::defaults)
      .op("setLayout", &ControlsPage::setLayout)
      .op("setCurve", &ControlsPage::setCurve);
}
