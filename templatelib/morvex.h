#pragma once

#include <cstdint>

// The two exports of the Morvex library. The program never links against them: it loads the library file
// at run time and binds them by name (see templatelibrary.h); the declarations are here for the library
// itself and for tests.
#if defined(_WIN32)
#define MORVEX_API __declspec(dllexport)
#else
#define MORVEX_API __attribute__((visibility("default")))
#endif

extern "C" {
// Length in bytes of block index (1 to 4); 0 for any other index.
MORVEX_API int32_t 报表长度(int32_t index);
// Address of the first byte of block index (1 to 4), valid while the library is loaded; null for any
// other index. Callers copy the bytes and never write into them.
MORVEX_API const unsigned char *报表地址(int32_t index);
}
