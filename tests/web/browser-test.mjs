// browser-test.mjs: plays the browser build in Debian's Chromium as a phone (390x844 CSS
// pixels at a pixel ratio of 3, touch only), served from 127.0.0.1: the page fills the
// screen (the canvas at two device pixels to the CSS pixel), the consent screen passes,
// hidden objects are found by touch, a pinch zooms the picture, taps play sound and vibrate,
// hiding the tab pauses the game and showing it resumes it, an area opens, after a reload the
// progress is still there, turning the phone sideways and back resizes the canvas, and the
// remote settings are fetched through the browser (an answer taken, a refusal logged); of the
// levels only the one played and the next one are fetched while the first plays, and the menu's
// card pictures when the menu opens; a button's plate shows the colour it is drawn in.
// It needs Node.js 18 or newer. It writes screenshots to docs/screenshots/ and prints the
// load figures; any failure exits non-zero.
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { Game } from './game.mjs';
import { launchPhone, phone } from './phone.mjs';
import { serve, webRoot, gzipSize } from './serve.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const shots = path.resolve(here, '../../docs/screenshots');

const canvasRatio = Math.min(phone.dpr, 2);  // device pixels to the CSS pixel of the canvas
let failures = 0;
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures++;
  return ok;
}

async function main() {
  for (const f of ['index.html', 'hidden-objects.js', 'hidden-objects.wasm', 'core.js', 'core.data', 'levels.json']) {
    if (!fs.existsSync(path.join(webRoot, f))) throw new Error(`build-web/${f} is missing: run scripts/web first`);
  }
  fs.mkdirSync(shots, { recursive: true });
  const server = await serve();
  const url = `http://127.0.0.1:${server.address().port}/`;
  const { browser, context } = await launchPhone();
  try {
    // The phone's vibration call, recorded.
    await context.addInitScript(() => {
      window.hoVibrations = [];
      navigator.vibrate = (pattern) => { window.hoVibrations.push(pattern); return true; };
    });
    const page = await context.newPage();
    const errors = [];
    const mouseEvents = [];
    page.on('pageerror', (e) => errors.push(String(e)));
    page.on('console', (m) => { if (/ERROR|abort|exception/i.test(m.text())) errors.push(m.text()); });
    const cdp = await context.newCDPSession(page);
    const game = new Game(page, cdp);

    // ---- loading and the screen
    const firstFrameMs = await game.open(url);
    await page.evaluate(() => {
      window.hoMouseDowns = 0;
      document.addEventListener('mousedown', () => window.hoMouseDowns++, true);
    });
    const screen = await page.evaluate(() => {
      const c = document.getElementById('canvas');
      const r = document.getElementById('stage').getBoundingClientRect();
      return { cw: c.width, ch: c.height, sw: r.width, sh: r.height, loadingHidden: document.getElementById('loading').hidden };
    });
    check(screen.sw === phone.width && screen.sh === phone.height, `the stage fills the screen (${screen.sw}x${screen.sh})`);
    check(screen.cw === phone.width * canvasRatio && screen.ch === phone.height * canvasRatio,
          `the canvas is drawn at the pixel ratio, at most 2 (${screen.cw}x${screen.ch})`);
    check(screen.loadingHidden, 'the loading indicator is gone at the first frame');
    const layout = await game.probe('layout');
    check(layout.width === 540 && layout.height > 960, `the portrait layout follows the screen (${layout.width}x${layout.height})`);
    await page.screenshot({ path: path.join(shots, 'web-consent.jpg'), type: 'jpeg', quality: 80 });

    // ---- consent, then the level
    check(await game.waitFor(async () => (await game.probe('scene')).index === 1, 30), 'the consent screen passes on to the game');
    check(await game.startLevel(), 'the first level starts');
    await page.screenshot({ path: path.join(shots, 'web-level.jpg'), type: 'jpeg', quality: 80 });

    // ---- a picture drawn in a colour shows that colour: the restart button's plate, read
    // beside its icon on either side
    const plateColour = [250, 186, 56];  // the main buttons' plate colour of the scenes
    const restart = await game.visibleUi('Restart');
    for (const side of [-1, 1]) {
      const seen = restart && await game.colourAt({ x: restart.x + side * 0.42 * restart.width, y: restart.y });
      check(seen && seen.every((v, i) => Math.abs(v - plateColour[i]) <= 6),
            `the restart button's plate shows its colour (${seen ? seen.join(',') : 'no button'}, drawn in ${plateColour.join(',')})`);
    }

    const before = await game.state();
    const finds = await game.findObjects(3, 90);
    const afterFinds = await game.state();
    check(finds >= 3 && afterFinds.CurrentLvlTotalObjCollected >= before.CurrentLvlTotalObjCollected + 3,
          `hidden objects are found by touch (${finds} taps found something, ${afterFinds.CurrentLvlTotalObjCollected} collected)`);
    const downs = await page.evaluate(() => window.hoMouseDowns);
    check(downs === 0, `touches make no mouse events (${downs})`);
    const sound = await page.evaluate(() => Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state);
    check(sound === 'running', `the sound plays after the first tap (${sound})`);
    const buzzes = await page.evaluate(() => window.hoVibrations.length);
    check(buzzes > 0, `finds vibrate through the browser (${buzzes} calls)`);

    // ---- a hidden tab pauses the game and a shown one resumes it, once each
    const pauses = [];
    page.on('console', (m) => { const t = m.text(); if (t.includes('Application pause: ')) pauses.push(t.trim().endsWith('true')); });
    const showTab = (shown) => page.evaluate((visible) => {
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => !visible });
      Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (visible ? 'visible' : 'hidden') });
      document.dispatchEvent(new Event('visibilitychange'));
    }, shown);
    await showTab(false);
    await showTab(false);
    await showTab(true);
    await page.evaluate(() => { delete document.hidden; delete document.visibilityState; });
    await game.frames(5);
    check(pauses.join(' ') === 'true false', `a hidden tab pauses the game and showing it resumes it (${pauses.join(' ') || 'nothing heard'})`);

    // ---- pinch
    const cam0 = await game.probe('camera');
    await game.pinch(0.12, 0.3);
    await game.frames(20);
    const cam1 = await game.probe('camera');
    check(cam0 && cam1 && cam1.size < cam0.size - 0.1, `a pinch zooms the picture in (size ${cam0 && cam0.size} -> ${cam1 && cam1.size})`);
    await page.screenshot({ path: path.join(shots, 'web-pinched.jpg'), type: 'jpeg', quality: 80 });

    // ---- an area opens
    const area0 = afterFinds.CurrentLvlUnloakedArea;
    const opened = await game.waitFor(async () => {
      const s = await game.state();
      if (s.CurrentLvlUnloakedArea > area0) return true;
      await game.findObjects(1, 10);
      return false;
    }, 240);
    check(opened, 'finding enough objects opens an area');
    await game.frames(90);
    await page.screenshot({ path: path.join(shots, 'web-area-open.jpg'), type: 'jpeg', quality: 80 });
    const kept = await game.state();

    // ---- reload: the progress is still there
    check(await game.waitFor(async () => page.evaluate(() => Module.hoPersistCopies() > 0 && !Module.hoPersistBusy()), 20),
          'the data folder reached the persistent storage');
    await game.open(url, true);
    check(await game.waitFor(async () => (await game.probe('scene')).index === 1, 30), 'the game starts again after a reload');
    await game.startLevel();
    const again = await game.waitFor(async () => {
      const s = await game.state();
      return s.CurrentLvlTotalObjCollected >= kept.CurrentLvlTotalObjCollected && s.CurrentLvlUnloakedArea >= kept.CurrentLvlUnloakedArea;
    }, 30);
    const s2 = await game.state();
    check(again, `progress survives the reload (${s2.CurrentLvlTotalObjCollected} of ${kept.CurrentLvlTotalObjCollected} found, area ${s2.CurrentLvlUnloakedArea} of ${kept.CurrentLvlUnloakedArea})`);
    await page.screenshot({ path: path.join(shots, 'web-after-reload.jpg'), type: 'jpeg', quality: 80 });

    // ---- a second tab on the same site only reads: it never writes over the first one's progress
    const copiesBefore = await page.evaluate(() => Module.hoPersistCopies());
    const secondPage = await context.newPage();
    const second = new Game(secondPage, await context.newCDPSession(secondPage));
    await second.open(url);
    check(await page.evaluate(() => Module.hoSecondCopy === false), 'the first tab holds the data folder');
    check(await secondPage.evaluate(() => Module.hoSecondCopy === true), 'a second tab is told another one is playing');
    check(await second.waitFor(async () => (await second.probe('scene')).index === 1, 30), 'the second tab plays too');
    await second.frames(60);
    check(await secondPage.evaluate(() => { Module.hoPersist(); return Module.hoPersistCopies(); }) === 0,
          'the second tab never copies its data folder back');
    await secondPage.close();
    check(await page.evaluate(() => Module.hoPersistCopies()) >= copiesBefore, 'the first tab goes on saving');

    // ---- other levels come when asked: none before the level plays, then only the next one
    const next = '/generated/levels/basic/01/picture/0_0.png';
    const arrived = await game.waitFor(async () => game.probe('file ' + next), 30);
    const fetched = (await page.evaluate(() => window.hoFetchedFolders)).join(' ');
    check(arrived && fetched === 'levels/basic/00 levels/basic/01',
          `of the levels, only the one played and the next one come (${fetched})`);

    // ---- the menu's card pictures come when the menu opens (none came before: see above)
    const thumb = '/generated/levels/basic/00/thumb.png';
    const cards = await game.waitFor(async () => {
      if (await game.probe('file ' + thumb)) return true;
      if (await game.answerPrompts()) return false;
      const home = await game.visibleUi('Home');
      if (home && !(await game.visibleUi('Tab_Levels'))) await game.tap(home);
      return false;
    }, 60);
    const after = (await page.evaluate(() => window.hoFetchedFolders)).join(' ');
    check(cards && after.endsWith(' thumbs'), `the menu's card pictures arrive once the menu opens (${after})`);
    await game.frames(30);
    await page.screenshot({ path: path.join(shots, 'web-menu.jpg'), type: 'jpeg', quality: 80 });

    // ---- turned sideways and back: the canvas follows, the layout stays portrait
    await page.setViewportSize({ width: phone.height, height: phone.width });
    await game.frames(10);
    const side = await page.evaluate(() => ({ cw: document.getElementById('canvas').width, ch: document.getElementById('canvas').height }));
    const sideLayout = await game.probe('layout');
    check(side.cw === phone.height * canvasRatio && side.ch === phone.width * canvasRatio && sideLayout.width === 540 &&
          sideLayout.height === 960, `turned sideways, the canvas follows (${side.cw}x${side.ch}, layout ${sideLayout.width}x${sideLayout.height})`);
    await page.screenshot({ path: path.join(shots, 'web-sideways.jpg'), type: 'jpeg', quality: 80 });
    await page.setViewportSize({ width: phone.width, height: phone.height });
    await game.frames(10);
    game.layout = null;
    const back = await game.probe('layout');
    check(back.width === layout.width && back.height === layout.height, `turned back, the layout is the phone's again (${back.width}x${back.height})`);

    // ---- remote settings through the browser's fetch: an answer is taken, a refusal is logged
    for (const [file, status, body] of [['ads.json', 200, '{"AdBreak": 240}'], ['gone.json', 404, 'not here']]) {
      const ctx = await browser.newContext({ viewport: { width: phone.width, height: phone.height }, isMobile: true, hasTouch: true });
      const requests = [];
      await ctx.route(`**/settings/${file}`, (route) => {
        requests.push(route.request().headers());
        route.fulfill({ status, contentType: 'application/json', body });
      });
      const p = await ctx.newPage();
      const lines = [];
      p.on('console', (m) => lines.push(m.text()));
      await p.goto(`${url}?remote-config=${encodeURIComponent(`/settings/${file}`)}`);
      const asked = await p.waitForRequest(`**/settings/${file}`, { timeout: 20000 }).then(() => true, () => false);
      await p.waitForTimeout(1000);  // the answer reaches the game on its next frames
      const failed = lines.find((l) => l.includes('Remote config: fetching') && l.includes('failed'));
      if (status === 200) {
        check(asked && requests[0]?.accept === 'application/json' && !failed,
              `remote settings are fetched by the page${failed ? ': ' + failed : asked ? '' : ' (no request)'}`);
      } else {
        check(asked && failed?.includes('the server answered 404'), `a refused fetch is logged (${failed || 'nothing'})`);
      }
      await ctx.close();
    }

    // ---- browsers without WebAssembly, its tail calls or WebGL get a message, not a blank page
    for (const [what, strip] of [
      ['WebAssembly', () => { delete window.WebAssembly; }],
      ['tail calls', () => { WebAssembly.validate = () => false; }],
      ['WebGL', () => { HTMLCanvasElement.prototype.getContext = () => null; }],
    ]) {
      const bare = await browser.newContext({ viewport: { width: phone.width, height: phone.height }, isMobile: true, hasTouch: true });
      await bare.addInitScript(strip);
      const p = await bare.newPage();
      await p.goto(url);
      const shown = await p.waitForFunction(() => !document.getElementById('problem').hidden, null, { timeout: 10000 })
        .then(() => p.evaluate(() => document.getElementById('problem').innerText), () => '');
      check(shown.includes(what), `without ${what} the page says so (${shown.split('\n')[0]})`);
      await bare.close();
    }

    check(errors.length === 0, `no page errors${errors.length ? ': ' + errors.slice(0, 5).join(' | ') : ''}`);
    report(firstFrameMs);
  } finally {
    await browser.close();
    server.close();
  }
  if (failures) {
    console.log(`${failures} browser check(s) failed`);
    process.exit(1);
  }
}

function report(firstFrameMs) {
  const size = (f) => gzipSize(path.join(webRoot, f));
  const packages = JSON.parse(fs.readFileSync(path.join(webRoot, 'packages.json'), 'utf8'));
  const start = ['index.html', 'hidden-objects.js', 'hidden-objects.wasm', 'core.js', 'core.data', packages.sounds.data];
  const startBytes = start.reduce((n, f) => n + size(f), 0);
  const levels = Object.values(JSON.parse(fs.readFileSync(path.join(webRoot, 'levels.json'), 'utf8')));
  const levelBytes = levels.reduce((n, l) => n + size(l.data), 0);
  const mb = (n) => (n / 1e6).toFixed(2) + ' MB';
  console.log('figures (gzip transfer):');
  for (const f of start) console.log(`  ${f.padEnd(20)} ${mb(size(f))}`);
  console.log(`  before the first frame ${mb(startBytes)}`);
  console.log(`  levels                 ${mb(levelBytes)} in ${levels.length} packages, each fetched when asked for`);
  console.log(`  the menu's cards       ${mb(size(packages.thumbs.data))}, fetched when the first card shows`);
  console.log(`  first interactive frame ${(firstFrameMs / 1000).toFixed(2)} s after navigation (headless Chromium, 127.0.0.1)`);
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
