#pragma once
// The maker's wordmark: QUENVO in the brand font with the amber square at its top right, as
// images for light backgrounds (dark ink) and dark ones (light ink).
#include <memory>

#include "Plataforma/AppKit/NSImage.h"

using namespace mac;

namespace quenkit::MarcaQuenvo {

// The wordmark's width divided by its height.
inline constexpr double proporcao = 4.387;

// Ink #0B0B0C, for light backgrounds. Made on first use and kept.
std::shared_ptr<NSImage> clara();
// Ink #EDEBE6, for dark backgrounds. Made on first use and kept.
std::shared_ptr<NSImage> negativa();

}  // namespace quenkit::MarcaQuenvo
