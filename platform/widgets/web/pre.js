// Runs as the program's script starts, before the program: where the script
// came from (it stands for the executable), and what the page shows once the
// program has ended, when nothing of it runs any more until the page is loaded
// again.

Module['quendalScript'] = typeof document !== 'undefined' && document.currentScript
  ? document.currentScript.src : '';

Module['quendalEnded'] = false;

// The files the program reads (Module.quendalFiles maps each path to its file beside the page)
// are fetched at once, beside the program's .wasm; the program starts once they are there.
// A file that cannot be had is left out: the program goes on without it.
Module['quendalFileBytes'] = {};
(function () {
  var files = Module['quendalFiles'] || {};
  var arrived = Object.keys(files).map(function (path) {
    return fetch(files[path], {credentials: 'same-origin'})
      .then(function (response) { return response.ok ? response.arrayBuffer() : null; })
      .catch(function () { return null; })
      .then(function (bytes) {
        if (bytes) {
          Module['quendalFileBytes'][path] = new Uint8Array(bytes);
        }
      });
  });
  var preRun = Module['preRun'] ? [].concat(Module['preRun']) : [];
  preRun.push(function () {
    addRunDependency('quendal-files');
    Promise.all(arrived).then(function () { removeRunDependency('quendal-files'); });
  });
  Module['preRun'] = preRun;
})();

Module['quendalNotice'] = function (text) {
  Module['quendalEnded'] = true;
  var notice = document.createElement('p');
  notice.className = 'quendal-notice';
  notice.setAttribute('role', 'status');
  notice.tabIndex = -1;
  notice.textContent = text;
  (document.getElementById('quendal') || document.body).appendChild(notice);
  notice.focus();
};

Module['onExit'] = function (status) {
  Module['quendalNotice'](status === 0
    ? 'Quendal has ended. Reload the page to start it again.'
    : 'Quendal has ended with status ' + status + '. Reload the page to start it again.');
};

Module['onAbort'] = function (what) {
  Module['quendalNotice']('Quendal has stopped: ' + what + '. Reload the page to start it again.');
};
