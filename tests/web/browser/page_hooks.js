// The browser tests' hold on the clock, put into a page before its own
// scripts run (through DevTools, never part of the site). On a page opened
// with ?clock=manual the game timer fires only when the test calls
// zarnithClock.tick(), and the calendar clock stands still at the time
// given by &seed=N (in seconds): the game seeds its generator from that
// clock at start-up, so the computer's random moves are the same each run.
(() => {
  const query = new URLSearchParams(location.search);
  if (query.get('clock') !== 'manual') return;
  const seconds = Number(query.get('seed') || '1');
  Date.now = () => seconds * 1000;
  const timers = new Map();
  let last = 0;
  window.setInterval = (callback, period) => {
    timers.set(++last, { callback, period });
    return last;
  };
  window.clearInterval = (id) => { timers.delete(id); };
  window.zarnithClock = {
    // One period of every interval timer (the page has one: the game's).
    tick() {
      for (const { callback } of Array.from(timers.values())) callback();
    },
    periods() { return Array.from(timers.values(), (timer) => timer.period); },
  };
})();
