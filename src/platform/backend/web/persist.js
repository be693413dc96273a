// persist.js: the data folder in the page's persistent storage. Compiled into the module
// (--pre-js), where the file system is in scope. Before main runs, /persist is mounted on
// IndexedDB and filled from it; Module.hoPersist (called after every preference-store
// flush, and by the page when it is hidden) copies it back, one copy at a time, with a
// second one queued when a flush comes in while a copy runs.
//
// One tab at a time writes the data folder: before main runs the page asks the browser's lock
// manager (Web Locks) for the lock "hidden-objects-data" without waiting. The tab that gets it
// holds it until it closes; a tab that does not is a second copy (Module.hoSecondCopy): the
// game there only reads (FolderLock's arbiter) and its copy is never written back, so it
// cannot replace the first tab's progress. Without Web Locks every tab writes, as before.
Module['preRun'] = Module['preRun'] || [];
Module['hoSecondCopy'] = false;
Module['preRun'].push(function () {
  if (!(typeof navigator !== 'undefined' && navigator.locks && navigator.locks.request)) return;
  addRunDependency('datalock');
  // A reload frees the page's lock a moment after the new page asks: ask a few times.
  var tries = 0;
  var ask = function () {
    navigator.locks.request('hidden-objects-data', { ifAvailable: true }, function (lock) {
      if (!lock && ++tries < 6) {
        setTimeout(ask, 200);
        return undefined;
      }
      Module['hoSecondCopy'] = !lock;
      if (!lock) err('another tab is playing: this one plays from the stored progress and saves nothing');
      removeRunDependency('datalock');
      return lock ? new Promise(function () {}) : undefined;  // held for the life of the page
    });
  };
  ask();
});
Module['preRun'].push(function () {
  FS.mkdir('/persist');
  FS.mount(IDBFS, {}, '/persist');
  addRunDependency('persist');
  FS.syncfs(true, function (error) {
    if (error) err('persistent storage could not be read: ' + error);
    removeRunDependency('persist');
  });
});

var hoPersistState = { running: false, queued: false, copies: 0 };
Module['hoPersist'] = function () {
  if (Module['hoSecondCopy']) return;  // a second tab's copy is stale: never written back
  if (hoPersistState.running) {
    hoPersistState.queued = true;
    return;
  }
  hoPersistState.running = true;
  FS.syncfs(false, function (error) {
    hoPersistState.running = false;
    hoPersistState.copies++;
    if (error) err('persistent storage could not be written: ' + error);
    if (hoPersistState.queued) {
      hoPersistState.queued = false;
      Module['hoPersist']();
    }
  });
};
// Copies finished so far, and whether one is running or queued (for the page and tests).
Module['hoPersistCopies'] = function () { return hoPersistState.copies; };
Module['hoPersistBusy'] = function () { return hoPersistState.running || hoPersistState.queued; };
