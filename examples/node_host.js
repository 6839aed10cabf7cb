// node_host: GetSize from Node through the koffi package (npm).
//
//   node node_host.js LIBRARY PATH...
'use strict';
const koffi = require('koffi');
// The npm package's own conversion: UTF-8 on Linux, the ANSI code page
// exactly or null on Windows.
const ansiPath = require('../bindings/node/ansi_path');

const lib = koffi.load(process.argv[2]);
// A Buffer of the path's bytes and its NUL, as the platform reads them.
const GetSize = lib.func('int32_t GetSize(const uint8_t *path)');
const lastError = process.platform === 'win32' ?
    koffi.load('kernel32.dll').func('uint32_t __stdcall GetLastError()') :
    () => koffi.errno();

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
