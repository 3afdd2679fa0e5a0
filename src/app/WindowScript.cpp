#include "app/WindowScript.h"

#include <cmath>
#include <iostream>

#include <nlohmann/json.hpp>

#include "engine/driver/Driver.h"

bool WindowScript::step() {
  if (waitFrames_ > 0) {
    --waitFrames_;
    return true;
  }
  std::string line;
  while (std::getline(in_, line)) {
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    const nlohmann::json cmd = nlohmann::json::parse(line, nullptr, false);
    const std::string name = cmd.is_object() && cmd.value("cmd", nlohmann::json()).is_string() ? cmd["cmd"].get<std::string>() : "";
    if (name == "frames" || name == "seconds") {
      const double dt = cmd.value("dt", 0.02);
      waitFrames_ = name == "frames" ? cmd.value("n", 1L) : std::lround(cmd.value("s", 0.0) / (dt > 0 ? dt : 0.02));
      out_ << R"({"ok":true})" << '\n' << std::flush;
      return true;
    }
    out_ << driver_.handle(line) << '\n' << std::flush;
    if (driver_.quitRequested()) return false;
  }
  return false;
}
