// What the browser test stands on: the site served by python's http.server
// on 127.0.0.1, Debian's Chromium driven headless through playwright-core
// with a fresh profile in a scratch folder, and helpers that read the page.
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import { chromium } from 'playwright-core';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '..', '..');

export const siteDir = path.resolve(
  process.env.KEXTBAR_WEB_SITE || path.join(root, 'build/web/site'));
export const outputDir = path.resolve(
  process.env.KEXTBAR_WEB_OUTPUT || path.join(path.dirname(siteDir), 'test-output'));
const chromiumPath = process.env.KEXTBAR_CHROMIUM || '/usr/bin/chromium';
const python = process.env.KEXTBAR_PYTHON || 'python3';

// Every wait of the test has an end.
export const STEP_TIMEOUT_MS = 15000;
const LAUNCH_TIMEOUT_MS = 60000;
const SERVER_START_TIMEOUT_MS = 15000;

// ------------------------------------------------------------------ server

// Starts `python3 -m http.server` on a free port of 127.0.0.1 serving a
// folder, the site unless told otherwise, which must hold `files`;
// resolves to { url, stop }.
export function startServer(dir = siteDir,
                            files = ['index.html', 'page.js', 'kextbar.js', 'kextbar.wasm']) {
  for (const file of files) {
    if (!fs.existsSync(path.join(dir, file))) {
      throw new Error(`${dir} has no ${file}: build the site first (web/pack.sh)`);
    }
  }
  const server = spawn(python, ['-u', '-m', 'http.server', '0', '--bind', '127.0.0.1',
                                '--directory', dir], { stdio: ['ignore', 'pipe', 'pipe'] });
  const stopOnExit = () => server.kill('SIGTERM');
  process.on('exit', stopOnExit);
  let log = '';
  return new Promise((resolve, reject) => {
    const timer = setTimeout(() => {
      server.kill('SIGTERM');
      reject(new Error(
        `http.server did not say its port within ${SERVER_START_TIMEOUT_MS} ms:\n${log}`));
    }, SERVER_START_TIMEOUT_MS);
    const onOutput = (chunk) => {
      log += chunk;
      const match = /port (\d+)/.exec(log);
      if (!match) return;
      clearTimeout(timer);
      server.stdout.off('data', onOutput);
      // Keep draining its output, so that it never blocks on a full pipe.
      server.stdout.resume();
      resolve({
        url: `http://127.0.0.1:${match[1]}/`,
        stop: () => new Promise((done) => {
          process.off('exit', stopOnExit);
          if (server.exitCode !== null || server.signalCode !== null) return done();
          server.once('exit', () => done());
          server.kill('SIGTERM');
        }),
      });
    };
    server.stdout.setEncoding('utf8');
    server.stderr.setEncoding('utf8');
    server.stdout.on('data', onOutput);
    server.stderr.on('data', (chunk) => { log += chunk; });
    server.once('error', (error) => {
      clearTimeout(timer);
      reject(new Error(`cannot run ${python}: ${error.message}`));
    });
    server.once('exit', (code) => {
      clearTimeout(timer);
      reject(new Error(`http.server ended early (exit ${code}):\n${log}`));
    });
  });
}

// ----------------------------------------------------------------- browser

// A fresh scratch folder for the browser: profile, home, configuration and
// caches, so that nothing is read from or left outside. Its temporary files
// go to a short folder of the system's own: the browser puts a Unix socket
// there, and a socket's path may not pass 107 bytes, which a deep build
// folder would.
function scratchEnvironment(name) {
  const scratch = path.join(outputDir, name);
  fs.rmSync(scratch, { recursive: true, force: true });
  const dirs = {};
  for (const name of ['profile', 'home', 'config', 'cache']) {
    dirs[name] = path.join(scratch, name);
    fs.mkdirSync(dirs[name], { recursive: true });
  }
  dirs.tmp = fs.mkdtempSync(path.join('/tmp', 'kxb-'));
  const env = {
    ...process.env,
    HOME: dirs.home,
    TMPDIR: dirs.tmp,
    XDG_CONFIG_HOME: dirs.config,
    XDG_CACHE_HOME: dirs.cache,
  };
  return { profile: dirs.profile, tmp: dirs.tmp, env };
}

// Each browser running at once needs a scratch folder `name` of its own.
export async function launchBrowser({ name = 'scratch', deviceScaleFactor = 1 } = {}) {
  if (!fs.existsSync(chromiumPath)) {
    throw new Error(`no browser at ${chromiumPath} (apt-get install chromium)`);
  }
  const { profile, tmp, env } = scratchEnvironment(name);
  const removeTmp = () => fs.rmSync(tmp, { recursive: true, force: true });
  process.once('exit', removeTmp);
  const browser = await chromium.launchPersistentContext(profile, {
    executablePath: chromiumPath,
    headless: true,
    env,
    timeout: LAUNCH_TIMEOUT_MS,
    viewport: { width: 1100, height: 760 },
    deviceScaleFactor,
    args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
           '--disable-background-networking', '--disable-component-update', '--disable-sync'],
  });
  browser.setDefaultTimeout(STEP_TIMEOUT_MS);
  browser.once('close', () => {
    process.off('exit', removeTmp);
    removeTmp();
  });
  return browser;
}

// -------------------------------------------------------------------- page

// Collects a page's console errors and warnings, uncaught exceptions and
// failed requests in page.problems; returns the page.
export function watchProblems(page) {
  page.problems = [];
  page.on('console', (message) => {
    if (message.type() === 'error' || message.type() === 'warning') {
      page.problems.push(`console ${message.type()}: ${message.text()}`);
    }
  });
  page.on('pageerror', (error) => page.problems.push(`uncaught: ${error.message}`));
  page.on('requestfailed', (request) => {
    page.problems.push(`request failed: ${request.url()} ${request.failure()?.errorText}`);
  });
  return page;
}

// Opens the page in a new tab and waits for the demo to be running. The
// returned page collects its console errors and uncaught exceptions in
// page.problems.
export async function openPage(browser, url) {
  const page = watchProblems(await browser.newPage());
  await page.goto(url);
  await page.waitForFunction(() => document.documentElement.dataset.state !== 'loading' &&
                                   document.documentElement.dataset.state !== undefined);
  const state = await page.evaluate(() => document.documentElement.dataset.state);
  if (state !== 'ready') {
    const status = await page.textContent('#status');
    throw new Error(`the page did not start: ${status}\n${page.problems.join('\n')}`);
  }
  return page;
}

export async function screenshot(page, name) {
  fs.mkdirSync(outputDir, { recursive: true });
  await page.screenshot({ path: path.join(outputDir, `${name}.png`), fullPage: true });
}

// The toolbar's client area in screen pixels: { left, top, width, height }.
export function toolbarClient(page) {
  return page.evaluate(() => {
    const module = window.kextbar;
    const at = module._WebToolbarClient() >> 2;
    const [left, top, width, height] = module.HEAP32.subarray(at, at + 4);
    return { left, top, width, height };
  });
}

// Moves the browser's mouse to the middle of a screen pixel on the canvas,
// scrolling the page first when that point is out of view.
export async function moveTo(page, x, y) {
  const target = await page.evaluate(([sx, sy]) => {
    const canvas = document.getElementById('screen');
    const place = () => {
      const box = canvas.getBoundingClientRect();
      const scale = box.width / canvas.width;
      return { x: box.left + (sx + 0.5) * scale, y: box.top + (sy + 0.5) * scale };
    };
    let point = place();
    const inView = point.x >= 0 && point.x < window.innerWidth &&
                   point.y >= 0 && point.y < window.innerHeight;
    if (!inView) {
      window.scrollBy(point.x - window.innerWidth / 2, point.y - window.innerHeight / 2);
      point = place();
    }
    return point;
  }, [x, y]);
  await page.mouse.move(target.x, target.y);
}

// The canvas's colours at screen pixels, as [r, g, b] each.
export function pixels(page, points) {
  return page.evaluate((list) => {
    const canvas = document.getElementById('screen');
    const { data } = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height);
    return list.map(([x, y]) => {
      const at = (y * canvas.width + x) * 4;
      return Array.from(data.slice(at, at + 3));
    });
  }, points);
}

// The trace panel's lines, newest first.
export function traceLines(page) {
  return page.$$eval('#trace li', (items) => items.map((item) => item.textContent));
}

// A COLORREF (0x00BBGGRR) as [r, g, b].
export function rgbOf(colorref) {
  return [colorref & 0xff, (colorref >>> 8) & 0xff, (colorref >>> 16) & 0xff];
}

// The pixels a list of rectangles covers, as "x,y" strings, sorted.
export function coveredPixels(rects) {
  const covered = new Set();
  for (const { x, y, width, height } of rects) {
    for (let j = y; j < y + height; ++j) {
      for (let i = x; i < x + width; ++i) covered.add(`${i},${j}`);
    }
  }
  return [...covered].sort();
}
