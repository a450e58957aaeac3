// The words of System Settings and of the system's request, in the Mac's language.
#include "TextosDoSistema.h"

#include <map>

#include "MacSimulado/Mac.h"

namespace mac_simulado {

// Gives a System Settings text in the Mac's language by looking up its English wording in a fixed
// table. The whole text is the key and must match byte for byte, capitals and punctuation
// included: "Login Items" gives "Itens de Início", but "login items" comes back as it is. One key
// opens with a closing quotation mark, which a caller has to pass as part of the text.
std::string textoDoSistema(const std::string& en) {
  if (!macEmPortugues()) return en;
  // Built once, on the first call made while the Mac is in Portuguese, and only read after that.
  // Of two entries with the same English key the map keeps one, without any warning.
  static const std::map<std::string, std::string> pt = {
      {"Search", "Buscar"},
      {"Network", "Rede"},
      {"General", "Geral"},
      {"Appearance", "Aparência"},
      {"Accessibility", "Acessibilidade"},
      {"Control Centre", "Central de Controle"},
      {"Desktop & Dock", "Mesa e Dock"},
      {"Displays", "Telas"},
      {"Notifications", "Notificações"},
      {"Sound", "Som"},
      {"Focus", "Foco"},
      {"Privacy & Security", "Privacidade e Segurança"},
      {"Touch ID & Password", "Touch ID e Senha"},
      {"Login Items", "Itens de Início"},
      {"Allow the applications below to control your computer.",
       "Permita que os aplicativos abaixo controlem o computador."},
      {"Location Services", "Serviços de Localização"},
      {"Contacts", "Contatos"},
      {"Calendars", "Calendários"},
      {"Photos", "Fotos"},
      {"Full Disk Access", "Acesso Total ao Disco"},
      {"Automation", "Automação"},
      {"Open at Login", "Abrir ao Iniciar Sessão"},
      {"Allow in the Background", "Permitir em Segundo Plano"},
      {"Needs your approval", "Precisa da sua aprovação"},
      {"About", "Sobre"},
      {"Software Update", "Atualização de Software"},
      {"Storage", "Armazenamento"},
      {"AirDrop & Handoff", "AirDrop e Handoff"},
      {"Language & Region", "Idioma e Região"},
      {"Date & Time", "Data e Hora"},
      {"Sharing", "Compartilhamento"},
      {"No Items", "Nenhum Item"},
      {"” would like to control this computer using accessibility features.",
       "” deseja controlar este computador usando recursos de acessibilidade."},
      {"Grant access to this application in Privacy & Security settings, located in System "
       "Settings.",
       "Conceda acesso a este aplicativo nos ajustes de Privacidade e Segurança, nos Ajustes do "
       "Sistema."},
      {"Open System Settings", "Abrir Ajustes do Sistema"},
      {"Deny", "Negar"},
      {"Menu Bar", "Barra de Menus"},
      {"Allow in the Menu Bar", "Permitir na Barra de Menus"},
      {"System Settings", "Ajustes do Sistema"},
  };
  auto it = pt.find(en);
  // A text missing from the table is no error: it shows in English among the Portuguese ones.
  return it == pt.end() ? en : it->second;
}

}  // namespace mac_simulado
