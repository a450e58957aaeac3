// Update archives: what a zip may hold before anything of it lands on the disk, and what the
// packer makes of a folder; versions compared as numbers; appcasts read or refused.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zip.h>

#include <filesystem>
#include <fstream>

#include "Atualizador/Atualizador.h"
#include "MacSimulado/Mac.h"

using namespace mac;

namespace {

namespace fs = std::filesystem;

// One entry to pack. `modo` is a whole Unix mode, type bits and permissions together, so an entry
// given only a name and a content is a plain file that cannot be executed.
struct EntradaDeTeste {
  std::string nome;
  std::string conteudo;
  mode_t modo = S_IFREG | 0644;  // S_IFDIR for a folder, S_IFLNK for a link (its target inside)
};

// A zip archive with these entries, in this order, as bytes.
std::string zipCom(const std::vector<EntradaDeTeste>& entradas) {
  // The process number keeps test programs that run at the same time off each other's archive;
  // within one process each call removes the file before and after use.
  auto arquivo =
      fs::temp_directory_path() / ("teste-atualizador-" + std::to_string(getpid()) + ".zip");
  fs::remove(arquivo);
  int erro = 0;
  zip_t* z = zip_open(arquivo.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &erro);
  EXPECT_NE(z, nullptr);
  for (const auto& e : entradas) {
    zip_int64_t i;
    if (S_ISDIR(e.modo)) {
      i = zip_dir_add(z, e.nome.c_str(), ZIP_FL_ENC_RAW);
    } else {
      // The last argument, 0, leaves the bytes owned by `entradas`: libzip takes no copy and reads
      // them only in zip_close, so they must stay alive and unmoved until then.
      auto* fonte = zip_source_buffer(z, e.conteudo.data(), e.conteudo.size(), 0);
      // With ZIP_FL_OVERWRITE a second entry of exactly the same name replaces the first, so a
      // case about duplicates needs names that differ in their bytes.
      i = zip_file_add(z, e.nome.c_str(), fonte, ZIP_FL_ENC_RAW | ZIP_FL_OVERWRITE);
    }
    EXPECT_GE(i, 0) << e.nome;
    // A zip keeps the Unix mode in the upper 16 bits of the external attributes: S_IFLNK | 0777 is
    // 0xA1FF, stored as 0xA1FF0000. Without this a link would be an ordinary file whose content
    // happens to be a path.
    zip_file_set_external_attributes(z, static_cast<zip_uint64_t>(i), 0, ZIP_OPSYS_UNIX,
                                     static_cast<zip_uint32_t>(e.modo) << 16);
  }
  EXPECT_EQ(zip_close(z), 0);
  std::ifstream entrada(arquivo, std::ios::binary);
  // The extra parentheses around the first iterator keep this from being parsed as the declaration
  // of a function.
  std::string dados((std::istreambuf_iterator<char>(entrada)), std::istreambuf_iterator<char>());
  fs::remove(arquivo);
  return dados;
}

class Arquivos : public ::testing::Test {
 protected:
  void SetUp() override { mac_simulado::reiniciarMac(); }
  static bool existe(const std::string& caminhoMac) {
    std::error_code ec;
    // symlink_status does not follow links, so a link counts as existing even when its target is
    // missing. A path that cannot be examined counts as absent.
    return fs::exists(fs::symlink_status(mac_simulado::caminhoReal(caminhoMac), ec));
  }
};

TEST_F(Arquivos, UmAplicativoSaiInteiroComPastasExecutavelELinkInterno) {
  auto dados = zipCom({{"Novo.app/", "", S_IFDIR | 0755},
                       {"Novo.app/Contents/Info.plist", "<plist/>"},
                       {"Novo.app/Contents/MacOS/Novo", "#!/bin/sh\n", S_IFREG | 0755},
                       {"Novo.app/Contents/Atual", "MacOS", S_IFLNK | 0777}});
  std::string erro;
  ASSERT_TRUE(atualizador::extrairZip(dados, "/private/tmp/x", &erro)) << erro;
  auto real = mac_simulado::caminhoReal("/private/tmp/x/Novo.app/Contents");
  EXPECT_TRUE(fs::is_regular_file(real / "Info.plist"));
  EXPECT_NE(fs::status(real / "MacOS" / "Novo").permissions() & fs::perms::owner_exec,
            fs::perms::none);
  EXPECT_EQ(fs::status(real / "Info.plist").permissions() & fs::perms::owner_exec, fs::perms::none);
  // The target is compared as stored text: a link extracted with its path resolved would fail
  // here, though it led to the same folder.
  EXPECT_EQ(fs::read_symlink(real / "Atual"), "MacOS");
}

// Every entry that could land outside the folder, or through a link, or is not what it says,
// refuses the whole archive; nothing is written outside the folder.
TEST_F(Arquivos, ArquivosQuePoderiamSairDaPastaSaoRecusados) {
  struct Caso {
    const char* oQue;
    std::vector<EntradaDeTeste> entradas;
  };
  // Each case has one reason to be refused. From /private/tmp/y/App.app the target ../../.. climbs
  // to /private; the link to "." stays inside, so there only the write through it is at fault. The
  // two spellings of "café" are different bytes but one name once normalised, and 300 letters
  // exceed the 255 a file name may have.
  const std::vector<Caso> casos = {
      {"um .. no nome", {{"App.app/../../fora.txt", "x"}}},
      {"um nome absoluto", {{"/Users/ana/fora.txt", "x"}}},
      {"um link absoluto", {{"App.app/l", "/Users/ana", S_IFLNK | 0777}}},
      {"um link que sobe demais", {{"App.app/l", "../../..", S_IFLNK | 0777}}},
      {"um arquivo escrito através de um link",
       {{"App.app/l", ".", S_IFLNK | 0777}, {"App.app/l/fora.txt", "x"}}},
      {"a mesma entrada duas vezes, em NFC e em NFD",
       {{"App.app/caf\xc3\xa9", "1"}, {"App.app/cafe\xcc\x81", "2"}}},
      {"um nome que o Mac recusa", {{"App.app/" + std::string(300, 'n'), "x"}}},
      {"um dispositivo", {{"App.app/disco", "", S_IFBLK | 0600}}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.oQue);
    // Declared anew for each case, so that a message left by the one before cannot satisfy the
    // check that a refusal explains itself.
    std::string erro;
    EXPECT_FALSE(atualizador::extrairZip(zipCom(c.entradas), "/private/tmp/y", &erro));
    EXPECT_FALSE(erro.empty());
    EXPECT_FALSE(existe("/Users/ana/fora.txt"));
    EXPECT_FALSE(existe("/private/fora.txt"));
  }
}

TEST_F(Arquivos, OQueNaoEZipERecusadoSemEscreverNada) {
  std::string erro;
  // This begins with the signature of a zip's local header but has no central directory, so
  // recognising the first bytes is not enough to accept it.
  EXPECT_FALSE(atualizador::extrairZip("PK\x03\x04 truncado", "/private/tmp/z", &erro));
  EXPECT_NE(erro.find("zip"), std::string::npos) << erro;
  EXPECT_FALSE(atualizador::extrairZip("", "/private/tmp/z", &erro));
  // Not even the destination folder may be left behind by the two refusals.
  EXPECT_FALSE(existe("/private/tmp/z"));
}

TEST_F(Arquivos, OEmpacotadorFazSempreOMesmoArquivoEElePassaDeVolta) {
  auto pasta = mac_simulado::caminhoParaGravar("/Users/ana/Documents/Coisa.app/Contents");
  fs::create_directories(pasta / "MacOS");
  std::ofstream(pasta / "Info.plist") << "<plist/>";
  std::ofstream(pasta / "MacOS" / "Coisa") << "exe";
  fs::permissions(pasta / "MacOS" / "Coisa", fs::perms::owner_exec, fs::perm_options::add);
  // The target is relative to the link's own folder, so it still leads to the right place after
  // the application is unpacked elsewhere.
  fs::create_directory_symlink("MacOS", pasta / "Atual");
  std::string erro;
  ASSERT_TRUE(
      atualizador::empacotarZip("/Users/ana/Documents/Coisa.app", "/private/tmp/a.zip", &erro))
      << erro;
  ASSERT_TRUE(
      atualizador::empacotarZip("/Users/ana/Documents/Coisa.app", "/private/tmp/b.zip", &erro))
      << erro;
  auto ler = [](const std::string& c) {
    std::ifstream e(mac_simulado::caminhoReal(c), std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(e)), std::istreambuf_iterator<char>());
  };
  auto dados = ler("/private/tmp/a.zip");
  // Byte for byte: nothing that changes between two runs, such as the name of the output file, may
  // enter the archive.
  EXPECT_EQ(dados, ler("/private/tmp/b.zip"));
  ASSERT_TRUE(atualizador::extrairZip(dados, "/private/tmp/volta", &erro)) << erro;
  // Coisa.app appears under the destination because the packer stores the folder itself as the top
  // entry, not just what it holds.
  auto volta = mac_simulado::caminhoReal("/private/tmp/volta/Coisa.app/Contents");
  EXPECT_TRUE(fs::is_regular_file(volta / "Info.plist"));
  EXPECT_TRUE(fs::is_symlink(volta / "Atual"));
  EXPECT_NE(fs::status(volta / "MacOS" / "Coisa").permissions() & fs::perms::owner_exec,
            fs::perms::none);
}

TEST(Versoes, ComparadasParteAParteComoNumeros) {
  struct Caso {
    const char* a;
    const char* b;
    int sinal;
  };
  // Compared as text, "1.10" would come before "1.9" and "10" before "2". A missing part counts as
  // 0, which makes "1.0" equal to "1" and an empty version equal to "0".
  for (const auto& c : std::vector<Caso>{{"1.10", "1.9", 1},
                                         {"1.0", "1", 0},
                                         {"2", "10", -1},
                                         {"1.2.3", "1.2.3", 0},
                                         {"1.0.1", "1.0", 1},
                                         {"", "0", 0}}) {
    int r = atualizador::compararVersoes(c.a, c.b);
    // Only the sign is compared, so the function may return any positive or negative number: 5
    // becomes 1, -3 becomes -1 and 0 stays 0.
    EXPECT_EQ((r > 0) - (r < 0), c.sinal) << c.a << " vs " << c.b;
  }
}

TEST(Appcast, ItensLidosEFaltasRecusadas) {
  std::string erro;
  // The prefix `a` is bound to a made-up namespace, so the reader may not insist on one particular
  // prefix. The CDATA section makes the notes arrive as text with their tags, not as child
  // elements.
  auto itens = atualizador::lerAppcast(
      "<rss xmlns:a=\"x\"><channel><item><title>T</title><a:version>7</a:version>"
      "<description><![CDATA[<p>n</p>]]></description><enclosure url=\"https://h/a.zip\" "
      "a:shortVersionString=\"1.7\" a:edSignature=\"s\" length=\"12\"/></item></channel></rss>",
      &erro);
  ASSERT_TRUE(itens) << erro;
  // An ASSERT, because the lines below index the first item and must not run on an empty list.
  ASSERT_EQ(itens->size(), 1u);
  EXPECT_EQ((*itens)[0].versao, "7");
  EXPECT_EQ((*itens)[0].versaoCurta, "1.7");
  EXPECT_EQ((*itens)[0].assinatura, "s");
  EXPECT_EQ((*itens)[0].notas, "<p>n</p>");
  EXPECT_EQ((*itens)[0].tamanho, 12);
  // In order: nothing at all, an element left open, another root, an item with none of its fields,
  // and an external entity, which must be refused rather than resolved into the contents of a
  // local file.
  for (const char* ruim :
       {"", "<rss>", "<html/>", "<rss><channel><item/></channel></rss>",
        "<!DOCTYPE r [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><rss>&e;</rss>"}) {
    EXPECT_FALSE(atualizador::lerAppcast(ruim, &erro)) << ruim;
  }
}

}  // namespace
