// find-frames.mjs: the frames around each find on the phone of the browser test with its
// processor slowed 4x, with an early record (a new game) and a late one (the first half of the
// basic levels done and the next half found, made by `hidden-objects --make-save half-stars`:
// with every basic level done nothing is left to find in the level the page opens), against the anchor page (one
// picture shown by a plain SDL2 program at every animation frame, build-web/anchor/), in one
// run. The late record is put in the page's data folder (its preference store, the file
// prefs.sqlite) and the page reloaded, as a returning player's page starts. For each find the
// longest time between animation frames from the tap to 30 frames after it (the save after a
// find runs in parts after the frames that follow it), with no probe of the game in between;
// the other frames of play are the game's own. Prints the figures; measures, asserts nothing.
// LATE_SAVE=path/prefs.sqlite uses a record made beforehand, KIND another --make-save kind;
// FINDS=N finds per record (8); PROFILE=1 also prints where the main thread spent the late
// record's finds (self time by function, the module's functions named from its symbol map).
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { Game } from './game.mjs';
import { launchPhone, phone } from './phone.mjs';
import { serve } from './serve.mjs';

const root = path.resolve(path.dirname(new URL(import.meta.url).pathname), '../..');
const finds = Number(process.env.FINDS || 8);
const hiddenLayer = 6;

function lateRecord() {
  if (process.env.LATE_SAVE) return fs.readFileSync(process.env.LATE_SAVE);
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'ho-late-'));
  execFileSync(path.join(root, 'build/hidden-objects'), ['--headless', '--make-save', process.env.KIND || 'half-stars', '--data-dir', dir],
               { stdio: 'ignore' });
  const bytes = fs.readFileSync(path.join(dir, 'prefs.sqlite'));
  fs.rmSync(dir, { recursive: true, force: true });
  return bytes;
}

// Times of animation frames (performance.now(), ms) from now until stopFrames.
async function startFrames(page) {
  await page.evaluate(() => {
    window.hoFrameAt = [];
    window.hoRecording = true;
    const step = (t) => {
      window.hoFrameAt.push(t);
      if (window.hoRecording) requestAnimationFrame(step);
    };
    requestAnimationFrame(step);
  });
}
async function stopFrames(page) {
  return page.evaluate(() => { window.hoRecording = false; return window.hoFrameAt; });
}

// Frame gaps that end in [from, to].
function gapsIn(at, from, to) {
  const out = [];
  for (let i = 1; i < at.length; i++) if (at[i] >= from && at[i - 1] <= to) out.push(at[i] - at[i - 1]);
  return out;
}

function stats(gaps) {
  const sorted = [...gaps].sort((a, b) => a - b);
  const q = (p) => sorted[Math.min(sorted.length - 1, Math.floor(p * sorted.length))];
  return { n: sorted.length, p50: q(0.5), p95: q(0.95), max: sorted[sorted.length - 1] };
}

// Taps the open hidden object nearest the middle (dragging the picture when none is open),
// then waits 30 frames without probing; returns the tap's window (page time) and whether it found.
async function findOne(game) {
  for (let tries = 0; tries < 40; tries++) {
    if (await game.answerPrompts()) continue;
    const { width: w, height: h } = await game.probe('layout');
    const objects = await game.probe('layer ' + hiddenLayer);
    const mid = { x: w / 2, y: h / 2 };
    const open = [];
    for (const o of objects) {
      if ((game.tried.get(o.name) || 0) >= 2) continue;
      const onScreen = o.x > w * 0.04 && o.x < w * 0.96 && o.y > h * 0.04 && o.y < h * 0.96;
      if (onScreen && !(await game.probe(`overui ${o.x} ${o.y}`))) open.push(o);
    }
    const near = (a, b) => Math.hypot(a.x - mid.x, a.y - mid.y) - Math.hypot(b.x - mid.x, b.y - mid.y);
    if (open.length === 0) {
      const rest = objects.filter((o) => (game.tried.get(o.name) || 0) < 2).sort(near);
      if (rest.length === 0) return null;
      const d = { x: (mid.x - rest[0].x) * 0.5, y: (mid.y - rest[0].y) * 0.5 };
      await game.drag({ x: mid.x - d.x, y: mid.y - d.y }, { x: mid.x + d.x, y: mid.y + d.y });
      continue;
    }
    open.sort(near);
    const target = open[0];
    const before = (await game.state()).CurrentLvlTotalObjCollected;
    await game.frames(10);
    const from = await game.page.evaluate(() => performance.now());
    await game.tap(target);
    await game.frames(30);
    const to = await game.page.evaluate(() => performance.now());
    const found = (await game.state()).CurrentLvlTotalObjCollected > before;
    if (!found) game.tried.set(target.name, (game.tried.get(target.name) || 0) + 1);
    return { from, to, found };
  }
  return null;
}

async function playRecord(context, url, record) {
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  const game = new Game(page, cdp);
  await game.open(url);
  const mainScene = async () => game.waitFor(async () => (await game.probe('scene')).index === 1, 60);
  if (!(await mainScene())) throw new Error('the game did not reach its main scene');
  let stored = 0;
  if (record) {
    // The page's data folder takes the record, reaches the persistent storage, and the page starts again.
    stored = await page.evaluate(async (b64) => {
      const bytes = Uint8Array.from(atob(b64), (c) => c.charCodeAt(0));
      const dir = '/persist/hidden-objects';
      for (const name of FS.readdir(dir)) if (name.startsWith('prefs.sqlite')) FS.unlink(dir + '/' + name);
      FS.writeFile(dir + '/prefs.sqlite', bytes);
      Module.hoPersist();
      while (Module.hoPersistBusy()) await new Promise((r) => setTimeout(r, 50));
      return bytes.length;
    }, record.toString('base64'));
    await game.open(url, true);
    if (!(await mainScene())) throw new Error('the game did not reach its main scene with the late record');
  }
  if (!(await game.startLevel())) throw new Error('the first level did not start');
  await game.frames(60);
  const saveBytes = await page.evaluate(() => FS.stat('/persist/hidden-objects/prefs.sqlite').size);
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
  await game.frames(30);
  const profiling = process.env.PROFILE && record;
  if (profiling) {
    await cdp.send('Profiler.enable');
    await cdp.send('Profiler.setSamplingInterval', { interval: 500 });
    await cdp.send('Profiler.start');
  }
  await startFrames(page);
  const windows = [];
  for (let k = 0; windows.filter((w) => w.found).length < finds && k < finds * 4; k++) {
    const w = await findOne(game);
    if (!w) break;
    windows.push(w);
  }
  const at = await stopFrames(page);
  if (profiling) printProfile((await cdp.send('Profiler.stop')).profile);
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: 1 });
  await page.close();
  const found = windows.filter((w) => w.found);
  const perFind = found.map((w) => Math.max(...gapsIn(at, w.from, w.to)));
  const missed = windows.filter((w) => !w.found).flatMap((w) => gapsIn(at, w.from, w.to));
  return { stored, saveBytes, perFind, missed };
}

function printProfile(profile) {
  const symbols = new Map();
  const map = path.join(root, 'build-web/hidden-objects.js.symbols');
  if (fs.existsSync(map))
    for (const line of fs.readFileSync(map, 'utf8').split('\n')) {
      const k = line.indexOf(':');
      if (k > 0) symbols.set(line.slice(0, k), line.slice(k + 1));
    }
  const name = (f) => {
    const m = /^\$?(?:wasm-function\[)?(\d+)\]?$/.exec(f.functionName) || /^\$func(\d+)$/.exec(f.functionName);
    return (m && symbols.get(m[1])) || f.functionName || `(${f.url.split('/').pop()}:${f.lineNumber})`;
  };
  const self = new Map();
  const delta = new Map();
  profile.samples.forEach((id, i) => delta.set(id, (delta.get(id) || 0) + profile.timeDeltas[i] / 1000));
  let total = 0;
  for (const node of profile.nodes) {
    const ms = delta.get(node.id) || 0;
    if (!ms) continue;
    total += ms;
    const n = name(node.callFrame);
    self.set(n, (self.get(n) || 0) + ms);
  }
  const top = [...self].sort((a, b) => b[1] - a[1]).slice(0, Number(process.env.PROFILE_TOP || 25));
  console.log(`late record's finds, main thread ${total.toFixed(0)} ms sampled; self time:`);
  for (const [n, ms] of top) console.log(`  ${ms.toFixed(0).padStart(6)} ms  ${n.slice(0, 110)}`);
}

async function anchorFrames(context, url) {
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await page.goto(url);
  await page.waitForFunction(() => window.hoFirstFrameMs > 0, null, { timeout: 120000 });
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
  await startFrames(page);
  await page.waitForTimeout(3000);
  const at = await stopFrames(page);
  await page.close();
  return gapsIn(at, -Infinity, Infinity);
}

const record = lateRecord();
const server = await serve();
const base = `http://127.0.0.1:${server.address().port}/`;
const { browser } = await launchPhone();
const newContext = () => browser.newContext({ viewport: { width: phone.width, height: phone.height },
                                              deviceScaleFactor: phone.dpr, isMobile: true, hasTouch: true });
const ms = (x) => `${x.toFixed(1)} ms`;
try {
  const anchor = stats(await anchorFrames(await newContext(), base + 'anchor/'));
  console.log(`anchor frames ${anchor.n}: p50 ${ms(anchor.p50)}, p95 ${ms(anchor.p95)}, max ${ms(anchor.max)}`);
  for (const [name, bytes] of [['early record', null], ['late record', record]]) {
    const r = await playRecord(await newContext(), base, bytes);
    if (!r.perFind.length) throw new Error(`${name}: no find was made`);
    const s = stats(r.perFind);
    const m = r.missed.length ? stats(r.missed) : null;
    console.log(`${name} (prefs.sqlite ${(r.saveBytes / 1e6).toFixed(2)} MB): ${r.perFind.length} finds, longest frame of each: ` +
                `${r.perFind.map((x) => x.toFixed(0)).join(' ')} ms; median ${ms(s.p50)} (${(s.p50 / anchor.p95).toFixed(2)} of the anchor's p95), ` +
                `max ${ms(s.max)} (${(s.max / anchor.p95).toFixed(2)})` +
                (m ? `; taps that found nothing: p50 ${ms(m.p50)}, max ${ms(m.max)}` : ''));
  }
} finally {
  await browser.close();
  server.close();
}
