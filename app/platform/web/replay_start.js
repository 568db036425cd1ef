// The replay tool's start under node: its fonts and catalogues lie beside this script, and
// the language variables of node's environment reach the program as they reach the Linux
// tool. The C library here reads no LANGUAGE list, so its first language with a catalogue
// becomes the messages' locale, where GNU gettext would take it: unless the locale is C.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  var fs = require('fs');
  var env = process.env;
  ['LANGUAGE', 'LC_ALL', 'LC_MESSAGES', 'LANG'].forEach(function (name) {
    ENV[name] = env[name];
  });
  ENV['VELMORA_DATA_FOLDER'] = __dirname;
  var locale = env.LC_ALL || env.LC_MESSAGES || env.LANG || 'C';
  if (!env.LANGUAGE || locale === 'C' || locale === 'POSIX') return;
  var languages = env.LANGUAGE.split(':');
  for (var i = 0; i < languages.length; ++i) {
    if (languages[i] && fs.existsSync(__dirname + '/locale/' + languages[i].split('.')[0])) {
      ENV['LC_ALL'] = undefined;
      ENV['LC_MESSAGES'] = languages[i];
      return;
    }
  }
});
