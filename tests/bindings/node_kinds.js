// The npm package takes a path as a string and as bytes alike (bytes with
// or without their NUL), refuses any other NUL and a lone surrogate, and
// leaves no error of an earlier call in lastError: 0 after a success,
// ENOENT (2) after a pattern that matches nothing. node node_kinds.js, in
// the table's folder.
'use strict';
const {getSize, lastError} = require('getsize');

let failures = 0;
const fail = (message) => {
  console.log(`FAIL: ${message}`);
  ++failures;
};
for (const name
         of ['plain.txt', 'café.txt', '日本語.txt', 'two_gib',
             'no-such-file']) {
  // Bytes with their NUL too, as a host builds a C string.
  const answers = [
    getSize(name), getSize(Buffer.from(name)),
    getSize(new Uint8Array(Buffer.from(name))),
    getSize(Buffer.from(name + '\0')),
    getSize(new Uint8Array(Buffer.from(name + '\0')))
  ];
  if (new Set(answers).size !== 1)
    fail(`${name}: string and bytes give ${answers}`);
}
for (const bad
         of ['plain.txt\0.txt', 'plain.txt\0', Buffer.from('plain.txt\0.txt'),
             Buffer.from('plain.txt\0\0'), 'plain\ud800.txt', 42]) {
  try {
    getSize(bad);
    fail(`${JSON.stringify(bad)} was passed`);
  } catch (e) {
    if (!(e instanceof TypeError)) throw e;
  }
}
for (const [then, error] of [['plain.txt', 0], ['no-match-*.none', 2]]) {
  getSize('plain.txt/x');  // ENOTDIR
  getSize(then);
  if (lastError() !== error)
    fail(`lastError() is ${lastError()} after ${then}, not ${error}`);
}
console.log(`path kinds: ${failures} failed`);
