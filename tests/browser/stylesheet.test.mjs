// The published style sheet as each engine takes it: every rule and
// declaration kept, except the rules aimed at other engines' pseudo-elements,
// and the panel and playlist at the pixel sizes worked out from the settings.
import { describe, it, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { engines, launch, openPage, closeBrowser } from './lib/browsers.mjs';
import { publishSites } from './lib/site.mjs';
import { demoTracks } from './lib/qshost.mjs';
import { showList, waitLoaded } from './lib/player.mjs';

// Sizes worked out by hand from the settings:
//   time = font*16/15, title = font*8/5, seek = font*2, button = font*8/3 (all truncated)
//   controls = button + seek + time + 2*spacing + padTop + padBottom
//   titleBottom = title + button + seek + time + 2*spacing + padBottom
//   player = titleBottom + 2*padTop
const LAYOUTS = {
  // defaults: font 10, spacing 10, paddings 10 -> 10, 16, 20, 26
  defaults: { settings: {}, controls: 96, titleBottom: 102, player: 122 },
  // font 12, spacing 6, top 8, bottom 4 -> time 12, title 19, seek 24, button 32
  custom: {
    settings: { m_nFontSize: 12, m_nSeekSpacing: 6, m_nPaddingTop: 8, m_nPaddingBottom: 4 },
    controls: 92, titleBottom: 103, player: 119
  }
};

// Each engine's own prefix for pseudo-elements; rules aimed at another
// prefix may be dropped, when the engine does not know that pseudo-element.
const OWN = { chromium: 'webkit', firefox: 'moz' };

let sites;
before(async () => {
  const plan = {};
  for (const [name, layout] of Object.entries(LAYOUTS)) {
    plan[name] = { tracks: [demoTracks()], settings: [layout.settings] };
  }
  sites = await publishSites(plan);
});
after(() => sites?.close());

// In the page: the element's rules as written in the style text, and as the
// engine parsed them. Rules belong to the element when a selector names it or
// the seek thumb (one rule also reaches every range input of the page).
async function sheetRules(page) {
  return page.evaluate(async () => {
    const mine = (selector) => /#jukelet0\b|input\.range/.test(selector);
    const written = [];
    const parsed = [];
    for (const sheet of document.styleSheets) {
      const text = sheet.ownerNode.tagName === 'STYLE'
        ? sheet.ownerNode.textContent
        : await (await fetch(sheet.href)).text();
      // Line format: selector lines, "{", one declaration a line, "}".
      const lines = text.split(/\r?\n/); // the HTML parser turns CR LF into LF
      let selector = [];
      let decls = null;
      let depth = 0;
      for (const line of lines) {
        if (line.startsWith('@')) depth++;
        if (depth > 0) { // at-rules (breakpoint overrides) are not compared here
          if (line.trim() === '}' && decls === null) depth--;
          else if (line.trim() === '{') { /* opening of the at-rule or a rule inside */ }
          continue;
        }
        if (line === '{') decls = [];
        else if (line === '}') {
          const sel = selector.join('\n');
          if (mine(sel)) written.push({ selector: sel, decls });
          selector = [];
          decls = null;
        } else if (decls) {
          const m = /^ {3}([-a-z]+):\s*(.*);$/.exec(line);
          decls.push(m ? { prop: m[1], value: m[2] } : { bad: line });
        } else if (line.trim()) selector.push(line);
      }
      for (const rule of sheet.cssRules) {
        if (rule.type === CSSRule.STYLE_RULE && mine(rule.selectorText)) {
          const props = {};
          for (const d of written.length ? written.flatMap((w) => w.decls) : []) {
            if (d.prop) props[d.prop] = rule.style.getPropertyValue(d.prop);
          }
          parsed.push({ selector: rule.selectorText, props });
        }
      }
    }
    for (const w of written) {
      for (const d of w.decls) if (d.prop) d.supported = CSS.supports(d.prop, d.value);
    }
    return { written, parsed };
  });
}

// Same selector, up to the engine's way of writing it.
function normal(selector) {
  return selector
    .replace(/\s*,\s*/g, ', ')
    .replace(/\[type=range\]/g, '[type="range"]')
    .replace(/(^|[^:]):(before|after)\b/g, '$1::$2')
    .replace(/\s+/g, ' ')
    .trim();
}

// Top and height of an element inside the root's padding box.
// The player takes a hidden playlist out of display; where the sheet puts it
// is measured with it displayed for the moment.
async function boxes(page) {
  return page.evaluate(() => {
    const root = document.getElementById('jukelet0');
    const list = root.querySelector('.playlist');
    const r = root.getBoundingClientRect();
    const top = r.top + root.clientTop;
    const box = (sel) => {
      const b = root.querySelector(sel).getBoundingClientRect();
      return { top: b.top - top, bottom: b.bottom - top, height: b.height };
    };
    list.style.display = 'block';
    const placed = {
      inner: root.clientHeight,
      player: box('.player'),
      controls: box('.controls'),
      title: box('.title'),
      playlist: box('.playlist'),
      listPaddingTop: getComputedStyle(list).paddingTop
    };
    list.style.display = '';
    return placed;
  });
}

for (const engine of engines()) {
  describe(`style sheet (${engine})`, () => {
    let browser;
    before(async () => { browser = await launch(engine); });
    after(() => browser && closeBrowser(browser));

    it('keeps every rule and declaration, but for other engines\' pseudo-elements', async () => {
      const page = await openPage(browser, sites.urls.defaults);
      const { written, parsed } = await sheetRules(page);
      assert.equal(written.length, 61, 'rules in the published style text: ' + JSON.stringify(written.map((w) => w.selector)));
      // Walk both in order: a written rule the engine lacks must aim at another
      // engine's pseudo-elements (it then goes as a whole); all others are kept.
      const kept = [];
      let next = 0;
      for (const w of written) {
        if (next < parsed.length && normal(parsed[next].selector) === normal(w.selector)) {
          kept.push([w, parsed[next++]]);
          continue;
        }
        const vendors = [...w.selector.matchAll(/::-(\w+)-/g)].map((m) => m[1]);
        assert.ok(vendors.some((v) => v !== OWN[engine]), `rule dropped: ${w.selector}`);
      }
      assert.deepEqual(parsed.slice(next).map((p) => p.selector), [], 'rules the text does not have');
      // The engine's own pseudo-element rules are among those kept.
      assert.ok(kept.some(([w]) => w.selector.includes(`::-${OWN[engine]}-`)));
      const dropped = [];
      for (const [w, p] of kept) {
        for (const d of w.decls) {
          if (d.bad) dropped.push(`${w.selector}: unreadable line ${d.bad}`);
          else if (!d.supported || p.props[d.prop] === '') dropped.push(`${w.selector} { ${d.prop}: ${d.value} }`);
        }
      }
      assert.deepEqual(dropped, []);
      await page.finish();
    });

    for (const [name, want] of Object.entries(LAYOUTS)) {
      it(`places the panel and the playlist at the worked-out heights (${name})`, async () => {
        const page = await openPage(browser, sites.urls[name]);
        await waitLoaded(page);
        let b = await boxes(page);
        const near = (got, expected, what) => assert.ok(Math.abs(got - expected) < 0.5, `${what}: ${got}, expected ${expected}`);
        near(b.player.height, want.player, 'panel height');
        near(b.player.bottom, b.inner, 'panel bottom at the element bottom');
        near(b.controls.height, want.controls, 'controls height');
        near(b.controls.bottom, b.player.bottom, 'controls at the panel bottom');
        near(b.player.bottom - b.title.bottom, want.titleBottom, 'title above the panel bottom');
        near(b.playlist.top, b.inner, 'playlist just below the element');
        assert.equal(b.listPaddingTop, `${want.controls}px`);

        await showList(page);
        b = await boxes(page);
        near(b.playlist.top, 0, 'playlist at the top while shown');
        // The panel keeps its height and negative margin: its top goes to the
        // controls height, so the controls end up at the element's top.
        near(b.player.bottom, want.controls, 'panel bottom while the playlist is shown');
        near(b.controls.top, 0, 'controls at the top while the playlist is shown');
        await page.finish();
      });
    }
  });
}
