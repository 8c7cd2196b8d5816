// zelto-convert code and escape, run as the real program.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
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

  // Runs zelto-convert with `args` (already quoted for the shell).
  Outcome Convert(const std::string& args, const std::string& stdin_name = "/dev/null") {
    const std::string command = std::string("'") + ZELTO_CONVERT + "' " + args + " <'" + stdin_name +
                                "' >'" + (dir_ / "out").string() + "' 2>'" + (dir_ / "err").string() + "'";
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

TEST_F(ConvertCommand, BadUsageIsStatusTwo) {
  const std::string file = "'" + Write("x.pas", "x\n").string() + "'";
  for (const std::string& args : std::vector<std::string>{
           "code " + file, "code --lang basic " + file, "code --lang", "code --lang pascal",
        "code --lang pascal " + file + " " + file, "code --lang pascal --fast " + file, "escape",
        "escape " + file + " " + file, "nosuch " + file}) {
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
