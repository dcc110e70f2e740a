// One tab of the site plays at a time, as one program holds a data folder on the desktop: two
// tabs saving to the same IndexedDB would each save over the other's progress. The tab that
// starts takes a Web Lock for its life; a second tab waits behind a notice with a button that
// takes the lock over, and the tab it was taken from stops saving and says so. Browsers
// without Web Locks play as before.
(function () {
  var kLockName = 'cannonball-cove-data';
  var kBusyText = 'The game is open in another tab';
  var kTakeOverText = 'Play here';
  var kLostText = 'The game was opened in another tab: progress here is not being saved.';
  if (!navigator.locks) return;

  var lost = false;
  // The saves of WebHost.js stop once another tab holds the game.
  Module['preRun'] = [].concat(Module['preRun'] || [], function () {
    var save = Module['coveSaveData'];
    Module['coveSaveData'] = function () {
      if (!lost) save();
    };
  });

  // A sheet over the whole page, in the page's own look, for the two notices.
  function notice(text, buttonText, onClick) {
    var sheet = document.createElement('div');
    sheet.id = 'cove-tab-notice';
    sheet.style.cssText =
        'position:fixed;inset:0;z-index:10;display:flex;flex-direction:column;gap:4vh;' +
        'align-items:center;justify-content:center;text-align:center;padding:0 8vw;' +
        'color:#fff;font:bold min(5vw,3vh) "DejaVu Sans",Verdana,sans-serif;' +
        // The waiting tab shows nothing behind it; the tab that lost the game shows it dimmed.
        'background:' + (buttonText ? '#14213d;' : 'rgba(20,33,61,0.92);');
    var line = document.createElement('div');
    line.textContent = text;
    sheet.appendChild(line);
    if (buttonText) {
      var button = document.createElement('button');
      button.id = 'cove-take-over';
      button.textContent = buttonText;
      button.style.cssText =
          'font:inherit;color:#fff;background:#3dcc5c;border:0;border-radius:2vh;' +
          'padding:2vh 8vw;box-shadow:0 0.6vh 0 #14213d;';
      button.onclick = function () {
        sheet.remove();
        onClick();
      };
      sheet.appendChild(button);
    }
    document.body.appendChild(sheet);
  }

  // Holds the lock until the page goes; a tab that takes it over ends the hold with an abort.
  function hold(options, granted) {
    return navigator.locks.request(kLockName, options, function (lock) {
      if (!lock) return null;
      granted();
      return new Promise(function () {});
    }).catch(function (error) {
      if (error && error.name === 'AbortError') {
        lost = true;
        notice(kLostText);
      }
    });
  }

  // The saved game is read, and the game starts, once this tab holds the lock: the other tab
  // may have saved more while this one waited.
  var started;
  Module['coveReadWaitsFor'].push(new Promise(function (resolve) { started = resolve; }));
  Module['preRun'].push(function () {
    hold({ifAvailable: true}, started).then(function (held) {
      if (held === null) {
        notice(kBusyText, kTakeOverText, function () { hold({steal: true}, started); });
      }
    });
  });
})();
