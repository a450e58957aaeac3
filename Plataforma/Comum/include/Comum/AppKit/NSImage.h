#pragma once
// The state of images (`Plataforma/AppKit/NSImage.h`) on the backends that keep it themselves, the
// simulated Mac and the null backend: each class's `Dados`.
#include <string>

#include "Plataforma/AppKit/NSImage.h"

using namespace mac;

struct NSImage::Dados {
  CGSize tamanho{0, 0};
  bool invertida = false;
  NSImage::DrawingHandler desenhar;
  bool modelo = false;
  std::string descricao;
};
