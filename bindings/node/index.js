'use strict';
// The library of this platform, from lib/PLATFORM-ARCH[-musl]/, through
// koffi; a path goes as the platform reads it, and the result as it came.
const path = require('path');
const koffi = require('koffi');

const windows = process.platform === 'win32';

function libraryFile() {
  let dir = `${process.platform}-${process.arch}`;
  // Node built against musl reports no glibc version.
  if (process.platform === 'linux' &&
      !process.report.getReport().header.glibcVersionRuntime) {
    dir += '-musl';
  }
  const name = windows ? 'getsize.dll' : 'libgetsize.so.1';
  return path.join(__dirname, 'lib', dir, name);
}

const lib = koffi.load(libraryFile());
// A JS string goes as UTF-8 by koffi itself, the fastest way in; bytes
// (and on Windows the converted string) as a buffer.
const GetSizeText = lib.func('GetSize', 'int32_t', ['const char *']);
const GetSizeBytes = lib.func('GetSize', 'int32_t', ['const uint8_t *']);
const NUL = Buffer.alloc(1);

const ansiPath = require('./ansi_path');

let lastError = 0;
const readError = windows ?
    koffi.load('kernel32.dll').func('uint32_t __stdcall GetLastError()') :
    () => koffi.errno();

function ansiBytes(text) {
  const bytes = ansiPath(text);
  if (bytes === null) {
    const error = new Error(`not in the ANSI code page: ${text}`);
    error.code = 'ERR_NOT_IN_CODE_PAGE';
    throw error;
  }
  return bytes;
}

// The bytes to pass: a string converted (on Windows), or bytes as they are.
function pathBytes(p) {
  if (typeof p === 'string') {
    if (p.includes('\0')) throw new TypeError('path must not hold a NUL');
    return ansiBytes(p);
  }
  if (p instanceof Uint8Array) {
    // A C string's bytes may come with their NUL, as a host builds them:
    // that one ends the path; any other is refused.
    const terminated = p.length > 0 && p[p.length - 1] === 0;
    const end = terminated ? p.length - 1 : p.length;
    if (p.subarray(0, end).includes(0)) {
      throw new TypeError('path must not hold a NUL');
    }
    return terminated ? p : Buffer.concat([p, NUL]);
  }
  throw new TypeError('path must be a string or a Buffer');
}

// A lone surrogate would go as U+FFFD, another name. Node 18, which the
// package runs on, has no isWellFormed: there a lone surrogate is found as
// the one kind of surrogate a u-regex still sees.
const illFormed = /\p{Surrogate}/u;
const unfit = String.prototype.isWellFormed ?
    (s) => s.includes('\0') || !s.isWellFormed() :
    (s) => s.includes('\0') || illFormed.test(s);

function checked(size) {
  lastError = size === -1 ? readError() : 0;
  // -1 and -2 as they are; every other size read unsigned.
  return size >= -2 ? size : size >>> 0;
}

// A string goes to koffi as it is, but on Windows.
exports.getSize = windows ?
    (p) => checked(GetSizeBytes(pathBytes(p))) :
    (p) => {
      if (typeof p !== 'string') return checked(GetSizeBytes(pathBytes(p)));
      if (unfit(p)) {
        throw new TypeError('path must be valid Unicode without a NUL');
      }
      return checked(GetSizeText(p));
    };

// errno (GetLastError() on Windows) as the last getSize left it: why,
// after -1 (the library sets it with every -1); 0 after a size.
exports.lastError = () => lastError;
exports.AT_LEAST_4_GIB_LESS_2 = -2;
