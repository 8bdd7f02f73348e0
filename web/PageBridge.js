// The functions of web/PageBridge.h, linked into the game with --js-library:
// each turns the game's numbers and C strings into a call of the page's
// script (web/page/zarnith-page.js, Module.zarnith). Those that wait let
// the browser run meanwhile (ASYNCIFY_IMPORTS in web/Page.cmake names them).
mergeInto(LibraryManager.library, {
  pageSetUp: function () {
    Module.zarnith.setUpInput();
    Module.zarnith.readyAt = performance.now();
    Module.zarnith.ready = true;
  },

  pageShowEnded: function () {
    Module.zarnith.showEnded();
  },

  pageTakeEvent: function (fields) {
    const event = Module.zarnith.takeEvent();
    if (!event) return 0;
    for (let i = 0; i < 3; ++i) HEAP32[(fields >> 2) + i] = i < event.length ? event[i] : 0;
    return 1;
  },

  pageNextEvent: function (fields, frameWanted) {
    return Asyncify.handleAsync(async () => {
      const event = await Module.zarnith.nextEvent(frameWanted !== 0);
      for (let i = 0; i < 3; ++i) HEAP32[(fields >> 2) + i] = i < event.length ? event[i] : 0;
    });
  },

  pageStartTimer: function (period) {
    Module.zarnith.startTimer(period);
  },

  pageClientSize: function (size) {
    const [width, height, scale] = Module.zarnith.clientSize();
    HEAP32[size >> 2] = width;
    HEAP32[(size >> 2) + 1] = height;
    HEAP32[(size >> 2) + 2] = scale;
  },

  pagePresent: function (rgba, width, height, scale) {
    Module.zarnith.present(HEAPU8.subarray(rgba, rgba + width * scale * height * scale * 4),
                           width, height, scale);
  },

  pageFrameDue: function () {
    return Module.zarnith.frameDue() ? 1 : 0;
  },

  pageOpenBox: function (box, text, caption, icon, closeResult) {
    Module.zarnith.openBox(box, UTF8ToString(text), UTF8ToString(caption), UTF8ToString(icon),
                           closeResult);
  },

  pageAddBoxButton: function (box, label, result) {
    Module.zarnith.addBoxButton(box, UTF8ToString(label), result);
  },

  pageShowBox: function (box) {
    Module.zarnith.showBox(box);
  },

  pageCloseBox: function (box) {
    Module.zarnith.closeBox(box);
  },

  pageOpenDialog: function (dialog, title, width, height, defaultControl, cancelControl) {
    Module.zarnith.openDialog(dialog, UTF8ToString(title), width, height, defaultControl,
                              cancelControl);
  },

  pageAddDialogControl: function (dialog, kind, identifier, text, x, y, width, height, group) {
    Module.zarnith.addDialogControl(dialog, UTF8ToString(kind), identifier, UTF8ToString(text),
                                    x, y, width, height, group);
  },

  pageShowDialog: function (dialog) {
    Module.zarnith.showDialog(dialog);
  },

  pageFocusControl: function (dialog, control) {
    Module.zarnith.focusControl(dialog, control);
  },

  pageCloseDialog: function (dialog) {
    Module.zarnith.closeDialog(dialog);
  },

  pageSetButtonCheck: function (dialog, control, checked) {
    const element = Module.zarnith.dialogControl(dialog, control);
    if (element) element.checked = checked !== 0;
  },

  pageButtonChecked: function (dialog, control) {
    const element = Module.zarnith.dialogControl(dialog, control);
    return element && element.checked ? 1 : 0;
  },

  pageSetControlText: function (dialog, control, text) {
    const element = Module.zarnith.dialogControl(dialog, control);
    if (element) element.value = UTF8ToString(text);
  },

  pageControlText__deps: ['malloc'],
  pageControlText: function (dialog, control) {
    const element = Module.zarnith.dialogControl(dialog, control);
    const text = element ? element.value : '';
    const size = lengthBytesUTF8(text) + 1;
    const copy = _malloc(size);
    stringToUTF8(text, copy, size);
    return copy;
  },

  pageMenuBegin: function (text) {
    Module.zarnith.menuBegin(UTF8ToString(text));
  },

  pageSubmenuBegin: function (text) {
    Module.zarnith.submenuBegin(UTF8ToString(text));
  },

  pageSubmenuEnd: function () {
    Module.zarnith.submenuEnd();
  },

  pageMenuItem: function (text, command, checkable, checked) {
    Module.zarnith.menuItem(UTF8ToString(text), command, checkable !== 0, checked !== 0);
  },

  pageMenuSeparator: function () {
    Module.zarnith.menuSeparator();
  },

  pageCheckMenuItem: function (command, checked) {
    Module.zarnith.checkItem(command, checked !== 0);
  },

  pageFetchFile__deps: ['malloc'],
  pageFetchFile: function (name, size) {
    return Asyncify.handleAsync(async () => {
      HEAP32[size >> 2] = 0;
      try {
        const response = await fetch(UTF8ToString(name));
        if (!response.ok) return 0;
        const bytes = new Uint8Array(await response.arrayBuffer());
        const copy = _malloc(Math.max(bytes.length, 1));
        HEAPU8.set(bytes, copy);
        HEAP32[size >> 2] = bytes.length;
        return copy;
      } catch (e) {
        return 0;
      }
    });
  },

  pagePlaySound: function (name) {
    return Asyncify.handleAsync(async () => {
      await Module.zarnith.playSound(UTF8ToString(name));
    });
  },

  pageWaitForFrame: function () {
    return Asyncify.handleAsync(async () => {
      await Module.zarnith.nextFrame();
    });
  },

  pageSetBusy: function (busy) {
    Module.zarnith.setBusy(busy !== 0);
  },

  pageOpenRules: function () {
    return Module.zarnith.openRules();
  },

  // ---- the game kept in the browser's storage ----
  pageReadStoredGame__deps: ['malloc'],
  pageReadStoredGame: function () {
    let text = null;
    try {
      text = localStorage.getItem('zarnith-saved-game');
    } catch (e) { /* no storage */ }
    if (text === null) return 0;
    const size = lengthBytesUTF8(text) + 1;
    const copy = _malloc(size);
    stringToUTF8(text, copy, size);
    return copy;
  },

  pageWriteStoredGame: function (text) {
    try {
      localStorage.setItem('zarnith-saved-game', UTF8ToString(text));
    } catch (e) { /* no storage */ }
  },

  pageRemoveStoredGame: function () {
    try {
      localStorage.removeItem('zarnith-saved-game');
    } catch (e) { /* no storage */ }
  },

  // ---- whose turn, and the board for the keyboard and screen readers ----
  pageShowTurn: function (text, state, player) {
    Module.zarnith.showTurn(UTF8ToString(text), UTF8ToString(state), player);
  },

  pageAnnouncePlacement: function (text) {
    Module.zarnith.announcePlacement(UTF8ToString(text));
  },

  pageDescribeBoard: function (columns, rows, label, squares) {
    Module.zarnith.describeBoard(columns, rows, UTF8ToString(label), UTF8ToString(squares));
  },

  // ---- the search worker ----
  pageStartSearchWorker: function () {
    Module.zarnith.startSearchWorker();
  },

  pagePostSearch: function (request, length) {
    return Module.zarnith.postSearch(HEAPU8.slice(request, request + length));
  },

  pageTakeSearchAnswer: function (search, answer, capacity) {
    const bytes = Module.zarnith.takeSearchAnswer(search);
    if (!bytes || bytes.length > capacity) return 0;
    HEAPU8.set(bytes, answer);
    return bytes.length;
  },

  pageNextSearchEvent: function (fields, frameWanted) {
    return Asyncify.handleAsync(async () => {
      const event = await Module.zarnith.nextSearchEvent(frameWanted !== 0);
      for (let i = 0; i < 3; ++i) HEAP32[(fields >> 2) + i] = i < event.length ? event[i] : 0;
    });
  },
});
