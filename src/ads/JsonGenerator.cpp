/*
 * Turns the scene's ad plan into JSON text through the encoder of AllGamesData; GenerateJson() and
 * FetchJson() both check for data first and differ in whether they store or return the text.
 */
#include "ads/JsonGenerator.h"

#include "platform/Log.h"
#include "platform/Registry.h"

#include <nlohmann/json.hpp>

bool JsonGenerator::DataisPresent() const { return !GamesList.AllBundleIds.empty() && !GamesList.Adsequence.empty(); }

void JsonGenerator::GenerateJson() {
  if (!DataisPresent()) {
    Log::line("NO Data in the Inspector window");
    return;
  }
  JsonString = toJson();
}

std::string JsonGenerator::FetchJson() const {
  if (!DataisPresent()) {
    Log::line("NO Data in the Inspector window, Failed to Fetch");
    return "abc";
  }
  return toJson();
}

// Makes no check itself, so callers test DataisPresent() first. dump() without an indent gives one
// compact line.
std::string JsonGenerator::toJson() const {
  Json json;
  encode(GamesList, json);
  return json.dump();
}

void JsonGenerator::describe(ClassBuilder<JsonGenerator>& c) {
  c.field("GamesList", &JsonGenerator::GamesList)
      .field("JsonString", &JsonGenerator::JsonString)
      .op("DataisPresent", &JsonGenerator::DataisPresent)
      .op("GenerateJson", &JsonGenerator::GenerateJson)
      .op("FetchJson", &JsonGenerator::FetchJson);
}
