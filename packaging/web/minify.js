// Minifies a script for the downloads: reads it on standard input, writes it on standard output.
// Its names are shortened throughout, the top level's too, except `Module`, through which the
// single file's loader hands the program its WebAssembly. Nothing is rewritten that could change
// what the script does (terser's safe transforms only).
'use strict';
const { minify } = require('terser');

let source = '';
process.stdin.setEncoding('utf8');
process.stdin.on('data', (chunk) => { source += chunk; });
process.stdin.on('end', async () => {
  const result = await minify(source, {
    ecma: 2020,
    toplevel: true,
    compress: { passes: 2 },
    mangle: { reserved: ['Module'] },
    format: { comments: false },
  });
  process.stdout.write(result.code);
});
