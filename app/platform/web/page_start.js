// The game's start in the page, before main: the language from the browser's, the face for
// Chinese, Japanese or Korean fetched only when one of them is shown, and the settings file
// kept in the browser's storage. The page (velmora-page.js) draws the rest.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  var page = Module['velmoraPage'] || {};

  // --- The language: the first of the browser's that has a catalogue, as gettext would
  // pick it from LANGUAGE; English where none has.
  var catalogues = page.catalogues || [];
  function catalogueFor(tag) {
    var parts = String(tag).replace(/-/g, '_').split('_');
    var language = parts[0].toLowerCase();
    var full = parts.length > 1 ? language + '_' + parts[1].toUpperCase() : language;
    if (catalogues.indexOf(full) >= 0) return full;
    if (catalogues.indexOf(language) >= 0) return language;
    // A bare language the catalogues hold for one country only (zh: zh_CN).
    if (parts.length === 1) {
      for (var i = 0; i < catalogues.length; ++i) {
        if (catalogues[i].split('_')[0] === language) return catalogues[i];
      }
    }
    return null;
  }
  var languages = page.languages || (navigator.languages && navigator.languages.length ?
                                     navigator.languages : [navigator.language || 'en']);
  var chosen = null;
  for (var i = 0; i < languages.length && !chosen; ++i) {
    if (/^en([-_]|$)/i.test(languages[i])) break;
    chosen = catalogueFor(languages[i]);
  }
  ENV['LANGUAGE'] = chosen || 'C';
  ENV['LANG'] = (chosen || 'C') + '.UTF-8';
  Module['velmoraLanguage'] = chosen || 'en';

  // --- Chinese, Japanese and Korean: DejaVu has none of their glyphs. The page holds a face
  // for each of them, cut down to the characters its catalogue uses; only the one shown is
  // fetched, before the game starts.
  var cjk = page.cjkFaces && chosen ? page.cjkFaces[chosen] : null;
  if (cjk) {
    ['Regular', 'Bold'].forEach(function (weight) {
      var dependency = 'cjk-' + weight;
      addRunDependency(dependency);
      fetch(cjk[weight]).then(function (response) {
        if (!response.ok) throw new Error(response.status);
        return response.arrayBuffer();
      }).then(function (bytes) {
        FS.writeFile('/fonts/cjk-' + weight + '.otf', new Uint8Array(bytes));
      }).catch(function (error) {
        // Without it the texts are shown in English, as on a desktop lacking the face.
        console.warn('Velmora: the ' + chosen + ' face did not load (' + error + ')');
      }).finally(function () {
        removeRunDependency(dependency);
      });
    });
  }

  // --- The settings: the game keeps them in its settings file, as on Linux; the page keeps
  // that file's bytes in the browser's local storage, read back before the game starts and
  // written after every change of the file. Another tab's change comes as a storage event
  // and replaces this tab's copy, so each tab's next write starts from the other's values
  // (the store keeps the larger high score).
  var folder = '/settings/Korvelt';
  var file = folder + '/Velmora.reg';
  var key = 'velmora:' + file;
  ENV['XDG_CONFIG_HOME'] = '/settings';
  FS.mkdirTree(folder);
  // The store makes the folders of the settings' path one by one from the root, each one
  // that is there answering EEXIST as POSIX has it; this file system answers EINVAL for its
  // root.
  var mkdir = FS.mkdir;
  FS.mkdir = function (path) {
    // (The root comes as '' once the trailing slash is cut.)
    if (path === '/' || path === '') throw new FS.ErrnoError(20);  // EEXIST, as WASI numbers it
    return mkdir.apply(FS, arguments);
  };
  var storage = null;
  var refused = false;
  function refuse(error) {
    if (refused) return;
    refused = true;
    if (page.storageRefused) page.storageRefused(error);
  }
  try {
    storage = window.localStorage;
    var kept = storage.getItem(key);
    if (kept !== null) FS.writeFile(file, Uint8Array.from(atob(kept), function (c) {
      return c.charCodeAt(0);
    }));
  } catch (error) {
    storage = null;
    refuse(error);
  }
  var last = null;
  function keep() {
    if (!storage) return;
    var bytes;
    try {
      bytes = FS.readFile(file);
    } catch (error) {
      return;  // no file (yet): nothing to keep
    }
    var text = '';
    for (var n = 0; n < bytes.length; n += 0x8000) {
      text += String.fromCharCode.apply(null, bytes.subarray(n, n + 0x8000));
    }
    var encoded = btoa(text);
    if (encoded === last) return;
    try {
      storage.setItem(key, encoded);
      last = encoded;
    } catch (error) {
      refuse(error);
    }
  }
  // The store writes a file beside the settings file and renames it into place, or makes
  // the file anew: the file is kept after each.
  var rename = FS.rename;
  FS.rename = function (from, to) {
    var result = rename.apply(FS, arguments);
    if (to === file) keep();
    return result;
  };
  var close = FS.close;
  FS.close = function (stream) {
    var written = stream && stream.path === file && (stream.flags & 3) !== 0;
    var result = close.apply(FS, arguments);
    if (written) keep();
    return result;
  };
  window.addEventListener('storage', function (event) {
    if (event.key !== key || event.newValue === null) return;
    try {
      last = event.newValue;
      FS.writeFile(file, Uint8Array.from(atob(event.newValue), function (c) {
        return c.charCodeAt(0);
      }));
    } catch (error) {
      // A value that is no file's bytes is the store's to judge at its next read.
    }
  });
});
