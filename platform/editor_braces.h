#pragma once
// Bracket highlighting: the bracket at the caret (or just before it) and its
// partner, or the bracket alone as unmatched. The control's own search reads
// on to the text's end when a bracket has no partner, 25 MB on every key in
// the middle of a 50 MB page; this one looks no farther than a reach.
#include <optional>

class wxStyledTextCtrl;

// How far from the bracket, in bytes, its partner is looked for.
constexpr int kBraceReach = 256 * 1024;

// The partner of the bracket at `at` as the control matches brackets (of the
// same colour, or not yet coloured, nesting counted): its position, or
// wxSTC_INVALID_POSITION when the text ends without one, or nullopt when none
// is within `reach`.
std::optional<int> MatchBrace(wxStyledTextCtrl* c, int at, int reach = kBraceReach);

// Marks the bracket at the caret and its partner; an unmatched one as such;
// nothing when the partner is out of reach or there is no bracket.
void HighlightBraces(wxStyledTextCtrl* c);
