// The Web Worker that searches the computer's move for the page, so that the
// page goes on drawing and answering while the computer thinks. Joined
// before the search module's own code: the page sends
//   { number, request }                 request: the position (ArrayBuffer)
// and the worker answers, in order,
//   { kind: 'answer', number, answer }  answer: the position after the move
//                                        (ArrayBuffer), empty if refused
// having said { kind: 'ready' } once its module runs, or { kind: 'failed' }
// when the module cannot load or stops. The bytes are those of
// web/SearchMessages.h; this script only carries them.
var pendingRequests = [];
var searchReady = false;

function answerRequest(message) {
  var bytes = new Uint8Array(message.request);
  var at = Module._malloc(Math.max(1, bytes.length));
  HEAPU8.set(bytes, at);
  var length = Module._answerSearch(at, bytes.length);
  Module._free(at);
  var start = Module._searchAnswerBytes();
  var answer = HEAPU8.slice(start, start + length).buffer;
  postMessage({ kind: 'answer', number: message.number, answer: answer }, [answer]);
}

Module.onRuntimeInitialized = function () {
  searchReady = true;
  postMessage({ kind: 'ready' });
  while (pendingRequests.length) answerRequest(pendingRequests.shift());
};

Module.onAbort = function () {
  searchReady = false;
  postMessage({ kind: 'failed' });
};

self.onmessage = function (event) {
  if (searchReady) answerRequest(event.data);
  else pendingRequests.push(event.data);
};
