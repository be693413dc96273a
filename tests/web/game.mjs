// game.mjs: the running game in a browser page, seen through its probe (ho_probe) and touched
// through DevTools touch events as a player's fingers would: taps, drags, pinches, the panels
// answered, hidden objects found. Shared by the browser test and the phone measurements.
const hiddenLayer = 6;  // the layer of the objects still to find (docs/content.md)
// Panels the game may put up during play, answered the way a player would.
const prompts = ['TutorialDone', 'Travel', 'ReminderContinue', 'CloseStore', 'TapToPlayScreen'];

// The running game, seen and touched through the page.
export class Game {
  constructor(page, cdp) {
    this.page = page;
    this.cdp = cdp;
    this.tried = new Map();  // object name -> taps that found nothing
  }

  // Loads (or reloads) the page; the time of the first frame in ms after navigation.
  async open(url, reload = false) {
    if (reload) await this.page.reload();
    else await this.page.goto(url);
    await this.page.waitForFunction(() => window.hoFirstFrameMs > 0, null, { timeout: 120000 });
    return this.page.evaluate(() => window.hoFirstFrameMs);
  }

  async probe(request) {
    return this.page.evaluate((r) => JSON.parse(Module.ccall('ho_probe', 'string', ['string'], [r])), request);
  }
  async state() { return this.probe('state'); }

  async frames(n) {
    await this.page.evaluate((count) => new Promise((done) => {
      let k = 0;
      const step = () => (++k >= count ? done() : requestAnimationFrame(step));
      requestAnimationFrame(step);
    }), n);
  }

  async waitFor(fn, seconds) {
    const end = Date.now() + seconds * 1000;
    while (Date.now() < end) {
      if (await fn()) return true;
      await this.frames(10);
    }
    return false;
  }

  // Layout pixels (origin bottom-left) to CSS pixels of the page, through SDL's letterbox.
  async toPage(p) {
    if (!this.layout) this.layout = await this.probe('layout');
    const { width: lw, height: lh } = this.layout;
    const r = await this.page.evaluate(() => {
      const b = (document.getElementById('stage') || document.querySelector('canvas')).getBoundingClientRect();
      return { x: b.x, y: b.y, w: b.width, h: b.height };
    });
    const scale = Math.min(r.w / lw, r.h / lh);
    const ox = (r.w - lw * scale) / 2, oy = (r.h - lh * scale) / 2;
    return { x: r.x + ox + p.x * scale, y: r.y + oy + (lh - p.y) * scale };
  }

  // The colour the page shows at a layout point, [r, g, b], read from a screenshot of that spot.
  async colourAt(layoutPoint) {
    const p = await this.toPage(layoutPoint);
    const png = await this.page.screenshot({ type: 'png', clip: { x: Math.floor(p.x), y: Math.floor(p.y), width: 1, height: 1 } });
    return this.page.evaluate(async (base64) => {
      const picture = await createImageBitmap(await (await fetch('data:image/png;base64,' + base64)).blob());
      const context = new OffscreenCanvas(picture.width, picture.height).getContext('2d');
      context.drawImage(picture, 0, 0);
      const d = context.getImageData(picture.width >> 1, picture.height >> 1, 1, 1).data;
      return [d[0], d[1], d[2]];
    }, png.toString('base64'));
  }

  async touch(type, points) {
    await this.cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });
  }

  async tap(layoutPoint) {
    const p = await this.toPage(layoutPoint);
    await this.touch('touchStart', [{ x: p.x, y: p.y, id: 1 }]);
    await this.frames(3);
    await this.touch('touchEnd', []);
    await this.frames(2);
  }

  async drag(from, to) {
    const a = await this.toPage(from), b = await this.toPage(to);
    await this.touch('touchStart', [{ x: a.x, y: a.y, id: 1 }]);
    for (let i = 1; i <= 8; i++) {
      await this.frames(1);
      await this.touch('touchMove', [{ x: a.x + (b.x - a.x) * i / 8, y: a.y + (b.y - a.y) * i / 8, id: 1 }]);
    }
    await this.frames(2);
    await this.touch('touchEnd', []);
    await this.frames(8);
  }

  // Two fingers above and below the middle move apart (fractions of the layout height).
  async pinch(from, to) {
    const { width: w, height: h } = await this.probe('layout');
    const mid = { x: w / 2, y: h / 2 };
    const at = async (d) => {
      const a = await this.toPage({ x: mid.x, y: mid.y + d * h }), b = await this.toPage({ x: mid.x, y: mid.y - d * h });
      return [{ x: a.x, y: a.y, id: 1 }, { x: b.x, y: b.y, id: 2 }];
    };
    await this.touch('touchStart', await at(from));
    for (let i = 1; i <= 10; i++) {
      await this.frames(1);
      await this.touch('touchMove', await at(from + (to - from) * i / 10));
    }
    await this.frames(2);
    await this.touch('touchEnd', []);
  }

  async visibleUi(name) {
    const p = await this.probe('ui ' + name);
    if (!p) return null;
    const { width: w, height: h } = await this.probe('layout');
    return p.x >= 0 && p.y >= 0 && p.x <= w && p.y <= h ? p : null;
  }

  // Answers the first prompt showing; true when one was pressed.
  async answerPrompts() {
    for (const name of prompts) {
      const p = await this.visibleUi(name);
      if (p) {
        await this.tap(p);
        await this.frames(30);
        return true;
      }
    }
    return false;
  }

  // From the menu (or the tap-to-play screen) into basic level 0.
  async startLevel() {
    return this.waitFor(async () => {
      if (await this.visibleUi('MagnifyGlassBtn')) return true;
      for (const name of ['TapToPlayScreen', 'MainLevelCard_0', 'Tab_Levels']) {
        const p = await this.visibleUi(name);
        if (p) {
          await this.tap(p);
          await this.frames(40);
          return false;
        }
      }
      return false;
    }, 40);
  }

  // Taps hidden objects until `wanted` taps found something or `seconds` passed; returns finds.
  async findObjects(wanted, seconds) {
    let finds = 0;
    const end = Date.now() + seconds * 1000;
    while (finds < wanted && Date.now() < end) {
      if (await this.answerPrompts()) continue;
      const s = await this.state();
      if (s.isShowingUI) {
        await this.frames(10);
        continue;
      }
      const { width: w, height: h } = await this.probe('layout');
      const objects = await this.probe('layer ' + hiddenLayer);
      const mid = { x: w / 2, y: h / 2 };
      const open = [];
      for (const o of objects) {
        if ((this.tried.get(o.name) || 0) >= 2) continue;
        const onScreen = o.x > w * 0.04 && o.x < w * 0.96 && o.y > h * 0.04 && o.y < h * 0.96;
        if (onScreen && !(await this.probe(`overui ${o.x} ${o.y}`))) open.push(o);
      }
      const near = (a, b) => Math.hypot(a.x - mid.x, a.y - mid.y) - Math.hypot(b.x - mid.x, b.y - mid.y);
      if (open.length === 0) {
        // Bring the nearest object still to try toward the middle by dragging the picture.
        const rest = objects.filter((o) => (this.tried.get(o.name) || 0) < 2).sort(near);
        if (rest.length === 0) { this.tried.clear(); await this.frames(10); continue; }
        const d = { x: mid.x - rest[0].x, y: mid.y - rest[0].y };
        const len = Math.hypot(d.x, d.y), limit = 0.3 * Math.min(w, h);
        if (len > limit) { d.x *= limit / len; d.y *= limit / len; }
        await this.drag({ x: mid.x - d.x / 2, y: mid.y - d.y / 2 }, { x: mid.x + d.x / 2, y: mid.y + d.y / 2 });
        continue;
      }
      open.sort(near);
      const target = open[0];
      const count = s.CurrentLvlTotalObjCollected;
      await this.tap(target);
      const found = await this.waitFor(async () => (await this.state()).CurrentLvlTotalObjCollected > count, 2);
      if (found) finds++;
      else this.tried.set(target.name, (this.tried.get(target.name) || 0) + 1);
    }
    return finds;
  }
}
