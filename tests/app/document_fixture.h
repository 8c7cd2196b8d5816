#pragma once
// A frame with a real editor set up as the main editor (EditorFrame), and a
// folder of its own for the files a test reads and writes.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/editor_frame.h"
#include "tests/support/files.h"

class DocumentFixture : public WithEditorFrame<> {
 protected:
  std::string Path(const std::string& name) const { return folder_.Path(name); }
  // The whole text as the editor holds it (lines joined by LF).
  std::string Shown() { return ed().Content(); }

  TempFolder folder_{"document"};
  const std::string dir_ = folder_.Dir();
};
