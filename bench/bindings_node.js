// A call through the npm package against the same call by hand (koffi, as
// docs/hosts.md declares it), in turns.   node bindings_node.js LIBRARY PATH
'use strict';
const koffi = require('koffi');
const {getSize} = require('getsize');

const [library, path] = process.argv.slice(2);
const GetSize = koffi.load(library).func('int32_t GetSize(const char *path)');

const byHand = () => {
  const size = GetSize(path);
  return size >= -2 ? size : size >>> 0;
};
const ways = {
  'by hand': byHand,
  package: () => getSize(path)
};

function nsPerCall(call) {
  const n = 2000;
  const start = process.hrtime.bigint();
  for (let i = 0; i < n; ++i) call();
  return Number(process.hrtime.bigint() - start) / n;
}
const median = (xs) => [...xs].sort((a, b) => a - b)[xs.length >> 1];

const runs = {
  'by hand': [],
  package: []
};
for (let round = 0; round < 30; ++round) {  // in turns
  for (const [name, call] of Object.entries(ways))
    runs[name].push(nsPerCall(call));
}
for (const name of Object.keys(ways)) {
  console.log(`node ${name}: ${median(runs[name]).toFixed(0)} ns`);
}
// The median of the per-turn ratios, as scripts/bench.sh gives its own.
const ratio = median(runs.package.map((p, i) => p / runs['by hand'][i]));
console.log(`node package / by hand: ${ratio.toFixed(3)}`);
