/*
 * Lets a script play and inspect the game through lines of JSON. run reads a line, handle parses
 * it and turns any exception into an error answer, and dispatch picks the command by its "cmd"
 * name. The small need... and ...Or helpers check arguments and throw CommandError, so command
 * code can assume the types it reads. Commands act directly on the engine, the scene objects and
 * the stores, and game time advances only where a command runs frames. Quitting is noticed between
 * lines, after the answer has been written.
 */
#include "engine/driver/Driver.h"

#include <cmath>
#include <iostream>
#include <limits>

#include "engine/driver/LineReader.h"
#include "engine/input/InputState.h"
#include "engine/runtime/BoundedJson.h"
#include "engine/runtime/DecodeError.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Limits.h"
#include "engine/runtime/RuntimeContext.h"
#include "engine/runtime/SceneDirector.h"
#include "engine/store/PrefsStoreBackend.h"
#include "platform/AdBridge.h"
#include "platform/App.h"
#include "platform/Button.h"
#include "platform/HudMarker.h"
#include "platform/HudMarkerManager.h"
#include "platform/Log.h"
#include "platform/PrefsStore.h"
#include "platform/Registry.h"
#include "platform/SceneObject.h"
#include "platform/TouchButton.h"

using nlohmann::json;

namespace {

// A command that cannot run: becomes {"ok": false, "error": ...}.
struct CommandError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Checks presence only: a null value counts as given. The reference points into cmd, so it must
// not outlive it.
const json& need(const json& cmd, const char* key) {
  auto it = cmd.find(key);
  if (it == cmd.end()) throw CommandError(std::string("missing \"") + key + "\"");
  return *it;
}

std::string needString(const json& cmd, const char* key) {
  const json& v = need(cmd, key);
  if (!v.is_string()) throw CommandError(std::string("\"") + key + "\" must be a string");
  return v.get<std::string>();
}

// The fallback is for a missing key only; a value of the wrong type is an error, so a typing
// mistake in a script does not pass unnoticed.
double numberOr(const json& cmd, const char* key, double fallback) {
  auto it = cmd.find(key);
  if (it == cmd.end()) return fallback;
  if (!it->is_number()) throw CommandError(std::string("\"") + key + "\" must be a number");
  return it->get<double>();
}

// The caller has already checked that v is a number; key only names it in the message.
float toFloat(const json& v, const char* key) {
  // Narrowing a double beyond the float range is undefined.
  const double d = v.get<double>();
  // Written as a negated comparison so that NaN is refused too. A value such as 1e39 fails here,
  // the largest float being about 3.4e38.
  if (!(std::abs(d) <= std::numeric_limits<float>::max()))
    throw CommandError(std::string("\"") + key + "\" is beyond the range of a float");
  return static_cast<float>(d);
}

// Like numberOr, with the range check of toFloat added.
float floatOr(const json& cmd, const char* key, float fallback) {
  auto it = cmd.find(key);
  if (it == cmd.end()) return fallback;
  if (!it->is_number()) throw CommandError(std::string("\"") + key + "\" must be a number");
  return toFloat(*it, key);
}

// The frames a "frames" or "seconds" command asks for, and their dt.
long framesAsked(const json& cmd, const std::string& name, double& dt) {
  // Defaults to 0.02 s, or 50 frames per game second. The limits keep the division below away from
  // zero and negative steps.
  dt = numberOr(cmd, "dt", 0.02);
  if (!(dt > 0.0) || dt > 10.0) throw CommandError("dt must be above 0 and at most 10");
  const std::string cap = std::to_string(Limits::kMaxFrames);
  if (name == "frames") {
    const double frames = numberOr(cmd, "n", 1);
    if (!(frames >= 0) || frames > Limits::kMaxFrames) throw CommandError("n must be 0 ... " + cap);
    // A fraction is cut off: 2.9 asks for 2 frames.
    return static_cast<long>(frames);
  }
  const double s = numberOr(cmd, "s", 0);
  if (!(s >= 0)) throw CommandError("s must be 0 or more");
  // Rounded, not cut, so a quotient that lands just under a whole number loses no frame: 1 s at
  // 0.02 gives 50. The bound is tested on the double, before the cast, so a huge or infinite
  // quotient never reaches long.
  const double frames = std::round(s / dt);
  if (!(frames <= Limits::kMaxFrames)) throw CommandError("s / dt must be at most " + cap + " frames");
  return static_cast<long>(frames);
}

// key lets a command name a second object, as trigger does with "other".
SceneObject& needObject(const json& cmd, const char* key = "object") {
  const std::string path = needString(cmd, key);
  SceneObject* o = SceneObject::findByPath(path);
  if (!o) throw CommandError("no object at " + path);
  return *o;
}

Component& needComponent(SceneObject& o, const std::string& type) {
  Component* c = o.getComponent(type);
  if (!c) throw CommandError("no " + type + " on " + o.path());
  return *c;
}

const ClassInfo& needClass(const std::string& type) {
  const ClassInfo* info = Registry::instance().find(type);
  if (!info) throw CommandError("no component type " + type);
  return *info;
}

json vec(Vec3 v) { return json::array({v.x, v.y, v.z}); }

// Reads more than setProperty can write: activeInHierarchy, childCount and parent are read-only.
// The parent is given as a path, or null for an object without one.
json property(SceneObject& o, const std::string& p) {
  if (p == "active") return o.activeSelf();
  if (p == "activeInHierarchy") return o.activeInHierarchy();
  if (p == "tag") return o.tag();
  if (p == "name") return o.name();
  if (p == "localPosition") return vec(o.localPosition());
  if (p == "localEulerAngles") return vec(o.localEulerAngles());
  if (p == "localScale") return vec(o.localScale());
  if (p == "position") return vec(o.position());
  if (p == "eulerAngles") return vec(o.eulerAngles());
  if (p == "childCount") return o.childCount();
  if (p == "parent") return o.parent() ? json(o.parent()->path()) : json(nullptr);
  throw CommandError("no property " + p);
}

// Decodes with the same code as other engine values, using a context made for this one call.
Vec3 toVec(const json& v) {
  RuntimeContext ctx;
  Vec3 out;
  decode(v, out, ctx);
  return out;
}

// The checks for active, tag and name come before the setter, so a value of the wrong type leaves
// the object as it was. Names it does not list, including the read-only ones, are refused.
void setProperty(SceneObject& o, const std::string& p, const json& v) {
  if (p == "active") {
    if (!v.is_boolean()) throw CommandError("active takes true or false");
    o.setActive(v.get<bool>());
  } else if (p == "tag") {
    if (!v.is_string()) throw CommandError("tag takes a string");
    o.setTag(v.get<std::string>());
  } else if (p == "name") {
    if (!v.is_string()) throw CommandError("name takes a string");
    o.setName(v.get<std::string>());
  } else if (p == "localPosition") {
    o.setLocalPosition(toVec(v));
  } else if (p == "localEulerAngles") {
    o.setLocalEulerAngles(toVec(v));
  } else if (p == "localScale") {
    o.setLocalScale(toVec(v));
  } else if (p == "position") {
    o.setPosition(toVec(v));
  } else if (p == "eulerAngles") {
    o.setEulerAngles(toVec(v));
  } else {
    throw CommandError("cannot set property " + p);
  }
}

// Whether on-screen controls are on the screen: some are active and the game shows them.
bool touchControlsShown() {
  // The first active button settles the answer; with none active it is false, whatever rigShown
  // says.
  for (TouchButton* b : SceneObject::findObjectsOfType<TouchButton>())
    if (b->isActiveAndEnabled()) return TouchButton::rigShown();
  return false;
}
}  // namespace

Driver::Driver(Engine& engine) : engine_(engine) {}

// Gives one answer for each line and reports failures as {"ok": false} instead of throwing. A
// command's result must be a JSON object, because "ok" is added to it.
std::string Driver::handle(const std::string& line) {
  json answer;
  try {
    json cmd;
    std::string error;
    if (!BoundedJson::parse(line, cmd, error)) throw CommandError("not valid JSON: " + error);
    if (!cmd.is_object()) throw CommandError("a command is a JSON object");
    answer = dispatch(cmd);
    answer["ok"] = true;
  } catch (const std::exception& e) {
    // Clipped: an error may quote a name or path of the line, which can be huge.
    answer = {{"ok", false}, {"error", DecodeError::clip(e.what())}};
  }
  // Invalid UTF-8, for example from an object's name, is replaced in the output. By default dump
  // would throw, and this line is outside the try block.
  return answer.dump(-1, ' ', false, json::error_handler_t::replace);
}

// The limit is shown in whole MiB: 16777216 bytes shift down to 16.
std::string Driver::tooLongAnswer(size_t maxBytes) {
  const json answer = {{"ok", false},
                       {"error", "line longer than " + std::to_string(maxBytes >> 20) + " MiB, skipped"}};
  return answer.dump();
}

// Returns 0 at the end of input as well as after a quit. Each answer is flushed, so a script that
// waits for it before sending its next line does not hang.
int Driver::run(std::istream& in, std::ostream& out) {
  LineReader reader(in);
  std::string line;
  while (!quit_) {
    const LineReader::Status status = reader.next(line);
    if (status == LineReader::Status::End) break;
    // An overlong line still gets an answer, which keeps answers in step with commands, and
    // reading goes on with the next line.
    if (status == LineReader::Status::TooLong) {
      out << tooLongAnswer(reader.maxBytes()) << '\n' << std::flush;
      continue;
    }
    // Blank lines get no answer.
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    out << handle(line) << '\n' << std::flush;
    // Covers a quit asked for by the game itself; the quit command sets the flag directly.
    if (App::quitRequested()) quit_ = true;
  }
  return 0;
}

// Stops early when the game asks to quit, so fewer than n frames may run.
void Driver::runFrames(long n, float dt) {
  for (long i = 0; i < n && !App::quitRequested(); ++i) engine_.frame(dt);
}

// Throws CommandError for bad arguments or an unknown name. An empty object means success with
// nothing to report, since handle adds "ok".
Driver::Json Driver::dispatch(const Json& cmd) {
  const std::string name = needString(cmd, "cmd");
  InputState& input = engine_.input();

  if (name == "load") {
    std::string error;
    // "scene" wins when both are given; with neither, the error names "file" as missing.
    if (cmd.contains("scene"))
      error = engine_.scenes().loadNow(needString(cmd, "scene"));
    else
      error = engine_.scenes().loadNow(needString(cmd, "file"), true);
    if (!error.empty()) throw CommandError(error);
    return {{"scene", engine_.scenes().activeName()}};
  }
  if (name == "frames" || name == "seconds") {
    double dt = 0;
    const long n = framesAsked(cmd, name, dt);
    // With this hook set, the frames are left to it and only the count is passed on, so dt serves
    // just to turn seconds into frames. The answer then carries no time.
    if (waitFrames) {
      waitFrames(n);
      return json::object();
    }
    runFrames(n, static_cast<float>(dt));
    return {{"time", engine_.gameTime()}};
  }
  if (name == "key" || name == "tap") {
    const json& code = need(cmd, "code");
    // Tested as a 64-bit number first, so 9999999999 is refused instead of wrapping into some
    // other key.
    if (!code.is_number_integer() || code.get<long long>() < 0 || code.get<long long>() > INT32_MAX)
      throw CommandError("code must be an integer key code");
    const int k = code.get<int>();
    if (name == "tap") {
      // One frame runs with the key down and one after its release, so the game has a frame to see
      // each state. "key" only changes the state and leaves running frames to the script.
      input.setKey(InputState::Source::Driver, k, true);
      runFrames(1, 0.02f);
      input.setKey(InputState::Source::Driver, k, false);
      runFrames(1, 0.02f);
    } else {
      const json& down = need(cmd, "down");
      if (!down.is_boolean()) throw CommandError("down must be true or false");
      input.setKey(InputState::Source::Driver, k, down.get<bool>());
    }
    return json::object();
  }
  // Tried before the plain axis command, because "axis" with a name starting with "pad." belongs
  // to the gamepad. An empty result means the command is not a gamepad one.
  if (auto answer = cmdGamepad(name, cmd)) return *answer;
  if (name == "axis") {
    const std::string axis = needString(cmd, "name");
    const json& v = need(cmd, "value");
    // Null passes no value in place of a number, while 0 is an override like any other.
    if (v.is_null())
      input.overrideAxis(axis, std::nullopt);
    else if (v.is_number())
      input.overrideAxis(axis, toFloat(v, "value"));
    else
      throw CommandError("value must be a number or null");
    return json::object();
  }
  if (name == "click") return cmdClick(cmd);
  if (name == "wheel") return cmdWheel(cmd);
  if (name == "pointer") {
    const float x = floatOr(cmd, "x", 0), y = floatOr(cmd, "y", 0);
    const std::string phase = needString(cmd, "phase");
    if (phase != "down" && phase != "drag" && phase != "up") throw CommandError("phase is down, drag or up");
    // Down and drag both count as pressed. The position goes to InputState in every case, and to
    // the hook as well when one is set.
    input.setPointer(x, y, phase != "up");
    if (pointerEvent) pointerEvent(x, y, phase);
    return json::object();
  }
  if (name == "get") return cmdGet(cmd);
  if (name == "set") return cmdSet(cmd);
  if (name == "call") return cmdCall(cmd);
  if (name == "trigger") return cmdTrigger(cmd);
  if (name == "prefs") return cmdPrefs();
  if (name == "prefs_set") {
    const std::string key = needString(cmd, "key");
    // "int" wins when both are given. The contains test also guards the lookup below, since
    // indexing a const object with a missing key is undefined.
    if (cmd.contains("int")) {
      const json& v = cmd["int"];
      if (!v.is_number_integer() || v.get<long long>() < INT32_MIN || v.get<long long>() > INT32_MAX)
        throw CommandError("int must be a 32-bit integer");
      PrefsStore::setInt(key, v.get<int>());
    } else if (cmd.contains("float")) {
      if (!cmd["float"].is_number()) throw CommandError("float must be a number");
      PrefsStore::setFloat(key, toFloat(cmd["float"], "float"));
    } else {
      throw CommandError("prefs_set needs \"int\" or \"float\"");
    }
    return json::object();
  }
  if (name == "prefs_clear") {
    PrefsStore::deleteAll();
    return json::object();
  }
  if (name == "log") return {{"lines", Log::drain()}};
  if (name == "ads") return {{"requests", AdBridge::drain()}};
  if (name == "opened") return {{"addresses", App::drainOpened()}};
  if (name == "hud") {
    json shown = json::array();
    for (HudMarker* m : SceneObject::findObjectsOfType<HudMarker>())
      if (m->shown) shown.push_back(m->object().path());
    // The objective line is game code: read through the registry, "" when the game has none.
    json objective = "";
    if (const ClassInfo* line = Registry::instance().find("ObjectiveLine"))
      if (const ClassFieldInfo* f = line->findClassField("text")) f->encode(objective);
    return {{"drawing", HudMarkerManager::globalDrawing()}, {"shown", shown}, {"objective", objective}};
  }
  if (name == "state") {
    return {{"scene", engine_.scenes().activeName()}, {"buildIndex", engine_.scenes().activeBuildIndex()},
            {"timeScale", engine_.timeScale()},       {"time", engine_.gameTime()},
            {"quit", App::quitRequested()},           {"touchControls", touchControlsShown()}};
  }
  if (name == "screenshot") {
    // The hook is optional; without it the command reports an error.
    if (!screenshot) throw CommandError("screenshots need the windowed game");
    std::string error;
    if (!screenshot(needString(cmd, "file"), error)) throw CommandError(error);
    return json::object();
  }
  if (name == "quit") {
    quit_ = true;
    return json::object();
  }
  throw CommandError("unknown command \"" + name + "\"");
}

Driver::Json Driver::cmdWheel(const Json& cmd) {
  const json& delta = need(cmd, "delta");
  if (!delta.is_number()) throw CommandError("delta must be a number");
  const double notches = delta.get<double>();
  // Checked while still a double, so only a finite number within the limit is narrowed to float.
  if (!std::isfinite(notches) || std::abs(notches) > InputState::MaxWheel)
    throw CommandError("delta must be a number of notches within [-100, 100]");
  engine_.input().wheel(static_cast<float>(notches));
  return json::object();
}

// An inactive object is refused on both paths. With the clickElement hook the hook does the whole
// click and no frames run here; otherwise the object needs a Button.
Driver::Json Driver::cmdClick(const Json& cmd) {
  SceneObject& o = needObject(cmd);
  if (!o.activeInHierarchy()) throw CommandError(o.path() + " is not active");
  std::string error;
  if (clickElement) {
    if (!clickElement(o.path(), error)) throw CommandError(error);
    return json::object();
  }
  Button* b = o.getComponent<Button>();
  if (!b) throw CommandError("no Button on " + o.path());
  // A frame runs before the click to bring the scene up to date, and one after it so that the
  // effects have a frame to show before the script's next command.
  runFrames(1, 0.02f);
  b->click();
  runFrames(1, 0.02f);
  return json::object();
}

// Three forms, tried in this order: a class-wide field by class name, a property of an object,
// then a field of one of its components.
Driver::Json Driver::cmdGet(const Json& cmd) {
  if (cmd.contains("class")) {
    const ClassInfo& info = needClass(needString(cmd, "class"));
    const std::string field = needString(cmd, "field");
    const ClassFieldInfo* f = info.findClassField(field);
    if (!f) throw CommandError(info.name + " has no class-wide field " + field);
    json value;
    f->encode(value);
    return {{"value", value}};
  }
  SceneObject& o = needObject(cmd);
  if (cmd.contains("property")) return {{"value", property(o, needString(cmd, "property"))}};
  Component& c = needComponent(o, needString(cmd, "component"));
  const std::string field = needString(cmd, "field");
  json value;
  // Answered before the field lookup, so "enabled" means the component's own switch even if its
  // class lists a field of that name.
  if (field == "enabled") return {{"value", c.enabled()}};
  // A component's own field comes before a class-wide one of the same name; cmdSet searches in the
  // same order, so both reach the same field.
  if (const FieldInfo* f = c.classInfo().findField(field)) {
    f->encode(c, value);
  } else if (const ClassFieldInfo* cf = c.classInfo().findClassField(field)) {
    cf->encode(value);
  } else {
    throw CommandError(c.typeName() + " has no field " + field);
  }
  return {{"value", value}};
}

// Takes the same three forms as cmdGet. "value" is looked up first and may be null; whether null
// suits a field is left to that field's decoder.
Driver::Json Driver::cmdSet(const Json& cmd) {
  const json& value = need(cmd, "value");
  RuntimeContext ctx;
  if (cmd.contains("class")) {
    const ClassInfo& info = needClass(needString(cmd, "class"));
    const ClassFieldInfo* f = info.findClassField(needString(cmd, "field"));
    if (!f) throw CommandError(info.name + " has no such class-wide field");
    f->decode(value, ctx);
    return json::object();
  }
  SceneObject& o = needObject(cmd);
  if (cmd.contains("property")) {
    setProperty(o, needString(cmd, "property"), value);
    return json::object();
  }
  Component& c = needComponent(o, needString(cmd, "component"));
  const std::string field = needString(cmd, "field");
  if (field == "enabled") {
    if (!value.is_boolean()) throw CommandError("enabled takes true or false");
    c.setEnabled(value.get<bool>());
  } else if (const FieldInfo* f = c.classInfo().findField(field)) {
    f->decode(c, value, ctx);
  } else if (const ClassFieldInfo* cf = c.classInfo().findClassField(field)) {
    cf->decode(value, ctx);
  } else {
    throw CommandError(c.typeName() + " has no field " + field);
  }
  return json::object();
}

// An operation is found by name and argument count together, so "args": [1, 2] looks for one that
// takes two. Leaving out "args" means none.
Driver::Json Driver::cmdCall(const Json& cmd) {
  SceneObject& o = needObject(cmd);
  Component& c = needComponent(o, needString(cmd, "component"));
  const std::string op = needString(cmd, "op");
  json args = cmd.contains("args") ? cmd["args"] : json::array();
  if (!args.is_array()) throw CommandError("args must be an array");
  const OpInfo* info = c.classInfo().findOp(op, static_cast<int>(args.size()));
  if (!info)
    throw CommandError(c.typeName() + " has no operation " + op + " taking " + std::to_string(args.size()) +
                       " arguments");
  RuntimeContext ctx;
  json result;
  info->call(c, args, ctx, &result);
  // An operation that produced no result answers with "ok" alone, without a null value.
  if (result.is_null()) return json::object();
  return {{"value", result}};
}

// Calls the handlers directly, without testing whether the two objects touch. Only components on
// "object" are told; those on "other" are not.
Driver::Json Driver::cmdTrigger(const Json& cmd) {
  SceneObject& volume = needObject(cmd);
  SceneObject& other = needObject(cmd, "other");
  const std::string phase = needString(cmd, "phase");
  if (phase != "enter" && phase != "stay" && phase != "exit") throw CommandError("phase is enter, stay or exit");
  // Copy: a handler may add or remove components.
  std::vector<Component*> targets;
  for (const auto& c : volume.components())
    if (c->isActiveAndEnabled()) targets.push_back(c.get());
  for (Component* c : targets) {
    if (phase == "enter") c->onTriggerEnter(other);
    if (phase == "stay") c->onTriggerStay(other);
    if (phase == "exit") c->onTriggerExit(other);
  }
  return json::object();
}

// Stored floats and integers stay distinguishable: a float 2 prints as 2.0 and an integer 2 as 2.
// Widening shows the stored float exactly, so 0.1 may print as 0.10000000149011612.
Driver::Json Driver::cmdPrefs() {
  json prefs = json::object();
  for (const auto& e : PrefsStore::entries()) {
    if (const float* f = std::get_if<float>(&e.value))
      prefs[e.key] = static_cast<double>(*f);  // dumps with a decimal point, even 2.0
    else
      prefs[e.key] = std::get<int32_t>(e.value);
  }
  return {{"prefs", prefs}};
}

// Handles "pad" and the "pad." axes; for anything else it returns nullopt and dispatch goes on.
std::optional<Driver::Json> Driver::cmdGamepad(const std::string& name, const Json& cmd) {
  InputState& input = engine_.input();
  // A missing name or one that is not a string falls through to the plain axis command, which
  // reports it.
  if (name == "axis" && cmd.contains("name") && cmd["name"].is_string() &&
      cmd["name"].get<std::string>().starts_with("pad.")) {
    const std::string axis = cmd["name"].get<std::string>();
    if (!InputState::isPadAxis(axis)) throw CommandError("unknown pad axis " + axis);
    const json& v = need(cmd, "value");
    if (!v.is_number()) throw CommandError("value must be a number");
    const double value = v.get<double>();
    // The magnitude test first: a double far outside a float's range must not be narrowed.
    if (!(std::abs(value) <= 1.0) || !InputState::padAxisInRange(axis, float(value)))
      throw CommandError(axis + " must be a finite number in " + (axis.ends_with("trigger") ? "[0, 1]" : "[-1, 1]"));
    input.setPadAxis(axis, float(value));
    return json::object();
  }
  if (name != "pad") return std::nullopt;
  // Without a button the command is a query and lists the rumble pulses held by InputState.
  if (!cmd.contains("button")) {
    json pulses = json::array();
    for (const InputState::Rumble& r : input.rumbles())
      pulses.push_back({{"strength", r.strength}, {"seconds", r.seconds}});
    // The type is spelled out because the function returns an optional, not the JSON value itself.
    return json{{"rumbles", pulses}};
  }
  const std::string button = needString(cmd, "button");
  if (!InputState::isPadButton(button)) throw CommandError("unknown pad button " + button);
  const json& down = need(cmd, "down");
  if (!down.is_boolean()) throw CommandError("down must be true or false");
  input.setPadButton(button, down.get<bool>());
  return json::object();
}
