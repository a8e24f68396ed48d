// The page's side of the web backend (Page.h declares these functions): the
// page's own elements for the form and its controls, its clocks, its language
// and the error box. Elements are numbered in the order they are made; texts
// arrive as UTF-16 units and their count, and leave copied into the caller's
// buffer, whose capacity they may exceed (the caller then asks again).

mergeInto(LibraryManager.library, {
  // While the program is on its way and the page waits, it reads the language's separators.
  $QuendalPage__postset: 'if (typeof requestIdleCallback === "function") ' +
    'requestIdleCallback(function () { QuendalPage.separators(); });',
  $QuendalPage: {
    // Page.h's ElementKind, by its numbers.
    kind: {form: 0, label: 1, button: 2, edit: 3, groupBox: 4},
    elements: [null],
    kinds: [null],
    listening: false,
    canvas: null,
    emboldened: {},
    box: null,
    waitingBoxes: [],

    text: function (pointer, length) {
      var text = '';
      var first = pointer >> 1;
      for (var at = 0; at < length; at += 4096) {
        var end = Math.min(length, at + 4096);
        text += String.fromCharCode.apply(null, HEAPU16.subarray(first + at, first + end));
      }
      return text;
    },

    copy: function (text, buffer, capacity) {
      var count = Math.min(text.length, capacity);
      for (var i = 0; i < count; ++i) {
        HEAPU16[(buffer >> 1) + i] = text.charCodeAt(i);
      }
      return text.length;
    },

    ended: function () {
      return Module['quendalEnded'] === true;
    },

    host: function () {
      return document.getElementById('quendal') || document.body;
    },

    // A face name as CSS writes it, quoted.
    family: function (face) {
      return '"' + face.replace(/["\\]/g, '\\$&') + '"';
    },

    cssFont: function (face, height, bold) {
      return (bold ? 'bold ' : '') + (height > 0 ? height : 13) + 'px ' + QuendalPage.family(face);
    },

    measure: function (font, text) {
      if (!QuendalPage.canvas) {
        QuendalPage.canvas = document.createElement('canvas').getContext('2d');
      }
      QuendalPage.canvas.font = font;
      return QuendalPage.canvas.measureText(text);
    },

    // Page.h's PageColor, by its numbers.
    colors: ['ButtonFace', 'Canvas', 'CanvasText', '#ff0000', '#0000ff'],

    // The element a control's text lives in: a group box's caption, or the control itself.
    textElement: function (element) {
      var node = QuendalPage.elements[element];
      return QuendalPage.kinds[element] === QuendalPage.kind.groupBox ? node.firstChild : node;
    },

    shownForm: function () {
      for (var i = 1; i < QuendalPage.elements.length; ++i) {
        var node = QuendalPage.elements[i];
        if (node && QuendalPage.kinds[i] === QuendalPage.kind.form && !node.hidden) {
          return i;
        }
      }
      return 0;
    },

    modifiers: function (event) {
      return (event.shiftKey ? 1 : 0) | (event.altKey ? 2 : 0) | (event.ctrlKey ? 4 : 0);
    },

    // Every key-down of the page, before the focused element sees it: the window's key preview
    // and dialog keys. While the error box is up it has the keys to itself.
    onKeyDown: function (event) {
      if (QuendalPage.ended() || QuendalPage.box || event.isComposing || event.keyCode === 229) {
        return;
      }
      var form = QuendalPage.shownForm();
      if (form === 0) {
        return;
      }
      if (_quendal_web_key_down(form, event.keyCode, QuendalPage.modifiers(event), event.timeStamp)) {
        event.preventDefault();
        event.stopPropagation();
      }
    },

    onFocus: function () {
      var form = QuendalPage.shownForm();
      if (!QuendalPage.ended() && !QuendalPage.box && form !== 0) {
        _quendal_web_activate(form);
      }
    },

    onLanguageChange: function () {
      if (!QuendalPage.ended()) {
        _quendal_web_language_changed();
      }
    },

    // A press on the window's background keeps the focus where it is, as on the desktop.
    onMouseDown: function (event) {
      var target = event.target;
      if (target.tagName !== 'BUTTON' && target.tagName !== 'INPUT') {
        event.preventDefault();
      }
    },

    onClick: function (event) {
      var element = QuendalPage.elements.indexOf(event.currentTarget);
      if (!QuendalPage.ended() && element > 0) {
        _quendal_web_click(element, event.timeStamp);
      }
    },

    // A text input drops a pasted text's line breaks itself; the beat box keeps the first line,
    // as the other systems' one-line edit boxes do.
    onPaste: function (event) {
      var input = event.currentTarget;
      var pasted = event.clipboardData ? event.clipboardData.getData('text/plain') : '';
      var firstLine = pasted.split(/\r\n|\r|\n/)[0];
      if (firstLine === pasted) {
        return;
      }
      event.preventDefault();
      input.setRangeText(firstLine, input.selectionStart, input.selectionEnd, 'end');
      input.dispatchEvent(new Event('input', {bubbles: true}));
    },

    make: function (kind) {
      var node;
      switch (kind) {
        case QuendalPage.kind.form:
          node = document.createElement('div');
          node.className = 'quendal-form';
          node.tabIndex = -1;
          node.hidden = true;
          node.addEventListener('mousedown', QuendalPage.onMouseDown);
          return node;
        case QuendalPage.kind.button:
          node = document.createElement('button');
          node.type = 'button';
          node.className = 'quendal-button';
          node.addEventListener('click', QuendalPage.onClick);
          return node;
        case QuendalPage.kind.edit:
          node = document.createElement('input');
          node.type = 'text';
          node.className = 'quendal-edit';
          node.autocomplete = 'off';
          node.spellcheck = false;
          node.addEventListener('paste', QuendalPage.onPaste);
          return node;
        case QuendalPage.kind.groupBox:
          // The group's results are announced when they change: a polite live region.
          node = document.createElement('div');
          node.className = 'quendal-group';
          node.setAttribute('role', 'group');
          node.setAttribute('aria-live', 'polite');
          node.setAttribute('aria-atomic', 'true');
          var caption = document.createElement('span');
          caption.className = 'quendal-group-caption';
          node.appendChild(caption);
          return node;
        default:
          node = document.createElement('div');
          node.className = 'quendal-label';
          return node;
      }
    },

    // The language's separators, read once per language: the browser's first date format
    // loads its locale data, which takes milliseconds. The script reads them in the page's
    // idle time while its program is still on the way (the postset above), where there is such
    // a time, so that start-up need not wait for them.
    formats: null,

    separators: function () {
      var language = navigator.language || '';
      if (QuendalPage.formats && QuendalPage.formats.language === language) {
        return QuendalPage.formats.values;
      }
      var values = ['', '', ''];
      try {
        var time = new Intl.DateTimeFormat(language || undefined, {hour: '2-digit', minute: '2-digit',
          hourCycle: 'h23'}).formatToParts(new Date(2000, 0, 1, 13, 45));
        var hour = time.findIndex(function (part) { return part.type === 'hour'; });
        if (hour >= 0 && time[hour + 1] && time[hour + 1].type === 'literal' && time[hour + 2] &&
          time[hour + 2].type === 'minute') {
          values[0] = time[hour + 1].value;
        }
        var number = new Intl.NumberFormat(language || undefined, {useGrouping: true})
          .formatToParts(1234567.5);
        number.forEach(function (part) {
          if (part.type === 'group' && values[1] === '') {
            values[1] = part.value;
          } else if (part.type === 'decimal') {
            values[2] = part.value;
          }
        });
      } catch (error) {
        values = ['', '', ''];
      }
      QuendalPage.formats = {language: language, values: values};
      return values;
    },

    errorIcon: function () {
      var svg = 'http://www.w3.org/2000/svg';
      var icon = document.createElementNS(svg, 'svg');
      icon.setAttribute('class', 'quendal-error-icon');
      icon.setAttribute('viewBox', '0 0 32 32');
      icon.setAttribute('aria-hidden', 'true');
      var circle = document.createElementNS(svg, 'circle');
      circle.setAttribute('cx', '16');
      circle.setAttribute('cy', '16');
      circle.setAttribute('r', '15');
      var cross = document.createElementNS(svg, 'path');
      cross.setAttribute('d', 'M10 10 22 22M22 10 10 22');
      icon.appendChild(circle);
      icon.appendChild(cross);
      return icon;
    },

    showBox: function (caption, message, copy) {
      var returnTo = document.activeElement;
      var dialog = document.createElement('dialog');
      dialog.className = 'quendal-error-box';
      var id = 'quendal-box-' + Date.now();
      dialog.setAttribute('aria-labelledby', id + '-caption');
      dialog.setAttribute('aria-describedby', id + '-message');
      var title = document.createElement('div');
      title.className = 'quendal-error-caption';
      title.id = id + '-caption';
      title.textContent = caption;
      var body = document.createElement('div');
      body.className = 'quendal-error-body';
      var text = document.createElement('p');
      text.className = 'quendal-error-message';
      text.id = id + '-message';
      text.textContent = message;
      body.appendChild(QuendalPage.errorIcon());
      body.appendChild(text);
      var buttons = document.createElement('div');
      buttons.className = 'quendal-error-buttons';
      var ok = document.createElement('button');
      ok.type = 'button';
      ok.textContent = 'OK';
      buttons.appendChild(ok);
      dialog.appendChild(title);
      dialog.appendChild(body);
      dialog.appendChild(buttons);
      ok.addEventListener('click', function () {
        dialog.close();
      });
      // Ctrl+C copies the whole box, whatever part of the message is selected (the copy
      // happens where the selection is, which may be outside the box).
      var onCopy = function (event) {
        event.clipboardData.setData('text/plain', copy);
        event.preventDefault();
      };
      document.addEventListener('copy', onCopy, true);
      dialog.addEventListener('keydown', function (event) {
        if (event.ctrlKey && !event.altKey && (event.keyCode === 67 || event.keyCode === 45)) {
          event.preventDefault();
          document.execCommand('copy');
        }
      });
      dialog.addEventListener('close', function () {
        document.removeEventListener('copy', onCopy, true);
        dialog.remove();
        QuendalPage.box = null;
        if (returnTo && returnTo.isConnected && returnTo.focus) {
          returnTo.focus({preventScroll: true});
        }
        var next = QuendalPage.waitingBoxes.shift();
        if (next) {
          QuendalPage.showBox(next[0], next[1], next[2]);
        }
      });
      QuendalPage.box = dialog;
      QuendalPage.host().appendChild(dialog);
      dialog.showModal();
      ok.focus();
    },
  },

  quendal_page_create__deps: ['$QuendalPage'],
  quendal_page_create: function (kind, parent) {
    var node = QuendalPage.make(kind);
    var container = parent === 0 ? QuendalPage.host() : QuendalPage.elements[parent];
    container.appendChild(node);
    QuendalPage.elements.push(node);
    QuendalPage.kinds.push(kind);
    return QuendalPage.elements.length - 1;
  },

  quendal_page_destroy__deps: ['$QuendalPage'],
  quendal_page_destroy: function (element) {
    var node = QuendalPage.elements[element];
    if (node) {
      node.remove();
    }
    QuendalPage.elements[element] = null;
  },

  quendal_page_set_text__deps: ['$QuendalPage'],
  quendal_page_set_text: function (element, text, length) {
    var value = QuendalPage.text(text, length);
    var node = QuendalPage.textElement(element);
    if (QuendalPage.kinds[element] === QuendalPage.kind.edit) {
      node.value = value;
    } else {
      node.textContent = value;
    }
  },

  quendal_page_text__deps: ['$QuendalPage'],
  quendal_page_text: function (element, buffer, capacity) {
    var node = QuendalPage.textElement(element);
    var value = QuendalPage.kinds[element] === QuendalPage.kind.edit ? node.value : node.textContent;
    return QuendalPage.copy(value, buffer, capacity);
  },

  quendal_page_set_bounds__deps: ['$QuendalPage'],
  quendal_page_set_bounds: function (element, left, top, width, height) {
    var style = QuendalPage.elements[element].style;
    if (QuendalPage.kinds[element] !== QuendalPage.kind.form) {
      style.left = left + 'px';
      style.top = top + 'px';
    }
    style.width = width + 'px';
    style.height = height + 'px';
  },

  quendal_page_set_visible__deps: ['$QuendalPage'],
  quendal_page_set_visible: function (element, visible) {
    QuendalPage.elements[element].hidden = !visible;
  },

  quendal_page_set_enabled__deps: ['$QuendalPage'],
  quendal_page_set_enabled: function (element, enabled) {
    var node = QuendalPage.elements[element];
    var kind = QuendalPage.kinds[element];
    if (kind === QuendalPage.kind.button || kind === QuendalPage.kind.edit) {
      node.disabled = !enabled;
    } else {
      node.classList.toggle('quendal-disabled', !enabled);
    }
  },

  quendal_page_set_font__deps: ['$QuendalPage'],
  quendal_page_set_font: function (element, face, faceLength, height, bold, color) {
    var node = QuendalPage.elements[element];
    var name = QuendalPage.text(face, faceLength);
    node.style.fontFamily = QuendalPage.family(name);
    if (height > 0) {
      node.style.fontSize = height + 'px';
    }
    node.style.fontWeight = bold ? '700' : '400';
    node.style.color = QuendalPage.colors[color] || 'CanvasText';
    node.classList.toggle('quendal-emboldened', bold !== 0 && QuendalPage.emboldened[name] === true);
  },

  quendal_page_set_alignment__deps: ['$QuendalPage'],
  quendal_page_set_alignment: function (element, alignment) {
    QuendalPage.elements[element].style.textAlign = ['left', 'right', 'center'][alignment] || 'left';
  },

  quendal_page_set_color__deps: ['$QuendalPage'],
  quendal_page_set_color: function (element, color) {
    QuendalPage.elements[element].style.backgroundColor =
      color < 0 ? 'transparent' : QuendalPage.colors[color];
  },

  quendal_page_focused__deps: ['$QuendalPage'],
  quendal_page_focused: function (element) {
    var node = QuendalPage.elements[element];
    return node !== null && document.activeElement === node ? 1 : 0;
  },

  quendal_page_focus__deps: ['$QuendalPage'],
  quendal_page_focus: function (element, selectAll) {
    var node = QuendalPage.elements[element];
    node.focus({preventScroll: true});
    if (selectAll && QuendalPage.kinds[element] === QuendalPage.kind.edit) {
      node.select();
    }
  },

  quendal_page_set_title__deps: ['$QuendalPage'],
  quendal_page_set_title: function (text, length) {
    document.title = QuendalPage.text(text, length);
  },

  quendal_page_show_form__deps: ['$QuendalPage'],
  quendal_page_show_form: function (element, state) {
    var node = QuendalPage.elements[element];
    node.classList.toggle('quendal-maximized', state === 1);
    node.hidden = false;
  },

  quendal_page_hide_form__deps: ['$QuendalPage'],
  quendal_page_hide_form: function (element) {
    QuendalPage.elements[element].hidden = true;
  },

  quendal_page_form_hidden: function (element) {
    return document.hidden ? 1 : 0;
  },

  quendal_page_form_size__deps: ['$QuendalPage'],
  quendal_page_form_size: function (element, height) {
    var node = QuendalPage.elements[element];
    return height ? node.clientHeight : node.clientWidth;
  },

  quendal_page_text_width__deps: ['$QuendalPage'],
  quendal_page_text_width: function (face, faceLength, height, bold, text, length) {
    var font = QuendalPage.cssFont(QuendalPage.text(face, faceLength), height, bold);
    return QuendalPage.measure(font, QuendalPage.text(text, length)).width;
  },

  quendal_page_cell_height__deps: ['$QuendalPage'],
  quendal_page_cell_height: function (face, faceLength, height, bold) {
    var font = QuendalPage.cssFont(QuendalPage.text(face, faceLength), height, bold);
    var metrics = QuendalPage.measure(font, '0');
    return Math.round(metrics.fontBoundingBoxAscent) + Math.round(metrics.fontBoundingBoxDescent);
  },

  // A face is drawn when text in it differs from text in the stand-in alone: a face of
  // proportional letters is never as wide as a monospaced one.
  quendal_page_face_drawn__deps: ['$QuendalPage'],
  quendal_page_face_drawn: function (face, faceLength) {
    var family = QuendalPage.family(QuendalPage.text(face, faceLength));
    var sample = 'mmmmmmmmmmlli0O';
    return QuendalPage.measure('72px ' + family + ', monospace', sample).width !==
      QuendalPage.measure('72px monospace', sample).width ? 1 : 0;
  },

  // A face made from the bytes of a file the page fetched (by its path) is there at once, for
  // the layout's measures too. The face keeps a copy of its own.
  quendal_page_add_font__deps: ['$QuendalPage'],
  quendal_page_add_font: function (face, faceLength, bold, emboldened, path) {
    var name = QuendalPage.text(face, faceLength);
    try {
      var font = new FontFace(name, Module['quendalFileBytes'][UTF8ToString(path)],
        {weight: bold ? '700' : '400'});
      if (font.status === 'error') {
        return 0;
      }
      document.fonts.add(font);
    } catch (error) {
      return 0;
    }
    if (emboldened) {
      QuendalPage.emboldened[name] = true;
    }
    return 1;
  },

  // The bytes of a file the page fetched for the program, by its path: its size, or -1 when
  // there is no such file; then the bytes themselves.
  quendal_page_file_size: function (path) {
    var bytes = Module['quendalFileBytes'][UTF8ToString(path)];
    return bytes ? bytes.length : -1;
  },

  quendal_page_file_copy: function (path, buffer) {
    HEAPU8.set(Module['quendalFileBytes'][UTF8ToString(path)], buffer);
  },

  quendal_page_lower_case__deps: ['$QuendalPage'],
  quendal_page_lower_case: function (text, length, buffer, capacity) {
    return QuendalPage.copy(QuendalPage.text(text, length).toLowerCase(), buffer, capacity);
  },

  quendal_page_show_error_box__deps: ['$QuendalPage'],
  quendal_page_show_error_box: function (caption, captionLength, message, messageLength, copy,
    copyLength) {
    var texts = [QuendalPage.text(caption, captionLength), QuendalPage.text(message, messageLength),
      QuendalPage.text(copy, copyLength)];
    if (QuendalPage.box) {
      QuendalPage.waitingBoxes.push(texts);
    } else {
      QuendalPage.showBox(texts[0], texts[1], texts[2]);
    }
  },

  quendal_page_script_path__deps: ['$QuendalPage'],
  quendal_page_script_path: function (buffer, capacity) {
    var path = '';
    try {
      path = decodeURIComponent(new URL(Module['quendalScript']).pathname);
    } catch (error) {
      path = '';
    }
    return QuendalPage.copy(path, buffer, capacity);
  },

  quendal_page_counter_ms: function () {
    return performance.now();
  },

  // The time of day as Date read it ageMs ago: Date.now() is on the wall clock, whole ms.
  quendal_page_local_time: function (ageMs, fields) {
    var time = new Date(Date.now() - ageMs);
    var values = [time.getFullYear(), time.getMonth() + 1, time.getDate(), time.getHours(),
      time.getMinutes(), time.getSeconds(), time.getMilliseconds()];
    for (var i = 0; i < values.length; ++i) {
      HEAPU16[(fields >> 1) + i] = values[i];
    }
  },

  // The separator the browser's language writes between hours and minutes (0), between
  // thousands (1) and before the fraction (2); empty where it writes none.
  quendal_page_separator__deps: ['$QuendalPage'],
  quendal_page_separator: function (which, buffer, capacity) {
    return QuendalPage.copy(QuendalPage.separators()[which] || '', buffer, capacity);
  },

  // Runs the callback in a task of its own once the page has drawn its next frame.
  quendal_page_after_first_frame__deps: ['$QuendalPage'],
  quendal_page_after_first_frame: function (callback) {
    requestAnimationFrame(function () {
      setTimeout(function () {
        if (!QuendalPage.ended()) {
          getWasmTableEntry(callback)();
        }
      }, 0);
    });
  },

  // Runs the callback in a task of its own, as Emscripten runs its own timed callbacks: the
  // program stays alive until then, and its exit from there ends it as any exit does.
  quendal_page_post_task__deps: ['$safeSetTimeout'],
  quendal_page_post_task: function (callback) {
    safeSetTimeout(function () {
      getWasmTableEntry(callback)();
    }, 0);
  },

  quendal_page_listen__deps: ['$QuendalPage'],
  quendal_page_listen: function (listening) {
    var on = listening !== 0;
    if (on === QuendalPage.listening) {
      return;
    }
    QuendalPage.listening = on;
    var change = on ? 'addEventListener' : 'removeEventListener';
    document[change]('keydown', QuendalPage.onKeyDown, true);
    window[change]('focus', QuendalPage.onFocus);
    window[change]('languagechange', QuendalPage.onLanguageChange);
  },
});
