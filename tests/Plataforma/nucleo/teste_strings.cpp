// Reading ".strings" tables: the forms the platform accepts, the encodings, and malformed input
// that must give an error with its line and no entries at all.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "Strings.h"

namespace {

using Entradas = std::map<std::string, std::string>;

// UTF-16 bytes (with a byte-order mark) of an ASCII-or-BMP text given as UTF-16 code units.
std::string utf16(const std::u16string& texto, bool little) {
  // The mark is the code unit U+FEFF written in the chosen byte order, which is how a reader tells
  // the two orders apart.
  std::string bytes = little ? std::string("\xFF\xFE") : std::string("\xFE\xFF");
  for (char16_t u : texto) {
    // U+2318 splits into 0x23 and 0x18, giving the bytes 18 23 in little-endian order and 23 18 in
    // big-endian. The braces build a string of exactly two characters, so the zero high byte of an
    // ASCII letter is kept. Units are not checked for pairing, which lets the malformed cases
    // below carry a lone surrogate.
    char alto = static_cast<char>(u >> 8), baixo = static_cast<char>(u & 0xFF);
    bytes += little ? std::string{baixo, alto} : std::string{alto, baixo};
  }
  return bytes;
}

TEST(LerStrings, FormasAceitas) {
  // Each row is a whole table. A few rules worth knowing: a key alone is its own value, the last
  // of two equal keys wins, and \U takes UTF-16 units, so \UD83D\UDE00 joins into one character:
  // 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
  struct Caso {
    const char* nome;
    std::string bytes;
    Entradas esperado;
  } casos[] = {
      {"vazio", "", {}},
      {"só comentários", "/* nada */\n// nada\n", {}},
      {"simples", "\"a\" = \"b\";", {{"a", "b"}}},
      {"espaços e linhas", "  \"a\"\n=\n\t\"b\"  ;\n\"c\"=\"d\";", {{"a", "b"}, {"c", "d"}}},
      {"escapes",
       R"("k" = "aspas \" barra \\ linha\nfim\ttab\rcr \' apóstrofo";)",
       {{"k", "aspas \" barra \\ linha\nfim\ttab\rcr ' apóstrofo"}}},
      {"escape \\U", R"("k" = "\U00e9\u00E7 \U2318";)", {{"k", "éç ⌘"}}},
      {"\\U de um par substituto", R"("k" = "\UD83D\UDE00";)", {{"k", "😀"}}},
      {"texto UTF-8", "\"⌘V para mover\" = \"⌘V to move\";", {{"⌘V para mover", "⌘V to move"}}},
      {"comentários em toda parte",
       "/* a */ \"a\" /* b */ = // c\n \"b\" /* d */ ; // e\n/* várias\nlinhas */",
       {{"a", "b"}}},
      {"barras dentro do texto",
       "\"url\" = \"http://x/* não é comentário */\";",
       {{"url", "http://x/* não é comentário */"}}},
      {"chave sem aspas",
       "chave_1.x-y = valor;\nOutra = \"v\";",
       {{"chave_1.x-y", "valor"}, {"Outra", "v"}}},
      {"só a chave", "\"sozinha\";", {{"sozinha", "sozinha"}}},
      {"chave repetida: vale a última", "\"a\" = \"1\";\n\"a\" = \"2\";", {{"a", "2"}}},
      {"texto vazio", "\"a\" = \"\";", {{"a", ""}}},
      {"UTF-8 com marca", "\xEF\xBB\xBF\"ã\" = \"b\";", {{"ã", "b"}}},
      {"UTF-16 LE com marca", utf16(u"\"ação\" = \"⌘\";\n", true), {{"ação", "⌘"}}},
      {"UTF-16 BE com marca", utf16(u"\"ação\" = \"⌘\";\n", false), {{"ação", "⌘"}}},
      {"UTF-16 com par substituto", utf16(u"\"k\" = \"\U0001F600\";", true), {{"k", "😀"}}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    auto lido = mac_simulado::lerStrings(c.bytes);
    // An empty result is also what a failed read gives, so the cases that expect no entries depend
    // on this check to show success.
    EXPECT_EQ(lido.erro, std::nullopt);
    EXPECT_EQ(lido.entradas, c.esperado);
  }
}

TEST(LerStrings, EntradaMalformadaDaErroComALinhaENenhumaEntrada) {
  struct Caso {
    const char* nome;
    // A std::string with its own length, since UTF-16 input contains zero bytes. The odd-sized
    // case passes the length 5 explicitly: built from the bare literal, it would stop at the first
    // NUL.
    std::string bytes;
    const char* erro;
  } casos[] = {
      {"falta ponto e vírgula", "\"a\" = \"b\";\n\"c\" = \"d\"\n", "linha 2: falta ';'"},
      {"falta ponto e vírgula antes de outra entrada", "\"a\" = \"b\";\n\"c\" = \"d\"\n\"e\";",
       "linha 2: falta ';'"},
      {"falta ponto e vírgula depois de só a chave", "\"a\";\n\"b\" /* x */\n\n",
       "linha 2: falta ';'"},
      {"falta o valor", "\"a\" = \"b\";\n\n\"c\" = ;", "linha 3: caractere inesperado ';'"},
      {"termina depois do igual", "\"a\" =", "linha 1: falta um texto"},
      {"texto sem fecho", "\"a\" = \"b\";\n\"c\" = \"d;\n\n\n",
       "linha 2: texto sem aspas de fecho"},
      {"comentário sem fim", "\"a\" = \"b\";\n/* aberto\n\n", "linha 2: comentário sem fim"},
      {"escape desconhecido", "\n\n\"a\" = \"\\q\";", "linha 3: escape desconhecido \\q"},
      {"escape incompleto", "\"a\" = \"\\", "linha 1: escape incompleto"},
      {"\\U curto", "\"a\" = \"\\U12\";", "linha 1: escape \\U inválido"},
      {"\\U sem hexadecimal", "\"a\" = \"\\Uzzzz\";", "linha 1: escape \\U inválido"},
      {"\\U de substituto solto", "\"a\" = \"\\UD83D\";", "linha 1: escape \\U inválido"},
      {"caractere solto", "\"a\" = \"b\";\n@", "linha 2: caractere inesperado '@'"},
      {"igual sem chave", "= \"b\";", "linha 1: caractere inesperado '='"},
      {"UTF-16 de tamanho ímpar", std::string("\xFF\xFE\"\0a", 5), "UTF-16 malformado"},
      {"UTF-16 com substituto alto solto", utf16(u"\"k\" = \"\xD83D\";", true),
       "UTF-16 malformado"},
      {"UTF-16 com substituto baixo solto", utf16(u"\"k\" = \"\xDE00\";", false),
       "UTF-16 malformado"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    auto lido = mac_simulado::lerStrings(c.bytes);
    // The full message is compared, line number included.
    EXPECT_EQ(lido.erro, std::optional<std::string>(c.erro));
    // Several cases start with a valid "a" = "b"; entry, which must be dropped along with the rest
    // once an error is found.
    EXPECT_TRUE(lido.entradas.empty());
  }
}

}  // namespace
