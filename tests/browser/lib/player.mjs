// What a test can see of a player in the page: the DOM the player writes and
// the audio element it drives. The player objects themselves stay private to
// the page's start-up code.

export async function state(page, id = 'jukelet0') {
  return page.evaluate((id) => {
    const root = document.getElementById(id);
    const audio = root.querySelector('audio');
    const shown = (sel) => {
      const el = root.querySelector(sel);
      return !!el && getComputedStyle(el).display !== 'none';
    };
    const items = Array.from(root.querySelectorAll('.playlist ol > li'));
    return {
      title: root.querySelector('.title').textContent,
      active: items.map((li, i) => (li.classList.contains('active') ? i : -1)).filter((i) => i >= 0),
      background: root.style.backgroundImage,
      playShown: shown('.play'),
      pauseShown: shown('.pause'),
      paused: audio ? audio.paused : null,
      src: audio ? audio.getAttribute('src') || '' : null,
      currentTime: audio ? audio.currentTime : null,
      duration: audio ? audio.duration : null,
      range: Number(root.querySelector('.range').value),
      seekActive: root.querySelector('.seek').classList.contains('active'),
      currentText: root.querySelector('.current-time').textContent,
      durationText: root.querySelector('.duration-time').textContent,
      listVisible: root.classList.contains('list-visible')
    };
  }, id);
}

// The file name at the end of an address: the test sites name every track differently.
export function fileName(address) {
  return address ? decodeURIComponent(new URL(address, 'http://x/').pathname.split('/').pop()) : '';
}

// Waits until the current source has its data (the player then shows the duration).
export async function waitLoaded(page, id = 'jukelet0', file) {
  await page.waitForFunction((id, file) => {
    const root = document.getElementById(id);
    const audio = root.querySelector('audio');
    return audio.readyState >= 2 && (!file || audio.currentSrc.endsWith('/' + file)) &&
      root.querySelector('.duration-time').textContent !== '0:00:00';
  }, { polling: 20, timeout: 10000 }, id, file || '');
}

export async function waitPlaying(page, id = 'jukelet0', file) {
  await page.waitForFunction((id, file) => {
    const audio = document.getElementById(id).querySelector('audio');
    return !audio.paused && audio.currentTime > 0 && (!file || audio.currentSrc.endsWith('/' + file));
  }, { polling: 20, timeout: 10000 }, id, file || '');
}

// Raises the speed of every source the player sets from now on: a new source
// starts at the default rate.
export async function speedUp(page, rate = 4, id = 'jukelet0') {
  await page.evaluate((id, rate) => {
    const audio = document.getElementById(id).querySelector('audio');
    audio.defaultPlaybackRate = rate;
    audio.playbackRate = rate;
  }, id, rate);
}

export async function click(page, selector) {
  await page.click(selector);
}

// Resolves with the next event of this type on the player's audio element.
export async function armEvent(page, type, id = 'jukelet0') {
  await page.evaluate((id, type) => {
    const audio = document.getElementById(id).querySelector('audio');
    window.__events = window.__events || {};
    window.__events[type] = 0;
    audio.addEventListener(type, () => { window.__events[type]++; });
  }, id, type);
  return () => page.waitForFunction((type) => window.__events[type] > 0, { polling: 20, timeout: 10000 }, type);
}

// Shows or hides the playlist with the toggle and waits until it is in place:
// shown at the element's top, hidden out of sight (below the element's bottom,
// or not displayed at all) and the panel slid back.
async function toggleList(page, id, visible) {
  await page.click(`#${id} .toggle`);
  await page.waitForFunction((id, visible) => {
    const root = document.getElementById(id);
    const list = root.querySelector('.playlist');
    const top = list.getBoundingClientRect().top - root.getBoundingClientRect().top - root.clientTop;
    const placed = visible ? Math.abs(top) < 0.5
      : !list.checkVisibility() || Math.abs(top - root.clientHeight) < 0.5;
    return root.classList.contains('list-visible') === visible && placed &&
      document.getAnimations().every((a) => a.playState === 'finished' || !root.contains(a.effect.target));
  }, { polling: 20, timeout: 5000 }, id, visible);
}

export const showList = (page, id = 'jukelet0') => toggleList(page, id, true);
export const hideList = (page, id = 'jukelet0') => toggleList(page, id, false);

export function item(n, id = 'jukelet0') {
  return `#${id} .playlist ol > li:nth-child(${n + 1}) > a`;
}

export const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// How long a test watches to show that something does NOT happen: two ticks of the
// player's only timer (500 ms), so that whatever the timer or an event would do has
// shown by then. A change that should happen is waited for with stateWhen instead.
export const QUIET_MS = 1000;
export const quiet = () => sleep(QUIET_MS);

// The player's state once holds(state) is true, polled every 20 ms; fails naming what
// was awaited, with the last state seen, when it is not true within the time.
export async function stateWhen(page, holds, what, id = 'jukelet0', timeout = 10000) {
  const end = Date.now() + timeout;
  for (;;) {
    const s = await state(page, id);
    if (holds(s)) return s;
    if (Date.now() > end) throw new Error(`timed out waiting until ${what}: ${JSON.stringify(s)}`);
    await sleep(20);
  }
}

// In the page: every text the player's live region takes, in order. A window
// listener runs after the document's, the player's start-up among them.
export function recordAnnouncements() {
  window.__said = [];
  window.addEventListener('DOMContentLoaded', () => {
    const live = document.querySelector('#jukelet0 [aria-live="polite"]');
    new MutationObserver(() => {
      const text = live.textContent;
      if (text && text !== window.__said[window.__said.length - 1]) window.__said.push(text);
    }).observe(live, { childList: true, characterData: true, subtree: true });
  });
}
