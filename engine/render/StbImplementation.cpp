// The single translation unit that compiles the stb image, image-write and TrueType
// implementations for the whole program. Other code includes the stb headers without the
// *_IMPLEMENTATION defines and links the engine library.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#define STB_IMAGE_IMPLEMENTATION
#define STBI_FAILURE_USERMSG
// The game reads PNG, JPEG, BMP and GIF files only; the other readers stay out (stb's PNM reader
// overflows an int on a long size, and a TGA file has no signature, so stray bytes could read as one).
#define STBI_NO_PNM
#define STBI_NO_TGA
#define STBI_NO_PSD
#define STBI_NO_PIC
#define STBI_NO_HDR
#if defined(POLY_HAVE_TURBOJPEG) || defined(__EMSCRIPTEN__)
// JPEG files are libjpeg-turbo's alone where it is there (JpegTurbo.h says why).
// In the browser the browser decodes them (engine/platform/web/WebImages.cpp).
#define STBI_NO_JPEG
#endif
#include <stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>
#pragma GCC diagnostic pop
