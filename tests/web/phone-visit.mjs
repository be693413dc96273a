// phone-visit.mjs: a first and a second visit of the page on a phone's network, against the
// anchor page (one picture shown by a plain SDL2 program built for the browser, build-web/anchor/),
// in one run: the phone of the browser test, its processor slowed 4x, 1.6 Mbit/s down,
// 750 kbit/s up, 150 ms round trip, served gzip-encoded. For each visit: the time and the bytes
// received up to the first frame and up to the first tappable level (the main scene composed),
// and the bytes received in the first 60 s without a touch. Prints the figures; measures,
// asserts nothing.
import { launchPhone, phone } from './phone.mjs';
import { serve } from './serve.mjs';

const watchMs = Number(process.env.WATCH_MS || 60000);
const network = { offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 750e3 / 8 };

async function visit(context, url, game) {
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send('Network.enable');
  await cdp.send('Network.emulateNetworkConditions', network);
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
  let bytes = 0, fromNetwork = 0, revalidated = 0, cached = 0;
  const requests = [];  // what came over the network: status, file, bytes
  const status = new Map();
  cdp.on('Network.responseReceived', (e) => status.set(e.requestId, e.response));
  cdp.on('Network.requestServedFromCache', () => cached++);
  cdp.on('Network.loadingFinished', (e) => {
    bytes += e.encodedDataLength;
    const r = status.get(e.requestId);
    if (!r || r.fromDiskCache || r.fromMemoryCache) return;
    if (r.status === 304) revalidated++;
    else fromNetwork++;
    requests.push(`${r.status} ${new URL(r.url).pathname.split('/').pop() || 'index'} ${e.encodedDataLength}`);
  });
  const start = Date.now();
  await page.goto(url, { waitUntil: 'commit' });
  const at = {};
  const probeScene = () => page.evaluate(() => {
    try { return JSON.parse(Module.ccall('ho_probe', 'string', ['string'], ['scene'])).index; } catch (e) { return -1; }
  });
  while (Date.now() - start < watchMs) {
    const t = Date.now() - start;
    if (!at.frame && (await page.evaluate(() => window.hoFirstFrameMs > 0))) at.frame = { ms: t, bytes };
    if (at.frame && !at.level && (!game || (await probeScene()) === 1)) at.level = { ms: t, bytes };
    await page.waitForTimeout(100);
  }
  const result = { ...at, watched: bytes, fromNetwork, revalidated, cached, requests };
  await page.close();
  return result;
}

function line(name, r) {
  const mb = (n) => (n / 1e6).toFixed(2) + ' MB';
  const s = (x) => (x ? `${(x.ms / 1000).toFixed(1)} s, ${mb(x.bytes)}` : 'not reached');
  console.log(`${name.padEnd(26)} first frame ${s(r.frame)}; first tappable level ${s(r.level)}; ` +
              `${mb(r.watched)} in ${watchMs / 1000} s (${r.fromNetwork} from the network, ${r.revalidated} revalidated, ${r.cached} from the cache)`);
  if (process.env.LIST) console.log('  ' + r.requests.join('\n  '));
}

const server = await serve();
const base = `http://127.0.0.1:${server.address().port}/`;
const { browser } = await launchPhone();
const phoneContext = () => browser.newContext({ viewport: { width: phone.width, height: phone.height }, deviceScaleFactor: phone.dpr, isMobile: true, hasTouch: true });
try {
  const anchor = await phoneContext();
  const game = await phoneContext();
  line('anchor, first visit', await visit(anchor, base + 'anchor/', false));
  line('game, first visit', await visit(game, base, true));
  line('anchor, second visit', await visit(anchor, base + 'anchor/', false));
  line('game, second visit', await visit(game, base, true));
} finally {
  await browser.close();
  server.close();
}
