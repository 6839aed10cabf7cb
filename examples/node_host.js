// node_host: GetSize from Node through the koffi package (npm).
//
//   node node_host.js LIBRARY PATH...
'use strict';
const koffi = require('koffi');

const onWindows = process.platform === 'win32';
const lib = koffi.load(process.argv[2]);
// A Buffer of the path's bytes and its NUL, as the platform reads them.
const GetSize = lib.func('int32_t GetSize(const uint8_t *path)');

let ansiPath = (path) => Buffer.from(path + '\0', 'utf8');  // Linux: UTF-8
let lastError = () => koffi.errno();
if (onWindows) {
  const kernel32 = koffi.load('kernel32.dll');
  const GetACP = kernel32.func('uint32_t __stdcall GetACP()');
  const GetLastError = kernel32.func('uint32_t __stdcall GetLastError()');
  const WideCharToMultiByte = kernel32.func(
      'int __stdcall WideCharToMultiByte(uint32_t cp, uint32_t flags, ' +
      'const char16_t *wide, int wideLength, _Out_ uint8_t *ansi, ' +
      'int ansiSize, const char *defaultChar, _Out_ int *usedDefault)');
  const CP_ACP = 0, CP_UTF8 = 65001, WC_NO_BEST_FIT_CHARS = 0x400;
  // Exactly, or not at all: a '?' put in for what the ANSI code page
  // cannot spell is a wildcard. The UTF-8 code page takes no flags.
  ansiPath = (path) => {
    if (GetACP() === CP_UTF8) return Buffer.from(path + '\0', 'utf8');
    const ansi = Buffer.alloc(4 * (path.length + 1));
    const usedDefault = [0];
    const n = WideCharToMultiByte(
        CP_ACP, WC_NO_BEST_FIT_CHARS, path, -1, ansi, ansi.length, null,
        usedDefault);
    return n === 0 || usedDefault[0] !== 0 ? null : ansi.subarray(0, n);
  };
  lastError = () => GetLastError();
}

for (const path of process.argv.slice(3)) {
  // A lone surrogate would go as U+FFFD, another name, and a NUL would end
  // the path early: refused, as the npm package refuses them.
  if (/\p{Surrogate}/u.test(path) || path.includes('\0')) {
    console.log(`${path}: not valid Unicode without a NUL`);
    continue;
  }
  const bytes = ansiPath(path);
  if (bytes === null) {
    console.log(`${path}: not in the ANSI code page`);
    continue;
  }
  const size = GetSize(bytes);
  if (size === -1)  // errno (GetLastError) means something after -1 only
    console.log(`${path}: not found (error ${lastError()})`);
  else if (size === -2)  // 4 GiB - 2 exactly, or larger
    console.log(`${path}: 4 GiB - 2 bytes or more`);
  else  // >>> 0: the exact size is unsigned
    console.log(`${path}: ${size >>> 0} bytes`);
}
