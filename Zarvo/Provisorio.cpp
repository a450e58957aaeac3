/*
 * Gives two QuenKit functions empty bodies, so calling them does nothing.
 */
#include "QuenKit/UmSoAberto.h"
#include "QuenKit/MoverParaAplicativos.h"
void quenkit::UmSoAberto::fecharCopiasAntigas() {}
void quenkit::MoverParaAplicativos::oferecerSePreciso() {}
