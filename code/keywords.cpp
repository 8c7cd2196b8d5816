/*
 * Holds the two keyword lists and hands out the one that belongs to a language. KeywordsOf()
 * returns a pointer and a count into these arrays and copies nothing; the arrays live as long as
 * the program, so a KeywordList from it never dangles. The array sizes are repeated in the header,
 * and both places must change together when a word is added or removed. A size larger than the
 * list would leave empty entries at its end.
 */
#include "code/keywords.h"

namespace code {

// Order kept as the lists were drawn up; matching does not depend on it.
const std::array<std::string_view, 111> PascalKeywords = {
    "If", "Do", "And", "As", "Of", "End", "in", "Far", "Cdecl", "Is",
    "Read", "Case", "on", "Label", "Mod", "File", "Or", "Asm", "name", "Nil",
    "To", "Div", "Begin", "Near", "For", "Shl", "Packed", "Else", "Var", "Final",
    "Set", "package", "Shr", "Sealed", "Then", "Not", "Pascal", "Raise", "Class", "Object",
    "Index", "Out", "Goto", "While", "Xor", "Safecall", "With", "Dispid", "Public", "Record",
    "Array", "Try", "Inline", "Unit", "Uses", "Helper", "Repeat", "Type", "Default", "Dynamic",
    "Message", "Stdcall", "Const", "Except", "Write", "Until", "Finally", "Stored", "Interface",
    "deprecated",
    "Abstract", "Forward", "Library", "String", "Program", "Downto", "Private", "overload",
    "Inherited", "Assembler",
    "Readonly", "Absolute", "contains", "Published", "Override", "Threadvar", "Export",
    "Nodefault", "External", "Automated",
    "Register", "platform", "Function", "Virtual", "Procedure", "Protected", "Operator",
    "requires", "Exports", "Implements",
    "Dispinterface", "Reintroduce", "Property", "Finalization", "Destructor", "Writeonly",
    "Constructor", "Implementation", "Initialization", "Resourcestring", "Stringresource",
};

// The forms with one and two underscores need entries of their own: an underscore is no delimiter,
// so "cdecl" does not match inside "__cdecl".
const std::array<std::string_view, 90> CppKeywords = {
    "if", "do", "cdecl", "case", "_cdecl", "__cdecl", "char", "asm", "_asm", "__asm",
    "catch", "for", "break", "else", "new", "__int8", "__int16", "int", "__int32", "__int64",
    "false", "bool", "long", "void", "enum", "_pascal", "__pascal", "pascal", "class", "float",
    "this", "goto", "auto", "__thread", "while", "friend", "signed", "double", "__try", "try",
    "__dispid", "true", "public", "inline", "__rtti", "__classid", "__declspec", "using", "const",
    "default",
    "_stdcall", "union", "__stdcall", "static", "__except", "wchar_t", "mutable", "_fastcall",
    "__fastcall", "short",
    "typeid", "sizeof", "throw", "interface", "extern", "__import", "_import", "private",
    "template", "__closure",
    "unsigned", "return", "volatile", "_export", "__export", "__published", "explicit",
    "typename", "struct", "register",
    "continue", "__automated", "virtual", "protected", "operator", "dynamic_cast", "const_cast",
    "static_cast", "__property", "reinterpret_cast",
};

KeywordList KeywordsOf(Language language) {
  switch (language) {
    case Language::kPascal: return {PascalKeywords.data(), PascalKeywords.size()};
    case Language::kCpp: return {CppKeywords.data(), CppKeywords.size()};
    case Language::kNone: break;
  }
  // kNone comes here, as would a value outside the enum. The list has a null first and a count of
  // 0, so begin() equals end() and a loop over it runs no times.
  return {};
}

}  // namespace code
