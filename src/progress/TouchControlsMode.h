#pragma once
// When the on-screen controls show: "auto" (on a touch or click on them, hidden again after a
// few seconds of keyboard or gamepad use), "always" or "never". Kept in the save as
// "TouchControls"; the value in force is class-wide, so a change shows at once.

class TouchControlsMode {
 public:
  enum Mode { Auto = 0, Always = 1, Never = 2 };

  // Reads the save into the value in force; a bad stored value falls back to Auto, one log line.
  static int load();
  // Stores a mode and puts it in force; a value out of range stores Auto.
  static void save(int mode);
  static int current() { return current_; }

 private:
  static int current_;
};
