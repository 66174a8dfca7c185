// Minifies a script with Debian's terser: node minify.js IN OUT [NAME...].
// Without NAMEs the top-level names stay, for scripts that share them;
// with NAMEs every top-level name but those is shortened too (the runtime's
// script shares only Module with the page).
'use strict';

const fs = require('node:fs');
const { minify } = require('terser');

const keep = process.argv.slice(4);
const options = { ecma: 2020, compress: { passes: 2 }, mangle: true };
if (keep.length) Object.assign(options, { toplevel: true, mangle: { reserved: keep } });
minify(fs.readFileSync(process.argv[2], 'utf8'), options)
  .then((out) => fs.writeFileSync(process.argv[3], out.code))
  .catch((err) => {
    console.error(err);
    process.exit(1);
  });
