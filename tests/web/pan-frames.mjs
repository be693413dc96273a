// pan-frames.mjs: frame times while a finger pans and two fingers pinch the busiest level
// (basic level 0, the first one played) on the phone of the browser test with its processor
// slowed 4x, against the anchor page (one picture shown by a plain SDL2 program at every
// animation frame, build-web/anchor/) under the same touches, in one run. The game is loaded
// and its level started at full speed; then, slowed, each page gets GESTURE_MS (5 s) of panning
// back and forth and as long of pinching in and out, a touch move every animation frame, and
// the time between animation frames is noted (p50, p95, max), and the size of each page's
// WebAssembly heap at the end. DPR=1 or 2 runs the same at another pixel ratio. Prints the
// figures; measures, asserts nothing.
import { Game } from './game.mjs';
import { launchPhone, phone } from './phone.mjs';
import { serve } from './serve.mjs';

const gestureMs = Number(process.env.GESTURE_MS || 5000);
const dpr = Number(process.env.DPR || phone.dpr);  // DPR=1 shows how much of a frame is the canvas size

// Animation frame times of the page from now until stop() (ms between frames).
async function startRecording(page) {
  await page.evaluate(() => {
    window.hoFrameTimes = [];
    window.hoRecording = true;
    let last = 0;
    const step = (t) => {
      if (last) window.hoFrameTimes.push(t - last);
      last = t;
      if (window.hoRecording) requestAnimationFrame(step);
    };
    requestAnimationFrame(step);
  });
}
async function stopRecording(page) {
  return page.evaluate(() => { window.hoRecording = false; return window.hoFrameTimes; });
}

// One finger moves up and down across the middle third, then two fingers move apart and
// together, each for gestureMs, a move each animation frame.
async function gestures(game, layout) {
  const { width: w, height: h } = layout;
  const mid = { x: w / 2, y: h / 2 };
  const page = async (p) => game.toPage(p);
  const wave = (t, period) => Math.sin((2 * Math.PI * t) / period);
  let start = Date.now();
  let p = await page({ x: mid.x, y: mid.y });
  await game.touch('touchStart', [{ x: p.x, y: p.y, id: 1 }]);
  while (Date.now() - start < gestureMs) {
    await game.frames(1);
    p = await page({ x: mid.x + 0.2 * w * wave(Date.now() - start, 1500), y: mid.y + 0.25 * h * wave(Date.now() - start, 2000) });
    await game.touch('touchMove', [{ x: p.x, y: p.y, id: 1 }]);
  }
  await game.touch('touchEnd', []);
  await game.frames(5);
  const fingers = async (d) => {
    const a = await page({ x: mid.x, y: mid.y + d * h }), b = await page({ x: mid.x, y: mid.y - d * h });
    return [{ x: a.x, y: a.y, id: 1 }, { x: b.x, y: b.y, id: 2 }];
  };
  start = Date.now();
  await game.touch('touchStart', await fingers(0.1));
  while (Date.now() - start < gestureMs) {
    await game.frames(1);
    await game.touch('touchMove', await fingers(0.2 + 0.1 * wave(Date.now() - start, 2000)));
  }
  await game.touch('touchEnd', []);
}

function summary(name, times) {
  const sorted = [...times].sort((a, b) => a - b);
  const at = (q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
  const r = { p50: at(0.5), p95: at(0.95), max: sorted[sorted.length - 1], frames: times.length };
  console.log(`${name.padEnd(8)} frames ${String(r.frames).padStart(4)}: p50 ${r.p50.toFixed(1)} ms, ` +
              `p95 ${r.p95.toFixed(1)} ms, max ${r.max.toFixed(1)} ms`);
  return r;
}

async function measure(context, url, game) {
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  const g = new Game(page, cdp);
  await g.open(url);
  if (game) {
    if (!(await g.waitFor(async () => (await g.probe('scene')).index === 1, 60))) throw new Error('the game did not reach its main scene');
    if (!(await g.startLevel())) throw new Error('the first level did not start');
    await g.frames(60);
  }
  const layout = game ? await g.probe('layout') : { width: 540, height: 960 };
  if (!game) g.layout = layout;
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
  await g.frames(30);
  await startRecording(page);
  await gestures(g, layout);
  const times = await stopRecording(page);
  const canvas = await page.evaluate(() => { const c = document.querySelector('canvas'); return `${c.width}x${c.height}`; });
  const heap = await page.evaluate(() => (Module.HEAPU8 ? Module.HEAPU8.length / 1048576 : 0));
  await page.close();
  return { times, canvas, heap };
}

const server = await serve();
const base = `http://127.0.0.1:${server.address().port}/`;
const { browser } = await launchPhone();
const context = await browser.newContext({ viewport: { width: phone.width, height: phone.height }, deviceScaleFactor: dpr,
                                           isMobile: true, hasTouch: true });
try {
  const anchor = await measure(context, base + 'anchor/', false);
  const game = await measure(context, base, true);
  const a = summary('anchor', anchor.times);
  const g = summary('game', game.times);
  console.log(`canvas: anchor ${anchor.canvas}, game ${game.canvas}; p95 game / anchor ${(g.p95 / a.p95).toFixed(2)}; ` +
              `wasm heap after the gestures: anchor ${anchor.heap} MiB, game ${game.heap} MiB`);
} finally {
  await browser.close();
  server.close();
}
