// Launches Debian's Chromium (DevTools protocol) and Firefox ESR (WebDriver BiDi)
// headless, cut off from everything but 127.0.0.1, and opens pages that record
// every uncaught error and failed request so that each test can assert none.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import assert from 'node:assert/strict';
import puppeteer from 'puppeteer-core';

const EXECUTABLES = {
  chromium: process.env.JUKELET_CHROMIUM || '/usr/bin/chromium',
  firefox: process.env.JUKELET_FIREFOX || '/usr/bin/firefox-esr'
};

// JUKELET_BROWSERS=chromium (or firefox) narrows a run to one engine.
export function engines() {
  const wanted = (process.env.JUKELET_BROWSERS || 'chromium,firefox').split(',').map((s) => s.trim());
  return Object.keys(EXECUTABLES).filter((e) => wanted.includes(e));
}

const FIREFOX_PREFS = {
  // Remote settings, DNS over HTTPS and the other background services point at nothing.
  'services.settings.server': 'http://127.0.0.1:1/',
  'network.trr.mode': 5,
  'network.trr.uri': 'http://127.0.0.1:1/',
  'network.connectivity-service.enabled': false,
  'network.captive-portal-service.enabled': false,
  'browser.safebrowsing.malware.enabled': false,
  'browser.safebrowsing.phishing.enabled': false,
  'browser.safebrowsing.downloads.enabled': false,
  'browser.safebrowsing.provider.mozilla.updateURL': '',
  'browser.region.network.url': '',
  'browser.search.update': false,
  'extensions.update.enabled': false,
  'extensions.getAddons.cache.enabled': false,
  'app.update.disabledForTesting': true,
  'app.normandy.enabled': false,
  'datareporting.policy.dataSubmissionEnabled': false,
  'toolkit.telemetry.enabled': false,
  // Anything that still tries goes to a proxy that does not exist; 127.0.0.1 is
  // never proxied.
  'network.proxy.type': 1,
  'network.proxy.http': '127.0.0.1',
  'network.proxy.http_port': 1,
  'network.proxy.ssl': '127.0.0.1',
  'network.proxy.ssl_port': 1,
  'network.proxy.no_proxies_on': '127.0.0.1',
  // Touch events as on a touch screen, for the touch seeking tests.
  'dom.w3c_touch_events.enabled': 1
};

// Chromium browsers of this process and their temporary profiles.
const chromiums = new WeakMap();

// firefoxPrefs: more preferences for Firefox, which has no protocol call for
// some media features (reduced motion, forced colours) and takes them from there.
export async function launch(engine, { firefoxPrefs = {} } = {}) {
  if (engine === 'chromium') {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'jukelet-chromium-'));
    const args = [
      '--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1',
      '--disable-background-networking',
      '--disable-component-update',
      '--disable-sync',
      '--no-first-run',
      '--disable-gpu',
      '--disable-quic',
      `--user-data-dir=${profile}`
    ];
    if (process.getuid?.() === 0) args.push('--no-sandbox');
    const browser = await puppeteer.launch({
      browser: 'chrome',
      executablePath: EXECUTABLES.chromium,
      headless: true,
      args
    });
    chromiums.set(browser, profile);
    return browser;
  }
  return puppeteer.launch({
    browser: 'firefox',
    executablePath: EXECUTABLES.firefox,
    headless: true,
    extraPrefsFirefox: { ...FIREFOX_PREFS, ...firefoxPrefs }
  });
}

// Chromium takes seconds to close through its protocol; it ends at once, and
// cleanly, on SIGTERM. Its profile goes once it has exited (its helper
// processes may still write for a moment). Firefox closes quickly either way.
export async function closeBrowser(browser) {
  const profile = chromiums.get(browser);
  if (profile === undefined) return browser.close();
  const proc = browser.process();
  if (proc && proc.exitCode === null) {
    const exited = new Promise((resolve) => proc.once('exit', resolve));
    await browser.disconnect();
    proc.kill('SIGTERM');
    await exited;
  }
  await fs.promises.rm(profile, { recursive: true, force: true, maxRetries: 20, retryDelay: 50 }).catch(() => {});
}

// Runs in the page before any of its scripts: keeps what the page could not
// handle, so that engines whose protocol reports less still show it.
function recordErrors() {
  window.__uncaught = [];
  window.addEventListener('error', function (e) {
    // Resource load errors reach here too (capture); the request log has those.
    if (e.target === window || e.target === undefined) window.__uncaught.push(String(e.message));
  }, true);
  window.addEventListener('unhandledrejection', function (e) {
    window.__uncaught.push('unhandled rejection: ' + String(e.reason && e.reason.message || e.reason));
  });
}

// Each page comes as to a first-time visitor: the players keep their place in
// local storage, which pages of one browser share.
function forgetPlaces() {
  try { localStorage.clear(); } catch (e) { /* no storage: nothing kept */ }
}

// Opens url in a fresh page. `before` (a function, or a list of them) runs in
// the page ahead of its own scripts; `keepStorage` leaves local storage as earlier pages left it, also
// over reloads.
export async function openPage(browser, url, { before, keepStorage = false, viewport = { width: 800, height: 600 } } = {}) {
  const page = await browser.newPage();
  const problems = [];
  page.on('pageerror', (e) => problems.push(`uncaught: ${e.message || e}`));
  page.on('requestfailed', (r) => problems.push(`request failed: ${r.url()} ${r.failure()?.errorText || ''}`));
  page.on('response', (r) => {
    if (r.status() >= 400) problems.push(`HTTP ${r.status()}: ${r.url()}`);
  });
  await page.setViewport(viewport);
  await page.evaluateOnNewDocument(recordErrors);
  if (!keepStorage) await page.evaluateOnNewDocument(forgetPlaces);
  for (const script of [].concat(before || [])) await page.evaluateOnNewDocument(script);
  await page.goto(url, { waitUntil: 'load' });

  page.problems = async () => {
    const inPage = await page.evaluate(() => window.__uncaught || []).catch(() => []);
    return problems.concat(inPage.map((m) => `uncaught in page: ${m}`));
  };
  // Every test ends here: nothing uncaught, no failed request. `expected`
  // matches the problems a test provokes on purpose (a missing track).
  page.finish = async (expected) => {
    const all = (await page.problems()).filter((p) => !(expected && expected.test(p)));
    await page.close();
    assert.deepEqual(all, [], 'the page had uncaught errors or failed requests');
  };
  return page;
}
