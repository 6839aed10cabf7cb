// The npm package against the same call by hand (koffi, as
// docs/hosts.md declares it) and Node's own ways, in turns.
//   node bindings_node.js LIBRARY FILE PATTERN
'use strict';
const fs = require('fs');
const nodePath = require('path');
const koffi = require('koffi');
const {getSize} = require('getsize');

const [library, file, pattern] = process.argv.slice(2);
const GetSize = koffi.load(library).func('int32_t GetSize(const char *path)');

const byHand = (p) => {
  const size = GetSize(p);
  return size >= -2 ? size : size >>> 0;
};
// Node 18 has no glob of its own: the folder's names and a RegExp of the
// pattern's * and ?.
const ownGlob = (p) => {
  const dir = nodePath.dirname(p);
  const re = new RegExp(
      '^' +
      nodePath.basename(p)
          .replace(/[.+^${}()|[\]\\]/g, '\\$&')
          .replace(/\*/g, '.*')
          .replace(/\?/g, '.') +
      '$');
  const match = fs.readdirSync(dir).find((name) => re.test(name));
  return match === undefined ? -1 : fs.statSync(nodePath.join(dir, match)).size;
};

const median = (xs) => [...xs].sort((a, b) => a - b)[xs.length >> 1];

// The package and each other way, n calls each in every turn, 30 turns
// after 10 of warming up: a row per other way, its median and the median
// of the per-turn ratios.
function run(caseName, n, path, others) {
  const ways = {package: getSize, ...others};
  for (const [name, call] of Object.entries(ways))
    if (call(path) !== getSize(path))
      throw new Error(`${caseName}: ${name} gives ${call(path)}`);
  const runs = Object.fromEntries(Object.keys(ways).map((name) => [name, []]));
  for (let turn = 0; turn < 40; ++turn) {
    for (const [name, call] of Object.entries(ways)) {
      const start = process.hrtime.bigint();
      for (let i = 0; i < n; ++i) call(path);
      if (turn >= 10)
        runs[name].push(Number(process.hrtime.bigint() - start) / n);
    }
  }
  const mine = median(runs.package);
  for (const name of Object.keys(others)) {
    const ratio = median(runs.package.map((p, i) => p / runs[name][i]));
    console.log([
      'node', caseName, name, mine.toFixed(0), median(runs[name]).toFixed(0),
      ratio.toFixed(3)
    ].join('\t'));
  }
}

run('plain', 2000, file, {
  'by hand (koffi)': byHand,
  'fs.statSync(p).size': (p) => fs.statSync(p).size,
  'fs.statSync(p, {bigint}).size': (p) =>
      Number(fs.statSync(p, {bigint: true}).size),
});
run('pattern', 20, pattern, {
  'by hand (koffi)': byHand,
  'fs.readdirSync, RegExp, fs.statSync': ownGlob,
});
