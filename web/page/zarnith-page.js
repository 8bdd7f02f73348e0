// The page's side of Zarnith. It turns the browser's input into events that
// the game's own event loop takes one by one, in order, and it builds the
// menus, message boxes and the dialog that the game asks for. It never calls
// into the game: the game asks it for the next event.
'use strict';

var Module = (function () {
  const TICK = 1, PAINT = 2, CLICK = 3, COMMAND = 4, ANSWER = 5, FRAME = 6, SEARCHED = 7;

  // ---- the queue of events that the game takes --------------------------
  // Taken from the front by moving a mark, not the thousands that may wait.
  let queue = [], first = 0;
  const queued = () => queue.length - first;
  const kindsWaiting = new Set(); // of ticks, paints and frames, one at most
  let wake = null; // set while the game waits for an event
  let frameWaits = false; // the game asked for a FRAME event
  const idleWaiters = [];
  let searchWaits = false; // the game waits for the search worker's answer

  function post(event) {
    // As in a Windows message queue, at most one tick and one paint request
    // wait at any time.
    const kind = event[0];
    if (kind === TICK || kind === PAINT || kind === FRAME) {
      if (kindsWaiting.has(kind)) return;
      kindsWaiting.add(kind);
    }
    queue.push(event);
    if (wake) { const w = wake; wake = null; w(); }
  }

  function takeFirst() {
    const event = queue[first++];
    if (first === queue.length) { queue = []; first = 0; }
    kindsWaiting.delete(event[0]);
    return event;
  }

  // The game takes queued events one after the other for at most this long
  // or this many, then lets the browser have a turn: input, timers and
  // frames go on under any burst of events.
  const SLICE_MILLISECONDS = 8;
  const SLICE_EVENTS = 250;
  let sliceEnds = 0, sliceEventsLeft = 0;

  function takeEvent() {
    if (!queued() || sliceEventsLeft <= 0 || performance.now() >= sliceEnds) return null;
    --sliceEventsLeft;
    return takeFirst();
  }

  // A task of its own for the browser to run after whatever it has waiting
  // (a timer of 0 ms would be held back to 4 ms when it comes often).
  const turns = [];
  const turnChannel = new MessageChannel();
  turnChannel.port1.onmessage = () => turns.shift()();
  const afterBrowserTurn = (then) => { turns.push(then); turnChannel.port2.postMessage(0); };

  function nextEvent(frameWanted) {
    return new Promise((resolve) => {
      const deliver = () => {
        sliceEnds = performance.now() + SLICE_MILLISECONDS;
        sliceEventsLeft = SLICE_EVENTS - 1;
        resolve(takeFirst());
      };
      afterBrowserTurn(() => {
        if (queued()) { deliver(); return; }
        wake = deliver;
        if (frameWanted && !frameWaits) {
          frameWaits = true;
          onNextFrame(() => { frameWaits = false; post([FRAME]); });
        }
        if (!frameWaits) for (const idle of idleWaiters.splice(0)) idle();
      });
    });
  }

  // Resolves once the game waits for input with nothing queued and nothing
  // left to draw. The page has no use for it; the browser tests wait so for
  // the effect of what they did.
  function whenIdle() {
    return new Promise((resolve) => {
      if (wake && !searchWaits && !queued() && !frameWaits) resolve();
      else idleWaiters.push(resolve);
    });
  }

  // While the worker searches, the game takes everything but menu commands
  // and the answers of boxes, which stay queued in order for the loops that
  // run after the search. It is not idle meanwhile.
  const takenDuringSearch = (kind) => kind !== COMMAND && kind !== ANSWER;

  function takeForSearch() {
    for (let at = first; at < queue.length; ++at) {
      if (!takenDuringSearch(queue[at][0])) continue;
      if (at === first) return takeFirst();
      const event = queue.splice(at, 1)[0];
      kindsWaiting.delete(event[0]);
      return event;
    }
    return null;
  }

  function nextSearchEvent(frameWanted) {
    searchWaits = true;
    return new Promise((resolve) => {
      const look = () => {
        const event = takeForSearch();
        if (event) { searchWaits = false; resolve(event); return; }
        wake = look;
        if (frameWanted && !frameWaits) {
          frameWaits = true;
          onNextFrame(() => { frameWaits = false; post([FRAME]); });
        }
      };
      afterBrowserTurn(look);
    });
  }

  // At the browser's next frame; a page in the background draws none, and
  // there a tenth of a second stands for one.
  function onNextFrame(then) {
    if (document.hidden) setTimeout(then, 100);
    else requestAnimationFrame(then);
  }

  // ---- the game timer -------------------------------------------------
  let timer = null;
  function startTimer(period) {
    if (timer !== null) clearInterval(timer);
    timer = period > 0 ? setInterval(() => post([TICK]), period) : null;
  }

  // ---- the client area: the canvas below the menu bar -------------------
  const menubar = () => document.getElementById('menubar');
  const client = () => document.getElementById('client');
  const canvas = () => document.getElementById('board');
  const statusLine = () => document.getElementById('status');

  function placeClient() {
    client().style.top = menubar().offsetHeight + 'px';
    client().style.bottom = (statusLine() ? statusLine().offsetHeight : 0) + 'px';
  }

  // The board is drawn at the client size in CSS pixels and enlarged by a
  // whole number of device pixels, so it stays sharp on dense screens.
  // Measured once in a turn of the browser: nothing that the game does until
  // the browser's next turn moves the client area, and a burst of clicks
  // would otherwise lay the page out again for each.
  let measuredSize = null;
  function clientSize() {
    if (!measuredSize) {
      measuredSize = measureClientSize();
      afterBrowserTurn(() => { measuredSize = null; });
    }
    return measuredSize;
  }

  function measureClientSize() {
    placeClient();
    const ratio = window.devicePixelRatio || 1;
    const scale = Math.max(1, Math.floor(ratio + 1e-6));
    const box = client().getBoundingClientRect();
    const width = Math.floor(Math.floor(box.width * ratio + 1e-6) / scale);
    const height = Math.floor(Math.floor(box.height * ratio + 1e-6) / scale);
    return [width, height, scale];
  }

  // Set from a picture's presenting to the browser's next frame: the game
  // presents at most one picture a frame.
  let presentedThisFrame = false;
  const frameDue = () => !presentedThisFrame;

  function present(pixels, width, height, scale) {
    if (!presentedThisFrame) {
      presentedThisFrame = true;
      onNextFrame(() => { presentedThisFrame = false; });
    }
    const board = canvas();
    const ratio = window.devicePixelRatio || 1;
    board.classList.add('drawn');
    // A client of no height (or width) shows nothing until the next size:
    // an image of no pixels cannot be made.
    board.hidden = width === 0 || height === 0;
    if (board.hidden) return;
    if (board.width !== width * scale) board.width = width * scale;
    if (board.height !== height * scale) board.height = height * scale;
    board.style.width = (width * scale / ratio) + 'px';
    board.style.height = (height * scale / ratio) + 'px';
    // A view of the game's memory, not a copy: putImageData copies it.
    const view = new Uint8ClampedArray(pixels.buffer, pixels.byteOffset, pixels.length);
    const image = new ImageData(view, width * scale, height * scale);
    board.getContext('2d').putImageData(image, 0, 0);
    placeFocusSquare();
  }

  // ---- modal layers: message boxes and the dialog -----------------------
  const layers = [];
  const topLayer = () => layers[layers.length - 1];
  const modalOpen = () => layers.length > 0;

  function openLayer(windowElement, onKey) {
    const layer = document.createElement('div');
    layer.className = 'modal-layer';
    layer.appendChild(windowElement);
    layer.onKey = onKey;
    document.body.appendChild(layer);
    layers.push(layer);
    closeMenus();
    return layer;
  }

  function closeLayer(windowElement) {
    const index = layers.findIndex((layer) => layer.firstChild === windowElement);
    if (index < 0) return;
    layers[index].remove();
    layers.splice(index, 1);
    const top = topLayer();
    if (top && top.lastFocus && document.contains(top.lastFocus)) top.lastFocus.focus();
  }

  // The caption bar with the window's title and its close box; a close box
  // that does nothing (a question that must be answered) shows greyed.
  function caption(text, onClose) {
    const bar = document.createElement('div');
    bar.className = 'window-caption';
    const title = document.createElement('span');
    title.className = 'caption-text';
    title.textContent = text;
    bar.appendChild(title);
    const close = document.createElement('button');
    close.type = 'button';
    close.className = 'window-close';
    close.tabIndex = -1;
    close.setAttribute('aria-label', 'Close');
    close.textContent = '\u2715';
    if (onClose) close.addEventListener('click', onClose);
    else close.disabled = true;
    bar.appendChild(close);
    return bar;
  }

  const boxes = new Map();

  // A box is opened, given its buttons, then shown. closeResult is what its
  // close box and Esc answer; 0 when it must be answered with a button.
  function openBox(id, text, captionText, icon, closeResult) {
    const box = document.createElement('div');
    box.className = 'window message-box';
    box.setAttribute('role', 'alertdialog');
    box.setAttribute('aria-modal', 'true');
    box.dataset.box = String(id);
    box.setAttribute('aria-labelledby', 'box-caption-' + id);
    box.setAttribute('aria-describedby', 'box-text-' + id);
    const bar = caption(captionText, closeResult ? () => post([ANSWER, id, closeResult]) : null);
    bar.firstChild.id = 'box-caption-' + id;
    box.appendChild(bar);
    const body = document.createElement('div');
    body.className = 'message-body';
    if (icon) {
      const mark = document.createElement('span');
      mark.className = 'icon icon-' + icon;
      mark.setAttribute('role', 'img');
      mark.setAttribute('aria-label', icon);
      box.dataset.icon = icon;
      body.appendChild(mark);
    }
    const message = document.createElement('div');
    message.className = 'message-text';
    message.id = 'box-text-' + id;
    message.textContent = text;
    body.appendChild(message);
    box.appendChild(body);
    const row = document.createElement('div');
    row.className = 'message-buttons';
    box.appendChild(row);
    boxes.set(id, { box, row, closeResult, mnemonics: new Map() });
  }

  function addBoxButton(id, label, result) {
    const { row, mnemonics } = boxes.get(id);
    const button = document.createElement('button');
    button.type = 'button';
    button.dataset.result = String(result);
    const mnemonic = labelWithMnemonic(button, label);
    if (mnemonic) mnemonics.set(mnemonic, result);
    button.addEventListener('click', () => post([ANSWER, id, result]));
    row.appendChild(button);
  }

  function showBox(id) {
    const { box, row, closeResult, mnemonics } = boxes.get(id);
    const layer = openLayer(box, (event) => {
      const key = event.key.toLowerCase();
      if (event.key === 'Escape' && closeResult) post([ANSWER, id, closeResult]);
      else if (mnemonics.has(key)) post([ANSWER, id, mnemonics.get(key)]);
      else return false;
      return true;
    });
    row.firstChild.focus();
    layer.lastFocus = row.firstChild;
  }

  function closeBox(id) {
    const open = boxes.get(id);
    if (!open) return;
    boxes.delete(id);
    closeLayer(open.box);
  }

  // ---- the New Game dialog ---------------------------------------------
  const dialogs = new Map();

  const DIALOG_UNIT = 1.75; // one dialog unit in pixels at the dialog's font
  const dialogUnits = (units) => Math.round(units * DIALOG_UNIT) + 'px';

  // A dialog is opened, given its controls, then shown; sizes are in dialog
  // units. Enter answers defaultControl (unless a push button has the
  // focus: then it presses that one), Esc and the close box cancelControl.
  function openDialog(id, title, width, height, defaultControl, cancelControl) {
    const dialog = document.createElement('div');
    dialog.className = 'window dialog';
    dialog.setAttribute('role', 'dialog');
    dialog.setAttribute('aria-modal', 'true');
    dialog.dataset.dialog = String(id);
    dialog.setAttribute('aria-labelledby', 'dialog-caption-' + id);
    const bar = caption(title, () => post([ANSWER, id, cancelControl]));
    bar.firstChild.id = 'dialog-caption-' + id;
    dialog.appendChild(bar);
    const area = document.createElement('div');
    area.className = 'dialog-client';
    area.style.width = dialogUnits(width);
    area.style.height = dialogUnits(height);
    dialog.appendChild(area);
    dialog.onKey = (event) => {
      if (event.key === 'Escape') post([ANSWER, id, cancelControl]);
      else if (event.key === 'Enter') {
        const focused = document.activeElement;
        if (focused && focused.tagName === 'BUTTON' && dialog.contains(focused)) focused.click();
        else post([ANSWER, id, defaultControl]);
      } else return false;
      return true;
    };
    dialogs.set(id, dialog);
  }

  // Radio buttons of one group share its number; a push button answers its
  // identifier.
  function addDialogControl(id, kind, control, text, x, y, width, height, group) {
    const dialog = dialogs.get(id);
    let element;
    if (kind === 'radio' || kind === 'check') {
      element = document.createElement('label');
      const input = document.createElement('input');
      input.type = kind === 'radio' ? 'radio' : 'checkbox';
      if (kind === 'radio') input.name = 'dialog-' + id + '-group-' + group;
      input.dataset.control = String(control);
      element.appendChild(input);
      element.appendChild(document.createTextNode(text));
    } else if (kind === 'edit') {
      element = document.createElement('input');
      element.type = 'text';
      element.inputMode = 'numeric';
      element.autocomplete = 'off';
      element.spellcheck = false;
      element.dataset.control = String(control);
      // Digits only, as typed: those that the dialog's number rule reads,
      // 0 to 9 in either width (East Asian input types the full-width ones).
      element.addEventListener('beforeinput', (event) => {
        if (event.inputType === 'insertText' && event.data && /[^0-9\uFF10-\uFF19]/.test(event.data))
          event.preventDefault();
      });
    } else if (kind === 'button' || kind === 'default-button') {
      element = document.createElement('button');
      element.type = 'button';
      element.textContent = text;
      element.dataset.control = String(control);
      if (kind === 'default-button') element.classList.add('default');
      element.addEventListener('click', () => post([ANSWER, id, control]));
    } else if (kind === 'group') {
      element = document.createElement('fieldset');
      const legend = document.createElement('legend');
      legend.textContent = text;
      element.appendChild(legend);
      element.dataset.control = String(control);
    } else {
      element = document.createElement('div');
      element.className = 'static';
      element.textContent = text;
      element.dataset.control = String(control);
    }
    element.style.left = dialogUnits(x);
    element.style.top = dialogUnits(y);
    element.style.width = dialogUnits(width);
    element.style.height = dialogUnits(height);
    Object.assign(element.dataset, { x, y, width, height });
    dialog.lastChild.appendChild(element);
  }

  // Fingers need larger controls than the dialog's units give: on a touch
  // screen the controls are laid out in rows instead, top to bottom as the
  // dialog has them, each group box holding the controls inside it. The tab
  // order stays the dialog's.
  function layOutForTouch(area) {
    const box = (e) => ({ x: Number(e.dataset.x), y: Number(e.dataset.y),
                          right: Number(e.dataset.x) + Number(e.dataset.width),
                          bottom: Number(e.dataset.y) + Number(e.dataset.height) });
    const inside = (a, b) => a.x >= b.x && a.y >= b.y && a.right <= b.right && a.bottom <= b.bottom;
    const controls = Array.from(area.children);
    const groups = controls.filter((e) => e.tagName === 'FIELDSET');
    for (const element of [area, ...controls]) {
      for (const side of ['left', 'top', 'width', 'height']) element.style[side] = '';
    }
    for (const control of controls) {
      const group = groups.find((g) => g !== control && inside(box(control), box(g)));
      if (group) group.appendChild(control);
    }
    // Controls whose heights overlap share a row, left to right.
    const outer = Array.from(area.children).sort((a, b) => box(a).y - box(b).y);
    let row = null, bottom = -Infinity;
    for (const element of outer) {
      if (!row || box(element).y >= bottom) {
        row = document.createElement('div');
        row.className = 'touch-row';
        area.appendChild(row);
      }
      bottom = Math.max(row.childElementCount ? bottom : -Infinity, box(element).bottom);
      const after = Array.from(row.children).find((e) => box(e).x > box(element).x) || null;
      row.insertBefore(element, after);
    }
    // A label of headings parted by tabs over as many controls of the next
    // row ("Width", "Height" over the board's two fields) is put over them
    // heading by heading, where the dialog's tab stops place them.
    for (const row of Array.from(area.children)) {
      const label = row.firstElementChild, next = row.nextElementSibling;
      if (row.childElementCount !== 1 || !label.classList.contains('static') || !next) continue;
      const headings = label.textContent.split('\t');
      const under = Array.from(next.children).filter(
        (e) => box(e).x < box(label).right && box(e).right > box(label).x);
      if (headings.length < 2 || under.length !== headings.length) continue;
      under.forEach((control, index) => {
        const column = document.createElement('div');
        column.className = 'touch-column';
        const heading = document.createElement('div');
        heading.className = 'static touch-heading';
        heading.textContent = headings[index];
        next.insertBefore(column, control);
        column.append(heading, control);
      });
      next.classList.add('under-headings');
      row.remove();
    }
    area.classList.add('touch');
  }

  function showDialog(id) {
    const dialog = dialogs.get(id);
    if (window.matchMedia && window.matchMedia('(pointer: coarse)').matches)
      layOutForTouch(dialog.querySelector('.dialog-client'));
    const layer = openLayer(dialog, dialog.onKey);
    dialog.addEventListener('focusin', (event) => { layer.lastFocus = event.target; });
  }

  function dialogControl(id, control) {
    const dialog = dialogs.get(id);
    return dialog ? dialog.querySelector('[data-control="' + control + '"]') : null;
  }

  function focusControl(id, control) {
    const target = dialogControl(id, control);
    if (target) target.focus();
  }

  function closeDialog(id) {
    const dialog = dialogs.get(id);
    if (!dialog) return;
    dialogs.delete(id);
    closeLayer(dialog);
  }

  // ---- the menu bar ----------------------------------------------------
  // Built from the game's menu table: '&' marks the mnemonic.
  const menuStack = [];

  // Returns the mnemonic, in lower case, or ''.
  function labelWithMnemonic(element, text) {
    const at = text.indexOf('&');
    const plain = text.replace('&', '');
    element.setAttribute('aria-label', plain);
    if (at < 0) { element.textContent = plain; return ''; }
    element.dataset.mnemonic = text[at + 1].toLowerCase();
    element.append(text.slice(0, at));
    const u = document.createElement('u');
    u.textContent = text[at + 1];
    element.append(u, text.slice(at + 2));
    return element.dataset.mnemonic;
  }

  // A menu title or an item that opens a submenu: the element, labelled,
  // with its empty list of items.
  function opener(tag, className, text) {
    const element = document.createElement(tag);
    element.className = className;
    element.setAttribute('role', 'menuitem');
    element.setAttribute('aria-haspopup', 'true');
    labelWithMnemonic(element, text);
    const list = document.createElement('ul');
    list.className = 'menu-list';
    list.setAttribute('role', 'menu');
    element.appendChild(list);
    return { element, list };
  }

  function menuBegin(text) {
    const title = opener('div', 'menu-title', text);
    menubar().appendChild(title.element);
    menuStack.length = 0;
    menuStack.push(title.list);
  }

  function submenuBegin(text) {
    const item = opener('li', 'menu-item', text);
    menuStack[menuStack.length - 1].appendChild(item.element);
    menuStack.push(item.list);
  }

  function submenuEnd() { menuStack.pop(); }

  function menuItem(text, command, checkable, checked) {
    const item = document.createElement('li');
    item.className = 'menu-item';
    item.setAttribute('role', checkable ? 'menuitemradio' : 'menuitem');
    if (checkable) item.setAttribute('aria-checked', checked ? 'true' : 'false');
    item.dataset.command = String(command);
    labelWithMnemonic(item, text);
    menuStack[menuStack.length - 1].appendChild(item);
  }

  function menuSeparator() {
    const line = document.createElement('li');
    line.className = 'menu-separator';
    line.setAttribute('role', 'separator');
    menuStack[menuStack.length - 1].appendChild(line);
  }

  function checkItem(command, checked) {
    const item = document.querySelector('#menubar [data-command="' + command + '"]');
    if (item) item.setAttribute('aria-checked', checked ? 'true' : 'false');
  }

  const titles = () => Array.from(menubar().children);
  const openTitle = () => titles().find((t) => t.classList.contains('open')) || null;
  const itemsOf = (list) => Array.from(list.children).filter((c) => c.classList.contains('menu-item'));
  const listOf = (item) => item.querySelector(':scope > .menu-list');

  function closeMenus() {
    for (const open of document.querySelectorAll('#menubar .open, #menubar .active')) open.classList.remove('open', 'active');
  }

  function openMenu(title, highlightFirst) {
    closeMenus();
    if (modalOpen()) return;
    title.classList.add('open');
    if (highlightFirst) highlight(itemsOf(listOf(title))[0]);
  }

  // The deepest open list and its highlighted item.
  function currentList() {
    let list = openTitle() && listOf(openTitle());
    for (;;) {
      const sub = list && itemsOf(list).find((i) => i.classList.contains('open'));
      if (!sub) return list;
      list = listOf(sub);
    }
  }

  function highlight(item) {
    if (!item) return;
    for (const other of itemsOf(item.parentElement)) {
      other.classList.remove('active');
      if (other !== item) other.classList.remove('open');
    }
    item.classList.add('active');
  }

  function choose(item) {
    if (!item) return;
    if (listOf(item)) {
      item.classList.add('open');
      highlight(itemsOf(listOf(item))[0]);
      return;
    }
    const command = Number(item.dataset.command);
    closeMenus();
    post([COMMAND, command]);
  }

  function menuKey(event) {
    const title = openTitle();
    if (!title) return false;
    const list = currentList();
    const items = itemsOf(list);
    const active = items.findIndex((i) => i.classList.contains('active'));
    const key = event.key;
    if (key === 'Escape') {
      const parentItem = list.parentElement;
      if (parentItem.classList.contains('menu-item')) { parentItem.classList.remove('open'); highlight(parentItem); }
      else closeMenus();
    } else if (key === 'ArrowDown' || key === 'ArrowUp') {
      const step = key === 'ArrowDown' ? 1 : items.length - 1;
      highlight(items[((active < 0 ? (key === 'ArrowDown' ? -1 : 0) : active) + step) % items.length]);
    } else if (key === 'ArrowRight') {
      if (active >= 0 && listOf(items[active])) choose(items[active]);
      else { const all = titles(); openMenu(all[(all.indexOf(title) + 1) % all.length], true); }
    } else if (key === 'ArrowLeft') {
      const parentItem = list.parentElement;
      if (parentItem.classList.contains('menu-item')) { parentItem.classList.remove('open'); highlight(parentItem); }
      else { const all = titles(); openMenu(all[(all.indexOf(title) + all.length - 1) % all.length], true); }
    } else if (key === 'Enter' || key === ' ') {
      if (active >= 0) choose(items[active]);
    } else if (key.length === 1 && !event.ctrlKey && !event.metaKey) {
      const letter = key.toLowerCase();
      const sharing = items.filter((i) => i.dataset.mnemonic === letter);
      if (sharing.length === 1) {
        highlight(sharing[0]);
        choose(sharing[0]);
      } else if (sharing.length > 1) {
        // As on Windows: the next item with that letter after the
        // highlighted one is highlighted, and none is chosen.
        for (let step = 1; step <= items.length; ++step) {
          const item = items[(active + step + items.length) % items.length];
          if (item.dataset.mnemonic === letter) { highlight(item); break; }
        }
      }
    } else return key !== 'Tab' && key !== 'Alt';
    return true;
  }

  function setUpMenuInput() {
    menubar().addEventListener('mousedown', (event) => {
      event.preventDefault();
      if (modalOpen()) return;
      const title = event.target.closest('.menu-title');
      const item = event.target.closest('.menu-item');
      if (item) return;
      if (title) { if (title.classList.contains('open')) closeMenus(); else openMenu(title, false); }
    });
    menubar().addEventListener('click', (event) => {
      const item = event.target.closest('.menu-item');
      if (item && !modalOpen()) choose(item);
    });
    menubar().addEventListener('mouseover', (event) => {
      const title = event.target.closest('.menu-title');
      const item = event.target.closest('.menu-item');
      if (item) { highlight(item); if (listOf(item)) item.classList.add('open'); }
      else if (title && openTitle() && !title.classList.contains('open')) openMenu(title, false);
    });
    document.addEventListener('mousedown', (event) => {
      if (!ended && !menubar().contains(event.target)) closeMenus();
    }, true);
  }

  // ---- keyboard and mouse ------------------------------------------------
  function setUpInput() {
    setUpMenuInput();
    document.addEventListener('keydown', (event) => {
      if (ended) return;
      const top = topLayer();
      if (top) {
        if (top.onKey(event)) event.preventDefault();
        // Tab stays inside the open window.
        if (event.key === 'Tab') {
          const focusable = Array.from(top.querySelectorAll('input, button')).filter((e) => !e.disabled && e.tabIndex >= 0 &&
            (e.type !== 'radio' || e.checked || !top.querySelector('input[name="' + e.name + '"]:checked')));
          if (focusable.length) {
            const at = focusable.indexOf(document.activeElement);
            const next = event.shiftKey ? (at <= 0 ? focusable.length - 1 : at - 1) : (at + 1) % focusable.length;
            focusable[next].focus();
            // As in a Windows dialog: typing replaces the number tabbed to.
            if (focusable[next].type === 'text') focusable[next].select();
            event.preventDefault();
          }
        }
        return;
      }
      if (event.altKey && !event.ctrlKey && event.key.length === 1) {
        const title = titles().find((t) => t.dataset.mnemonic === event.key.toLowerCase());
        if (title) { openMenu(title, true); event.preventDefault(); return; }
      }
      if (!openTitle() && document.activeElement === canvas() && boardKey(event)) {
        event.preventDefault();
        return;
      }
      if (menuKey(event)) event.preventDefault();
    });
    canvas().addEventListener('mousedown', (event) => {
      if (event.button !== 0 || modalOpen()) return;
      const ratio = window.devicePixelRatio || 1;
      const scale = Math.max(1, Math.floor(ratio + 1e-6));
      const x = Math.floor(event.offsetX * ratio / scale), y = Math.floor(event.offsetY * ratio / scale);
      pointedAt(x, y);
      post([CLICK, x, y]);
    });
    setUpBoardFocus();
    const repaint = () => post([PAINT]);
    window.addEventListener('resize', repaint);
    if (window.ResizeObserver) new ResizeObserver(repaint).observe(client());
    placeClient();
  }

  // ---- whose turn, and the board for the keyboard and screen readers ----
  function showTurn(text, state, player) {
    const line = statusLine();
    if (!line) return;
    line.textContent = text;
    line.dataset.state = state;
    if (player) line.dataset.turn = String(player);
    else delete line.dataset.turn;
  }

  // Live regions: screen readers tell what is written into them.
  function announce(id, text) {
    const region = document.getElementById(id);
    if (region) region.textContent = text;
  }

  function announcePlacement(text) { announce('placement-news', text); }

  // The board as the game last described it, and the square that the
  // keyboard's focus is on (column, row from 0).
  const board = { columns: 0, rows: 0, squares: [] };
  const focus = { x: 0, y: 0, shown: false };
  const focusSquare = () => document.getElementById('focus-square');

  function describeBoard(columns, rows, label, squares) {
    board.columns = columns;
    board.rows = rows;
    board.squares = squares ? squares.split('\n') : [];
    canvas().setAttribute('aria-label', label || 'Board, no game yet');
    focus.x = Math.min(focus.x, Math.max(columns - 1, 0));
    focus.y = Math.min(focus.y, Math.max(rows - 1, 0));
    placeFocusSquare();
  }

  // The size of a square in client pixels, by the picture's own division.
  function squarePixels() {
    const ratio = window.devicePixelRatio || 1;
    const scale = Math.max(1, Math.floor(ratio + 1e-6));
    const width = Math.floor(canvas().width / scale), height = Math.floor(canvas().height / scale);
    return { width: Math.floor(width / board.columns), height: Math.floor(height / board.rows),
             cssPerPixel: scale / ratio };
  }

  // An outline over the canvas, whose pixels stay the game's picture.
  function placeFocusSquare() {
    const outline = focusSquare();
    if (!outline) return;
    const square = board.columns ? squarePixels() : null;
    outline.hidden = !focus.shown || !square || !square.width || !square.height || canvas().hidden;
    outline.dataset.focusX = String(focus.x);
    outline.dataset.focusY = String(focus.y);
    if (outline.hidden) return;
    const size = (pixels) => (pixels * square.cssPerPixel) + 'px';
    outline.style.left = (canvas().offsetLeft + focus.x * square.width * square.cssPerPixel) + 'px';
    outline.style.top = (canvas().offsetTop + focus.y * square.height * square.cssPerPixel) + 'px';
    outline.style.width = size(square.width);
    outline.style.height = size(square.height);
  }

  function tellFocusedSquare() {
    const text = board.squares[focus.y * board.columns + focus.x];
    if (text) announce('square-news', text);
  }

  const STEPS = { ArrowLeft: [-1, 0], ArrowRight: [1, 0], ArrowUp: [0, -1], ArrowDown: [0, 1] };

  // Arrows move the focus square; Enter and Space place there, by the same
  // queued click as the mouse's on that square.
  function boardKey(event) {
    if (event.altKey || event.ctrlKey || event.metaKey || !board.columns) return false;
    if (STEPS[event.key]) {
      const [dx, dy] = STEPS[event.key];
      const x = Math.min(Math.max(focus.x + dx, 0), board.columns - 1);
      const y = Math.min(Math.max(focus.y + dy, 0), board.rows - 1);
      const moved = x !== focus.x || y !== focus.y || !focus.shown;
      focus.x = x;
      focus.y = y;
      focus.shown = true;
      placeFocusSquare();
      if (moved) tellFocusedSquare();
      return true;
    }
    if (event.key === 'Enter' || event.key === ' ') {
      if (modalOpen()) return true;
      const square = squarePixels();
      if (!square.width || !square.height) return true;
      focus.shown = true;
      placeFocusSquare();
      post([CLICK, focus.x * square.width + Math.floor(square.width / 2),
            focus.y * square.height + Math.floor(square.height / 2)]);
      return true;
    }
    return false;
  }

  // A click or tap moves the focus square to its square, hidden until a
  // key is used again.
  function pointedAt(x, y) {
    focus.shown = false;
    if (board.columns) {
      const square = squarePixels();
      if (square.width && square.height && x < square.width * board.columns &&
          y < square.height * board.rows) {
        focus.x = Math.floor(x / square.width);
        focus.y = Math.floor(y / square.height);
      }
    }
    placeFocusSquare();
  }

  // Whether the focus came from the keyboard (Tab), not a click or tap.
  function focusFromKeyboard(element) {
    try {
      return element.matches(':focus-visible');
    } catch (e) {
      return true; // a browser that cannot tell
    }
  }

  function setUpBoardFocus() {
    canvas().addEventListener('focus', () => {
      if (focusFromKeyboard(canvas()) && board.columns) {
        focus.shown = true;
        placeFocusSquare();
        tellFocusedSquare();
      }
    });
    canvas().addEventListener('blur', () => {
      focus.shown = false;
      placeFocusSquare();
    });
  }

  // ---- the search worker ------------------------------------------------
  // The computer's search runs in a worker of its own
  // (zarnith-search-worker.js), so that the page goes on drawing. Its state:
  // 'none' in a browser without workers, 'starting' until its module runs,
  // 'ready', or 'failed' once it could not load or stopped on an error,
  // after which the game searches on the page.
  let searchWorker = null;
  let searchWorkerState = 'none';
  let lastSearch = 0;
  let pendingSearch = 0;
  const searchAnswers = new Map();

  // The answer to the pending search (null when it has none) and the event
  // that tells the game.
  function answerSearch(answer) {
    if (!pendingSearch) return;
    searchAnswers.set(pendingSearch, answer);
    post([SEARCHED, pendingSearch]);
    pendingSearch = 0;
  }

  function stopSearchWorker() {
    if (searchWorker) searchWorker.terminate();
    searchWorker = null;
    searchWorkerState = 'failed';
    answerSearch(null);
  }

  function startSearchWorker() {
    if (typeof Worker !== 'function') return;
    try {
      searchWorker = new Worker('zarnith-search.js');
    } catch (e) {
      stopSearchWorker();
      return;
    }
    searchWorkerState = 'starting';
    searchWorker.onmessage = (event) => {
      const message = event.data || {};
      if (message.kind === 'ready' && searchWorkerState === 'starting') searchWorkerState = 'ready';
      else if (message.kind === 'failed') stopSearchWorker();
      else if (message.kind === 'answer' && message.number === pendingSearch)
        answerSearch(new Uint8Array(message.answer));
    };
    // A script that cannot be had, an error in it, a message it can't read.
    searchWorker.onerror = (event) => { event.preventDefault(); stopSearchWorker(); };
    searchWorker.onmessageerror = stopSearchWorker;
  }

  // Sends the request (a Uint8Array of its own): the search's number, or 0
  // when no worker can take it.
  function postSearch(request) {
    if (!searchWorker) return 0;
    lastSearch += 1;
    pendingSearch = lastSearch;
    searchWorker.postMessage({ number: lastSearch, request: request.buffer }, [request.buffer]);
    return lastSearch;
  }

  function takeSearchAnswer(search) {
    const answer = searchAnswers.get(search) || null;
    searchAnswers.delete(search);
    return answer;
  }

  // ---- sounds, the rules document, the cursor, the end --------------------
  function playSound(name) {
    // Resolves when the sound has ended, or at once when the browser
    // refuses to play it (no device, no user gesture yet, no file).
    return new Promise((resolve) => {
      let audio;
      try { audio = new Audio(name); } catch (e) { resolve(); return; }
      const done = () => resolve();
      audio.addEventListener('ended', done);
      audio.addEventListener('error', done);
      audio.addEventListener('abort', done);
      const playing = audio.play();
      if (playing && playing.catch) playing.catch(done);
    });
  }

  function openRules() {
    const opened = window.open('zarnith-rules.pdf', '_blank');
    if (!opened) return 0;
    try { opened.opener = null; } catch (e) { /* another origin */ }
    return 1;
  }

  function setBusy(busy) { document.body.classList.toggle('busy', busy); }

  // Lets the browser show what changed (the wait cursor) before a long
  // computation; a background page, which draws no frames, waits briefly.
  function nextFrame() {
    return new Promise((resolve) => {
      let done = false;
      const finish = () => { if (!done) { done = true; resolve(); } };
      requestAnimationFrame(() => setTimeout(finish, 0));
      setTimeout(finish, 100);
    });
  }

  // The page in place of the game, with a message and a button that loads
  // it again.
  let ended = false;

  function showNotice(role, message) {
    ended = true;
    startTimer(0);
    for (const layer of layers.splice(0)) layer.remove();
    for (const part of [menubar(), client(), statusLine()]) if (part) part.remove();
    const notice = document.createElement('div');
    notice.id = 'ended';
    notice.setAttribute('role', role);
    const text = document.createElement('p');
    text.textContent = message;
    const again = document.createElement('button');
    again.type = 'button';
    again.textContent = 'Start again';
    again.addEventListener('click', () => location.reload());
    notice.append(text, again);
    document.body.appendChild(notice);
    again.focus();
    document.title = 'Zarnith';
  }

  function showEnded() {
    showNotice('status', 'The game has ended.');
  }

  // The game's code did not load (a browser without WebAssembly SIMD, for
  // one) or stopped on an error: say so rather than leave a still page.
  function showStopped() {
    if (document.getElementById('ended')) return;
    showNotice('alert', Module.zarnith.ready ? 'Zarnith has stopped because of an error.'
      : hasWasmSimd() ? 'Zarnith could not load its code. Check the connection and start again.'
        : 'Zarnith cannot start in this browser: it needs WebAssembly with SIMD.');
  }

  // A function that makes a vector (i8x16.splat): valid only where the
  // browser has WebAssembly SIMD.
  const SIMD_PROBE = [0, 97, 115, 109, 1, 0, 0, 0, 1, 5, 1, 96, 0, 1, 123, 3, 2, 1, 0,
                      10, 8, 1, 6, 0, 65, 0, 253, 15, 11];

  function hasWasmSimd() {
    try {
      return typeof WebAssembly === 'object' && WebAssembly.validate(new Uint8Array(SIMD_PROBE));
    } catch (e) {
      return false;
    }
  }

  return {
    zarnith: {
      takeEvent, nextEvent, nextSearchEvent, whenIdle, startTimer, clientSize, present, frameDue,
      openBox, addBoxButton, showBox, closeBox,
      openDialog, addDialogControl, showDialog, dialogControl, focusControl, closeDialog,
      menuBegin, submenuBegin, submenuEnd, menuItem, menuSeparator, checkItem,
      playSound, openRules, setBusy, nextFrame, showEnded, setUpInput,
      showTurn, announcePlacement, describeBoard,
      startSearchWorker, postSearch, takeSearchAnswer,
      // The page's script tag calls it when the game's code fails to load.
      loadFailed: showStopped,
      // Read by the tests: the page is ready for input; the search worker's state.
      searchWorkerState: () => searchWorkerState,
      ready: false,
    },
    print: (text) => console.log(text),
    printErr: (text) => console.error(text),
    onAbort: showStopped,
  };
})();
