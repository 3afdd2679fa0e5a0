/*
 * Reads and runs lists of {target, call, arg} entries. decode() fills the list and, as each target
 * path resolves, lets checkCall() reject a call that cannot run there. invoke() later runs the
 * entries in order and logs those it has to skip. In both phases objectOp() decides first whether
 * a call is an object operation; otherwise it is taken as "Component.op" and looked up among the
 * operations registered for that component type.
 */
#include "platform/EventList.h"

#include <nlohmann/json.hpp>

#include "engine/runtime/DecodeError.h"
#include "engine/runtime/RuntimeContext.h"
#include "platform/AudioSource.h"
#include "platform/Codec.h"
#include "platform/HudMarker.h"
#include "platform/Log.h"
#include "platform/Registry.h"
#include "platform/Rigidbody.h"
#include "platform/SceneManager.h"
#include "platform/SceneObject.h"

namespace {

// Operations every object has, without naming a component.
enum class ObjectOp { None, SetActive, ShowMarker, HideMarker, PlaySound, Freeze, Release, LoadScene };

// Matches exact spelling, case included; None sends the caller on to the "Component.op" form. A
// new operation also needs its case in checkCall() and runObjectOp().
ObjectOp objectOp(const std::string& call) {
  if (call == "SetActive") return ObjectOp::SetActive;
  if (call == "ShowMarker") return ObjectOp::ShowMarker;
  if (call == "HideMarker") return ObjectOp::HideMarker;
  if (call == "PlaySound") return ObjectOp::PlaySound;
  if (call == "Freeze") return ObjectOp::Freeze;
  if (call == "Release") return ObjectOp::Release;
  if (call == "LoadScene") return ObjectOp::LoadScene;
  return ObjectOp::None;
}

// Why the call cannot run on target, or "" when it can.
std::string checkCall(SceneObject& target, const std::string& call, bool hasArg) {
  switch (objectOp(call)) {
    case ObjectOp::SetActive:
      return hasArg ? "" : "SetActive needs a boolean arg";
    case ObjectOp::LoadScene:
      return hasArg ? "" : "LoadScene needs a scene name arg";
    case ObjectOp::ShowMarker:
    case ObjectOp::HideMarker:
      // The texts name what was expected instead of what went wrong, because decode() hands them
      // to fail(), which takes a description of the expected value.
      return target.getComponent<HudMarker>() ? "" : "a HudMarker on " + target.path();
    case ObjectOp::PlaySound:
      return target.getComponent<AudioSource>() ? "" : "an AudioSource on " + target.path();
    case ObjectOp::Freeze:
    case ObjectOp::Release:
      return target.getComponent<Rigidbody>() ? "" : "a Rigidbody on " + target.path();
    case ObjectOp::None:
      break;
  }
  // Splits at the first dot: "Door.open" gives type "Door" and operation "open". A further dot
  // would stay in the operation name.
  const size_t dot = call.find('.');
  if (dot == std::string::npos) return "an object operation or Component.op, not \"" + call + "\"";
  const std::string type = call.substr(0, dot), op = call.substr(dot + 1);
  const ClassInfo* info = Registry::instance().find(type);
  if (!info) return "a known component type, not \"" + type + "\"";
  if (!target.getComponent(type)) return "a " + type + " on " + target.path();
  // The argument count is part of the lookup, so an entry with an arg does not match an operation
  // that takes none, even under the same name.
  if (!info->findOp(op, hasArg ? 1 : 0))
    return "an operation " + type + "." + op + " taking " + (hasArg ? "one argument" : "no argument");
  return "";
}

// Looks the component up again although checkCall() did so, since it may have gone in the meantime
// and entries made by add() were not checked. A missing component makes the operation do nothing.
void runObjectOp(ObjectOp op, SceneObject& target, const nlohmann::json* arg) {
  switch (op) {
    case ObjectOp::SetActive:
      target.setActive(arg && arg->is_boolean() && arg->get<bool>());
      break;
    case ObjectOp::ShowMarker:
      if (auto* m = target.getComponent<HudMarker>()) m->show();
      break;
    case ObjectOp::HideMarker:
      if (auto* m = target.getComponent<HudMarker>()) m->hide();
      break;
    case ObjectOp::PlaySound:
      if (auto* s = target.getComponent<AudioSource>()) s->play();
      break;
    case ObjectOp::Freeze:
      if (auto* b = target.getComponent<Rigidbody>()) b->setConstraints(Rigidbody::FreezeAll);
      break;
    case ObjectOp::Release:
      if (auto* b = target.getComponent<Rigidbody>()) b->setConstraints(Rigidbody::FreezeNone);
      break;
    case ObjectOp::LoadScene:
      if (arg && arg->is_string()) SceneManager::loadScene(arg->get<std::string>());
      break;
    case ObjectOp::None:
      break;
  }
}

}  // namespace

void EventList::invoke() const {
  // Copy: a call may change the list's owner (switch it off, load a scene).
  const std::vector<EventCall> snapshot = calls;
  for (const EventCall& c : snapshot) {
    // Tested for each entry just before it runs, because an earlier call in the same list may have
    // destroyed this target.
    if (!c.target || c.target->isDestroyed()) {
      Log::line("event skipped: no object at \"" + c.targetPath + "\" for " + c.call);
      continue;
    }
    const ObjectOp op = objectOp(c.call);
    if (op != ObjectOp::None) {
      runObjectOp(op, *c.target, c.arg.get());
      continue;
    }
    // For a call without a dot, find() gives npos and dot + 1 wraps to 0, so type and name both
    // hold the whole text. No exception comes of it; the entry is skipped below unless a component
    // type has that name.
    const size_t dot = c.call.find('.');
    const std::string type = c.call.substr(0, dot), name = c.call.substr(dot + 1);
    Component* component = c.target->getComponent(type);
    const OpInfo* info = component ? component->classInfo().findOp(name, c.arg ? 1 : 0) : nullptr;
    if (!info) {
      Log::line("event skipped: " + c.call + " not found on " + c.target->path());
      continue;
    }
    nlohmann::json args = nlohmann::json::array();
    if (c.arg) args.push_back(*c.arg);
    // A badly typed argument costs its own call and nothing more: the loop goes on with the next
    // entry. Exceptions other than DecodeError still leave invoke().
    try {
      RuntimeContext ctx;
      info->call(*component, args, ctx, nullptr);
    } catch (const DecodeError& e) {
      Log::line("event skipped: " + c.call + " on " + c.target->path() + ": " + e.what());
    }
  }
}

// Adds an entry from code without checkCall(), so a misspelt component operation shows up as a
// skipped event in invoke(). The argument is parsed here and malformed JSON throws at once, before
// the list has changed.
void EventList::add(SceneObject* target, std::string call, const std::string& argJson) {
  EventCall c;
  c.target = target;
  c.targetPath = target ? target->path() : "";
  c.call = std::move(call);
  if (!argJson.empty()) c.arg = std::make_shared<const nlohmann::json>(nlohmann::json::parse(argJson));
  calls.push_back(std::move(c));
}

void decode(const Json& j, EventList& out, DecodeContext& ctx) {
  out.calls.clear();
  if (j.is_null()) return;
  if (!j.is_array()) ctx.fail("an event list (array of {target, call, arg}), not " + jsonTypeName(j));
  // Sized once, before the loop: the callbacks below keep pointers to elements, and a vector that
  // grew later would leave them dangling. The list must not be resized until its targets have
  // resolved.
  out.calls.resize(j.size());
  for (size_t i = 0; i < j.size(); ++i) {
    DecodeContext::Scope scope(ctx, "[" + std::to_string(i) + "]");
    const Json& e = j[i];
    jsonRequireObject(e, ctx, {"target", "call", "arg"});
    EventCall& call = out.calls[i];
    {
      DecodeContext::Scope s(ctx, "call");
      const Json* name = jsonMember(e, "call");
      if (!name || !name->is_string()) ctx.fail("the name of an operation");
      call.call = name->get<std::string>();
    }
    if (const Json* arg = jsonMember(e, "arg")) call.arg = std::make_shared<const Json>(*arg);
    const Json* target = jsonMember(e, "target");
    DecodeContext::Scope s(ctx, "target");
    if (!target || !target->is_string()) ctx.fail("an object path");
    call.targetPath = target->get<std::string>();
    EventCall* slot = &call;
    DecodeContext* c = &ctx;
    // Comes after call and arg are filled in, because a context may resolve the path at once and
    // checkCall() reads both. It may also resolve after this function has returned, so the
    // callback holds pointers to the element and the context, not references to locals.
    ctx.resolveObject(call.targetPath, [slot, c](SceneObject* o) {
      slot->target = o;
      const std::string problem = checkCall(*o, slot->call, slot->arg != nullptr);
      if (!problem.empty()) c->fail(problem);
    });
  }
}
