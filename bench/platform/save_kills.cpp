// Kills saves of a big file at random moments and counts what each kill left:
// the old content, the new, or something else, and any other file beside it.
// A measurement, not a test (tests/platform/file_save_interrupted_test.cpp kills smaller
// saves): zelto_save_kills [MiB] [kills] [folder], by default 50 MiB, 30 kills,
// in the temporary folder.
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "platform/file_io.h"
#include "tests/support/files.h"

namespace fs = std::filesystem;

namespace {

// Removes and counts what is in `dir` beside `keep`.
int RemoveOthers(const std::string& dir, const std::string& keep) {
  int others = 0;
  for (const auto& entry : fs::directory_iterator(dir)) {
    if (entry.path().filename() == keep) continue;
    ++others;
    fs::remove(entry.path());
  }
  return others;
}

}  // namespace

int main(int argc, char** argv) {
  const std::size_t mib = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 50;
  const int kills = argc > 2 ? std::atoi(argv[2]) : 30;
  std::string dir = (fs::path(argc > 3 ? argv[3] : fs::temp_directory_path().string()) / "zelto-kills-XXXXXX").string();
  if (!::mkdtemp(&dir[0])) {
    std::perror("mkdtemp");
    return 1;
  }
  const std::string doc = dir + "/doc.htm";
  const std::string old_bytes(mib << 20, 'o'), new_bytes((mib << 20) + 1, 'n');

  // Timed as each killed save runs: right after the old file was written.
  std::string error;
  std::chrono::duration<double> save_time{};
  for (int run = 0; run < 2; ++run) {
    Spit(doc, old_bytes);
    const auto start = std::chrono::steady_clock::now();
    if (!fileio::WriteFileAtomically(doc, new_bytes, &error)) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return 1;
    }
    save_time = std::max(save_time, std::chrono::duration<double>(std::chrono::steady_clock::now() - start));
  }
  std::printf("%zu MiB in %s: one save takes %.0f ms; %d kills, each at a random moment in 0-120 %% of that\n", mib,
              dir.c_str(), save_time.count() * 1000, kills);

  std::mt19937 random(std::random_device{}());
  std::uniform_real_distribution<double> moment(0.0, 1.2);
  int old_left = 0, new_left = 0, other_content = 0, kills_with_files = 0, files_left = 0;
  for (int kill = 0; kill < kills; ++kill) {
    Spit(doc, old_bytes);
    const pid_t pid = ::fork();
    if (pid == 0) ::_exit(fileio::WriteFileAtomically(doc, new_bytes, &error) ? 0 : 1);
    std::this_thread::sleep_for(save_time * moment(random));
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    const std::string now = Slurp(doc);
    (now == old_bytes ? old_left : now == new_bytes ? new_left : other_content)++;
    const int others = RemoveOthers(dir, "doc.htm");
    kills_with_files += others > 0;
    files_left += others;
  }
  fs::remove_all(dir);
  std::printf("old content %d, new content %d, anything else %d; other files left by %d kills (%d files)\n", old_left,
              new_left, other_content, kills_with_files, files_left);
  return other_content == 0 && files_left == 0 ? 0 : 1;
}
