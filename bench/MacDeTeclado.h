#pragma once
// The Mac the keyboard gate's benchmarks run on, on the backend of the build (Simulado/ or Nulo/
// beside this file): the process trusted for Accessibility, the Finder in front owning the
// keyboard, its focus on its file list, one file selected in it, so that a ⌘C posted to it puts
// that file on the pasteboard. The log goes nowhere, so that the figures are the product's and
// not the terminal's.
#include <iosfwd>

namespace bench_apoio {

class MacDeTeclado {
 public:
  MacDeTeclado();
  ~MacDeTeclado();
  MacDeTeclado(const MacDeTeclado&) = delete;
  MacDeTeclado& operator=(const MacDeTeclado&) = delete;

  // Drops what the runs leave behind: due tasks.
  static void arrumar();

 private:
  std::streambuf* erros_;
};

}  // namespace bench_apoio
