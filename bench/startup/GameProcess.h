#pragma once
// The game binary as a child process: its stdin feeds a driver script, its stdout (answers)
// and stderr (the echoed log) are read line by line, each wait bounded.

#include <sys/types.h>

#include <map>
#include <string>
#include <vector>

class GameProcess {
 public:
  // Starts `binary` with `args`, its environment plus `env`; false when it cannot start.
  bool start(const std::string& binary, const std::vector<std::string>& args,
             const std::map<std::string, std::string>& env);
  ~GameProcess();

  // Writes one script line.
  void send(const std::string& line);
  // The next answer on stdout; false at the end or after `seconds`.
  bool answer(std::string& line, double seconds);
  // Reads stderr until a line containing `text`; false at the end or after `seconds`.
  bool awaitLog(const std::string& text, double seconds);
  // Sends quit and waits for the exit (killing it after a few seconds).
  void stop();

 private:
  bool readLine(int fd, std::string& buffer, std::string& line, double seconds);

  pid_t pid_ = -1;
  int in_ = -1, out_ = -1, err_ = -1;
  std::string outBuffer_, errBuffer_;
};
