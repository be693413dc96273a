// persist.js: the data folder in the page's persistent storage. Compiled into the module
// (--pre-js), where the file system is in scope. Before main runs, /persist is mounted on
// IndexedDB and filled from it; Module.hoPersist (called after every preference-store
// flush, and by the page when it is hidden) copies it back, one copy at a time, with a
// second one queued when a flush comes in while a copy runs.
Module['preRun'] = Module['preRun'] || [];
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
