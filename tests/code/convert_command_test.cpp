// zelto-convert run as the real program: code and escape, and what every
// subcommand shares (reading, messages, help).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Outcome {
  int status = -1;
  std::string out;
  std::string err;
};

class ConvertCommand : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("zelto-code-command-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  fs::path Write(const std::string& name, const std::string& bytes) {
    const fs::path path = dir_ / name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  static std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  // Runs zelto-convert with `args` (already quoted for the shell). `before`
  // goes in front of the command in the same shell: a pipe into it, a limit.
  // A run that hangs is stopped and gives the status 124. The limit is far
  // beyond any run's time, so that a loaded machine does not reach it.
  Outcome Convert(const std::string& args, const std::string& stdin_name = "/dev/null",
                  const std::string& before = "") {
    const std::string command = before + "timeout 120 '" + ZELTO_CONVERT + "' " + args +
                                (stdin_name.empty() ? "" : " <'" + stdin_name + "'") + " >'" + (dir_ / "out").string() +
                                "' 2>'" + (dir_ / "err").string() + "'";
    const int raw = std::system(command.c_str());
    Outcome run;
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.out = Read(dir_ / "out");
    run.err = Read(dir_ / "err");
    return run;
  }

  fs::path dir_;
};

TEST_F(ConvertCommand, CodeReadsLinesAsTheEditorDoes) {
  // CR LF, a lone CR and no final line end: the editor's lines all the same.
  const fs::path file = Write("example.pas", "if a<b then\r\n  x := 'end';\r\rend");
  const Outcome run = Convert("code --lang pascal '" + file.string() + "'");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out,
            "<b>if</b> a&lt;b <b>then</b><br/>\n&nbsp;&nbsp;&nbsp;&nbsp;  x := 'end';<br/>\n"
            "<br/>\n<b>end</b><br/>\n");
  EXPECT_EQ(run.err, "");
}

TEST_F(ConvertCommand, CodeFromStandardInputInCpp) {
  const fs::path file = Write("in.cpp", "(int)x; begin\n");
  const Outcome run = Convert("code --lang=cpp -", file.string());
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "(<b>int</b>)x; begin<br/>\n");
}

TEST_F(ConvertCommand, EmptyFileGivesNothing) {
  const fs::path file = Write("empty", "");
  EXPECT_EQ(Convert("code --lang pascal '" + file.string() + "'").out, "");
  EXPECT_EQ(Convert("escape '" + file.string() + "'").out, "");
}

TEST_F(ConvertCommand, EscapeKeepsEveryOtherByte) {
  const std::string bytes = std::string("a<b>&\"c'\r\n\xd0\xb1\t", 13) + std::string(1, '\0') + "\r";
  const Outcome run = Convert("escape '" + Write("raw", bytes).string() + "'");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, std::string("a&lt;b&gt;&amp;&quot;c'\r\n\xd0\xb1\t") + std::string(1, '\0') + "\r");
}

TEST_F(ConvertCommand, UnreadableFileIsOneLineAndStatusOne) {
  const std::string missing = (dir_ / "missing.pas").string();
  for (const std::string& args : {"code --lang cpp '" + missing + "'", "escape '" + missing + "'"}) {
    const Outcome run = Convert(args);
    EXPECT_EQ(run.status, 1) << args;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "zelto-convert: Unable to open file \"" + missing + "\": No such file or directory\n");
  }
  const Outcome folder = Convert("escape '" + dir_.string() + "'");
  EXPECT_EQ(folder.status, 1);
  EXPECT_EQ(folder.err, "zelto-convert: Unable to open file \"" + dir_.string() + "\": Is a directory\n");
}

// Each subcommand, as it is called on FILE.
const char* const kCommands[] = {"tables", "code --lang pascal", "escape"};

TEST_F(ConvertCommand, StandardInputMayBeAPipe) {
  const Outcome run = Convert("escape -", "", "printf 'a<b' | ");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "a&lt;b");
}

TEST_F(ConvertCommand, WhatIsNotARegularFileIsRefusedAtOnce) {
  // A named pipe without a writer, and a link to a device that never ends.
  const std::string fifo = (dir_ / "pipe.htm").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string zero = (dir_ / "zero.html").string();
  fs::create_symlink("/dev/zero", zero);
  for (const char* command : kCommands) {
    for (const std::string& file : {fifo, zero}) {
      const Outcome run = Convert(std::string(command) + " '" + file + "'");
      EXPECT_EQ(run.status, 1) << command << " " << file;
      EXPECT_EQ(run.out, "");
      EXPECT_EQ(run.err, "zelto-convert: Unable to open file \"" + file + "\": Not a regular file\n");
    }
  }
}

TEST_F(ConvertCommand, RunningOutOfMemoryIsOneLineAndStatusOne) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer needs more address space than the limit leaves";
#endif
  // With 128 MiB of address space: 80 MiB are read but leave no room for the
  // conversion's copy; 512 MiB cannot be read at all. Both files are sparse.
  // Only the tables need the whole page; the others take it a piece at a time
  // (CodeAndEscapeNeedNoMoreMemoryForMoreInput).
  const std::string limit = "ulimit -v 131072 && ";
  const fs::path readable = Write("readable.htm", "");
  fs::resize_file(readable, 80u << 20);
  const fs::path too_big = Write("too_big.htm", "");
  fs::resize_file(too_big, 512u << 20);
  for (const char* command : {"tables"}) {
    for (const fs::path& file : {readable, too_big}) {
      const Outcome run = Convert(std::string(command) + " '" + file.string() + "'", "/dev/null", limit);
      EXPECT_EQ(run.status, 1) << command << " " << file;  // not 134 from abort()
      EXPECT_EQ(run.out, "");
      EXPECT_EQ(run.err, "zelto-convert: Not enough memory to open file \"" + file.string() + "\"\n");
    }
  }
}

TEST_F(ConvertCommand, CodeAndEscapeNeedNoMoreMemoryForMoreInput) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer needs more address space than the limit leaves";
#endif
  // With 128 MiB of address space, inputs that would not fit once: a sparse
  // file, and through a pipe one line of spaces (thirteen times the output)
  // and one run of letters. Only the output's size is kept.
  constexpr std::uint64_t kSize = 160u << 20;
  const fs::path sparse = Write("sparse.htm", "");
  fs::resize_file(sparse, kSize);
  const std::string file = "'" + sparse.string() + "'";
  const std::string spaces = "head -c " + std::to_string(kSize) + " /dev/zero | tr '\\0' ' ' | ";
  const std::string letters = "head -c " + std::to_string(kSize) + " /dev/zero | tr '\\0' x | ";
  const struct {
    std::string before, args;
    std::uint64_t size;
  } cases[] = {
      {"", "escape " + file, kSize},
      {"", "code --lang cpp " + file, kSize + 6},  // NUL is no line end
      {spaces, "code --lang pascal -", kSize * 13 + 6},
      {letters, "code --lang cpp -", kSize + 6},
      {letters, "escape -", kSize},
  };
  for (const auto& c : cases) {
    const std::string status = (dir_ / "status").string(), size = (dir_ / "size").string();
    const std::string command = c.before + "(ulimit -v 131072 && timeout 120 '" + ZELTO_CONVERT + "' " + c.args +
                                "; echo $? >'" + status + "') | wc -c >'" + size + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    EXPECT_EQ(Read(status), "0\n") << c.args;
    EXPECT_EQ(Read(size), std::to_string(c.size) + "\n") << c.args;
  }
}

TEST_F(ConvertCommand, AnOutputThatCannotBeWrittenIsOneLineAndStatusOne) {
  // Several pieces' worth, so that the streamed commands fail half way.
  std::string page = "<table><tr><td>a</td></tr></table>\n";
  while (page.size() < (3u << 20)) page += page;
  const fs::path file = Write("page.htm", page);
  for (const char* command : kCommands) {
    const std::string err = (dir_ / "err").string();
    const std::string line = std::string("'") + ZELTO_CONVERT + "' " + command + " '" + file.string() +
                             "' >/dev/full 2>'" + err + "'";
    const int raw = std::system(line.c_str());
    EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 1) << command;
    EXPECT_EQ(Read(err), "zelto-convert: Unable to write the output: No space left on device\n") << command;
  }
}

TEST_F(ConvertCommand, EachCommandPrintsItsHelp) {
  const std::pair<const char*, const char*> commands[] = {
      {"tables", "tables FILE"}, {"code", "code --lang pascal|cpp FILE"}, {"escape", "escape FILE"}};
  for (const auto& [command, usage] : commands) {
    for (const char* option : {"--help", "-h"}) {
      const Outcome run = Convert(std::string(command) + " " + option);
      EXPECT_EQ(run.status, 0) << command << " " << option;
      EXPECT_EQ(run.out.rfind(std::string("Usage: zelto-convert ") + usage + "\n", 0), 0u) << run.out;
      EXPECT_NE(run.out.find("Exit status:"), std::string::npos);
      EXPECT_EQ(run.err, "");
    }
  }
}

TEST_F(ConvertCommand, BadUsageIsStatusTwo) {
  const std::string file = "'" + Write("x.pas", "x\n").string() + "'";
  for (const std::string& args :
       std::vector<std::string>{"code " + file, "code --lang basic " + file, "code --lang", "code --lang pascal",
                                "code --lang pascal " + file + " " + file, "code --lang pascal --fast " + file,
                                "escape", "escape " + file + " " + file, "nosuch " + file}) {
    const Outcome run = Convert(args);
    EXPECT_EQ(run.status, 2) << args;
    EXPECT_EQ(run.out, "") << args;
    EXPECT_NE(run.err, "") << args;
  }
}

TEST_F(ConvertCommand, HelpListsBothCommands) {
  const Outcome run = Convert("--help");
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.out.find("code --lang pascal|cpp FILE"), std::string::npos);
  EXPECT_NE(run.out.find("escape FILE"), std::string::npos);
}

}  // namespace
