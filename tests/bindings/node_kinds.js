// The npm package takes a path as a string and as bytes alike, refuses a
// NUL inside and a lone surrogate, and leaves no error of an earlier call
// in lastError: 0 after a success, and after a pattern that matches
// nothing, where no call fails. node node_kinds.js, in the table's folder.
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
for (const then of ['plain.txt', 'no-match-*.none']) {
  getSize('no-such-file');
  getSize(then);
  if (lastError() !== 0) fail(`lastError() is ${lastError()} after ${then}`);
}
console.log(`path kinds: ${failures} failed`);
