#pragma once
// A plain frame holding a real editor control set up as the main editor, and a
// folder of its own for the files a test reads and writes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <wx/frame.h>

#include "platform/editor.h"

class wxStyledTextCtrl;

class DocumentFixture : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  std::string Path(const std::string& name) const { return dir_ + "/" + name; }
  // The whole text as the editor holds it (lines joined by LF).
  std::string Shown() const { return editor_->Content(); }

  wxFrame* frame_ = nullptr;
  wxStyledTextCtrl* control_ = nullptr;
  std::unique_ptr<Editor> editor_;
  std::string dir_;
};

std::string Slurp(const std::string& path);
void Spit(const std::string& path, const std::string& bytes);
bool Exists(const std::string& path);
// Every byte value once, in order.
std::string AllByteValues();
