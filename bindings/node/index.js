"use strict";
// The library of this platform, from lib/PLATFORM-ARCH[-musl]/, through
// koffi; a path goes as the platform reads it, and the result as it came.
const path = require("path");
const koffi = require("koffi");

const windows = process.platform === "win32";

function libraryFile() {
  let dir = `${process.platform}-${process.arch}`;
  // Node built against musl reports no glibc version.
  if (process.platform === "linux" &&
      !process.report.getReport().header.glibcVersionRuntime) {
    dir += "-musl";
  }
  const name = windows ? "getsize.dll" : "libgetsize.so.1";
  return path.join(__dirname, "lib", dir, name);
}

const lib = koffi.load(libraryFile());
const GetSize = lib.func("int32_t GetSize(const uint8_t *path)");

let lastError = 0;
let toPlatformBytes;

if (windows) {
  const kernel32 = koffi.load("kernel32.dll");
  const GetACP = kernel32.func("uint32_t __stdcall GetACP()");
  const GetLastError = kernel32.func("uint32_t __stdcall GetLastError()");
  const SetLastError = kernel32.func("void __stdcall SetLastError(uint32_t)");
  const WideCharToMultiByte = kernel32.func(
      "int __stdcall WideCharToMultiByte(uint32_t page, uint32_t flags, " +
      "const char16_t *wide, int wideLength, _Out_ uint8_t *bytes, " +
      "int room, const char *defaultChar, _Out_ int32_t *usedDefault)");
  const CP_UTF8 = 65001;
  const WC_ERR_INVALID_CHARS = 0x80;
  const WC_NO_BEST_FIT_CHARS = 0x400;
  const acp = GetACP();
  // Strictly: a character the ANSI code page cannot spell is refused, not
  // turned into '?' or a look-alike, which the search would read as a
  // wildcard or another name.
  toPlatformBytes = (text) => {
    const bytes = Buffer.alloc(3 * text.length + 1);
    const usedDefault = [0];
    const n = acp === CP_UTF8
        ? WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, -1, bytes,
                              bytes.length, null, null)
        : WideCharToMultiByte(0, WC_NO_BEST_FIT_CHARS, text, -1, bytes,
                              bytes.length, null, usedDefault);
    if (n === 0 || usedDefault[0]) {
      const error = new Error(`not in the ANSI code page: ${text}`);
      error.code = "ERR_NOT_IN_CODE_PAGE";
      throw error;
    }
    return bytes.subarray(0, n);
  };
  exports.getSize = (p) => {
    const bytes = pathBytes(p);
    SetLastError(0);  // the library leaves it where no call failed
    const size = GetSize(bytes);
    lastError = GetLastError();
    return result(size);
  };
} else {
  toPlatformBytes = (text) => {
    // A lone surrogate would go as U+FFFD, another name.
    if (!text.isWellFormed()) throw new TypeError(`not valid Unicode: ${text}`);
    return Buffer.from(text + "\0", "utf8");
  };
  exports.getSize = (p) => {
    const bytes = pathBytes(p);
    koffi.errno(0);  // the library leaves it where no call failed
    const size = GetSize(bytes);
    lastError = koffi.errno();
    return result(size);
  };
}

function pathBytes(p) {
  let bytes;
  if (typeof p === "string") {
    bytes = toPlatformBytes(p);
  } else if (Buffer.isBuffer(p) || p instanceof Uint8Array) {
    bytes = Buffer.concat([p, Buffer.alloc(1)]);  // bytes as they are
  } else {
    throw new TypeError("path must be a string or a Buffer");
  }
  if (bytes.indexOf(0) !== bytes.length - 1) {
    throw new TypeError("path must not hold a NUL");
  }
  return bytes;
}

// -1 and -2 as they are; every other size read unsigned.
function result(size) {
  return size >= -2 ? size : size >>> 0;
}

// errno (GetLastError() on Windows) as the last getSize left it: what
// failed, after -1 only; 0 where no call failed.
exports.lastError = () => lastError;
exports.AT_LEAST_4_GIB_LESS_2 = -2;
