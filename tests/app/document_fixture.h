#pragma once
// A frame with a real editor set up as the main editor (EditorFrame), and a
// folder of its own for the files a test reads and writes.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/editor_frame.h"

class DocumentFixture : public WithEditorFrame<> {
 protected:
  void SetUp() override;
  void TearDown() override;

  std::string Path(const std::string& name) const { return dir_ + "/" + name; }
  // The whole text as the editor holds it (lines joined by LF).
  std::string Shown() { return ed().Content(); }

  std::string dir_;
};

std::string Slurp(const std::string& path);
void Spit(const std::string& path, const std::string& bytes);
bool Exists(const std::string& path);
// Every byte value once, in order.
std::string AllByteValues();
