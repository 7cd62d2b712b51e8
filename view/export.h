// Export macro of the window backend (libqvview_qt.so).
//
// The library is built with hidden visibility; VIEW_API makes visible its start entry point and
// the few functions its tests and benchmark call. Nothing in the libraries includes the view.
#pragma once

#define VIEW_API __attribute__((visibility("default")))
