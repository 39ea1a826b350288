// Runs inside the game's script before main(): the saved progress comes back from the
// browser's storage (IndexedDB) into the folder the game keeps it in, and goes back there after
// each frame that changed it and when the page is hidden or closed.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  ENV.SDL_VIDEODRIVER = 'emscripten';  // the tab is the game's screen
  var saved = '/home/web_user/.local/share/Thumparo';
  var problem = null;
  var syncing = false, again = false;
  var refused = function (what, error) {
    // Once: the game says it the same way as a file it cannot write, and plays on.
    if (Module.storageRefused) return;
    Module.storageRefused = true;
    problem = "Progress can't be saved: the browser " + what + ' (' + (error && error.message || error) + ')';
  };
  Module.takeStorageProblem = function () {
    var taken = problem;
    problem = null;
    return taken;
  };
  Module.keepSaved = function () {
    if (Module.storageRefused) return;
    if (syncing) {
      again = true;
      return;
    }
    syncing = true;
    FS.syncfs(false, function (error) {
      syncing = false;
      if (error) refused('refused to store it', error);
      else if (Module.onSaved) Module.onSaved();
      if (again) {
        again = false;
        Module.keepSaved();
      }
    });
  };
  FS.mkdirTree(saved);
  if (Module.scriptText !== undefined) FS.writeFile('/page.script', Module.scriptText);
  if (typeof indexedDB === 'undefined') {
    refused('offers no storage', 'no IndexedDB');
    return;
  }
  FS.mount(IDBFS, {}, saved);
  addRunDependency('saved progress');
  FS.syncfs(true, function (error) {
    if (error) refused('refused to open its storage', error);
    removeRunDependency('saved progress');
  });
  var keep = function () {
    if (Module.keepSaved) Module.keepSaved();
  };
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') keep();
  });
  window.addEventListener('pagehide', keep);
});
