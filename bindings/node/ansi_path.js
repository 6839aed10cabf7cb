'use strict';
// ansiPath(text): a path's bytes as the platform reads them, with their
// NUL: UTF-8 on Linux; on Windows the ANSI code page, exactly or not at
// all (null). A '?' or look-alike put in for what the code page cannot
// spell would be a wildcard or another name, and under the UTF-8 code page
// a lone surrogate would be U+FFFD. The npm package's conversion, which
// examples/node_host.js takes too.
const koffi = require('koffi');

let ansiPath = (text) => Buffer.from(text + '\0', 'utf8');
if (process.platform === 'win32') {
  const kernel32 = koffi.load('kernel32.dll');
  const GetACP = kernel32.func('uint32_t __stdcall GetACP()');
  const WideCharToMultiByte = kernel32.func(
      'int __stdcall WideCharToMultiByte(uint32_t page, uint32_t flags, ' +
      'const char16_t *wide, int wideLength, _Out_ uint8_t *bytes, ' +
      'int room, const char *defaultChar, _Out_ int32_t *usedDefault)');
  const CP_ACP = 0, CP_UTF8 = 65001;
  const WC_ERR_INVALID_CHARS = 0x80, WC_NO_BEST_FIT_CHARS = 0x400;
  const utf8 = GetACP() === CP_UTF8;
  ansiPath = (text) => {
    // Three bytes a UTF-16 unit at most, in UTF-8 and every ANSI code page.
    const bytes = Buffer.alloc(3 * text.length + 1);
    const usedDefault = [0];
    // The UTF-8 code page takes no default character to report.
    const n = utf8 ? WideCharToMultiByte(
                         CP_UTF8, WC_ERR_INVALID_CHARS, text, -1, bytes,
                         bytes.length, null, null) :
                     WideCharToMultiByte(
                         CP_ACP, WC_NO_BEST_FIT_CHARS, text, -1, bytes,
                         bytes.length, null, usedDefault);
    return n === 0 || usedDefault[0] ? null : bytes.subarray(0, n);
  };
}
module.exports = ansiPath;
