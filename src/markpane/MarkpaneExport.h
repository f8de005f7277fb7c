/*
 * Sets whether Markpane is exported or imported across the library boundary.
 */
#pragma once

#include <QtGlobal>

#if defined(MARKPANE_LIBRARY)
/* Only the library's own build defines MARKPANE_LIBRARY. */
#define MARKPANE_EXPORT Q_DECL_EXPORT
#else
#define MARKPANE_EXPORT Q_DECL_IMPORT
#endif
