// The find API that the size query is written against, for the platform
// being built: the module holds both, side by side.
#pragma once

#ifdef _WIN32
#include "find_api_windows.h"
#else
#include "find_api_posix.h"
#endif
