// The kextbar package as another project uses it: the tarball that
// web/pack.sh made, installed with npm (offline: it has no dependencies)
// into a scratch folder beside a test page, plus strips for the `strip`
// attribute; and helpers that drive a page of it through the documented
// API only.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import { siteDir } from './harness.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const buildDir = path.dirname(siteDir);
export const packageFile = process.env.KEXTBAR_WEB_PACKAGE ||
  path.join(buildDir, `kextbar-${
    fs.readFileSync(path.join(here, '..', '..', 'VERSION'), 'utf8').trim()}.tgz`);
const assetDir = process.env.KEXTBAR_WEB_ASSETS || path.join(buildDir, 'native', 'assets');
const NPM_TIMEOUT_MS = 120000;

// A 24-bit BMP file: a valid bitmap, but not one of 16 colours.
function trueColourBmp(width, height) {
  const stride = (width * 3 + 3) & ~3;
  const bytes = Buffer.alloc(54 + stride * height);
  bytes.write('BM', 0, 'latin1');
  bytes.writeUInt32LE(bytes.length, 2);
  bytes.writeUInt32LE(54, 10);
  bytes.writeUInt32LE(40, 14);
  bytes.writeInt32LE(width, 18);
  bytes.writeInt32LE(height, 22);
  bytes.writeUInt16LE(1, 26);
  bytes.writeUInt16LE(24, 28);
  return bytes;
}

// Installs the package into a new folder under the temporary folder and
// lays the test page and the strips beside it; returns the folder.
export function installPackage() {
  if (!fs.existsSync(packageFile)) {
    throw new Error(`no package at ${packageFile}: make it first (web/pack.sh)`);
  }
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'kextbar-package-'));
  fs.writeFileSync(path.join(dir, 'package.json'),
                   JSON.stringify({ name: 'kextbar-user', private: true }));
  execFileSync('npm', ['install', '--offline', '--no-audit', '--no-fund', packageFile], {
    cwd: dir, stdio: 'pipe', timeout: NPM_TIMEOUT_MS,
    env: { ...process.env, npm_config_cache: path.join(dir, 'npm-cache') },
  });
  fs.copyFileSync(path.join(here, 'component', 'index.html'), path.join(dir, 'index.html'));
  fs.copyFileSync(path.join(assetDir, 'extra.bmp'), path.join(dir, 'extra.bmp'));
  fs.writeFileSync(path.join(dir, 'broken.bmp'), 'this is no bitmap\n');
  fs.writeFileSync(path.join(dir, 'deep.bmp'), trueColourBmp(32, 15));
  return dir;
}

// Puts `markup` into the page's stage and waits for its toolbars to run.
// From then on the events of every toolbar are recorded, as
// "<toolbar id> <type> <command>", for takeEvents().
export async function mount(page, markup) {
  await page.evaluate(async (html) => {
    if (!window.kexEvents) {
      window.kexEvents = [];
      for (const type of ['hover', 'begindrag', 'enddrag', 'command']) {
        document.addEventListener(type, (event) => {
          window.kexEvents.push(`${event.target.id} ${event.type} ${event.detail.command}`);
        });
      }
    }
    document.getElementById('stage').innerHTML = html;
    await Promise.all(Array.from(document.querySelectorAll('kex-toolbar'), (t) => t.ready));
    window.kexEvents.length = 0;
  }, markup);
}

// The events recorded since the last call, oldest first.
export function takeEvents(page) {
  return page.evaluate(() => window.kexEvents.splice(0));
}

// The colours, [r, g, b], of toolbar pixels read from the element's canvas,
// where each toolbar pixel is a block of `scale` x `scale`.
export function toolbarPixels(page, id, points, scale) {
  return page.evaluate(([name, list, k]) => {
    const canvas = document.getElementById(name).shadowRoot.querySelector('canvas');
    const { data } = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height);
    return list.map(([x, y]) => {
      const at = ((y * k + (k >> 1)) * canvas.width + x * k + (k >> 1)) * 4;
      return Array.from(data.slice(at, at + 3));
    });
  }, [id, points, scale]);
}

// Every pixel of the element's canvas, as one string to compare.
export function canvasImage(page, id) {
  return page.evaluate((name) => {
    const canvas = document.getElementById(name).shadowRoot.querySelector('canvas');
    const { data } = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height);
    return `${canvas.width}x${canvas.height}:${data.join()}`;
  }, id);
}

// The middle of toolbar pixel (x, y) of the element, in the page.
export function pagePoint(page, id, x, y) {
  return page.evaluate(([name, tx, ty]) => {
    const canvas = document.getElementById(name).shadowRoot.querySelector('canvas');
    const box = canvas.getBoundingClientRect();
    const cssPixel = box.height / 27;
    return { x: box.left + (tx + 0.5) * cssPixel, y: box.top + (ty + 0.5) * cssPixel };
  }, [id, x, y]);
}

// What the page shows in a rectangle (page CSS pixels), read from a
// screenshot in device pixels: { width, height, at(x, y) -> [r, g, b] }.
export async function screenPixels(page, clip) {
  const png = await page.screenshot({ clip });
  const { width, height, data } = await page.evaluate(async (base64) => {
    const image = new Image();
    image.src = `data:image/png;base64,${base64}`;
    await image.decode();
    const canvas = document.createElement('canvas');
    canvas.width = image.naturalWidth;
    canvas.height = image.naturalHeight;
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    const pixels = context.getImageData(0, 0, canvas.width, canvas.height).data;
    return { width: canvas.width, height: canvas.height, data: Array.from(pixels) };
  }, png.toString('base64'));
  return {
    width, height,
    at: (x, y) => data.slice((y * width + x) * 4, (y * width + x) * 4 + 3),
  };
}
