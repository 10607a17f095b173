// The demo page in a real browser: the looks a person sees under the mouse,
// the owner's trace, the colour schemes and the state controls. Expected
// pixels come from the toolbar's layout and look rules, never from earlier
// output of the page.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import {
  STEP_TIMEOUT_MS, coveredPixels, launchBrowser, moveTo, openPage, pixels, rgbOf, screenshot,
  startServer, toolbarClient, traceLines,
} from './harness.mjs';
import { CLASSIC, differences, flat, raised, sunken } from './looks.mjs';

const TEST_TIMEOUT_MS = 90000;

const COLOR_WINDOWFRAME = 6;
const COLOR_BTNFACE = 15;
const COLOR_BTNSHADOW = 16;
const COLOR_BTNHIGHLIGHT = 20;

// The demo's first three records are the buttons "new" (101), "open" (102)
// and "save" (103); they come before any separator or hidden record.
const NEW = { id: 101, name: 'new', index: 0 };
const OPEN = { id: 102, name: 'open', index: 1 };
const SAVE = { id: 103, name: 'save', index: 2 };

// ------------------------------------------------------------------ layout

// A button's top-left on the screen: records start at x = 4 and a button
// advances 23; the painted row is centred in the client height.
function buttonOrigin(client, index) {
  return {
    x: client.left + 4 + 23 * index,
    y: client.top + Math.trunc((client.height - 22) / 2),
  };
}

// A point well inside the button, within the rows that hit testing takes
// (2 to 23 of the client area).
function buttonMiddle(client, index) {
  return { x: client.left + 4 + 23 * index + 11, y: client.top + 2 + 10 };
}

// ------------------------------------------------------------------- looks

async function expectLook(page, expected, label) {
  const wrong = differences(expected, await pixels(page, expected.map((p) => p.at)));
  assert.deepEqual(wrong, [], `${label}: ${wrong.length} pixels differ`);
}

// One of the demo's first buttons in a look (flat, raised, sunken).
function expectButton(page, client, button, look, colours, label) {
  return expectLook(page, look(buttonOrigin(client, button.index), colours),
                    `${button.name}, ${label}`);
}

// ------------------------------------------------------------------- steps

async function schemeColours(page, scheme) {
  const colours = await page.evaluate(
    ([i, indexes]) => indexes.map((index) => window.kextbar._WebSchemeColor(i, index)),
    [scheme, [COLOR_BTNFACE, COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT, COLOR_WINDOWFRAME]]);
  const [face, shadow, hilight, frame] = colours.map(rgbOf);
  return { face, shadow, hilight, frame };
}

// Somewhere on the screen well below the toolbar.
async function moveAway(page, client) {
  await moveTo(page, client.left + 200, client.top + client.height + 100);
}

// A second press on a window soon after the first one is a double click,
// which a toolbar ignores: presses that must count wait out the platform's
// double-click time (500 ms, as on Windows).
function pastDoubleClickTime(page) {
  return page.waitForTimeout(600);
}

async function click(page, point) {
  await moveTo(page, point.x, point.y);
  await page.mouse.down();
  await page.mouse.up();
}

async function setState(page, button, state, on) {
  await page.selectOption('#button', String(button.id));
  const box = page.locator(`#state-${state}`);
  if (on) await box.check();
  else await box.uncheck();
}

// Runs a test body with a freshly loaded page, keeps a screenshot of how it
// ended, and fails on console errors or uncaught exceptions.
function pageTest(name, body, { zoom = 2 } = {}) {
  test(name, { timeout: TEST_TIMEOUT_MS }, async () => {
    const page = await openPage(browser, server.url);
    try {
      await page.selectOption('#zoom', String(zoom));
      await body(page, await toolbarClient(page));
      assert.deepEqual(page.problems, [], 'the page reported problems');
    } finally {
      await screenshot(page, name.replace(/[^a-z0-9]+/gi, '-').toLowerCase()).catch(() => {});
      await page.close();
    }
  });
}

// ------------------------------------------------------------------- suite

let server;
let browser;

before(async () => {
  server = await startServer();
  browser = await launchBrowser();
}, { timeout: 2 * STEP_TIMEOUT_MS + 60000 });

after(async () => {
  if (browser) await browser.close();
  if (server) await server.stop();
});

test('the site is served as a plain static site', { timeout: TEST_TIMEOUT_MS }, async () => {
  // Browsers compile a module while it downloads only when it comes as
  // application/wasm; scripts run under either JavaScript type.
  const script = ['text/javascript', 'application/javascript'];
  const types = {
    'index.html': ['text/html'],
    'page.js': script,
    'page.css': ['text/css'],
    'kextbar.js': script,
    'kextbar.wasm': ['application/wasm'],
  };
  for (const [file, accepted] of Object.entries(types)) {
    const response = await fetch(server.url + file,
                                 { signal: AbortSignal.timeout(STEP_TIMEOUT_MS) });
    assert.equal(response.status, 200, file);
    const type = response.headers.get('content-type').split(';')[0];
    assert.ok(accepted.includes(type), `${file} is served as ${type}`);
  }
});

pageTest('the page starts with the toolbar and its controls', async (page, client) => {
  assert.equal(await page.textContent('#status'), 'Ready.');
  assert.ok(client.width > 0 && client.height >= 22, `toolbar client ${JSON.stringify(client)}`);
  const schemes = await page.$$eval('#scheme option', (options) => options.map((o) => o.text));
  assert.equal(schemes[0], 'classic');
  assert.ok(schemes.length >= 2, `schemes: ${schemes}`);
  const buttons = await page.$$eval('#button option', (options) => options.map((o) => o.text));
  assert.ok(buttons.includes('101 new'), `buttons: ${buttons}`);
  assert.deepEqual(await traceLines(page), []);
  // At rest every button is flat, in the default colours.
  for (const button of [NEW, OPEN, SAVE]) {
    await expectButton(page, client, button, flat, CLASSIC, 'at rest');
  }
});

pageTest('hovering a button raises its border, at every zoom', async (page, client) => {
  const middle = buttonMiddle(client, OPEN.index);
  const expected = [];
  for (const zoom of ['1', '2', '3']) {
    await page.selectOption('#zoom', zoom);
    await moveAway(page, client);
    await expectButton(page, client, OPEN, flat, CLASSIC, `zoom ${zoom}: at rest`);
    await moveTo(page, middle.x, middle.y);
    await expectButton(page, client, OPEN, raised, CLASSIC, `zoom ${zoom}: under the mouse`);
    await expectButton(page, client, NEW, flat, CLASSIC, `zoom ${zoom}: beside it`);
    await expectButton(page, client, SAVE, flat, CLASSIC, `zoom ${zoom}: beside it`);
    expected.unshift(`WM_MENUSELECT id=${OPEN.id}`);
    assert.deepEqual(await traceLines(page), expected, `zoom ${zoom}`);
  }

  // Moves within the button say nothing more.
  await moveTo(page, middle.x + 5, middle.y + 3);
  await screenshot(page, 'hover');
  assert.deepEqual(await traceLines(page), expected);
});

pageTest('a click adds TBN_BEGINDRAG, TBN_ENDDRAG and WM_COMMAND in order',
         async (page, client) => {
  const middle = buttonMiddle(client, NEW.index);
  await moveTo(page, middle.x, middle.y);
  await page.mouse.down();
  await expectButton(page, client, NEW, sunken, CLASSIC, 'while held');
  assert.deepEqual(await traceLines(page),
                   [`TBN_BEGINDRAG id=${NEW.id}`, `WM_MENUSELECT id=${NEW.id}`]);
  await screenshot(page, 'pressed');
  await page.mouse.up();
  const afterClick = [
    `WM_COMMAND id=${NEW.id} (${NEW.name})`,
    `TBN_ENDDRAG id=${NEW.id}`,
    `TBN_BEGINDRAG id=${NEW.id}`,
    `WM_MENUSELECT id=${NEW.id}`,
  ];
  assert.deepEqual(await traceLines(page), afterClick);
  await expectButton(page, client, NEW, flat, CLASSIC, 'after the click');

  // After a click the toolbar is idle: the next move highlights again.
  await moveTo(page, middle.x + 2, middle.y);
  await expectButton(page, client, NEW, raised, CLASSIC, 'moved over again');
  assert.deepEqual(await traceLines(page), [`WM_MENUSELECT id=${NEW.id}`, ...afterClick]);
  await screenshot(page, 'click');

  // Released off the button: the press is framed, but no command.
  await pastDoubleClickTime(page);
  await page.mouse.down();
  await moveAway(page, client);
  await page.mouse.up();
  assert.deepEqual((await traceLines(page)).slice(0, 2),
                   [`TBN_ENDDRAG id=${NEW.id}`, `TBN_BEGINDRAG id=${NEW.id}`]);
}, { zoom: 1 });

pageTest('a colour scheme recolours the faces and the borders', async (page, client) => {
  const schemes = await page.$$eval('#scheme option', (options) => options.map((o) => o.text));
  // Every other scheme, then back to the first one.
  const order = [...schemes.keys()].slice(1).concat([0]);
  for (const scheme of order) {
    const colours = await schemeColours(page, scheme);
    if (scheme !== 0) assert.notDeepEqual(colours.face, CLASSIC.face, `${schemes[scheme]} face`);
    await page.selectOption('#scheme', String(scheme));
    await moveAway(page, client);
    for (const button of [NEW, SAVE]) {
      await expectButton(page, client, button, flat, colours, `${schemes[scheme]}, at rest`);
    }
    const middle = buttonMiddle(client, OPEN.index);
    await moveTo(page, middle.x, middle.y);
    await expectButton(page, client, OPEN, raised, colours, `${schemes[scheme]}, under the mouse`);
    await screenshot(page, `scheme-${schemes[scheme]}`);
  }
});

pageTest('a button disabled through the controls sends no command', async (page, client) => {
  await setState(page, NEW, 'enabled', false);
  assert.equal(await page.isChecked('#state-enabled'), false);
  const middle = buttonMiddle(client, NEW.index);

  // No highlight, no WM_MENUSELECT; a press is framed but sends no command.
  await moveTo(page, middle.x, middle.y);
  await expectButton(page, client, NEW, flat, CLASSIC, 'disabled, under the mouse');
  await click(page, middle);
  await screenshot(page, 'disabled');
  assert.deepEqual(await traceLines(page),
                   [`TBN_ENDDRAG id=${NEW.id}`, `TBN_BEGINDRAG id=${NEW.id}`]);

  // Enabled again through the same control, the click is a command again.
  await moveAway(page, client);
  await setState(page, NEW, 'enabled', true);
  await pastDoubleClickTime(page);
  await click(page, middle);
  assert.equal((await traceLines(page))[0], `WM_COMMAND id=${NEW.id} (${NEW.name})`);
});

pageTest('hiding and showing a button through the controls moves its neighbours',
         async (page, client) => {
  const second = buttonMiddle(client, OPEN.index);
  await setState(page, OPEN, 'hidden', true);
  await moveTo(page, second.x, second.y);
  assert.equal((await traceLines(page))[0], `WM_MENUSELECT id=${SAVE.id}`);

  await moveAway(page, client);
  await setState(page, OPEN, 'hidden', false);
  await moveTo(page, second.x, second.y);
  assert.equal((await traceLines(page))[0], `WM_MENUSELECT id=${OPEN.id}`);
});

pageTest('an indeterminate button shows no border under the mouse', async (page, client) => {
  await setState(page, OPEN, 'indeterminate', true);
  const middle = buttonMiddle(client, OPEN.index);
  await moveTo(page, middle.x, middle.y);
  await expectButton(page, client, OPEN, flat, CLASSIC, 'indeterminate, under the mouse');
  // It is still enabled: the owner hears of it.
  assert.equal((await traceLines(page))[0], `WM_MENUSELECT id=${OPEN.id}`);
});

pageTest('a button checked through the controls shows the dither', async (page, client) => {
  const { x, y } = buttonOrigin(client, SAVE.index);
  // The top two rows and the left two columns of the 21 x 19 glyph area at
  // (x + 2, y + 2) lie outside the glyph, which moves to (x + 4, y + 4).
  const row = Array.from({ length: 21 }, (_, i) => [x + 2 + i, y + 2]);
  const column = Array.from({ length: 19 }, (_, j) => [x + 2, y + 2 + j]);
  const faceAndHilight = [CLASSIC.face.join(), CLASSIC.hilight.join()].sort();

  await setState(page, SAVE, 'checked', true);
  assert.equal(await page.isChecked('#state-checked'), true);
  for (const [what, points] of [['row', row], ['column', column]]) {
    const colours = (await pixels(page, points)).map((c) => c.join());
    assert.deepEqual([...new Set(colours)].sort(), faceAndHilight, `${what}: ${colours}`);
    // A checkerboard: neighbours always differ.
    colours.slice(1).forEach((c, i) => {
      assert.notEqual(c, colours[i], `${what} at ${points[i + 1]}`);
    });
  }
  await screenshot(page, 'checked');

  await setState(page, SAVE, 'checked', false);
  const plain = (await pixels(page, row.concat(column))).map((c) => c.join());
  assert.deepEqual([...new Set(plain)], [CLASSIC.face.join()]);
});

pageTest('the page shows the same toolbar as a web component', async (page) => {
  await page.evaluate(() => document.getElementById('component').ready);
  const toolbar = page.getByRole('toolbar', { name: 'Formatting' });
  assert.equal(await toolbar.getByRole('button').count(), 5);
  const bold = toolbar.getByRole('button', { name: 'Bold', pressed: true });
  assert.equal(await bold.count(), 1);
  await bold.focus();
  await page.keyboard.press('Space');
  assert.equal(await page.textContent('#component-events'),
               'command 110 · enddrag 110 · begindrag 110');
  assert.equal(await toolbar.getByRole('button', { name: 'Bold', pressed: false }).count(), 1);
  // The demo's own toolbar heard nothing of it.
  assert.deepEqual(await traceLines(page), []);
});

// The demo's status bar: the sunken field along the bottom of the main
// window, which covers the screen (a one-pixel border, a 22-row bar).
const STATUS_FIELD = { left: 4, top: 480 - 1 - 22 + 3, width: 632, height: 16 };

function statusFieldPoints() {
  const points = [];
  for (let y = STATUS_FIELD.top; y < STATUS_FIELD.top + STATUS_FIELD.height; ++y) {
    for (let x = STATUS_FIELD.left; x < STATUS_FIELD.left + 320; ++x) points.push([x, y]);
  }
  return points;
}

function statusText(page) {
  return page.evaluate(() => window.kextbar.ccall('WebStatusText', 'string', [], []));
}

pageTest('a shortcut key checks the bold button', async (page) => {
  const BOLD = 110;
  const checked = () => page.evaluate(
    (id) => window.kextbar.ccall('WebButtonState', 'number', ['string', 'number'],
                                 ['checked', id]), BOLD);
  assert.equal(await page.evaluate(() => window.kextbar.ccall('WebCaption', 'string', [], [])),
               'KEXTBAR Demo - Untitled');
  assert.equal(await checked(), 0);
  // Keys go to the demo while its screen has the focus.
  await page.focus('#screen');
  await page.keyboard.press('Control+b');
  assert.equal(await checked(), 1);
  assert.equal((await traceLines(page))[0], 'WM_KEYDOWN ctrl+B (bold)');
  assert.equal(await statusText(page), 'Bold on');
  // The page's controls read the same state back.
  await page.selectOption('#button', String(BOLD));
  assert.equal(await page.isChecked('#state-checked'), true);
  // A second press, and the letter alone, which is no shortcut.
  await page.focus('#screen');
  await page.keyboard.press('Control+b');
  await page.keyboard.press('b');
  assert.equal(await checked(), 0);
  assert.equal(await statusText(page), 'Bold off');
  await screenshot(page, 'shortcut');
});

pageTest('the status bar changes on hover', async (page, client) => {
  await moveAway(page, client);
  const ready = await pixels(page, statusFieldPoints());
  assert.equal(await statusText(page), 'Ready');
  const middle = buttonMiddle(client, SAVE.index);
  await moveTo(page, middle.x, middle.y);
  assert.equal(await statusText(page), 'Saves the document');
  const help = await pixels(page, statusFieldPoints());
  const changed = help.filter((c, i) => c.join() !== ready[i].join()).length;
  assert.ok(changed > 50, `${changed} pixels of the status field changed`);
  // The help line is button-text ink on the button face.
  const colours = new Set(help.map((c) => c.join()));
  assert.deepEqual([...colours].sort(), [CLASSIC.text.join(), CLASSIC.face.join()].sort());
  // Off the toolbar (two moves: the toolbar lets the mouse go on the first).
  await moveAway(page, client);
  await moveTo(page, client.left + 201, client.top + client.height + 100);
  assert.equal(await statusText(page), 'Ready');
  assert.deepEqual(await pixels(page, statusFieldPoints()), ready);
  await screenshot(page, 'status');
}, { zoom: 1 });

// ------------------------------------------------------------ presenting

// The demo's status bar: the bottom 22 rows of the main window's client
// area, which is the screen less a one-pixel border. It is repainted
// whenever its line changes, as it does between two buttons' help lines.
const STATUS_BAR = { x: 1, y: 480 - 1 - 22, width: 640 - 2, height: 22 };
const SCREEN = { width: 640, height: 480 };

// What the page's last present copied to the canvas (kextbarPage).
function presentedRects(page) {
  return page.evaluate(() => window.kextbarPage.presentedRects);
}

// A button's rectangle on the screen: 24 x 22 from its top-left.
function buttonRect(client, button) {
  return { ...buttonOrigin(client, button.index), width: 24, height: 22 };
}

// Where the canvas and the platform's screen, read straight from the
// module's memory, differ: the number of pixels and the first few.
function canvasAgainstScreen(page) {
  return page.evaluate(() => {
    const module = window.kextbar;
    const width = module._WebScreenWidth();
    const height = module._WebScreenHeight();
    const pitch = module._WebScreenPitch();
    const screen = new Uint32Array(module.HEAPU8.buffer, module._WebScreenPixels(),
                                   pitch * height);
    const canvas = document.getElementById('screen');
    const shown = new Uint32Array(
      canvas.getContext('2d').getImageData(0, 0, width, height).data.buffer);
    let count = 0;
    const first = [];
    for (let y = 0; y < height; ++y) {
      for (let x = 0; x < width; ++x) {
        const expected = (screen[y * pitch + x] | 0xff000000) >>> 0;
        if (shown[y * width + x] === expected) continue;
        if (++count <= 5) first.push(`(${x},${y}) ${shown[y * width + x].toString(16)}`);
      }
    }
    return { size: [canvas.width, canvas.height], count, first };
  });
}

pageTest('a hover move from one button to the next presents only those buttons and the status bar',
         async (page, client) => {
  assert.deepEqual(await presentedRects(page),
                   [{ x: 0, y: 0, ...SCREEN }], 'the first present is the whole screen');
  const first = buttonMiddle(client, NEW.index);
  await moveTo(page, first.x, first.y);
  const next = buttonMiddle(client, OPEN.index);
  await moveTo(page, next.x, next.y);
  assert.deepEqual((await traceLines(page)).slice(0, 2),
                   [`WM_MENUSELECT id=${OPEN.id}`, `WM_MENUSELECT id=${NEW.id}`]);
  const rects = await presentedRects(page);
  const expected = [buttonRect(client, NEW), buttonRect(client, OPEN), STATUS_BAR];
  assert.deepEqual(coveredPixels(rects), coveredPixels(expected),
                   `presented ${JSON.stringify(rects)}`);
  const bytes = rects.reduce((sum, r) => sum + 4 * r.width * r.height, 0);
  const whole = 4 * SCREEN.width * SCREEN.height;
  console.log(`a hover move presents ${bytes} bytes of ImageData where the whole screen is ` +
              `${whole}`);
  assert.ok(bytes < whole / 10, `${bytes} bytes presented`);
}, { zoom: 1 });

pageTest('presenting only the damage loses nothing: the canvas is the screen',
         async (page, client) => {
  const expectSame = async (label) => {
    const { size, count, first } = await canvasAgainstScreen(page);
    assert.deepEqual(size, [SCREEN.width, SCREEN.height], label);
    assert.equal(count, 0, `${label}: ${count} pixels differ: ${first.join(' ')}`);
  };
  const partial = [];
  const step = async (label, action) => {
    await action();
    const rects = await presentedRects(page);
    if (!rects.some((r) => r.width === SCREEN.width && r.height === SCREEN.height)) {
      partial.push(label);
    }
    await expectSame(label);
  };
  await expectSame('at the start');
  for (const button of [NEW, OPEN, SAVE, OPEN]) {
    const middle = buttonMiddle(client, button.index);
    await step(`hover ${button.name}`, () => moveTo(page, middle.x, middle.y));
  }
  const save = buttonMiddle(client, SAVE.index);
  await step('click save', () => click(page, save));
  await pastDoubleClickTime(page);
  await step('press open', async () => {
    const open = buttonMiddle(client, OPEN.index);
    await moveTo(page, open.x, open.y);
    await page.mouse.down();
  });
  await step('release off it', async () => {
    await moveAway(page, client);
    await page.mouse.up();
  });
  await step('hide open', () => setState(page, OPEN, 'hidden', true));
  await step('check save', () => setState(page, SAVE, 'checked', true));
  await step('show open', () => setState(page, OPEN, 'hidden', false));
  await step('another scheme', () => page.selectOption('#scheme', '1'));
  await step('bold by the keyboard', async () => {
    await page.focus('#screen');
    await page.keyboard.press('Control+b');
  });
  await step('hover new again', async () => {
    const middle = buttonMiddle(client, NEW.index);
    await moveTo(page, middle.x, middle.y);
  });
  await step('away', () => moveAway(page, client));
  // The steps were presented by their damage, not as whole screens.
  assert.ok(partial.includes('hover open') && partial.includes('click save') &&
            partial.includes('hover new again'), `partial presents: ${partial}`);
});
