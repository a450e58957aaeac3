#pragma once
#include <memory>
#include "Plataforma/AppKit/NSMenu.h"
namespace zarvo::Atualizacoes { std::shared_ptr<NSMenuItem> item(); void ligar(); }
