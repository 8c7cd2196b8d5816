/*
 * Builds the source by repeating one fixed unit of Pascal or C++ until the asked size is reached.
 * Each copy gets a single number for all its marks, so names agree within a copy and mostly differ
 * between copies. The generator has a constant seed, which makes the bytes repeatable.
 */
#include "bench/code/sample_source.h"

#include <random>
#include <string_view>

namespace {

// "@" stands for a number that changes from one copy to the next.
constexpr std::string_view kPascalUnit = R"(procedure TForm@.Button@Click(Sender: TObject);
var
  i, Count@: Integer;
  S: string;
begin
  { walk the items; begin and end in a comment }
  for i := 0 to Count@ - 1 do
  begin
    if (i mod 3 = 0) and (S <> '') then
      S := S + 'item ' + IntToStr(i) + '<br>'
    else
      Inc(Count@);
    Items[i].Caption := Format('%d & %s', [i, S]);
  end;
  while Count@ > 0 do Dec(Count@);
	Result := (A < B) or Not Assigned(FList@);
  case Kind of
    kA: Exit;
    kB, kC: raise EConvertError.Create('bad "kind"');
  END;
end;

function TList@.IndexOf(const Item: Pointer): Integer;
begin
  Result := 0;
  repeat
    Inc(Result)
  until (Result >= FCount) Or (FItems^[Result] = Item);
end;

)";

// Only data to convert, never compiled here. One line is indented by a tab among others using
// spaces, and & stands both in code and in a string.
constexpr std::string_view kCppUnit = R"(template <typename T, std::size_t N@>
class Buffer@ : public Base<T> {
 public:
  explicit Buffer@(const std::vector<T>& items) : size_(items.size()) {
    // copy the items; if and while in a comment
    for (std::size_t i = 0; i < N@ && i < items.size(); ++i) {
      if (items[i] != T() || i % 3 == 0) data_[i] = items[i];
      else continue;
    }
  }
  bool Empty() const { return size_ == 0; }
  const T& operator[](std::size_t i) const { return data_[i]; }
	static_cast<void>(sizeof(T));
 private:
  T data_[N@];
  unsigned long size_ = 0;
};

int Count@(const char* s) {
  int n = 0;
  while (*s) { if (*s++ == '"') ++n; }
  auto p = reinterpret_cast<const unsigned char*>(s);
  std::cout << "count: " << n << " & " << (p != nullptr) << std::endl;
  return n > 0 ? n : -1;
}

)";

}  // namespace

std::string SampleSource(code::Language language, std::size_t bytes) {
  const std::string_view unit = language == code::Language::kCpp ? kCppUnit : kPascalUnit;
  std::mt19937 rng(12345);
  std::string out;
  // The last copy can run past the size by up to its own length, numbers included; two units of
  // room cover that without reallocating.
  out.reserve(bytes + unit.size() * 2);
  while (out.size() < bytes) {
    // From 0 to 99999, so copies differ in length: with 42, "Buffer@" becomes "Buffer42".
    const std::string number = std::to_string(rng() % 100000);
    for (const char c : unit) {
      if (c == '@') out += number;
      else out += c;
    }
  }
  return out;
}
