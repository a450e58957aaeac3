#pragma once
// Included after the frameworks' imports and before the contract's headers: undoes what
// GNUstep's headers define as a macro where the Mac's headers declare something else, so that the
// contract's names of the same spelling (in namespace mac) are not rewritten by the preprocessor.
// A name the Mac's own headers make a macro is never undone here: the contract keeps out of its
// reach itself (CGEventMaskBit).

// GNUstep: #define NSVariableStatusItemLength (-1), #define NSSquareStatusItemLength (-2). The
// Mac: static const CGFloat constants of those names at global scope, which mac:: names beside.
#undef NSVariableStatusItemLength
#undef NSSquareStatusItemLength

// GCC's runtime, under GNUstep: #define nil (id)0, whose `id` names the contract's mac::id (a
// std::shared_ptr) inside a definition in namespace mac. The Mac's objc.h defines nil as nullptr
// in C++, which names nothing.
#undef nil
#define nil nullptr
