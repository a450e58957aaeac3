#pragma once
// AppKit as the application sees it.
#include "Plataforma/AppKit/NSColor.h"
#include "Plataforma/AppKit/NSFont.h"
#include "Plataforma/AppKit/NSGraphicsContext.h"
#include "Plataforma/AppKit/NSImage.h"
#include "Plataforma/AppKit/NSImageView.h"
#include "Plataforma/AppKit/NSSound.h"
#include "Plataforma/AppKit/NSStackView.h"
#include "Plataforma/AppKit/NSTextField.h"
#include "Plataforma/AppKit/NSView.h"
#include "Plataforma/AppKit/NSVisualEffectView.h"
