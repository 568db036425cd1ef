// The page around the game's canvas: its size on the screen, the keys the browser must leave
// to the game, touch, the message box, the end of the game, and the page's storage notice.
// velmora.js (the game) loads after this file and reads `Module`.
'use strict';
var Module = (function () {
  var canvas = document.getElementById('canvas');
  var clientWidth = 800;
  var clientHeight = 629;
  var toolBarHeight = 29;
  var cell = 25;

  // --- The canvas on the screen: its own pixels are the game's frame, shown enlarged by a
  // whole number of screen pixels (devicePixelRatio counted), centred on black. Ctrl+Plus and
  // Ctrl+Minus step that number between 1 and the largest that fits.
  var chosenScale = 0;  // 0: the largest that fits
  var shown = 1;        // screen pixels per game pixel now
  function fits() {
    var ratio = window.devicePixelRatio || 1;
    var w = canvas.width || clientWidth;
    var h = canvas.height || clientHeight;
    return Math.max(1, Math.floor(Math.min(window.innerWidth * ratio / w,
                                           window.innerHeight * ratio / h)));
  }
  function layout() {
    if (document.fullscreenElement) return;  // the game's full screen places it
    var ratio = window.devicePixelRatio || 1;
    var largest = fits();
    shown = chosenScale > 0 ? Math.min(chosenScale, largest) : largest;
    var w = canvas.width * shown;
    var h = canvas.height * shown;
    var left = Math.max(0, Math.round((window.innerWidth * ratio - w) / 2));
    var top = Math.max(0, Math.round((window.innerHeight * ratio - h) / 2));
    canvas.style.width = w / ratio + 'px';
    canvas.style.height = h / ratio + 'px';
    canvas.style.left = left / ratio + 'px';
    canvas.style.top = top / ratio + 'px';
  }
  window.addEventListener('resize', layout);
  // The browser's full screen left by the browser's own key (Escape), not by the game's
  // Alt+Enter: the game is told with its own key, so that it shows its window again.
  var wasFullScreen = false;
  document.addEventListener('fullscreenchange', function () {
    var full = !!document.fullscreenElement;
    if (wasFullScreen && !full && performance.now() - lastAltEnter > 1000 && !ended) {
      send('keydown', 'Alt', 'AltLeft', 18, true);
      send('keydown', 'Enter', 'Enter', 13, true);
      send('keyup', 'Enter', 'Enter', 13, true);
      send('keyup', 'Alt', 'AltLeft', 18, false);
    }
    wasFullScreen = full;
    layout();
  });
  // A change of the screen's pixel ratio (another monitor, the browser's zoom) is no resize.
  (function watchRatio() {
    if (!window.matchMedia) return;
    var query = window.matchMedia('(resolution: ' + (window.devicePixelRatio || 1) + 'dppx)');
    var again = function () {
      layout();
      watchRatio();
    };
    if (query.addEventListener) query.addEventListener('change', again, {once: true});
  })();
  // SDL sets the canvas's own size when the game sizes its window.
  new MutationObserver(layout).observe(canvas, {attributes: true,
                                                attributeFilter: ['width', 'height']});
  layout();

  // --- Keys. The game's keys keep their meaning for the game: the browser neither saves
  // (Ctrl+S), prints (Ctrl+P), opens its help (F1), scrolls (Space, arrows) nor zooms
  // (Ctrl+Plus, Ctrl+Minus) while the game has the keyboard.
  var boxOpen = false;
  var ended = false;
  function gameKey(event) {
    var key = event.key;
    if (event.ctrlKey && !event.altKey && !event.metaKey) {
      return /^[sSpP]$/.test(key) || key === '+' || key === '-' || key === '=' ||
             event.code === 'NumpadAdd' || event.code === 'NumpadSubtract';
    }
    if (event.altKey) return key === 'Enter' || key === 'F4';
    return /^(F1|F2|ArrowLeft|ArrowRight|ArrowUp|ArrowDown|Enter| |Spacebar|m|M)$/.test(key) ||
           /^Numpad[2468]$/.test(event.code) || key === 'Tab' || key === 'Backspace';
  }
  function zoomStep(event) {
    if (!event.ctrlKey || event.altKey || event.metaKey) return 0;
    if (event.key === '+' || event.key === '=' || event.code === 'NumpadAdd') return 1;
    if (event.key === '-' || event.code === 'NumpadSubtract') return -1;
    return 0;
  }
  var lastAltEnter = -1e9;
  window.addEventListener('keydown', function (event) {
    if (event.altKey && event.key === 'Enter') lastAltEnter = performance.now();
    if (boxOpen || ended) {
      // The box takes Enter and Escape as its button; nothing reaches the game.
      event.stopImmediatePropagation();
      if (boxOpen && (event.key === 'Enter' || event.key === 'Escape')) {
        event.preventDefault();
        dismissBox();
      }
      return;
    }
    if (!gameKey(event)) return;
    event.preventDefault();
    var step = zoomStep(event);
    if (step !== 0) {
      // The page's zoom, in whole screen pixels; the game's own stays at 1 so that its
      // canvas holds its frame pixel for pixel.
      event.stopImmediatePropagation();
      chosenScale = Math.max(1, Math.min((chosenScale || shown) + step, fits()));
      layout();
    }
  }, true);
  window.addEventListener('keyup', function (event) {
    if (boxOpen || ended) event.stopImmediatePropagation();
    else if (gameKey(event)) event.preventDefault();
  }, true);

  // --- Touch. The toolbar's buttons are tapped (SDL makes taps clicks). On the playing area
  // a swipe left or right moves the piece one cell per cell width swiped, a swipe down drops
  // it, a tap turns it clockwise: each as the key that does it.
  function send(type, key, code, keyCode, altKey) {
    var event = new KeyboardEvent(type, {key: key, code: code, altKey: !!altKey, bubbles: true,
                                         cancelable: true});
    // SDL reads the legacy key code, which a made event cannot be given otherwise.
    Object.defineProperty(event, 'keyCode', {get: function () { return keyCode; }});
    Object.defineProperty(event, 'which', {get: function () { return keyCode; }});
    window.dispatchEvent(event);
  }
  // The game counts a key tapped between two of its ticks once: the presses of a swipe are
  // sent one per tick (50 ms), a little apart.
  var presses = [];
  var pressing = null;
  function press(key, code, keyCode) {
    presses.push([key, code, keyCode]);
    if (pressing === null) nextPress();
  }
  function nextPress() {
    var next = presses.shift();
    if (!next) {
      pressing = null;
      return;
    }
    send('keydown', next[0], next[1], next[2]);
    send('keyup', next[0], next[1], next[2]);
    pressing = setTimeout(nextPress, 60);
  }
  var touch = null;
  function gamePixels(t) {
    var box = canvas.getBoundingClientRect();
    return {x: (t.clientX - box.left) * canvas.width / box.width,
            y: (t.clientY - box.top) * canvas.height / box.height};
  }
  canvas.addEventListener('touchstart', function (event) {
    if (event.touches.length !== 1) { touch = null; return; }
    var at = gamePixels(event.touches[0]);
    // The toolbar's taps are SDL's; a full-screen picture has no toolbar.
    var strip = document.fullscreenElement ? 0 : toolBarHeight;
    touch = at.y >= strip ? {x0: at.x, y0: at.y, x: at.x, moved: 0, swiped: false} : null;
  }, {passive: true});
  canvas.addEventListener('touchmove', function (event) {
    if (!touch || event.touches.length !== 1) return;
    event.preventDefault();
    var at = gamePixels(event.touches[0]);
    var steps = Math.trunc((at.x - touch.x0) / cell) - touch.moved;
    for (; steps > 0; --steps, ++touch.moved) press('ArrowRight', 'ArrowRight', 39);
    for (; steps < 0; ++steps, --touch.moved) press('ArrowLeft', 'ArrowLeft', 37);
    if (touch.moved !== 0) touch.swiped = true;
    if (!touch.swiped && at.y - touch.y0 > 2 * cell &&
        at.y - touch.y0 > 2 * Math.abs(at.x - touch.x0)) {
      touch.swiped = true;
      press(' ', 'Space', 32);
    }
    if (Math.abs(at.x - touch.x0) > cell / 2 || Math.abs(at.y - touch.y0) > cell / 2) {
      touch.swiped = true;
    }
  }, {passive: false});
  canvas.addEventListener('touchend', function (event) {
    if (!touch) return;
    if (!touch.swiped) press('ArrowUp', 'ArrowUp', 38);
    touch = null;
    event.preventDefault();
  }, {passive: false});

  // --- The box the game shows an error in: it waits, and the game with it, until OK.
  var box = document.getElementById('box');
  function dismissBox() {
    if (!boxOpen) return;
    boxOpen = false;
    box.hidden = true;
    canvas.focus();
    if (Module._velmora_box_dismissed) Module._velmora_box_dismissed();
  }
  document.getElementById('box-ok').addEventListener('click', dismissBox);

  // --- The storage notice, once.
  var notice = document.getElementById('notice');
  document.getElementById('notice-close').addEventListener('click', function () {
    notice.hidden = true;
    canvas.focus();
  });

  document.getElementById('restart').addEventListener('click', function () {
    location.reload();
  });

  // A page kept by the browser's back and forward cache was left, and the game stored what
  // it stores at close and ended: it starts again.
  window.addEventListener('pageshow', function (event) {
    if (event.persisted) location.reload();
  });
  window.addEventListener('pagehide', function () {
    if (Module._velmora_page_left) Module._velmora_page_left();
  });

  if ('serviceWorker' in navigator && window.isSecureContext) {
    window.addEventListener('load', function () {
      navigator.serviceWorker.register('sw.js').catch(function (error) {
        console.warn('Velmora: no offline copy (' + error + ')');
      });
    });
  }

  canvas.focus();
  canvas.addEventListener('mousedown', function () { canvas.focus(); });

  return {
    canvas: canvas,
    velmoraPage: {
      catalogues: @CATALOGUES@,
      cjkFaces: @CJK_FACES@,
      storageRefused: function () {
        document.getElementById('notice-text').textContent =
            'This browser keeps nothing for this page (private window, storage blocked or ' +
            'full): the game plays on, but its high score and settings are lost when the ' +
            'page closes.';
        notice.hidden = false;
      }
    },
    velmoraShowBox: function (caption, text) {
      document.getElementById('box-caption').textContent = caption;
      document.getElementById('box-text').textContent = text;
      box.hidden = false;
      boxOpen = true;
      document.getElementById('box-ok').focus();
    },
    velmoraEnded: function () {
      ended = true;
      canvas.hidden = true;
      document.getElementById('ended').hidden = false;
      document.getElementById('restart').focus();
    },
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); }
  };
})();
