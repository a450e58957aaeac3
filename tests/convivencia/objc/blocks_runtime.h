// GNUstep's headers, when the compiler has blocks (-fblocks), include <objc/blocks_runtime.h>,
// which the libobjc2 runtime ships. Debian's GNUstep is built on GCC's Objective-C runtime, which
// has no such header; the blocks runtime Debian ships apart (libblocksruntime-dev) declares the
// same functions in <Block.h>. So this folder gives the name the headers ask for.
#include <Block.h>
