#pragma once
// Turns the ad plan filled in the scene into JSON text, for the maker's tooling.

#include "ads/AllGamesData.h"
#include "platform/Component.h"

#include <string>

template <class T>
class ClassBuilder;

class JsonGenerator : public Component {
 public:
  AllGamesData GamesList;  // the plan, from the scene
  std::string JsonString;  // the JSON generated last

  // True when the plan has at least one bundle id and at least one sequence.
  bool DataisPresent() const;
  // Stores the plan's JSON in JsonString; without data it logs and keeps the old text.
  void GenerateJson();
  // The plan's JSON (not stored); without data it logs and returns "abc".
  std::string FetchJson() const;

  static void describe(ClassBuilder<JsonGenerator>& c);

 private:
  std::string toJson() const;
};
