// Minifies a script with Debian's terser: node minify.js IN OUT.
// Top-level names stay: the page and the Emscripten runtime share Module.
'use strict';

const fs = require('node:fs');
const { minify } = require('terser');

minify(fs.readFileSync(process.argv[2], 'utf8'), { ecma: 2020, compress: { passes: 2 }, mangle: true })
  .then((out) => fs.writeFileSync(process.argv[3], out.code))
  .catch((err) => {
    console.error(err);
    process.exit(1);
  });
