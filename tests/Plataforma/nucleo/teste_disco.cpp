// The simulated disk: Mac paths map under its root, nothing leads out of it, mounts put other
// real folders at Mac paths.
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>

#include "Apoio.h"
#include "MacSimulado/Cenario.h"

using namespace mac;

namespace {

namespace fs = std::filesystem;
using mac_simulado::caminhoMac;
using mac_simulado::caminhoReal;
using mac_simulado::ErroDeDisco;
using mac_simulado::raizDoDisco;

// A real folder outside the disk, removed at the end.
class Disco : public teste_nucleo::MacNovo {
 protected:
  void SetUp() override {
    MacNovo::SetUp();
    // mkdtemp writes the final name over the X's in place, so it needs a mutable string and not a
    // literal.
    std::string modelo = (fs::temp_directory_path() / "fora-do-disco-XXXXXX").string();
    ASSERT_NE(mkdtemp(modelo.data()), nullptr);
    // The temporary folder may itself be reached through a link. The canonical form is kept
    // because tests compare it directly with paths returned by caminhoReal.
    fora_ = fs::canonical(modelo);
  }
  void TearDown() override {
    MacNovo::TearDown();
    std::error_code erro;
    // The error_code overload reports a failed removal without throwing, so cleaning up cannot end
    // the test with an exception.
    fs::remove_all(fora_, erro);
  }
  fs::path fora_;
};

// A disk where one of the Mac's own folders is something else (a plain file, a link to nothing,
// a file in the way above it): the Mac starts all the same, says which folder it goes without,
// and leaves what stands there as it was.
TEST_F(Disco, PastaDoMacQueNaoEPastaEDitaEOMacSegue) {
  const struct {
    const char* pasta;  // under the user's folder
    bool link;          // a link to nothing, else a plain file
    const char* linha;  // what the transcript says
  } casos[] = {
      {".Trash", false,
       "/Users/ana/.Trash não é uma pasta (é um arquivo); o Mac segue sem /Users/ana/.Trash"},
      {"Desktop", true,
       "/Users/ana/Desktop não é uma pasta (é um link para o que não existe); o Mac segue sem "
       "/Users/ana/Desktop"},
      {"Documents", false,
       "/Users/ana/Documents não é uma pasta (é um arquivo); o Mac segue sem /Users/ana/Documents"},
      {"Downloads", true,
       "/Users/ana/Downloads não é uma pasta (é um link para o que não existe); o Mac segue sem "
       "/Users/ana/Downloads"},
      {"Library", false,
       "/Users/ana/Library não é uma pasta (é um arquivo); o Mac segue sem "
       "/Users/ana/Library/Preferences"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.pasta);
    const fs::path raiz = fora_ / c.pasta / "disco";
    const fs::path lugar = raiz / "Users" / "ana" / c.pasta;
    fs::create_directories(lugar.parent_path());
    if (c.link) {
      fs::create_symlink("nada-aqui", lugar);
    } else {
      std::ofstream(lugar) << "não sou uma pasta";
    }
    mac_simulado::reiniciarMac();
    mac_simulado::guardarTranscricaoEmMemoria();
    mac_simulado::limparTranscricaoEmMemoria();
    ASSERT_NO_THROW(mac_simulado::usarDisco(raiz));
    const auto linhas = mac_simulado::linhasDaTranscricao();
    EXPECT_NE(std::find(linhas.begin(), linhas.end(), std::string("mac: ") + c.linha),
              linhas.end());
    // Left as it was; the other folders are there.
    EXPECT_EQ(fs::is_symlink(fs::symlink_status(lugar)), c.link);
    EXPECT_TRUE(fs::is_directory(raiz / "Users" / "ana" /
                                 (c.pasta == std::string("Desktop") ? "Documents" : "Desktop")));
  }
}

TEST_F(Disco, CaminhosDoMacFicamSobARaiz) {
  auto raiz = raizDoDisco();
  struct Caso {
    const char* mac;
    const char* real;  // under the root
  } casos[] = {
      {"/", ""},
      {"/Users/ana/Library/Preferences/x.plist", "Users/ana/Library/Preferences/x.plist"},
      {"//Users///ana/./Desktop/", "Users/ana/Desktop"},
      {"/Applications/Novo.app/Contents", "Applications/Novo.app/Contents"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.mac);
    // Joining an empty path would add a trailing separator, and "root/" is not equal to "root"
    // even after lexically_normal. The root case is therefore compared with the root itself.
    auto esperado = *c.real ? raiz / c.real : raiz;
    EXPECT_EQ(caminhoReal(c.mac).lexically_normal(), esperado.lexically_normal());
  }
  // The usual folders are there.
  EXPECT_TRUE(fs::is_directory(caminhoReal("/Users/ana/Library/Preferences")));
  EXPECT_TRUE(fs::is_directory(caminhoReal("/Applications")));
}

// A ".." is refused even when it would stay inside: "/Users/ana/.." would end at /Users, yet it
// must throw just like "/..", which climbs above the root. Relative and empty paths have no
// starting folder to be resolved from, so they are refused too.
TEST_F(Disco, CaminhosQueSaemDoDiscoOuNaoSaoAbsolutosSaoRecusados) {
  for (const char* caminho :
       {"/..", "/../etc/passwd", "/Users/../../x", "/Users/ana/..", "Users/ana", "", "./x"}) {
    SCOPED_TRACE(caminho);
    EXPECT_THROW(caminhoReal(caminho), ErroDeDisco);
  }
}

// What counts is where a link leads, not that it is a link. The first list of paths below must
// throw and the second must resolve, with both absolute and relative targets in each.
TEST_F(Disco, LigacaoParaForaDoDiscoERecusadaEParaDentroEAceita) {
  auto casa = caminhoReal("/Users/ana");
  teste_nucleo::escreverArquivo(fora_ / "segredo.txt", "fora");
  fs::create_directories(casa / "Documents/dentro");
  fs::create_symlink(fora_, casa / "fora");
  fs::create_symlink(fora_ / "segredo.txt", casa / "segredo.txt");
  // A relative target starts at the folder holding the link. From Desktop the four steps pass ana,
  // Users and the root, and end one folder above the root.
  fs::create_symlink("../../../..", casa / "Desktop/subir");  // a relative link to the host
  // This target is a real host path, not a Mac path, and is accepted because it lies under the
  // root.
  fs::create_symlink(casa / "Documents/dentro", casa / "Desktop/dentro");
  fs::create_symlink("../Documents", casa / "Desktop/documentos");
  // Links that point at nothing yet: writing through them would create the target.
  fs::create_symlink(fora_ / "novo.txt", casa / "novo.txt");
  fs::create_symlink(fora_ / "pasta-nova", casa / "pasta-nova");
  // This target does not exist either, but it would be created inside the disk, so the link is
  // accepted below.
  fs::create_symlink("../Documents/ainda-nao.txt", casa / "Desktop/ainda-nao.txt");
  // Two links that point at each other never reach a target. Following them has to end in
  // ErroDeDisco instead of looping.
  fs::create_symlink("ciclo-b", casa / "ciclo-a");
  fs::create_symlink("ciclo-a", casa / "ciclo-b");

  // A link is refused wherever it stands in the path: "fora/nada/x" throws although nothing named
  // "nada" exists beyond the link.
  for (const char* caminho :
       {"/Users/ana/fora", "/Users/ana/fora/segredo.txt", "/Users/ana/fora/nada/x",
        "/Users/ana/segredo.txt", "/Users/ana/Desktop/subir", "/Users/ana/Desktop/subir/etc",
        "/Users/ana/novo.txt", "/Users/ana/pasta-nova/x.txt", "/Users/ana/ciclo-a/x"}) {
    SCOPED_TRACE(caminho);
    EXPECT_THROW(caminhoReal(caminho), ErroDeDisco);
  }
  for (const char* caminho :
       {"/Users/ana/Desktop/dentro", "/Users/ana/Desktop/dentro/x.txt",
        "/Users/ana/Desktop/documentos/dentro", "/Users/ana/Desktop/ainda-nao.txt"}) {
    SCOPED_TRACE(caminho);
    EXPECT_NO_THROW(caminhoReal(caminho));
  }
  // Resolving the dangling link must not have created its target.
  EXPECT_FALSE(fs::exists(fora_ / "novo.txt"));
}

TEST_F(Disco, MontagemPoeOutraPastaNumCaminhoDoMac) {
  teste_nucleo::escreverArquivo(fora_ / "Contents/Info.plist", "x");
  mac_simulado::montar("/Volumes/Tondix", fora_);
  EXPECT_TRUE(mac_simulado::estaMontado("/Volumes/Tondix"));
  EXPECT_FALSE(mac_simulado::estaMontado("/Volumes/Outro"));

  // A mounted path resolves to the real folder itself, outside the root, so the rule against
  // leaving the disk has to allow for mounts.
  EXPECT_EQ(caminhoReal("/Volumes/Tondix"), fora_);
  EXPECT_EQ(caminhoReal("/Volumes/Tondix/Contents/Info.plist"), fora_ / "Contents/Info.plist");
  EXPECT_EQ(teste_nucleo::lerArquivo(caminhoReal("/Volumes/Tondix/Contents/Info.plist")), "x");
  // A name that only begins like the mount point is not in it.
  EXPECT_EQ(caminhoReal("/Volumes/TondixB"), raizDoDisco() / "Volumes/TondixB");
  // ".." may not climb out of a mount either.
  EXPECT_THROW(caminhoReal("/Volumes/Tondix/../../x"), ErroDeDisco);

  // A mount point obeys the same path rules, and "/" is refused as well, though caminhoReal
  // accepts it.
  for (const char* ponto : {"", "/", "relativo", "/Volumes/../x"}) {
    SCOPED_TRACE(ponto);
    EXPECT_THROW(mac_simulado::montar(ponto, fora_), ErroDeDisco);
  }
}

// Both mount points are prefixes of /Volumes/A/B/c. If the shorter one were chosen, the result
// would be a/B/c under the outside folder instead of interna/c. The folder "a" is not created:
// neither mounting nor resolving needs it to exist.
TEST_F(Disco, MontagemMaisLongaVence) {
  auto interna = fora_ / "interna";
  fs::create_directories(interna);
  mac_simulado::montar("/Volumes/A", fora_ / "a");
  mac_simulado::montar("/Volumes/A/B", interna);
  EXPECT_EQ(caminhoReal("/Volumes/A/B/c"), interna / "c");
  EXPECT_EQ(caminhoReal("/Volumes/A/c"), fora_ / "a/c");
}

TEST_F(Disco, CaminhoMacEOInversoDeCaminhoReal) {
  mac_simulado::montar("/Volumes/Disco", fora_);
  // The round trip must give back the exact text, so the paths here are already in normal form. A
  // spelling such as "//Applications/" would come back changed.
  for (const char* mac : {"/", "/Users/ana/Desktop/a b.txt", "/Applications", "/Volumes/Disco",
                          "/Volumes/Disco/x/y.txt"}) {
    SCOPED_TRACE(mac);
    EXPECT_EQ(caminhoMac(caminhoReal(mac)), std::optional<std::string>(mac));
  }
  // A real path that is neither under the root nor inside a mounted folder has no Mac path. The
  // parent of a mounted folder is not part of the mount.
  EXPECT_EQ(caminhoMac(fora_.parent_path()), std::nullopt);
  EXPECT_EQ(caminhoMac(raizDoDisco().parent_path() / "outro"), std::nullopt);
}

}  // namespace

namespace robustez {

namespace fs = std::filesystem;
using mac_simulado::caminhoParaGravar;
using mac_simulado::caminhoReal;
using mac_simulado::ErroDeDisco;
using mac_simulado::ErroDeSoLeitura;
using mac_simulado::normalizarCaminhoMac;

// What the message of the error thrown by `f` says, or "" when nothing is thrown.
template <typename F>
std::string erroDe(F&& f) {
  // Only ErroDeDisco is turned into text. An exception of an unrelated type leaves this function
  // and fails the test that called it.
  try {
    f();
  } catch (const ErroDeDisco& e) {
    return e.what();
  }
  return "";
}

// Mounts a folder holding one known file at /Applications/Tondix.app, which the tests below expect
// to be readable but not writable.
class DiscoHostil : public teste_nucleo::MacNovo {
 protected:
  void SetUp() override {
    MacNovo::SetUp();
    // The package is a sibling of the root, named after it with "-pacote" added. It is outside the
    // disk and reachable only through the mount, so TearDown removes it separately.
    pacote_ = raizDoDisco().parent_path() / (raizDoDisco().filename().string() + "-pacote");
    teste_nucleo::escreverArquivo(pacote_ / "Contents/Info.plist", "original");
    mac_simulado::montar("/Applications/Tondix.app", pacote_);
  }
  void TearDown() override {
    MacNovo::TearDown();
    std::error_code erro;
    fs::remove_all(pacote_, erro);
  }
  fs::path pacote_;
};

TEST_F(DiscoHostil, TodoCaminhoENormalizadoAntesDeQualquerVerificacao) {
  struct Caso {
    const char* mac;
    const char* normal;
  } casos[] = {
      {"/", "/"},
      {"//", "/"},
      {"/./.", "/"},
      {"/Users//ana/./Desktop/", "/Users/ana/Desktop"},
      {"/Applications/./Tondix.app//Contents/", "/Applications/Tondix.app/Contents"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.mac);
    // Repeated slashes, "." parts and a trailing slash disappear, except that the root keeps its
    // single slash.
    EXPECT_EQ(normalizarCaminhoMac(c.mac), c.normal);
  }
}

// The read-only check must work on the normalized path. Compared as raw text,
// "/Applications/./Tondix.app" would not begin with the mount point and a write would get through.
TEST_F(DiscoHostil, NadaSeGravaNumaPastaSoDeLeituraPorNenhumaGrafia) {
  for (const char* caminho :
       {"/Applications/Tondix.app", "/Applications/./Tondix.app/Contents/Info.plist",
        "//Applications///Tondix.app/Contents/novo.txt", "/Applications/Tondix.app/./x/y"}) {
    SCOPED_TRACE(caminho);
    EXPECT_TRUE(mac_simulado::somenteLeitura(caminho));
    EXPECT_THROW(caminhoParaGravar(caminho), ErroDeSoLeitura);
    EXPECT_NO_THROW(caminhoReal(caminho));  // reading is fine
  }
  // exigirGravavel takes a real path and has three outcomes: read-only error inside the package,
  // disk error outside both the root and the mounts, and no error under the root.
  EXPECT_THROW(mac_simulado::exigirGravavel(pacote_ / "Contents/Info.plist"), ErroDeSoLeitura);
  EXPECT_THROW(mac_simulado::exigirGravavel(raizDoDisco().parent_path() / "x"), ErroDeDisco);
  EXPECT_NO_THROW(mac_simulado::exigirGravavel(raizDoDisco() / "Users/ana/Library/Preferences"));
  // The mount point matches whole names only, so "Tondix.appx" is an ordinary writable place.
  EXPECT_FALSE(mac_simulado::somenteLeitura("/Applications/Tondix.appx/y"));
  EXPECT_EQ(caminhoParaGravar("/Users/ana/./Desktop//x.txt"),
            raizDoDisco() / "Users/ana/Desktop/x.txt");

  // The scenario verbs that write go through the same check: nothing changes in the mount.
  for (const char* linha : {"arquivo escreve /Applications/./Tondix.app/Contents/Info.plist mudou",
                            "arquivo escreve /Applications/Tondix.app/novo.txt x",
                            "arquivo apaga /Applications/./Tondix.app/Contents/Info.plist",
                            "pasta cria /Applications//Tondix.app/Contents/Nova"}) {
    SCOPED_TRACE(linha);
    EXPECT_THROW(mac_simulado::executarLinha(linha), mac_simulado::ErroDeCenario);
  }
  // An exception alone would not prove that nothing was written first, so the contents and the new
  // names are checked too.
  EXPECT_EQ(teste_nucleo::lerArquivo(pacote_ / "Contents/Info.plist"), "original");
  EXPECT_FALSE(fs::exists(pacote_ / "novo.txt"));
  EXPECT_FALSE(fs::exists(pacote_ / "Contents/Nova"));
}

TEST_F(DiscoHostil, NomesQueOMacRecusaDizemPorque) {
  // The length is given because a string built from the literal alone would stop at the NUL. The
  // 26 bytes are 20 up to "a", the NUL, and 5 for "b.txt".
  std::string nulo("/Users/ana/Desktop/a\0b.txt", 26);
  // One byte over the limit: the table below also has a name of 255 bytes, which is accepted.
  std::string nomeLongo(256, 'n');
  // Grows six characters at a time until it passes the maximum. Each name stays short, so only the
  // length of the whole path can be the reason for refusal.
  std::string fundo;
  while (fundo.size() <= mac_simulado::kCaminhoMaximo) fundo += "/pasta";
  struct Caso {
    std::string caminho;
    const char* motivo;
  } casos[] = {
      {nulo, "byte nulo"},
      {"/Users/ana/" + nomeLongo, "nome longo demais"},
      {"/Users/ana/" + std::string(255, 'n'), ""},
      {fundo, "caminho do Mac longo demais"},
      {"/Users/../x", "sai do disco"},
      {"Users/ana", "não é absoluto"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caminho.substr(0, 40));
    auto motivo = erroDe([&] { caminhoReal(c.caminho); });
    // An empty reason marks a path that must be accepted. Otherwise only part of the message is
    // compared, leaving its remaining wording free.
    if (*c.motivo) {
      EXPECT_NE(motivo.find(c.motivo), std::string::npos) << motivo;
    } else {
      EXPECT_EQ(motivo, "");
    }
  }
  // A C file call would stop at the NUL and see the name "a", so a file with that cut name would
  // mean the check came too late.
  EXPECT_FALSE(fs::exists(raizDoDisco() / "Users/ana/Desktop/a"));

  // validarNome judges a single name, not a path, so a slash is refused here along with the NUL
  // byte, "..", the empty name and the 256-byte one.
  for (const std::string& nome :
       {std::string("a/b"), std::string("a\0b", 3), std::string(".."), std::string(), nomeLongo}) {
    SCOPED_TRACE(nome);
    EXPECT_THROW(mac_simulado::validarNome(nome), ErroDeDisco);
  }
  EXPECT_NO_THROW(mac_simulado::validarNome("café.txt"));
  // A scenario word that holds a NUL byte is refused where it enters.
  EXPECT_THROW(mac_simulado::executarLinha(std::string("arquivo escreve /Users/ana/a\0b x", 33)),
               mac_simulado::ErroDeCenario);
  EXPECT_FALSE(fs::exists(raizDoDisco() / "Users/ana/a"));
}

TEST_F(DiscoHostil, GrafiasNfcENfdSaoOMesmoNomeEOArquivoGuardaASua) {
  const std::string nfc = "caf\xC3\xA9.txt";   // é precomposed
  const std::string nfd = "cafe\xCC\x81.txt";  // e + combining acute
  auto desktop = raizDoDisco() / "Users/ana/Desktop";
  teste_nucleo::escreverArquivo(desktop / nfc, "nfc");

  // The lookup finds the existing file by its equivalent name and returns the spelling stored on
  // disk, not the one asked for.
  EXPECT_EQ(caminhoReal("/Users/ana/Desktop/" + nfd), desktop / nfc);
  EXPECT_EQ(mac_simulado::chaveDoNome(nfd), mac_simulado::chaveDoNome(nfc));
  EXPECT_TRUE(mac_simulado::mesmoCaminho("/Users/ana/Desktop/" + nfd, "/Users/ana/Desktop/" + nfc));
  // Writing under the other spelling replaces the contents of the existing file and must not
  // create a second one beside it.
  mac_simulado::executarLinha("arquivo escreve /Users/ana/Desktop/" + nfd + " nfd");
  EXPECT_EQ(teste_nucleo::lerArquivo(desktop / nfc), "nfd");
  EXPECT_FALSE(fs::exists(desktop / nfd));

  // Folders on the way too, and a name that does not exist keeps the spelling it was given.
  fs::create_directories(desktop / ("Pe\xCC\x81"
                                    "s"));  // NFD "Pés"
  // Each part is matched separately: the precomposed folder name finds the decomposed folder on
  // disk, while the last part matches nothing and stays as given.
  EXPECT_EQ(caminhoReal("/Users/ana/Desktop/P\xC3\xA9s/novo-" + nfc), desktop /
                                                                          ("Pe\xCC\x81"
                                                                           "s") /
                                                                          ("novo-" + nfc));
  // Bytes that are not UTF-8 are a name of their own.
  EXPECT_EQ(mac_simulado::chaveDoNome("a\xFF"), "a\xFF");
}

// As a Mac's startup volume is formatted by default, names differing only in case are one name,
// which keeps the spelling it was first given; a case-sensitive volume tells them apart. Either
// way the two Unicode spellings of a name are one.
TEST_F(DiscoHostil, MaiusculasEMinusculasPeloFormatoDoVolume) {
  const struct {
    const char* a;
    const char* b;
    bool mesmoNomeSemDistinguir, mesmoNomeDistinguindo;
  } casos[] = {
      {"nota.txt", "NOTA.TXT", true, false},
      {"Nota.txt", "nOTA.txt", true, false},
      {"caf\xC3\xA9.txt", "CAFE\xCC\x81.TXT", true, false},  // é NFC, É NFD
      {"caf\xC3\xA9.txt", "cafe\xCC\x81.txt", true, true},
      {"\xCE\xA3\xCE\xBF\xCF\x86\xCE\xAF\xCE\xB1", "\xCF\x83\xCE\xBF\xCF\x86\xCE\xAF\xCE\xB1", true,
       false},  // Σοφία
      {"stra\xC3\x9F"
       "e",
       "STRASSE", false, false},  // ß is no "ss"
      {"nota.txt", "nota.txt ", false, false},
      {"a\xFF", "A\xFF", false, false},  // not UTF-8: a name of its own
  };
  for (const bool distingue : {false, true}) {
    mac_simulado::definirDistincaoDeMaiusculas(distingue);
    for (const auto& c : casos) {
      SCOPED_TRACE(std::string(c.a) + " / " + c.b + (distingue ? " (distingue)" : ""));
      const bool esperado = distingue ? c.mesmoNomeDistinguindo : c.mesmoNomeSemDistinguir;
      EXPECT_EQ(mac_simulado::chaveDoNome(c.a) == mac_simulado::chaveDoNome(c.b), esperado);
      EXPECT_EQ(mac_simulado::mesmoCaminho(std::string("/Users/ana/") + c.a,
                                           std::string("/Users/ana/") + c.b),
                esperado);
    }
  }

  // Written under another case, a file keeps its own name on the default volume; on a
  // case-sensitive one the other spelling is a file of its own.
  auto desktop = raizDoDisco() / "Users/ana/Desktop";
  mac_simulado::definirDistincaoDeMaiusculas(false);
  teste_nucleo::escreverArquivo(desktop / "nota.txt", "um");
  EXPECT_EQ(caminhoReal("/Users/ana/DESKTOP/NOTA.TXT"), desktop / "nota.txt");
  mac_simulado::executarLinha("arquivo escreve /Users/ana/Desktop/NOTA.TXT dois");
  EXPECT_EQ(teste_nucleo::lerArquivo(desktop / "nota.txt"), "dois");
  EXPECT_FALSE(fs::exists(desktop / "NOTA.TXT"));
  mac_simulado::definirDistincaoDeMaiusculas(true);
  EXPECT_EQ(caminhoReal("/Users/ana/Desktop/NOTA.TXT"), desktop / "NOTA.TXT");
  mac_simulado::executarLinha("arquivo escreve /Users/ana/Desktop/NOTA.TXT tres");
  EXPECT_EQ(teste_nucleo::lerArquivo(desktop / "nota.txt"), "dois");
  EXPECT_EQ(teste_nucleo::lerArquivo(desktop / "NOTA.TXT"), "tres");

  // A fresh Mac does not tell them apart.
  mac_simulado::reiniciarMac();
  EXPECT_FALSE(mac_simulado::distingueMaiusculas());
}

}  // namespace robustez

namespace fotos {
namespace fs = std::filesystem;
using mac_simulado::linhasDaTranscricao;
using teste_nucleo::MacNovo;

// Every verb that saves a picture goes through one place: the name is a plain file name in the
// pictures folder, outside the Mac's disk, and the scale is checked the same way.
TEST_F(MacNovo, AsFotosVaoParaAPastaDeFotosForaDoDisco) {
  using mac_simulado::ErroDeCenario;
  for (const char* nome : {"", ".", "..", "a/b.png", "/tmp/x.png", "../fora.png"}) {
    SCOPED_TRACE(nome);
    EXPECT_THROW(mac_simulado::arquivoDeFoto(nome), ErroDeCenario);
    // The flag shows that the name is checked before the callback that makes the picture is run.
    bool chamou = false;
    EXPECT_THROW(mac_simulado::salvarFoto(nome, 2, "",
                                          [&](const std::string&, double, std::string*) {
                                            chamou = true;
                                            return true;
                                          }),
                 ErroDeCenario);
    EXPECT_FALSE(chamou);
  }
  // This has to come before the first valid name: refused names create no folder, while
  // arquivoDeFoto creates it for an accepted one.
  EXPECT_FALSE(fs::exists(mac_simulado::pastaDeFotos()));

  const auto arquivo = mac_simulado::arquivoDeFoto("tela.png");
  EXPECT_EQ(arquivo, mac_simulado::pastaDeFotos() / "tela.png");
  EXPECT_TRUE(fs::is_directory(mac_simulado::pastaDeFotos()));
  EXPECT_NE(mac_simulado::caminhoMac(arquivo.string()).has_value(), true)
      << "a picture is not a file of the Mac's user";

  // What the verbs transcribe, and a picture that cannot be made.
  double escalaUsada = 0;
  // The callback receives the full real path and the scale, while the transcript shows only the
  // short "fotos/menu.png". The third argument goes into the sentence, and when it is empty no
  // extra space is left.
  mac_simulado::salvarFoto(
      "menu.png", 1.5, "do menu", [&](const std::string& destino, double escala, std::string*) {
        EXPECT_EQ(destino, (mac_simulado::pastaDeFotos() / "menu.png").string());
        escalaUsada = escala;
        return true;
      });
  // Also proves that the callback ran: the variable would still be 0 otherwise, and the check
  // inside the callback would have been skipped unnoticed.
  EXPECT_EQ(escalaUsada, 1.5);
  // No file is written here, so the success line depends on the callback returning true, not on a
  // picture being found.
  mac_simulado::salvarFoto("tela.png", 2, "", [](auto&&...) { return true; });
  EXPECT_EQ(linhasDaTranscricao(),
            (std::vector<std::string>{"tela: captura do menu salva em fotos/menu.png",
                                      "tela: captura salva em fotos/tela.png"}));
  try {
    // Returning false turns the text left in the error string into the end of the ErroDeCenario
    // message.
    mac_simulado::salvarFoto("falha.png", 2, "", [](const std::string&, double, std::string* e) {
      *e = "sem memória";
      return false;
    });
    ADD_FAILURE() << "a failed picture must stop the line";
  } catch (const ErroDeCenario& e) {
    EXPECT_STREQ(e.what(), "não foi possível salvar fotos/falha.png: sem memória");
  }
}

TEST_F(MacNovo, AEscalaDeUmaFotoVaiDeZeroAOito) {
  using mac_simulado::Argumentos;
  // With no third word there is no scale to read, and the result is 2.
  EXPECT_EQ(mac_simulado::lerEscala(Argumentos({"captura", "x.png"}), 2), 2);
  // Zero is excluded and 8 included. "nan" needs care because every ordered comparison with it is
  // false, so a check for "below or above the range" alone would let it pass. An empty word is
  // refused, not treated as a missing one.
  struct Caso {
    const char* texto;
    double escala;  // 0: refused
  } casos[] = {{"1", 1},    {"0.5", 0.5}, {"8", 8},   {"0", 0},    {"-1", 0},
               {"8.01", 0}, {"nan", 0},   {"inf", 0}, {"dois", 0}, {"", 0}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.texto);
    Argumentos a({"captura", "x.png", c.texto});
    if (c.escala > 0) {
      EXPECT_EQ(mac_simulado::lerEscala(a, 2), c.escala);
    } else {
      EXPECT_THROW(mac_simulado::lerEscala(a, 2), mac_simulado::ErroDeCenario);
    }
  }
}

}  // namespace fotos
