#pragma once
// The player's key for every action of the machine. The components read the actions' default
// key codes from their scene fields; a rebound key is mapped onto that default code in the
// input, so the components stay as they are. Kept in the save as "Bind.<action>" (key codes).

#include <map>
#include <string>
#include <vector>

class Bindings {
 public:
  struct Action {
    const char* name;       // the save's and the driver's name ("boom_up")
    const char* label;      // what the controls page shows
    int defaultKey;         // the code the components read
    const char* padButton;  // the gamepad control under the Keys layout, for the page
  };

  // Every action, in the page's order.
  static const std::vector<Action>& actions();
  // The action's index, or -1.
  static int find(const std::string& name);
  // Whether a key code may be bound (printable keys, keypad, arrows, shift, ctrl, alt).
  static bool bindable(int code);
  // The key's name as the page shows it ("J", "Left Shift", "Up").
  static std::string keyName(int code);

  Bindings();  // the defaults
  // From the save: a bad or clashing stored binding falls back to the default, one log line each.
  static Bindings load();
  void save() const;
  // Counts the saves of this run, so the labels that show keys know when to read them again.
  static int generation();
  // Puts the bindings in force in the running engine's input.
  void apply() const;

  int key(int action) const { return keys_[action]; }
  // Binds the action to code. Another action on that key gets this action's old key; its index
  // is returned (else -1). An unbindable code changes nothing and returns -2.
  int rebind(int action, int code);
  void resetDefaults();
  // The keys in force for the help panels, one line ("Keys: drive W S A D, ...").
  std::string summary() const;
  // Physical key -> the default code it presses (0: none), for the keys that differ.
  std::map<int, int> remap() const;

 private:
  std::vector<int> keys_;
};
