#pragma once
// The world the benchmarks give the null backend, so that the product's own cost can be measured
// on it: the Accessibility permission and a Finder in front. Only benchmark programs link it;
// the application and the kit never see it, and the null backend as shipped has none of it.

namespace nulo_bancada {

// The process is trusted for Accessibility from now on: the event tap is made, and the
// application listens.
void confiar();

// Trusted, and a Finder in front that owns the keyboard, its focus on its file list (the role
// AXOutline, answered at once); a ⌘C posted to it puts one file on the pasteboard, as the
// Finder's copy of one selected file would.
void abrirFinder();

// Trusted, and the log is not written (nor formatted): the product still picks its logger, its
// message and its arguments and makes the call, but what the platform's log then costs is left
// out, as a Mac's unified logging is the system's work, not the program's.
void calarDiario();

}  // namespace nulo_bancada
