#pragma once
// Column (rectangular) selections as Alt+drag or Alt+Shift+arrows make them,
// and a check that an edit left everything outside the column alone.
#include <gtest/gtest.h>
#include <string_view>

class Editor;

// The lines the column tests start from.
inline constexpr std::string_view kColumnLines = "abcdef\nghijkl\nmnopqr";

// A corner of a column: line and column in characters, counted from 1. A
// column past the line's end lies in virtual space, where the control allows it.
struct Corner {
  int line;
  int column;
};

// Selects the column between two corners, `anchor` where the drag began.
void SelectColumn(Editor& editor, Corner anchor, Corner caret);

// Loads `joined_lines` and selects the column of columns 2-3 over all three
// lines, the case every column test shares.
void StartWithColumn(Editor& editor, std::string_view joined_lines = kColumnLines);

// Each line of `after` (lines joined by LF) still starts with what stood left
// of the characters `first`..`last` (from 1) in the same line of `before` and
// ends with what stood right of them, and no line came or went.
testing::AssertionResult KeptOutsideColumn(std::string_view before, std::string_view after, int first, int last);
