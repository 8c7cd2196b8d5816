#include "encoding/encoding.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/case_name.h"
#include "tests/support/files.h"
#include "tests/support/word_processor_pages.h"

namespace {

using encoding::Encoding;

constexpr Encoding kCodePages[] = {Encoding::Windows1251, Encoding::Koi8R, Encoding::Cp866};

// A paragraph of Russian prose, in UTF-8.
const std::string kProse =
    "Мороз и солнце; день чудесный! Ещё ты дремлешь, друг прелестный, пора, красавица, проснись: "
    "открой сомкнуты негой взоры навстречу северной Авроры, звездою севера явись!";

std::string In(const std::string& utf8, Encoding e) {
  // Every character of the texts below is in all three code pages.
  return encoding::Encode(utf8, e);
}

struct DetectCase {
  const char* name;
  std::string bytes;
  Encoding expected;
};
void PrintTo(const DetectCase& c, std::ostream* os) { *os << c.name; }

const DetectCase kDetectCases[] = {
    {"Empty", "", Encoding::Utf8},
    {"Ascii", "<p>plain ASCII</p>\n", Encoding::Utf8},
    {"Utf8Russian", "<p>" + kProse + "</p>", Encoding::Utf8},
    {"Utf8WithBom", "\xEF\xBB\xBF<p>" + kProse + "</p>", Encoding::Utf8},
    // A byte-order mark says UTF-8 even where a tag says otherwise.
    {"BomBeforeWindows1251Bytes", "\xEF\xBB\xBF<meta charset=windows-1251><p>" + In(kProse, Encoding::Windows1251),
     Encoding::Bytes},
    {"MetaCharsetWindows1251", "<meta charset=\"windows-1251\"><p>\xCF\xF0\xE8", Encoding::Windows1251},
    {"MetaCharsetCp1251", "<META CHARSET=cp1251>\xCF\xF0\xE8", Encoding::Windows1251},
    {"MetaCharsetXCp1251", "<meta charset='x-cp1251'>\xCF\xF0\xE8", Encoding::Windows1251},
    {"HttpEquivWindows1251",
     "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1251\">\xCF\xF0\xE8",
     Encoding::Windows1251},
    {"MetaCharsetKoi8R", "<meta charset=koi8-r>\xF0\xD2\xC9", Encoding::Koi8R},
    {"HttpEquivKoi8", "<meta http-equiv=Content-Type content=\"text/html; charset=KOI8\">\xF0\xD2\xC9",
     Encoding::Koi8R},
    {"MetaCharsetCp866", "<meta charset=cp866>\x8F\xE0\xA8", Encoding::Cp866},
    {"MetaCharsetIbm866", "<meta charset=ibm866>\x8F\xE0\xA8", Encoding::Cp866},
    {"MetaCharset866", "<meta charset=866>\x8F\xE0\xA8", Encoding::Cp866},
    // The declaration wins over the letters: these are windows-1251 letters.
    {"DeclarationBeforeLetters", "<meta charset=koi8-r>" + In(kProse, Encoding::Windows1251), Encoding::Koi8R},
    // Only the first 4 KB are searched for a declaration: the letters ("При" in windows-1251) decide.
    {"DeclarationPast4K", std::string(4096, ' ') + "<meta charset=koi8-r>\xCF\xF0\xE8", Encoding::Windows1251},
    {"UndeclaredWindows1251Prose", "<p>" + In(kProse, Encoding::Windows1251) + "</p>", Encoding::Windows1251},
    {"UndeclaredKoi8RProse", "<p>" + In(kProse, Encoding::Koi8R) + "</p>", Encoding::Koi8R},
    {"UndeclaredCp866Prose", "<p>" + In(kProse, Encoding::Cp866) + "</p>", Encoding::Cp866},
    // Another charset declared: the letters decide.
    {"OtherDeclarationWindows1251Prose", "<meta charset=iso-8859-1>" + In(kProse, Encoding::Windows1251),
     Encoding::Windows1251},
    // "Привет, мир": too few letters to count, but they read as words in windows-1251 only.
    {"ShortWindows1251", "\xCF\xF0\xE8\xE2\xE5\xF2, \xEC\xE8\xF0", Encoding::Windows1251},
    // A single letter may be anything.
    {"OneLetter", "<p>\xDF</p>", Encoding::Bytes},
    // German in Latin-1, and a mix of every high byte: no code page is clearly ahead.
    {"Latin1German",
     "Gr\xF6\xDF\x65 \xDC\x62\x65rma\xDF caf\xE9 na\xEFve f\xFCr \xC4pfel \xF6\x66ter, \xFC\x62\x65r \xC4rger, "
     "Sch\xF6nheit",
     Encoding::Bytes},
    {"EveryHighByte",
     [] {
       std::string s;
       for (int b = 0x80; b < 0x100; ++b) s.push_back(static_cast<char>(b));
       return s;
     }(),
     Encoding::Bytes},
};

class Detect : public testing::TestWithParam<DetectCase> {};

TEST_P(Detect, ReadsTheBytesAsExpected) {
  EXPECT_EQ(encoding::Name(encoding::Detect(GetParam().bytes)), std::string(encoding::Name(GetParam().expected)));
}

INSTANTIATE_TEST_SUITE_P(Bytes, Detect, testing::ValuesIn(kDetectCases), CaseName());

// Short pages: a few Russian words in each code page are read in it.
struct Words {
  const char* name;
  const char* text;
};
void PrintTo(const Words& c, std::ostream* os) { *os << c.name; }

class ShortWords : public testing::TestWithParam<Words> {};

TEST_P(ShortWords, AreReadInTheirCodePage) {
  for (const Encoding e : kCodePages) {
    const std::string page = "<p>" + In(GetParam().text, e) + "</p>\n";
    EXPECT_EQ(encoding::Name(encoding::Detect(page)), std::string(encoding::Name(e))) << encoding::Name(e);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Russian, ShortWords,
    testing::Values(Words{"Korotko", "Коротко"}, Words{"privet", "привет"}, Words{"Glavnaya", "Главная"},
                    Words{"DostavkaIOplata", "Доставка и оплата"}, Words{"ONas", "О нас"}, Words{"da", "да"},
                    Words{"LichnyjKabinet", "Личный кабинет"}, Words{"Vperyod", "Вперёд"},
                    Words{"Obyavleniya", "Объявления"}, Words{"Syomka", "Съёмка"}, Words{"Vyuga", "Вьюга"},
                    Words{"eshchyo", "ещё"}, Words{"Yunost", "Юность"}, Words{"Ekho", "Эхо"}, Words{"Shchi", "Щи"},
                    Words{"Zhilyo", "Жильё"}, Words{"MyagkijZnak", "Мягкий знак"},
                    // Capitals alone are unsure; a word beside them settles it.
                    Words{"VnimanieProverka", "ВНИМАНИЕ: Проверка"},
                    Words{"StranitsaNeNajdena", "Страница не найдена"}, Words{"tseny", "цены"}),
    CaseName());

// Short byte strings of other languages and junk stay bytes: they read as no
// Russian words in any of the three.
struct OtherBytes {
  const char* name;
  std::string bytes;
};
void PrintTo(const OtherBytes& c, std::ostream* os) { *os << c.name; }

class NotRussian : public testing::TestWithParam<OtherBytes> {};

TEST_P(NotRussian, StaysBytes) { EXPECT_EQ(encoding::Detect(GetParam().bytes), Encoding::Bytes); }

INSTANTIATE_TEST_SUITE_P(
    Bytes, NotRussian,
    testing::Values(OtherBytes{"Latin1Cafe", "<p>caf\xE9 cr\xE8me</p>"},
                    OtherBytes{"Latin1Grosse", "<p>Gr\xF6\xDF\x65</p>"},
                    OtherBytes{"Latin1Naive", "<p>na\xEFve, \xC4pfel</p>"},
                    OtherBytes{"Latin1Ete", "<p>\xE9t\xE9</p>"},
                    OtherBytes{"Latin1Signs", "<p>\xA9 2024, \xBD kg, \xA3\x35</p>"},
                    OtherBytes{"Latin1Spanish", "<p>\xA1Hola! \xBFQu\xE9 tal? ma\xF1\x61na</p>"},
                    OtherBytes{"Windows1252Quotes", "<p>It\x92s \x93quoted\x94\x85</p>"},
                    OtherBytes{"NoBreakSpaces", "<p>a\xA0\xA0" "b</p>"},
                    OtherBytes{"Binary", "\x01\xC0\xC1\x02\xEE\xF0"},
                    OtherBytes{"HighBytesInAWord", "<p>x\x80\x81y</p>"}),
    CaseName());

TEST(Encoding, EveryByteRoundTripsInEveryCodePage) {
  std::string all;
  for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
  for (const Encoding e : kCodePages) {
    const std::string text = encoding::Decode(all, e);
    EXPECT_TRUE(encoding::IsValidUtf8(text)) << encoding::Name(e);
    EXPECT_EQ(encoding::Encode(text, e), all) << encoding::Name(e);
    // Decoded text fits as it is: nothing to rewrite when it is put back in.
    EXPECT_FALSE(encoding::Fit(text, e)) << encoding::Name(e);
  }
}

TEST(Encoding, DecodesRussianLettersAndWindows1251Unassigned) {
  EXPECT_EQ(encoding::Decode("\xCF\xF0\xE8\xE2\xE5\xF2", Encoding::Windows1251), "Привет");
  EXPECT_EQ(encoding::Decode("\xF0\xD2\xC9\xD7\xC5\xD4", Encoding::Koi8R), "Привет");
  EXPECT_EQ(encoding::Decode("\x8F\xE0\xA8\xA2\xA5\xE2", Encoding::Cp866), "Привет");
  EXPECT_EQ(encoding::Decode("\x88\x98", Encoding::Windows1251), "€\xC2\x98");
  // UTF-8 and raw bytes pass unchanged.
  EXPECT_EQ(encoding::Decode("\xCF\xF0", Encoding::Utf8), "\xCF\xF0");
  EXPECT_EQ(encoding::Encode("\xCF\xF0", Encoding::Bytes), "\xCF\xF0");
}

struct FitCase {
  const char* name;
  Encoding encoding;
  std::string text;
  std::string fit;  // empty: the text goes in as it is
};
void PrintTo(const FitCase& c, std::ostream* os) { *os << c.name; }

const FitCase kFitCases[] = {
    {"AsciiAsItIs", Encoding::Windows1251, "<b>x</b>", ""},
    {"RussianAsItIs", Encoding::Koi8R, "Ёжик в тумане", ""},
    {"EuroInWindows1251AsItIs", Encoding::Windows1251, "5 €", ""},
    {"EuroInKoi8R", Encoding::Koi8R, "5 € ж", "5 &#8364; ж"},
    {"EuroInCp866", Encoding::Cp866, "€", "&#8364;"},
    {"AccentedLatin", Encoding::Windows1251, "café", "caf&#233;"},
    {"Emoji", Encoding::Cp866, "a😀b", "a&#128512;b"},
    // Bytes that are not UTF-8 are bytes of the page's code page.
    {"RawWindows1251Bytes", Encoding::Windows1251, "<p>\xCF\xF0\xE8</p>", "<p>При</p>"},
    {"RawKoi8RBytes", Encoding::Koi8R, "\xF0\xD2\xC9", "При"},
    {"RawByteAndEuro", Encoding::Koi8R, "\xF0 €", "П &#8364;"},
    {"Utf8PageTakesAll", Encoding::Utf8, "€\xCF", ""},
    {"RawBytesPageTakesAll", Encoding::Bytes, "€\xCF", ""},
};

class Fit : public testing::TestWithParam<FitCase> {};

TEST_P(Fit, RewritesWhatTheCodePageLacks) {
  const FitCase& c = GetParam();
  const std::optional<std::string> fit = encoding::Fit(c.text, c.encoding);
  EXPECT_EQ(fit.value_or(""), c.fit);
  // What is put in is written as it shows.
  const std::string shown = fit.value_or(c.text);
  EXPECT_EQ(encoding::Decode(encoding::Encode(shown, c.encoding), c.encoding), shown);
}

INSTANTIATE_TEST_SUITE_P(Texts, Fit, testing::ValuesIn(kFitCases), CaseName());

// Characters as the editor shows them: a well-formed character is one, and
// so is each byte that is not part of one; a tab reaches the next tab stop.
TEST(Encoding, CountsCharactersAndColumns) {
  EXPECT_EQ(encoding::CountChars(""), 0u);
  EXPECT_EQ(encoding::CountChars("abc"), 3u);
  EXPECT_EQ(encoding::CountChars("Жук"), 3u);
  EXPECT_EQ(encoding::CountChars("a😀€é"), 4u);
  EXPECT_EQ(encoding::CountChars("a\xFF" "b"), 3u);
  EXPECT_EQ(encoding::CountChars("\xE0\x80"), 2u);        // overlong: two bytes, two boxes
  EXPECT_EQ(encoding::CountChars("\xD0"), 1u);             // cut short at the end
  EXPECT_EQ(encoding::CountChars("\xCF\xF0\xE8"), 3u);     // windows-1251 bytes shown raw
  EXPECT_EQ(encoding::CountChars("a\tb"), 3u);
  EXPECT_EQ(encoding::CountColumns("\tЖ", 2), 3u);
  EXPECT_EQ(encoding::CountColumns("ab\t", 4), 4u);
  EXPECT_EQ(encoding::CountColumns("abcd\t", 4), 8u);
  EXPECT_EQ(encoding::CountColumns("a\t\t", 2), 4u);
  // Long runs go eight bytes a step: a tab or a letter inside one still counts.
  const std::string run = std::string(21, 'x') + "\t" + std::string(13, 'y') + "ё" + std::string(9, 'z');
  EXPECT_EQ(encoding::CountChars(run), 21u + 1 + 13 + 1 + 9);
  EXPECT_EQ(encoding::CountColumns(run, 2), 22u + 13 + 1 + 9);
}

TEST(Encoding, CharsetLabels) {
  for (const char* label : {"windows-1251", "CP1251", "x-cp1251", "win-1251"})
    EXPECT_EQ(encoding::FromCharset(label), Encoding::Windows1251) << label;
  for (const char* label : {"koi8-r", "KOI8-R", "koi8", "koi8_r", "cskoi8r"})
    EXPECT_EQ(encoding::FromCharset(label), Encoding::Koi8R) << label;
  for (const char* label : {"cp866", "IBM866", "866", "csibm866"})
    EXPECT_EQ(encoding::FromCharset(label), Encoding::Cp866) << label;
  for (const char* label : {"", "utf-8", "koi8-u", "windows-1252", "iso-8859-5"})
    EXPECT_FALSE(encoding::FromCharset(label)) << label;
}

// The word processors' pages: those in windows-1251 bytes are read as
// windows-1251, and every one comes back byte for byte.
class Fixture : public testing::TestWithParam<WordProcessorPage> {};

TEST_P(Fixture, IsReadInItsEncodingAndRoundTrips) {
  const std::string bytes = Slurp(PathOf(GetParam()));
  ASSERT_FALSE(bytes.empty());
  const Encoding e = encoding::Detect(bytes);
  EXPECT_EQ(encoding::Name(e), std::string(GetParam().encoding));
  EXPECT_TRUE(encoding::Encode(encoding::Decode(bytes, e), e) == bytes);
}

INSTANTIATE_TEST_SUITE_P(WordProcessors, Fixture, testing::ValuesIn(kWordProcessorPages), CaseName());

}  // namespace
