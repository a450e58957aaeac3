#pragma once
namespace quenkit::MoverParaAplicativos { void oferecerSePreciso(); }
