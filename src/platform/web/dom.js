// The page's side of the web backend (linked into the program's script by emcc --js-library):
// it makes the window's elements, changes them when the program asks, and reports what the user
// does to the program's exported functions (events.cpp). It decides nothing the window model
// decides. It makes no code from text, so the page runs under a policy without 'unsafe-eval', and
// it shows every text of the program and the user as text (textContent, value), never as markup.

mergeInto(LibraryManager.library, {
  $Page: {
    windows: [],    // each window's <section> and client area, by the program's numbers
    listening: false,
    controls: [],   // the controls' elements, by the program's numbers (unique in the page)
    hints: [],      // each hinted control's tool-tip element, by the same numbers
    programTexts: [], // an output box's text as the program wrote it
    shownHint: null,
    timer: 0,
    pasted: '',
    boxOpen: false,
    measuring: null, // the canvas whose context measures texts
    measured: null,  // the last text measured, its font and its metrics
    families: null,  // whether the browser draws a family itself, by its CSS name (a Map)
    fallbacks: null, // the probe's width in each generic family
  },

  $writeText: function (text, buffer, size) {
    if (size > 0) stringToUTF8(text, buffer, size);
    return lengthBytesUTF8(text);
  },

  $writeUnits: function (text, buffer, size) {
    for (var i = 0; i < text.length && i < size; ++i) {
      HEAPU16[(buffer >> 1) + i] = text.charCodeAt(i);
    }
    return text.length;
  },

  $controlIdOf__deps: ['$Page'],
  $controlIdOf: function (target) {
    if (!(target instanceof Element)) return -1;
    var element = target.closest('.window .client [data-control]');
    return element ? Number(element.dataset.control) : -1;
  },

  // What the user does, wherever the page gets it. Capturing listeners see it before the page's
  // own elements do, so Tab is the window's before the browser moves the focus.
  $listen__deps: ['$Page', '$controlIdOf'],
  $listen: function () {
    if (Page.listening) return;
    Page.listening = true;
    var keyOrButton = function () { _breakeven_key_or_button(); };
    document.addEventListener('keydown', function (event) {
      keyOrButton();
      if (event.key === 'Tab' && !Page.boxOpen && !event.altKey && !event.ctrlKey &&
          !event.metaKey) {
        event.preventDefault();
        _breakeven_tab(event.shiftKey ? 1 : 0);
      }
    }, true);
    ['mousedown', 'mouseup', 'wheel'].forEach(function (type) {
      document.addEventListener(type, keyOrButton, { capture: true, passive: true });
    });
    document.addEventListener('mousemove', function (event) {
      if (event.buttons !== 0) return;
      _breakeven_pointer_moved(controlIdOf(event.target), Math.round(event.clientX),
                               Math.round(event.clientY));
    }, { capture: true, passive: true });
    document.addEventListener('mouseout', function (event) {
      if (!event.relatedTarget) _breakeven_pointer_left();
    }, true);
    document.addEventListener('focusin', function (event) {
      var id = controlIdOf(event.target);
      if (id >= 0) _breakeven_focused(id);
    }, true);
    window.addEventListener('focus', function (event) {
      if (event.target === window && !Page.boxOpen) _breakeven_activated();
    });
    window.addEventListener('blur', function (event) {
      if (event.target === window) _breakeven_deactivated();
    });
    document.addEventListener('visibilitychange', function () {
      if (document.hidden) _breakeven_deactivated();
    });
    window.addEventListener('languagechange', function () { _breakeven_locale_changed(); });
    // The page's first number format takes the browser tens of milliseconds, once: made after the
    // window is drawn, it delays neither the start nor, for a user who types first, the first
    // calculation, which reads the separator.
    requestAnimationFrame(function () {
      setTimeout(function () { new Intl.NumberFormat().formatToParts(1.5); });
    });
    window.addEventListener('resize', function () { _breakeven_viewport_changed(); });
  },

  web_page_set_title: function (title) {
    document.title = UTF8ToString(title);
  },

  web_page_path__deps: ['$writeText'],
  web_page_path: function (buffer, size) {
    var path = location.pathname;
    try {
      path = decodeURIComponent(path);
    } catch (malformed) {
      // An address that is not UTF-8 keeps its escapes.
    }
    return writeText(path, buffer, size);
  },

  web_window_create__deps: ['$Page', '$listen'],
  web_window_create: function (caption, clientWidth, clientHeight, font) {
    var number = Page.windows.length;
    var frame = document.createElement('section');
    frame.className = 'window';
    frame.setAttribute('aria-labelledby', 'window-caption-' + number);
    var bar = document.createElement('div');
    bar.className = 'caption';
    var icon = document.createElement('img');
    icon.className = 'icon';
    icon.alt = '';
    var pageIcon = document.querySelector('link[rel~="icon"]');
    if (pageIcon) icon.src = pageIcon.href;
    var title = document.createElement('span');
    title.id = 'window-caption-' + number;
    title.className = 'title';
    title.textContent = UTF8ToString(caption);
    bar.append(icon, title);
    var client = document.createElement('div');
    client.className = 'client';
    client.style.width = clientWidth + 'px';
    client.style.height = clientHeight + 'px';
    client.style.font = UTF8ToString(font);
    frame.append(bar, client);
    document.body.appendChild(frame);
    Page.windows.push({ frame: frame, client: client });
    listen();
    return number;
  },

  // A window whose form is gone leaves the page, its hints with it.
  web_window_destroy__deps: ['$Page'],
  web_window_destroy: function (number) {
    var frame = Page.windows[number].frame;
    Page.controls.forEach(function (element, id) {
      if (!frame.contains(element)) return;
      if (Page.hints[id]) Page.hints[id].remove();
      delete Page.controls[id];
      delete Page.hints[id];
    });
    frame.remove();
  },

  web_window_move__deps: ['$Page'],
  web_window_move: function (number, left, top) {
    var style = Page.windows[number].frame.style;
    style.left = left + 'px';
    style.top = top + 'px';
  },

  web_window_outer_width__deps: ['$Page'],
  web_window_outer_width: function (number) { return Page.windows[number].frame.offsetWidth; },
  web_window_outer_height__deps: ['$Page'],
  web_window_outer_height: function (number) { return Page.windows[number].frame.offsetHeight; },
  web_viewport_width: function () { return document.documentElement.clientWidth; },
  web_viewport_height: function () { return document.documentElement.clientHeight; },

  web_control_create__deps: ['$Page'],
  web_control_create: function (number, id, kind, name, text, readOnly) {
    var element;
    if (kind === 1) {
      element = document.createElement('input');
      element.type = 'text';
      element.className = 'edit';
      element.value = UTF8ToString(text);
      element.spellcheck = false;
      element.autocomplete = 'off';
      element.setAttribute('autocapitalize', 'off');
      // A read-only box stays editable for the browser, which then draws its caret, and refuses
      // every change itself.
      if (readOnly) {
        element.setAttribute('aria-readonly', 'true');
        Page.programTexts[id] = element.value;
        element.addEventListener('beforeinput', function (event) { event.preventDefault(); });
        element.addEventListener('input', function () {
          // A change the browser would not let be refused (an input method's text) is undone.
          element.value = Page.programTexts[id];
        });
        element.addEventListener('cut', function (event) { event.preventDefault(); });
      }
      // A paste or a drop puts in what the window model's paste rule takes of the text.
      var insert = function (event, data) {
        event.preventDefault();
        Page.pasted = data ? data.getData('text/plain') : '';
        if (event.type === 'drop') element.focus();
        _breakeven_paste(id);
      };
      element.addEventListener('paste', function (event) { insert(event, event.clipboardData); });
      element.addEventListener('drop', function (event) { insert(event, event.dataTransfer); });
    } else if (kind === 2) {
      element = document.createElement('button');
      element.type = 'button';
      element.className = 'button';
      element.textContent = UTF8ToString(text);
      element.addEventListener('click', function () { _breakeven_click(id); });
    } else {
      element = document.createElement('span');
      element.className = 'label';
      element.textContent = UTF8ToString(text);
    }
    // The first window's controls go by their own names; a later window's, which may have the
    // same names, by its number too.
    element.id = (number > 0 ? 'window' + number + '-' : '') + UTF8ToString(name);
    element.dataset.control = String(id);
    Page.controls[id] = element;
    Page.windows[number].client.appendChild(element);
  },

  web_control_place__deps: ['$Page'],
  web_control_place: function (id, left, top, width, height, font) {
    var style = Page.controls[id].style;
    style.left = left + 'px';
    style.top = top + 'px';
    style.width = width + 'px';
    style.height = height + 'px';
    style.font = UTF8ToString(font);
    if (Page.controls[id].className === 'label') style.lineHeight = height + 'px';
  },

  web_control_name_by__deps: ['$Page'],
  web_control_name_by: function (boxId, labelId) {
    var box = Page.controls[boxId];
    var label = Page.controls[labelId];
    box.setAttribute('aria-labelledby', label.id);
    // Read just before the box it names, as a screen reader goes through the page; the controls'
    // places and the tab order are the program's, not the elements' order.
    box.before(label);
  },

  web_control_set_hint__deps: ['$Page'],
  web_control_set_hint: function (id, describedId, text) {
    var hint = document.createElement('div');
    hint.className = 'hint';
    hint.id = 'hint-' + Page.controls[id].id;
    hint.setAttribute('role', 'tooltip');
    hint.textContent = UTF8ToString(text);
    hint.hidden = true;
    document.body.appendChild(hint);
    Page.hints[id] = hint;
    [id, describedId].forEach(function (described) {
      if (described >= 0) Page.controls[described].setAttribute('aria-describedby', hint.id);
    });
  },

  web_focus__deps: ['$Page'],
  web_focus: function (id, selectAll) {
    var element = Page.controls[id];
    element.focus();
    if (selectAll) element.select();
  },

  web_edit_text__deps: ['$Page', '$writeText'],
  web_edit_text: function (id, buffer, size) {
    return writeText(Page.controls[id].value, buffer, size);
  },

  web_edit_set_text__deps: ['$Page'],
  web_edit_set_text: function (id, text) {
    var element = Page.controls[id];
    element.value = UTF8ToString(text);
    if (id in Page.programTexts) Page.programTexts[id] = element.value;
    // A written figure is read from its start: its sign and first digits in view.
    element.setSelectionRange(0, 0);
    element.scrollLeft = 0;
  },

  web_edit_insert__deps: ['$Page'],
  web_edit_insert: function (id, text) {
    var element = Page.controls[id];
    element.setRangeText(UTF8ToString(text), element.selectionStart, element.selectionEnd, 'end');
  },

  web_pasted_text__deps: ['$Page', '$writeUnits'],
  web_pasted_text: function (buffer, size) {
    return writeUnits(Page.pasted, buffer, size);
  },

  $textMetrics__deps: ['$Page'],
  // The program asks for a text's width and then its height: the second is the first's measure.
  $textMetrics: function (font, text) {
    if (!Page.measuring) Page.measuring = document.createElement('canvas').getContext('2d');
    var key = UTF8ToString(font) + '\n' + UTF8ToString(text);
    if (Page.measured && Page.measured.key === key) return Page.measured.metrics;
    Page.measuring.font = UTF8ToString(font);
    Page.measured = { key: key, metrics: Page.measuring.measureText(UTF8ToString(text)) };
    return Page.measured.metrics;
  },

  // The width the text's pixels reach: its advance, or its last glyph's ink where that reaches
  // further.
  web_text_width__deps: ['$textMetrics'],
  web_text_width: function (font, text) {
    var metrics = textMetrics(font, text);
    return Math.ceil(Math.max(metrics.width, metrics.actualBoundingBoxRight));
  },

  // The height of a line of the font.
  web_text_height__deps: ['$textMetrics'],
  web_text_height: function (font, text) {
    var metrics = textMetrics(font, text);
    return Math.ceil(metrics.fontBoundingBoxAscent + metrics.fontBoundingBoxDescent);
  },

  // Whether the browser draws the family itself: a text in it differs from the same text in each
  // generic family it would otherwise fall back on. Each family is probed once, each generic one
  // measured once: a family the browser has not drawn yet costs it a look through its fonts, or
  // loading the face.
  web_font_available__deps: ['$Page'],
  web_font_available: function (family) {
    if (!Page.measuring) Page.measuring = document.createElement('canvas').getContext('2d');
    if (!Page.families) Page.families = new Map();
    var name = '"' + UTF8ToString(family).replace(/["\\]/g, '\\$&') + '"';
    if (Page.families.has(name)) return Page.families.get(name);
    var sample = 'mmmmmmmmmmlli WЖ0';
    var widthIn = function (font) {
      Page.measuring.font = '72px ' + font;
      return Page.measuring.measureText(sample).width;
    };
    var fallbacks = Page.fallbacks || (Page.fallbacks = {});
    var drawn = ['monospace', 'serif', 'sans-serif'].some(function (generic) {
      if (!(generic in fallbacks)) fallbacks[generic] = widthIn(generic);
      return widthIn(name + ', ' + generic) !== fallbacks[generic];
    }) ? 1 : 0;
    Page.families.set(name, drawn);
    return drawn;
  },

  web_decimal_symbol__deps: ['$writeUnits'],
  web_decimal_symbol: function (buffer, size) {
    var parts = new Intl.NumberFormat().formatToParts(1.5);
    var decimal = parts.find(function (part) { return part.type === 'decimal'; });
    return writeUnits(decimal ? decimal.value : '', buffer, size);
  },

  web_box_show__deps: ['$Page'],
  web_box_show: function (caption, text, stopIcon, marks, markCount) {
    var box = document.createElement('dialog');
    box.className = 'box';
    box.setAttribute('role', 'alertdialog');
    box.setAttribute('aria-labelledby', 'box-caption');
    box.setAttribute('aria-describedby', 'box-text');
    var bar = document.createElement('div');
    bar.className = 'caption';
    bar.id = 'box-caption';
    bar.textContent = UTF8ToString(caption);
    var body = document.createElement('div');
    body.className = 'body';
    if (stopIcon) {
      var icon = document.createElement('span');
      icon.className = 'stop';
      icon.setAttribute('aria-hidden', 'true');
      body.appendChild(icon);
    }
    var message = document.createElement('p');
    message.className = 'text';
    message.id = 'box-text';
    message.textContent = UTF8ToString(text);
    body.appendChild(message);
    var buttons = document.createElement('div');
    buttons.className = 'buttons';
    var ok = document.createElement('button');
    ok.type = 'button';
    ok.className = 'button';
    ok.textContent = 'OK';
    ok.addEventListener('click', function () { box.close(); });
    buttons.appendChild(ok);
    box.append(bar, body, buttons);
    // What is copied of the text is what the user reads: without the marks the program added.
    // Ctrl+C with nothing selected copies the whole message, as a desktop message box does.
    var added = new Set(HEAP32.subarray(marks >> 2, (marks >> 2) + markCount));
    box.addEventListener('copy', function (event) {
      var selection = window.getSelection();
      var node = message.firstChild;
      if (!node) return;
      var start = 0;
      var end = node.data.length;
      if (selection.rangeCount && !selection.isCollapsed) {
        var range = selection.getRangeAt(0);
        if (!range.intersectsNode(node)) return;
        if (range.startContainer === node) start = range.startOffset;
        if (range.endContainer === node) end = range.endOffset;
      }
      var copied = '';
      for (var i = start; i < end; ++i) if (!added.has(i)) copied += node.data[i];
      event.clipboardData.setData('text/plain', copied);
      event.preventDefault();
      if (selectedForCopy) window.getSelection().removeAllRanges();
      selectedForCopy = false;
    });
    // Browsers copy nothing where nothing is selected: for the key, the whole text is selected
    // until the copy is made.
    var selectedForCopy = false;
    box.addEventListener('keydown', function (event) {
      var copyKey = (event.ctrlKey || event.metaKey) &&
        (event.code === 'KeyC' || event.key === 'Insert');
      if (copyKey && window.getSelection().isCollapsed !== false) {
        var range = document.createRange();
        range.selectNodeContents(message);
        window.getSelection().removeAllRanges();
        window.getSelection().addRange(range);
        selectedForCopy = true;
      }
    });
    // A click beside the box (on its backdrop, which covers the window) leaves the focus on OK.
    box.addEventListener('mousedown', function (event) {
      if (event.target === box) event.preventDefault();
    });
    // Esc is the box's cancel, which closes it as OK does.
    box.addEventListener('close', function () {
      box.remove();
      Page.boxOpen = false;
      _breakeven_box_closed();
    });
    document.body.appendChild(box);
    Page.boxOpen = true;
    box.showModal();
    ok.focus();
  },

  web_hint_prepare__deps: ['$Page'],
  web_hint_prepare: function (id, viewportWidth) {
    // One hint at a time: a new one takes the place of the one shown.
    if (Page.shownHint) Page.shownHint.hidden = true;
    var hint = Page.hints[id];
    var style = hint.style;
    style.visibility = 'hidden';
    style.left = '0px';
    style.top = '0px';
    style.width = '';
    style.whiteSpace = 'nowrap';
    hint.hidden = false;
    // One line, unless that is wider than the whole viewport.
    if (hint.offsetWidth > viewportWidth) {
      style.whiteSpace = 'normal';
      style.width = viewportWidth + 'px';
    }
    Page.shownHint = hint;
  },

  web_hint_width__deps: ['$Page'],
  web_hint_width: function () { return Page.shownHint.offsetWidth; },
  web_hint_height__deps: ['$Page'],
  web_hint_height: function () { return Page.shownHint.offsetHeight; },

  web_hint_move__deps: ['$Page'],
  web_hint_move: function (left, top) {
    var style = Page.shownHint.style;
    style.left = left + 'px';
    style.top = top + 'px';
    style.visibility = 'visible';
  },

  web_hint_hide__deps: ['$Page'],
  web_hint_hide: function () {
    if (Page.shownHint) Page.shownHint.hidden = true;
    Page.shownHint = null;
  },

  web_timer_start__deps: ['$Page'],
  web_timer_start: function (milliseconds) {
    clearTimeout(Page.timer);
    Page.timer = setTimeout(function () {
      Page.timer = 0;
      _breakeven_timer();
    }, milliseconds);
  },

  web_timer_stop__deps: ['$Page'],
  web_timer_stop: function () {
    clearTimeout(Page.timer);
    Page.timer = 0;
  },

  web_page_active: function () { return document.hasFocus() ? 1 : 0; },
});
