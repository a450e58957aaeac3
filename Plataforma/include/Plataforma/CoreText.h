#pragma once
// Core Text's font manager: fonts in a file made available to this process.
#include <string>

#include "Plataforma/Foundation.h"

namespace mac {

enum CTFontManagerScope : unsigned {
  kCTFontManagerScopeNone = 0,
  kCTFontManagerScopeProcess = 1,
  kCTFontManagerScopePersistent = 2,
  kCTFontManagerScopeSession = 3,
};

// Registers the fonts in the file at `url` (a path on the Mac's disk) so that this process can
// ask for them by name; other processes do not see them. Only the process scope is offered here.
// Answers false, with the reason in `erro` when given, for a missing or unreadable file, a file
// with no font in it, a file already registered or another scope.
bool CTFontManagerRegisterFontsForURL(const NSURL& url, CTFontManagerScope scope,
                                      std::string* erro = nullptr);
// Takes the file's fonts away again; false when they were not registered.
bool CTFontManagerUnregisterFontsForURL(const NSURL& url, CTFontManagerScope scope,
                                        std::string* erro = nullptr);

}  // namespace mac
