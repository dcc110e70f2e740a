// The web host's side in the page's script: the data folder in IndexedDB, kept by the browser
// when it clears storage; the sound's start on the player's first touch, as browsers require;
// the phone turned sideways; the screen kept on.

// The saved files are read from IndexedDB before main runs, so the game starts on them: once,
// after every promise in coveReadWaitsFor (the page's later scripts add theirs), as two reads
// at once could race, one copying a half-read folder back. The page asks for its storage to
// persist, so that a browser short of space does not clear it (it may say no; the game is
// saved either way).
Module['coveReadWaitsFor'] = [];
Module['preRun'] = [].concat(Module['preRun'] || [], function () {
  if (navigator.storage && navigator.storage.persist) {
    navigator.storage.persist().catch(function () {});
  }
  answerEveryCopy();
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('cove-data');
  Promise.all(Module['coveReadWaitsFor']).then(function () {
    FS.syncfs(true, function (error) {
      if (error) err('cannot read the saved game from this browser: ' + error);
      removeRunDependency('cove-data');
    });
  });
});

// Emscripten's copy between the data folder and IndexedDB never answers when the browser
// refuses it (storage full aborts the transaction, which it does not listen for), so the game
// would never hear of the failure and never save again; and it answers success when one write
// failed. Here each copy answers once: with the browser's error if any part of it failed, else
// as the copy itself does.
function answerEveryCopy() {
  var reconcile = IDBFS.reconcile;
  IDBFS.reconcile = function (src, dst, callback) {
    var answered = false;
    function answer(error) {
      if (answered) return;
      answered = true;
      callback(error);
    }
    // The copy opens its one transaction within this call.
    var db = src.type === 'remote' ? src.db : dst.db;
    db.transaction = function () {
      var transaction = IDBDatabase.prototype.transaction.apply(db, arguments);
      function failed(event) {
        answer(event.target.error || transaction.error || new Error('IndexedDB stopped the copy'));
      }
      transaction.addEventListener('error', failed);
      transaction.addEventListener('abort', failed);
      return transaction;
    };
    try {
      reconcile(src, dst, answer);
    } finally {
      delete db.transaction;
    }
  };
}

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
      if (error) {
        err('cannot save the game in this browser: ' + error);
        Module.ccall('cove_save_failed', null, ['string'], [String(error)]);
      }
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

// A phone held sideways: the host holds the game, and the page asks for it upright. A desktop
// browser's wide window is no phone turned (its pointer is fine): the page shows the game as a
// portrait column there.
(function () {
  var sideways = matchMedia('(orientation: landscape) and (pointer: coarse)');
  function follow() {
    Module.coveSideways = sideways.matches;
    document.documentElement.classList.toggle('cove-sideways', sideways.matches);
  }
  follow();
  sideways.addEventListener('change', follow);
})();

// The screen stays on while the game asks (a round in play). The browser lets a wake lock go
// when the page is hidden; it is taken again when the page is back in view.
(function () {
  var wanted = false;
  var lock = null;
  function take() {
    if (!wanted || lock || document.visibilityState !== 'visible' || !navigator.wakeLock) return;
    lock = navigator.wakeLock.request('screen');
    lock.then(function (sentinel) {
      sentinel.addEventListener('release', function () { lock = null; take(); });
      if (!wanted) sentinel.release();
    }, function () { lock = null; });
  }
  Module.coveKeepScreenOn = function (on) {
    wanted = on;
    if (on) {
      take();
    } else if (lock) {
      lock.then(function (sentinel) { sentinel.release(); }, function () {});
    }
  };
  document.addEventListener('visibilitychange', take);
})();
