#pragma once
namespace quenkit::UmSoAberto { void fecharCopiasAntigas(); }
