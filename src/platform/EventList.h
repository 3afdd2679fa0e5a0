#pragma once
// An ordered list of calls configured in the scene, invoked synchronously in list order.
// Each call names a target object and either an object operation (SetActive, ShowMarker,
// HideMarker, PlaySound, Freeze, Release, LoadScene with a scene name) or "Component.op", with
// an optional constant argument.

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

class SceneObject;

struct EventCall {
  SceneObject* target = nullptr;
  std::string targetPath;                     // as written in the scene, for messages
  std::string call;                           // "SetActive" or "GameManager.latelevelcomplete"
  std::shared_ptr<const nlohmann::json> arg;  // null when the call has no argument
};

class EventList {
 public:
  // Runs every call in order; a call whose target is gone is skipped with one log line.
  void invoke() const;
  bool empty() const { return calls.empty(); }
  size_t size() const { return calls.size(); }

  // Adds a call at run time (tests and code-built scenes); arg is JSON text or empty.
  void add(SceneObject* target, std::string call, const std::string& argJson = "");

  std::vector<EventCall> calls;
};
