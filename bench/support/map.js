'use strict';
// The hilal map's Workers in the browser benches.

// Counts the Workers the page starts (window.__workers) and gives the page
// window.__mapWorkerUrl(): the map Worker's script as the page makes its own
// (the engine's text, then the map Worker's), and window.__mapWorkers(url,
// count, america): count Workers of it, each handed the kernel and the
// America rings and points.
function watchWorkers(page) {
  return page.addInitScript(() => {
    window.__workers = 0;
    const BrowserWorker = window.Worker;
    window.Worker = class extends BrowserWorker {
      constructor(...args) {
        super(...args);
        window.__workers++;
      }
    };
    window.__mapWorkerUrl = () => URL.createObjectURL(new Blob([JPL.source(),
      document.getElementById('mapWorkerSource').textContent], { type: 'text/javascript' }));
    window.__mapWorkers = (url, count, america) => {
      const workers = [];
      for (let k = 0; k < count; k++) {
        const w = new Worker(url);
        const kernel = JPL.kernelBytes();
        w.postMessage({ kernel: kernel.buffer, rings: america.rings, points: america.points }, [kernel.buffer]);
        workers.push(w);
      }
      return workers;
    };
  });
}

module.exports = { watchWorkers };
