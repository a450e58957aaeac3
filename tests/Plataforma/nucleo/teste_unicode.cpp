// Text by Unicode's rules, as the Mac's Core Foundation gives it: strings from UTF-16, lower case
// for no language in particular, and the predefined set of decimal digits.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "Plataforma/CoreFoundation.h"

using namespace mac;

namespace {

TEST(Unicode, stringDeUtf16EmMinusculas) {
  struct Caso {
    std::u16string utf16;
    std::optional<std::string> texto;  // absent: no string is made
    std::string minusculas;
  };
  const Caso casos[] = {
      {u"ABC", "ABC", "abc"},
      {u"ÇÃO", "ÇÃO", "ção"},
      {u"ΣΑ", "ΣΑ", "σα"},  // Greek
      {u"Ж", "Ж", "ж"},     // Cyrillic
      {u"ß", "ß", "ß"},     // no lower case of its own
      {u"😀", "😀", "😀"},     // a surrogate pair is one character
      {u"", "", ""},
      {std::u16string(1, u'\xD800'), std::nullopt, ""},  // a lone surrogate is no text
      {std::u16string(u"a") + u'\xDC00', std::nullopt, ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.texto.value_or("(sem texto)"));
    const auto s = adotar(CFStringCreateWithCharacters(kCFAllocatorDefault, c.utf16.data(),
                                                       static_cast<CFIndex>(c.utf16.size())));
    ASSERT_EQ(s != nullptr, c.texto.has_value());
    if (s) {
      EXPECT_EQ(textoDaString(s.get()), *c.texto);
    }
    EXPECT_EQ(textoEmMinusculas(s.get()), c.minusculas);
  }
  EXPECT_EQ(CFStringCreateWithCharacters(kCFAllocatorDefault, nullptr, 3), nullptr);
  EXPECT_EQ(CFStringCreateWithCharacters(kCFAllocatorDefault, u"a", -1), nullptr);
}

TEST(Unicode, digitosDecimaisDeTodaEscrita) {
  const CFCharacterSetRef digitos = CFCharacterSetGetPredefined(kCFCharacterSetDecimalDigit);
  ASSERT_NE(digitos, nullptr);
  struct Caso {
    UTF32Char c;
    bool digito;
  };
  const Caso casos[] = {
      {U'0', true},      {U'9', true},  {U'٣', true},     // Arabic-Indic three
      {U'३', true},      {U'𝟠', true},                    // Devanagari three, mathematical eight
      {U'a', false},     {U'-', false}, {U'²', false},    // superscript two: a number, no digit
      {U'Ⅻ', false},     {U'½', false}, {0xD800, false},  // a surrogate is no character
      {0x110000, false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.c);
    EXPECT_EQ(CFCharacterSetIsLongCharacterMember(digitos, c.c), c.digito);
  }
  EXPECT_FALSE(CFCharacterSetIsLongCharacterMember(nullptr, U'1'));
}

}  // namespace
