// Library entry. There is nothing to set up or tear down, so every
// notification, thread ones included, is simply acknowledged.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID) { return TRUE; }
