/*
 * Spawns a program with three pipes as its standard streams and talks to it in newline-terminated
 * text. start() must succeed before the other calls are of use; send() then feeds the child, while
 * answer() and awaitLog() share readLine(), each with its own descriptor and its own buffer for
 * bytes read past a line. stop(), also run by the destructor, ends and reaps the child.
 */
#include "GameProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>

extern char** environ;

namespace {

double since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

bool GameProcess::start(const std::string& binary, const std::vector<std::string>& args,
                        const std::map<std::string, std::string>& env) {
  int in[2], out[2], err[2];
  if (pipe(in) != 0 || pipe(out) != 0 || pipe(err) != 0) return false;
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_adddup2(&files, in[0], 0);
  posix_spawn_file_actions_adddup2(&files, out[1], 1);
  posix_spawn_file_actions_adddup2(&files, err[1], 2);
  // File actions run in the order added, so the originals close only after the copies exist. A
  // child still holding in[1] would never see its own stdin end.
  for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) posix_spawn_file_actions_addclose(&files, fd);
  std::vector<std::string> argStrings = {binary};
  argStrings.insert(argStrings.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // These pointers reach into argStrings, which must not change again before the spawn.
  for (std::string& a : argStrings) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::map<std::string, std::string> merged;
  for (char** e = environ; *e; ++e) {
    const char* eq = std::strchr(*e, '=');
    if (eq) merged[std::string(*e, size_t(eq - *e))] = eq + 1;
  }
  // Applied last, so `env` wins over an inherited variable of the same name.
  for (const auto& [key, value] : env) merged[key] = value;
  std::vector<std::string> envStrings;
  for (const auto& [key, value] : merged) envStrings.push_back(key + "=" + value);
  std::vector<char*> envp;
  for (std::string& e : envStrings) envp.push_back(e.data());
  envp.push_back(nullptr);
  const int failed = posix_spawn(&pid_, binary.c_str(), &files, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&files);
  // The parent drops the child's ends; otherwise its reads would not reach end of file when the
  // child exits.
  close(in[0]);
  close(out[1]);
  close(err[1]);
  in_ = in[1];
  out_ = out[0];
  err_ = err[0];
  if (failed) pid_ = -1;
  return !failed;
}

GameProcess::~GameProcess() {
  stop();
  for (int fd : {in_, out_, err_})
    if (fd >= 0) close(fd);
}

void GameProcess::send(const std::string& line) {
  const std::string text = line + "\n";
  // After a short or failed write, later lines are silently dropped.
  if (in_ >= 0 && write(in_, text.data(), text.size()) != ssize_t(text.size())) {
    close(in_);
    in_ = -1;
  }
}

bool GameProcess::readLine(int fd, std::string& buffer, std::string& line, double seconds) {
  const auto start = std::chrono::steady_clock::now();
  for (;;) {
    // Checked before the deadline, so a line already buffered is returned even with no time left.
    if (const size_t end = buffer.find('\n'); end != std::string::npos) {
      line = buffer.substr(0, end);
      buffer.erase(0, end + 1);
      return true;
    }
    const double left = seconds - since(start);
    if (left <= 0) return false;
    pollfd p{fd, POLLIN, 0};
    // The added millisecond offsets truncation: 0.0004 s left waits 1 ms instead of spinning at 0.
    if (poll(&p, 1, int(left * 1000) + 1) <= 0) continue;
    char chunk[4096];
    const ssize_t n = read(fd, chunk, sizeof chunk);
    if (n <= 0) return false;
    buffer.append(chunk, size_t(n));
  }
}

bool GameProcess::answer(std::string& line, double seconds) { return readLine(out_, outBuffer_, line, seconds); }

bool GameProcess::awaitLog(const std::string& text, double seconds) {
  const auto start = std::chrono::steady_clock::now();
  std::string line;
  // All lines share one deadline: after 12 of 30 s, the next read gets 18. Lines that don't match
  // are consumed.
  while (readLine(err_, errBuffer_, line, seconds - since(start)))
    if (line.find(text) != std::string::npos) return true;
  return false;
}

void GameProcess::stop() {
  if (pid_ < 0) return;
  send(R"({"cmd":"quit"})");
  if (in_ >= 0) close(in_);
  in_ = -1;
  const auto start = std::chrono::steady_clock::now();
  int status = 0;
  while (waitpid(pid_, &status, WNOHANG) == 0) {
    // Drain the pipes so that a chatty game never blocks on a full one.
    for (int fd : {out_, err_}) {
      pollfd p{fd, POLLIN, 0};
      char chunk[4096];
      // Output drained here is discarded and doesn't reach the line buffers.
      if (poll(&p, 1, 5) > 0 && read(fd, chunk, sizeof chunk) <= 0) continue;
    }
    if (since(start) > 5.0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, &status, 0);
      break;
    }
  }
  // Makes a second stop(), such as the destructor's, return at once.
  pid_ = -1;
}
