// Runs as the program's script starts, before the program: where the script
// came from (it stands for the executable), and what the page shows once the
// program has ended, when nothing of it runs any more until the page is loaded
// again.

Module['quendalScript'] = typeof document !== 'undefined' && document.currentScript
  ? document.currentScript.src : '';

Module['quendalEnded'] = false;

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
