// Export macro of the class library (libqvvcl.so).
//
// The library is built with hidden visibility; VCL_API makes a class or function visible, so
// that the libraries above it derive from its classes and call its functions. Every class of
// the library is visible: forms, components and business modules derive from them.
#pragma once

#define VCL_API __attribute__((visibility("default")))
