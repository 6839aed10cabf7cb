// The npm package takes a path as a string and as bytes alike, refuses a
// NUL inside and a lone surrogate, and leaves no error of an earlier call
// in lastError: 0 after a success, ENOENT (2) after a pattern that matches
// nothing. node node_kinds.js, in the table's folder.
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
  const answers = [
    getSize(name), getSize(Buffer.from(name)),
    getSize(new Uint8Array(Buffer.from(name)))
  ];
  if (new Set(answers).size !== 1)
    fail(`${name}: string and bytes give ${answers}`);
}
for (const bad
         of ['plain.txt\0.txt', Buffer.from('plain.txt\0'), 'plain\ud800.txt',
             42]) {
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
