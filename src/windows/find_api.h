// The Win32 find API, straight from the platform.
#pragma once

#define WIN32_LEAN_AND_MEAN
#include <windows.h>
