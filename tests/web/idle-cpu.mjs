// idle-cpu.mjs: how busy the page is while nothing on its play screen moves, against a page
// that clears a WebGL canvas of the same size at every animation frame (the browser's
// "present at vsync" floor), in turns in one run, on the phone of the browser test with its
// processor slowed four times. The figure is the renderer's main-thread task time (DevTools
// Performance metrics, TaskDuration) as a share of the 30 s watched, after 5 s of settling.
// Prints the figures; measures, asserts nothing.
import { launchPhone } from './phone.mjs';
import { serve } from './serve.mjs';

const settleMs = Number(process.env.SETTLE_MS || 5000), watchMs = 30000;

const floorPage = `<!doctype html><meta name=viewport content="width=device-width">
<body style="margin:0"><canvas id=c style="width:100vw;height:100vh"></canvas><script>
const c = document.getElementById('c'); c.width = innerWidth * devicePixelRatio; c.height = innerHeight * devicePixelRatio;
const gl = c.getContext('webgl');
(function frame() { gl.clearColor(0.12, 0.12, 0.12, 1); gl.clear(gl.COLOR_BUFFER_BIT); requestAnimationFrame(frame); })();
</script>`;

async function busyShare(context, open) {
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
  await cdp.send('Performance.enable');
  await open(page);
  await page.waitForTimeout(settleMs);
  const task = async () => (await cdp.send('Performance.getMetrics')).metrics.find((m) => m.name === 'TaskDuration').value;
  const t0 = await task();
  await page.waitForTimeout(watchMs);
  const t1 = await task();
  await page.close();
  return (t1 - t0) / (watchMs / 1000);
}

const server = await serve();
const url = `http://127.0.0.1:${server.address().port}/`;
const { browser, context } = await launchPhone();
try {
  const floor = await busyShare(context, (page) => page.setContent(floorPage));
  const game = await busyShare(context, async (page) => {
    await page.goto(url);
    await page.waitForFunction(() => window.hoFirstFrameMs > 0, null, { timeout: 120000 });
    await page.waitForFunction(
      () => JSON.parse(Module.ccall('ho_probe', 'string', ['string'], ['scene'])).index === 1, null, { timeout: 60000 });
  });
  console.log(`idle, processor slowed 4x: the game ${(100 * game).toFixed(1)} % busy, ` +
              `the WebGL clear page ${(100 * floor).toFixed(1)} %, ratio ${(game / floor).toFixed(2)}`);
} finally {
  await browser.close();
  server.close();
}
