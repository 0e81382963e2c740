#pragma once
// The one place that includes the OpenGL ES 3.0 header. Everything that draws goes through
// GLES 3.0 only, so the same code runs in the desktop window, headless and later on WebGL 2.
#include <GLES3/gl3.h>
