// The web host's side in the page's script: the data folder in IndexedDB, and the sound's
// start on the player's first touch, as browsers require.

// The saved files are read from IndexedDB before main runs, so the game starts on them.
Module['preRun'] = [].concat(Module['preRun'] || [], function () {
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('cove-data');
  FS.syncfs(true, function (error) {
    if (error) err('cannot read the saved game from this browser: ' + error);
    removeRunDependency('cove-data');
  });
});

// Every change to the data folder goes to IndexedDB. Files are written whole and renamed into
// place, so a copy taken at any moment holds the old file or the new one; changes made while a
// copy is under way are saved by one more copy after it.
(function () {
  var saving = false;
  var again = false;
  function save() {
    saving = true;
    again = false;
    FS.syncfs(false, function (error) {
      if (error) err('cannot save the game in this browser: ' + error);
      saving = false;
      if (again) save();
    });
  }
  Module['coveSaveData'] = function () {
    if (saving) {
      again = true;
    } else {
      save();
    }
  };
})();

// SDL makes the audio context when the game opens the sound and hands it here; browsers keep
// it silent until a touch, a click or a key lets the page play. (Emscripten's own helper of this
// name comes only with its SDL port, and gives up after the first touch start, which browsers
// do not count.) SDL's script calls it by its bare name: it lives on the page's global object.
globalThis.autoResumeAudioContext = function (context) {
  var events = ['touchend', 'pointerup', 'mousedown', 'keydown'];
  function resume() {
    if (context.state !== 'suspended') {
      events.forEach(function (name) { document.removeEventListener(name, resume, true); });
      return;
    }
    context.resume();
  }
  events.forEach(function (name) { document.addEventListener(name, resume, true); });
};
