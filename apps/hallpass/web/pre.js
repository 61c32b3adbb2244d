// Runs in the page before the game starts:
// - the page's address parameters become the game's command-line options
//   (?seed=7&autoplay&levels=1 is --seed 7 --autoplay --levels 1);
// - the content folder packed into the download is the game's content folder;
// - the data folder lives in the browser's storage (IndexedDB): it is read before the game
//   starts and written back after every save (Module.syncData, called by the engine).
Module.arguments = (function () {
  const args = [];
  const params = new URLSearchParams(window.location.search);
  params.forEach(function (value, key) {
    args.push('--' + key);
    if (value !== '') args.push(value);
  });
  if (!params.has('data-dir')) args.push('--data-dir', '/persistent');
  if (!params.has('window') && !params.has('headless')) {
    // The page fills the screen; the game's window is the page's size in CSS pixels.
    args.push('--window', Math.max(1, window.innerWidth) + 'x' + Math.max(1, window.innerHeight));
  }
  return args;
})();

Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  ENV.HALLPASS_CONTENT_DIR = '/content';
  FS.mkdir('/persistent');
  FS.mount(IDBFS, {}, '/persistent');
  addRunDependency('persistent-data');
  FS.syncfs(true, function (err) {
    if (err) Module.printErr('Browser storage could not be read: ' + err);
    Module.storageReport();
    removeRunDependency('persistent-data');
  });
});

// Writes the data folder to the browser's storage; one write at a time, and one more if a
// save came in while a write ran, so the last save is always the one stored.
Module.syncState = { running: false, again: false, done: 0 };
Module.syncData = function () {
  const state = Module.syncState;
  if (state.running) { state.again = true; return; }
  state.running = true;
  FS.syncfs(false, function (err) {
    state.running = false;
    if (err) Module.printErr('Browser storage could not be written: ' + err);
    else { state.done++; Module.storageReport(); }
    if (state.again) { state.again = false; Module.syncData(); }
  });
};

// What the data folder holds, in the page, for people and tests: file names and sizes, and the
// saved level and coins read from the save file's text.
Module.storageReport = function () {
  const element = document.getElementById('storage');
  if (!element) return;
  const lines = [];
  try {
    var names = FS.readdir('/persistent');
    for (var i = 0; i < names.length; ++i) {
      var name = names[i];
      if (name === '.' || name === '..') continue;
      const path = '/persistent/' + name;
      const stat = FS.stat(path);
      if (!FS.isFile(stat.mode)) continue;
      let line = name + ' ' + stat.size;
      if (/^PlayerProgress_.*\.dat$/.test(name)) {
        const text = new TextDecoder('utf-8', { fatal: false }).decode(FS.readFile(path));
        const level = /"level":(-?\d+)/.exec(text);
        const coin = /"coin":(-?\d+)/.exec(text);
        if (level) line += ' level=' + level[1];
        if (coin) line += ' coin=' + coin[1];
      }
      lines.push(line);
    }
  } catch (e) {
    lines.push('unreadable: ' + e);
  }
  element.textContent = lines.join('\n');
  element.dataset.writes = String(Module.syncState ? Module.syncState.done : 0);
};
