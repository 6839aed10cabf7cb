// The linker marks Control Flow Guard only beside a load configuration, and
// without a C runtime none comes: ours, in the layout of Windows 8.1, the
// first with CFG (a loader reads as far as Size says and it knows).
#include <stdint.h>

// Filled in by the linker.
extern const char __guard_fids_table[], __guard_fids_count[], __guard_flags[];

// Where Windows enforces CFG it puts its own check (and, on x64, dispatch)
// in these read-only pointers; elsewhere a guarded call passes through.
static void check_none(void) {}
__attribute__((section(".00cfg"))) void (*const __guard_check_icall_fptr)(
    void) = check_none;
#if defined(__x86_64__)
// The target comes in RAX, and the guarded call is the jump to it.
__attribute__((naked)) static void dispatch_none(void) { __asm__("jmp *%rax"); }
__attribute__((section(".00cfg"))) void (*const __guard_dispatch_icall_fptr)(
    void) = dispatch_none;
#endif

typedef struct {
  uint32_t Size;
  uint32_t TimeDateStamp;
  uint16_t MajorVersion, MinorVersion;
  uint32_t GlobalFlagsClear, GlobalFlagsSet;
  uint32_t CriticalSectionDefaultTimeout;
  uintptr_t DeCommitFreeBlockThreshold, DeCommitTotalFreeThreshold;
  uintptr_t LockPrefixTable;
  uintptr_t MaximumAllocationSize, VirtualMemoryThreshold;
#if UINTPTR_MAX > 0xFFFFFFFFu
  uintptr_t ProcessAffinityMask;
  uint32_t ProcessHeapFlags;
#else
  uint32_t ProcessHeapFlags;
  uintptr_t ProcessAffinityMask;
#endif
  uint16_t CSDVersion, DependentLoadFlags;
  uintptr_t EditList, SecurityCookie;
  uintptr_t SEHandlerTable, SEHandlerCount;
  uintptr_t GuardCFCheckFunctionPointer, GuardCFDispatchFunctionPointer;
  uintptr_t GuardCFFunctionTable, GuardCFFunctionCount;
  // 32 bits, as wide as a pointer here so that it takes the linker's value:
  // the rest, on 64-bit, lies past the end that Size gives.
  uintptr_t GuardFlags;
} LoadConfig;

// It ends with GuardFlags; x86 and ARM64 check before a call, without dispatch.
const LoadConfig _load_config_used = {
    .Size = __builtin_offsetof(LoadConfig, GuardFlags) + sizeof(uint32_t),
    .GuardCFCheckFunctionPointer = (uintptr_t)&__guard_check_icall_fptr,
#if defined(__x86_64__)
    .GuardCFDispatchFunctionPointer = (uintptr_t)&__guard_dispatch_icall_fptr,
#endif
    .GuardCFFunctionTable = (uintptr_t)__guard_fids_table,
    .GuardCFFunctionCount = (uintptr_t)__guard_fids_count,
    .GuardFlags = (uintptr_t)__guard_flags,
};
