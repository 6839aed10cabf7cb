// The hosts page's use of the npm package, as printed there: node node_use.js
const {getSize, lastError} = require('getsize');
const size = getSize('data.bin');  // string or Buffer; -2: 4 GiB - 2 or more
if (size === -1) console.log(`not found (error ${lastError()})`);
