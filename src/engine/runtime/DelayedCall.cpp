// Runs a delayed call: the component's registered operation of that name, without arguments.
#include <nlohmann/json.hpp>

#include "engine/runtime/DecodeError.h"
#include "engine/runtime/RuntimeContext.h"
#include "engine/runtime/World.h"
#include "platform/Log.h"
#include "platform/Registry.h"

void World::callDelayed(const DelayedCall& call) {
  const OpInfo* op = call.owner->classInfo().findOp(call.op, 0);
  if (!op) {
    Log::line("delayed call skipped: " + call.owner->typeName() + " has no operation " + call.op + "()");
    return;
  }
  RuntimeContext ctx;
  const nlohmann::json noArgs = nlohmann::json::array();
  op->call(*call.owner, noArgs, ctx, nullptr);
}
