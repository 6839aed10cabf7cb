// The host table through the npm package: node node_host.js PATH...
'use strict';
const {getSize, lastError} = require('getsize');

for (const path of process.argv.slice(2)) {
  let size;
  try {
    size = getSize(path);
  } catch (e) {
    if (e.code !== 'ERR_NOT_IN_CODE_PAGE') throw e;
    console.log(`${path}: not in the ANSI code page`);
    continue;
  }
  if (size === -1)
    console.log(`${path}: not found (error ${lastError()})`);
  else if (size === -2)
    console.log(`${path}: 4 GiB - 2 bytes or more`);
  else
    console.log(`${path}: ${size} bytes`);
}
