// The browser's first number format of a page can cost it tens of milliseconds, spent loading its
// locale data, and the program's first calculation makes one for the separator. A worker makes
// one from the page's start, on a thread of its own: the data it loads serves the page's thread
// too. The program still reads the separator itself; this only readies the data.
'use strict';
(() => {
  const source = 'new Intl.NumberFormat().formatToParts(1.5);postMessage(0)';
  const address = URL.createObjectURL(new Blob([source], { type: 'text/javascript' }));
  const worker = new Worker(address);
  worker.onmessage = worker.onerror = () => {
    worker.terminate();
    URL.revokeObjectURL(address);
  };
})();
