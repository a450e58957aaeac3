// The host of the program under test's executable. The linker hands the process's start to
// `__wrap_main` in place of the program's `main` (--wrap=main), so that the simulated Mac can
// run the program's entry point again each time its bundle is opened anew, as a new process.
#include "MacSimulado/Execucao.h"

extern "C" int __real_main(int argc, char** argv);

extern "C" int __wrap_main(int argc, char** argv) {
  return mac_simulado::hospedarPrograma(argc, argv, __real_main);
}
