// The site played in headless Chromium as a phone (393 x 852 CSS pixels, touch): node phone.js URL OUT_DIR.
// The title is drawn, a new game started by taps is saved, a reload keeps the save and Continue
// loads it, the real-input bot wins chores, and the browser's motion events tilt the cook's pan.
// Prints one line per check; exits 1 when one fails. Console lines and pictures go to OUT_DIR.
'use strict';
const { chromium } = require('playwright-core');
const fs = require('fs'), path = require('path');

const [url, out] = process.argv.slice(2);
const log = fs.createWriteStream(path.join(out, 'console.log'));
const sleep = ms => new Promise(r => setTimeout(r, ms));
let failed = 0;
const report = (ok, what) => { console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`); if (!ok) failed++; };

async function phone(browser, tag, dpr = 2) {
  const ctx = await browser.newContext({ viewport: { width: 393, height: 852 }, deviceScaleFactor: dpr,
    hasTouch: true, isMobile: true });
  const page = await ctx.newPage(), lines = [];
  page.on('console', m => { lines.push(m.text()); log.write(`${tag} ${m.text()}\n`); });
  page.on('pageerror', e => log.write(`${tag} page error: ${e.message}\n`));
  return { ctx, page, lines, seen: (re, from = 0) => lines.slice(from).some(l => re.test(l)) };
}
// The game's 9:16 picture in the canvas, and a world position (10 units high) on the page.
async function at(page, x, y) {
  const b = await page.evaluate(() => { const r = document.getElementById('canvas').getBoundingClientRect(); return { x: r.left, y: r.top, w: r.width, h: r.height }; });
  const w = Math.min(b.w, b.h * 9 / 16), h = w * 16 / 9;
  return { x: b.x + b.w / 2 + x / 5.625 * w, y: b.y + b.h / 2 - y / 10 * h };
}
async function tapUntil(P, x, y, cond, ms) {
  const end = Date.now() + ms;
  while (!cond() && Date.now() < end) {
    const p = await at(P.page, x, y);
    await P.page.touchscreen.tap(p.x, p.y).catch(() => {});
    for (let i = 0; i < 10 && !cond(); ++i) await sleep(100);
  }
  return cond();
}
async function waitFor(cond, ms) { const end = Date.now() + ms; while (!cond() && Date.now() < end) await sleep(100); return cond(); }
// Raw RGBA pixels of a page area, read back by the page from a screenshot it decodes itself.
async function pixels(page, clip) {
  const png = await page.screenshot({ clip, scale: 'css' });
  return page.evaluate(async b64 => {
    const img = new Image(); img.src = 'data:image/png;base64,' + b64; await img.decode();
    const c = new OffscreenCanvas(img.width, img.height), g = c.getContext('2d'); g.drawImage(img, 0, 0);
    return Array.from(g.getImageData(0, 0, img.width, img.height).data);
  }, png.toString('base64'));
}

async function titleSaveReload(browser) {
  const P = await phone(browser, 'title');
  await P.page.goto(`${url}/index.html?seed=7`);
  let red = 0;
  for (let i = 0; i < 30 && red < 0.5; ++i) {
    await sleep(1000);
    const a = await at(P.page, -2.8, 4.9), b = await at(P.page, 2.8, -4.9);
    const px = await pixels(P.page, { x: a.x, y: a.y, width: b.x - a.x, height: b.y - a.y });
    let k = 0; for (let j = 0; j < px.length; j += 4) if (Math.abs(px[j] - 0xf3) < 24 && Math.abs(px[j + 1] - 0x65) < 24 && Math.abs(px[j + 2] - 0x65) < 24) ++k;
    red = k / (px.length / 4);
  }
  report(red >= 0.5, `the title is drawn (${Math.round(100 * red)}% of the picture its red)`);
  const saved = await tapUntil(P, 0, -1.3, () => P.seen(/GAME SAVED at/), 60000);
  report(saved, 'a new game started by taps reaches its first checkpoint');
  if (saved) {
    await sleep(1000);
    const from = P.lines.length;
    await P.page.reload();
    const loaded = await tapUntil(P, 0, -2.6, () => P.seen(/GAME LOADED/, from) && P.seen(/ = STARTED/, from), 60000);
    report(loaded, 'after a reload, Continue loads the save');
  }
  await P.ctx.close();
}

async function autoplay(browser) {
  const P = await phone(browser, 'autoplay');
  await P.page.goto(`${url}/index.html?autoplay=1&seed=7`);
  const wins = () => P.lines.filter(l => / won in /.test(l));
  await waitFor(() => P.seen(/ lost in /) || (wins().length >= 4 && P.seen(/CookGame won in/)), 150000);
  report(!P.seen(/ lost in /) && wins().length >= 4 && P.seen(/CookGame won in/),
    `the real-input bot wins the first chores, the cook's tilt among them (${wins().length} won)`);
  await P.ctx.close();
}

async function pan(browser, tilt) {
  const P = await phone(browser, tilt ? 'tilted' : 'level');
  await P.page.goto(`${url}/index.html?scene=4&seed=7`);
  if (!await tapUntil(P, 0, -4.2, () => P.seen(/CookGame = STARTGAME/), 60000)) { await P.ctx.close(); return null; }
  await P.page.evaluate(tilt => new Promise(done => {
    const end = performance.now() + 3000;
    const id = setInterval(() => {
      if (tilt) window.dispatchEvent(new DeviceMotionEvent('devicemotion', { accelerationIncludingGravity: { x: 6, y: 0, z: 7 }, interval: 16 }));
      if (performance.now() >= end) { clearInterval(id); done(); }
    }, 16);
  }), tilt);
  const a = await at(P.page, -2, 2.5), b = await at(P.page, 2, -1.5);
  const px = await pixels(P.page, { x: a.x, y: a.y, width: b.x - a.x, height: b.y - a.y });
  const real = P.seen(/sensors: accelerometer: the browser's motion events/);
  await P.ctx.close();
  return { px, real };
}

(async () => {
  const browser = await chromium.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-background-networking',
           '--disable-component-update', '--disable-sync', '--no-first-run', '--disable-quic'] });
  try {
    await titleSaveReload(browser);
    await autoplay(browser);
    const tilted = await pan(browser, true), level = await pan(browser, false);
    if (!tilted || !level) report(false, 'the cook starts for the tilt');
    else {
      let k = 0; const n = Math.min(tilted.px.length, level.px.length) / 4;
      for (let i = 0; i < n * 4; i += 4) if (Math.max(...[0, 1, 2].map(c => Math.abs(tilted.px[i + c] - level.px[i + c]))) > 48) ++k;
      report(tilted.real && k / n > 0.03, `devicemotion tilts the pan (${(100 * k / n).toFixed(1)}% of it moved)`);
    }
  } finally {
    await browser.close();
  }
  process.exit(failed ? 1 : 0);
})().catch(e => { console.log(`FAIL the browser test: ${e.message}`); process.exit(1); });
