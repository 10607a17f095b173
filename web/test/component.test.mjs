// The kextbar package as a page uses it: installed from its tarball into a
// folder of its own, served as a plain static site, driven in Debian's
// Chromium through the documented elements, attributes, methods and events
// only. Expected pixels come from the toolbar's layout, the look rules
// (looks.mjs), the schemes' colours and the glyph art the strips are made
// from (glyph-art.mjs), never from earlier output.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { fileURLToPath, pathToFileURL } from 'node:url';

import { glyphPoints, readArt } from './glyph-art.mjs';
import {
  coveredPixels, launchBrowser, screenshot, startServer, STEP_TIMEOUT_MS, watchProblems,
} from './harness.mjs';
import { CLASSIC, DARK, differences, flat, raised, sunken } from './looks.mjs';
import {
  canvasImage, installPackage, mount, pagePoint, screenPixels, takeEvents, toolbarPixels,
} from './package-site.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const assets = path.resolve(here, '..', '..', 'assets', 'glyphs');
const TEST_TIMEOUT_MS = 90000;
// A second press soon after the first on the same spot is a double click,
// which a toolbar ignores: mouse presses that must count wait it out.
const DOUBLE_CLICK_WAIT_MS = 600;

// The example of the README, with a hidden button and an indeterminate
// check button. Left edges from the layout: records from x = 4, buttons
// advancing 23, the separator 8, the hidden button none; the row at y = 2.
const FORMATTING = `
<kex-toolbar id="a" label="Formatting" scheme="classic" zoom="2">
  <kex-button command="101" icon="new" label="New"></kex-button>
  <kex-button command="103" icon="save" label="Save" disabled></kex-button>
  <kex-button command="104" icon="print" label="Print" hidden></kex-button>
  <kex-separator width="8"></kex-separator>
  <kex-button command="110" icon="bold" label="Bold" type="check" checked></kex-button>
  <kex-button command="111" icon="italic" label="Italic" type="check" indeterminate></kex-button>
  <kex-button command="120" icon="align_left" label="Align left" type="group" checked></kex-button>
  <kex-button command="121" icon="centre" label="Centre" type="group"></kex-button>
</kex-toolbar>`;
const LEFT = { New: 4, Save: 27, Bold: 58, Italic: 81, 'Align left': 104, Centre: 127 };
const ROW_TOP = 2;
const COMMAND = { New: 101, Save: 103, Bold: 110, Italic: 111, 'Align left': 120, Centre: 121 };

function origin(name) {
  return { x: LEFT[name], y: ROW_TOP };
}

// An enabled, unpressed button's glyph sits at (x + 3, y + 3).
function glyphOrigin(left) {
  return { x: left + 3, y: ROW_TOP + 3 };
}

async function expectLook(page, id, expected, scale, label) {
  const actual = await toolbarPixels(page, id, expected.map((p) => p.at), scale);
  const wrong = differences(expected, actual);
  assert.deepEqual(wrong, [], `${label}: ${wrong.length} of ${expected.length} pixels differ`);
}

// The toolbar's named attribute of a child, read back as true or false.
function childHas(page, command, attribute) {
  return page.evaluate(([id, name]) => document.querySelector(`kex-button[command="${id}"]`)
    .hasAttribute(name), [command, attribute]);
}

async function moveToButton(page, id, name) {
  const point = await pagePoint(page, id, LEFT[name] + 11, ROW_TOP + 10);
  await page.mouse.move(point.x, point.y);
}

// Waits until `condition` (which may be async) holds, or a step's time.
async function eventually(condition) {
  for (const end = Date.now() + STEP_TIMEOUT_MS; !(await condition()) && Date.now() < end;) {
    await new Promise((done) => setTimeout(done, 50));
  }
}

async function moveAway(page) {
  await page.mouse.move(2, 700);
}

// ------------------------------------------------------------------- suite

let site;
let server;
let browser;

before(async () => {
  site = installPackage();
  server = await startServer(site, ['index.html', 'node_modules/kextbar/kextbar.js']);
  browser = await launchBrowser({ name: 'scratch-component' });
}, { timeout: 2 * STEP_TIMEOUT_MS + 60000 });

after(async () => {
  if (browser) await browser.close();
  if (server) await server.stop();
});

// Runs a test body on a fresh page of the installed package, keeps a
// screenshot of how it ended, and fails on console errors, uncaught
// exceptions and failed requests other than those `expected` matches.
function pageTest(name, body, { expected = [] } = {}) {
  test(name, { timeout: TEST_TIMEOUT_MS }, async () => {
    const page = watchProblems(await browser.newPage());
    try {
      await page.goto(server.url);
      await body(page);
      const unexpected = page.problems.filter((p) => !expected.some((e) => e.test(p)));
      assert.deepEqual(unexpected, [], 'the page reported problems');
    } finally {
      const file = `component-${name.replace(/[^a-z0-9]+/gi, '-').toLowerCase()}`;
      await screenshot(page, file).catch(() => {});
      await page.close();
    }
  });
}

// ------------------------------------------------------------------- tests

test('the tarball installs with its types, README, the library\'s version and no dependencies', async () => {
  const installed = path.join(site, 'node_modules', 'kextbar');
  const manifest = JSON.parse(fs.readFileSync(path.join(installed, 'package.json'), 'utf8'));
  assert.deepEqual([manifest.dependencies, manifest.peerDependencies], [undefined, undefined]);
  const version = fs.readFileSync(path.resolve(here, '..', '..', 'VERSION'), 'utf8').trim();
  assert.equal(manifest.version, version, 'the package carries the version of VERSION');
  for (const file of ['kextbar.js', 'kextbar-core.js', 'kextbar-core.wasm', 'kextbar.d.ts']) {
    assert.ok(fs.statSync(path.join(installed, file)).size > 0, file);
  }
  const types = fs.readFileSync(path.join(installed, 'kextbar.d.ts'), 'utf8');
  for (const declared of ["'kex-toolbar': KexToolbarElement", 'state(command: number)',
                          'setState(command: number', 'commandToIndex(command: number)',
                          'readonly buttonCount: number', 'command: CustomEvent',
                          'readonly presentedRects: readonly KexRect[]']) {
    assert.ok(types.includes(declared), `kextbar.d.ts declares ${declared}`);
  }
  // The README names every icon of the built-in strip, in its order.
  const { ICONS } = await import(pathToFileURL(path.join(installed, 'icons.js')));
  const art = readArt(path.join(assets, 'main.txt'));
  assert.deepEqual(ICONS, [...art.glyphs.keys()]);
  const readme = fs.readFileSync(path.join(installed, 'README.md'), 'utf8');
  const listed = /in glyph order: ([^(]+)\(/.exec(readme)[1].replace(/\s+/g, ' ').trim();
  assert.equal(listed, ICONS.join(', '));
  assert.ok(readme.includes('<kex-toolbar label="Formatting"'), 'the README shows the example');
});

pageTest('roles, names and pressed states come through the accessibility tree', async (page) => {
  await mount(page, FORMATTING);
  const toolbar = page.getByRole('toolbar', { name: 'Formatting' });
  assert.equal(await toolbar.count(), 1);
  // Hidden buttons and separators are not there.
  assert.equal(await toolbar.ariaSnapshot(), [
    '- toolbar "Formatting":',
    '  - button "New"',
    '  - button "Save" [disabled]',
    '  - button "Bold" [pressed]',
    '  - button "Italic" [pressed=mixed]',
    '  - button "Align left" [pressed]',
    '  - button "Centre"',
  ].join('\n'));
  const cases = [
    { name: 'New', pressed: undefined, disabled: false },
    { name: 'Save', pressed: undefined, disabled: true },
    { name: 'Bold', pressed: true, disabled: false },
    { name: 'Centre', pressed: false, disabled: false },
  ];
  for (const { name, pressed, disabled } of cases) {
    const options = { name, exact: true, disabled, ...(pressed === undefined ? {} : { pressed }) };
    assert.equal(await toolbar.getByRole('button', options).count(), 1, name);
  }
  assert.equal(await toolbar.getByRole('button', { name: 'Print' }).count(), 0);

  // Chromium's own tree agrees.
  const cdp = await page.context().newCDPSession(page);
  const { nodes } = await cdp.send('Accessibility.getFullAXTree');
  const named = nodes.filter((n) => !n.ignored && ['toolbar', 'button'].includes(n.role?.value))
    .map((n) => `${n.role.value} ${n.name?.value}`);
  assert.deepEqual(named.filter((n) => !['button Before', 'button After'].includes(n)),
                   ['toolbar Formatting', ...Object.keys(LEFT).map((n) => `button ${n}`)]);

  // The tooltip is the label of the button under the mouse.
  await moveToButton(page, 'a', 'Bold');
  assert.equal(await page.evaluate(() => document.getElementById('a').shadowRoot
    .querySelector('canvas').title), 'Bold');
});

// The top and left lines of a pressed button's sunken border; the dither of
// a checked button covers its right and bottom lines.
function sunkenFrame(name) {
  return sunken(origin(name), CLASSIC).filter((p) => !/right|bottom/.test(p.what));
}

// Presses a button the way `how` says and gives the events that came while
// held and after the release, and the look it had while held.
async function activate(page, name, how) {
  if (how === 'mouse') {
    await page.waitForTimeout(DOUBLE_CLICK_WAIT_MS);
    await moveAway(page);
    await moveToButton(page, 'a', name);
    await page.mouse.down();
  } else {
    await page.getByRole('button', { name, exact: true }).focus();
    await page.keyboard.down(how);
  }
  const held = await takeEvents(page);
  const look = await toolbarPixels(page, 'a', sunkenFrame(name).map((p) => p.at), 2);
  if (how === 'mouse') await page.mouse.up();
  else await page.keyboard.up(how);
  return { held, released: await takeEvents(page), look };
}

for (const how of ['mouse', 'Space', 'Enter']) {
  pageTest(`a press by ${how} gives the owner's events in order and the same state changes`,
           async (page) => {
    await mount(page, FORMATTING);
    // A hover comes first only when the mouse moves onto the button.
    const hover = (id) => (how === 'mouse' ? [`a hover ${id}`] : []);
    const steps = [
      { name: 'Bold', command: true, after: { 110: false } },
      { name: 'Bold', command: true, after: { 110: true } },
      { name: 'Centre', command: true, after: { 120: false, 121: true } },
      // The checked button of a group: pressed, but no command, no change.
      { name: 'Centre', command: false, after: { 120: false, 121: true } },
      { name: 'New', command: true, after: { 110: true, 121: true } },
    ];
    for (const [i, { name, command, after: checked }] of steps.entries()) {
      const id = COMMAND[name];
      const { held, released, look } = await activate(page, name, how);
      const label = `step ${i}: ${name}`;
      assert.deepEqual(held, [...hover(id), `a begindrag ${id}`], label);
      assert.deepEqual(released, [`a enddrag ${id}`, ...(command ? [`a command ${id}`] : [])],
                       label);
      const wrong = differences(sunkenFrame(name), look);
      assert.deepEqual(wrong, [], `${label}: sunken while held`);
      for (const [button, on] of Object.entries(checked)) {
        assert.equal(await childHas(page, Number(button), 'checked'), on, `${label}: ${button}`);
        const state = await page.evaluate((b) => document.getElementById('a').state(b), +button);
        assert.equal(state.checked, on, `${label}: state(${button})`);
      }
    }
    const pressed = await page.getByRole('button', { name: 'Bold', pressed: true }).count();
    assert.equal(pressed, 1, 'aria-pressed follows');
  });
}

pageTest("a disabled button's press gives begindrag and enddrag, and its keys nothing",
         async (page) => {
  await mount(page, FORMATTING);
  await moveToButton(page, 'a', 'Save');
  await page.mouse.down();
  await expectLook(page, 'a', flat(origin('Save'), CLASSIC), 2, 'disabled, held');
  await page.mouse.up();
  assert.deepEqual(await takeEvents(page), ['a begindrag 103', 'a enddrag 103']);
  assert.equal((await page.evaluate(() => document.getElementById('a').state(103))).enabled,
               false);

  for (const key of ['Space', 'Enter']) {
    await page.getByRole('button', { name: 'Save' }).focus();
    await page.keyboard.press(key);
    assert.deepEqual(await takeEvents(page), [], key);
  }
});

pageTest('one tab stop; arrows, Home and End move the focus; the ring leaves the pixels',
         async (page) => {
  await mount(page, FORMATTING);
  const focused = () => page.evaluate(() => {
    const active = document.activeElement;
    return active?.shadowRoot?.activeElement?.getAttribute('aria-label') ?? active?.id;
  });
  const unfocused = await canvasImage(page, 'a');
  await page.focus('#before');
  const steps = [
    ['Tab', 'New'], ['ArrowRight', 'Save'], ['ArrowRight', 'Bold'], ['End', 'Centre'],
    ['ArrowRight', 'New'], ['ArrowLeft', 'Centre'], ['Home', 'New'], ['ArrowRight', 'Save'],
    ['Tab', 'after'], ['Shift+Tab', 'Save'],
  ];
  for (const [key, name] of steps) {
    await page.keyboard.press(key);
    assert.equal(await focused(), name, `after ${key}`);
  }
  await page.keyboard.press('ArrowRight');
  assert.equal(await focused(), 'Bold');
  assert.equal(await canvasImage(page, 'a'), unfocused, 'the focus changes no toolbar pixel');

  // The ring: bars in the bands of 4 CSS pixels above and below the canvas,
  // over Bold's 24 columns (48 CSS pixels at zoom 2), nowhere else.
  const box = await page.evaluate(() => {
    const r = document.getElementById('a').shadowRoot.querySelector('canvas')
      .getBoundingClientRect();
    return { x: r.left, y: r.top, width: r.width, height: r.height };
  });
  const shot = await screenPixels(page, { x: box.x, y: box.y - 4, width: 300, height: 62 });
  const ring = [11, 87, 208];
  const white = [255, 255, 255];
  const column = (x) => [0, 1, 2, 59, 60, 61].map((y) => shot.at(x, y).join());
  for (const x of [2 * LEFT.Bold, 2 * LEFT.Bold + 47]) {
    assert.deepEqual(column(x), Array(6).fill(ring.join()), `ring at ${x}`);
  }
  for (const x of [2 * LEFT.Bold - 1, 2 * LEFT.Bold + 48, 2 * LEFT.New]) {
    assert.deepEqual(column(x), Array(6).fill(white.join()), `no ring at ${x}`);
  }
  // The gap of one pixel between the bars and the canvas.
  assert.deepEqual([shot.at(2 * LEFT.Bold + 5, 3), shot.at(2 * LEFT.Bold + 5, 58)],
                   [white, white]);

  // The focus leaving while Space is held ends the press away: no command.
  await page.keyboard.down('Space');
  assert.deepEqual(await takeEvents(page), ['a begindrag 110']);
  await page.keyboard.press('Tab');
  assert.deepEqual(await takeEvents(page), ['a enddrag 110']);
  await page.keyboard.up('Space');
  assert.deepEqual(await takeEvents(page), []);
  assert.equal(await childHas(page, 110, 'checked'), true);
});

pageTest('attributes and children reach the toolbar and repaint it', async (page) => {
  await mount(page, FORMATTING);
  const art = readArt(path.join(assets, 'main.txt'));
  const toolbar = (script, arg) => page.evaluate(
    ([source, value]) => new Function('t', 'v', source)(document.getElementById('a'), value),
    [script, arg]);
  const set = (command, attribute, value) => page.evaluate(([c, a, v]) => {
    const button = document.querySelector(`kex-button[command="${c}"]`);
    if (v === null) button.removeAttribute(a);
    else button.setAttribute(a, v);
  }, [command, attribute, value]);
  // Over the toolbar right of its buttons first: over no button the toolbar
  // forgets the one it rested on, which a move off the toolbar would not do.
  const hoverAt = async (left) => {
    const empty = await pagePoint(page, 'a', 190, ROW_TOP + 10);
    await page.mouse.move(empty.x, empty.y);
    const point = await pagePoint(page, 'a', left + 11, ROW_TOP + 10);
    await page.mouse.move(point.x, point.y);
    return takeEvents(page);
  };

  // The icon: the glyph's art in the scheme's colours.
  await expectLook(page, 'a', glyphPoints(art, 'new', glyphOrigin(LEFT.New), CLASSIC), 2,
                   'new');
  await set(101, 'icon', 'help');
  await expectLook(page, 'a', glyphPoints(art, 'help', glyphOrigin(LEFT.New), CLASSIC), 2,
                   'icon changed to help');

  // checked: the face/highlight dither left of and above the glyph.
  await set(101, 'type', 'check');
  await set(101, 'checked', '');
  const dither = await toolbarPixels(page, 'a', Array.from({ length: 19 },
    (_, i) => [LEFT.New + 2 + i, ROW_TOP + 2]), 2);
  assert.deepEqual([...new Set(dither.map(String))].sort(),
                   [CLASSIC.face.join(), CLASSIC.hilight.join()].sort());
  dither.slice(1).forEach((c, i) => assert.notEqual(String(c), String(dither[i]), `dither ${i}`));
  assert.equal((await toolbar('return t.state(101)')).checked, true);

  // disabled: no hover for it any more.
  await set(101, 'checked', null);
  await set(101, 'disabled', '');
  assert.deepEqual(await hoverAt(LEFT.New), []);
  await set(101, 'disabled', null);
  assert.deepEqual(await hoverAt(LEFT.New), ['a hover 101']);

  // hidden: the buttons after it move left by one button.
  await set(101, 'hidden', '');
  assert.deepEqual(await hoverAt(LEFT.New), [], 'Save, disabled, is there now');
  assert.deepEqual(await hoverAt(LEFT.Bold - 23), ['a hover 110']);
  await set(101, 'hidden', null);
  assert.equal(await toolbar('return t.buttonCount'), 8);

  // A new child, removed children, a reordered child.
  await toolbar(`const b = document.createElement('kex-button');
    b.setAttribute('command', '130'); b.setAttribute('icon', 'zoom_in');
    b.setAttribute('label', 'Zoom in'); t.append(b);`);
  assert.deepEqual(await toolbar('return [t.buttonCount, t.commandToIndex(130)]'), [9, 8]);
  const appended = LEFT.Centre + 23;
  await expectLook(page, 'a', glyphPoints(art, 'zoom_in', glyphOrigin(appended), CLASSIC), 2,
                   'appended');
  assert.deepEqual(await hoverAt(appended), ['a hover 130']);
  await toolbar("t.querySelector('[command=\"130\"]').remove(); " +
                "t.querySelector('kex-separator').remove();");
  assert.equal(await toolbar('return t.buttonCount'), 7);
  await toolbar("t.prepend(t.querySelector('[command=\"121\"]'))");
  assert.deepEqual(await toolbar('return [t.commandToIndex(121), t.commandToIndex(101)]'),
                   [0, 1]);
  await expectLook(page, 'a', glyphPoints(art, 'centre', glyphOrigin(4), CLASSIC), 2,
                   'reordered');
  const tree = await page.getByRole('toolbar', { name: 'Formatting' }).ariaSnapshot();
  assert.equal(tree.split('\n')[1], '  - button "Centre"', 'the accessibility tree follows');
});

pageTest('setState, state and commandToIndex speak of the first button with an id',
         async (page) => {
  await mount(page, FORMATTING);
  const call = (source) => page.evaluate((s) => new Function('t', s)(document.getElementById('a')),
                                         source);
  assert.deepEqual(await call('return t.state(110)'),
                   { enabled: true, checked: true, pressed: false, hidden: false,
                     indeterminate: false });
  assert.equal(await call('return t.setState(110, {checked: false, indeterminate: true})'), true);
  assert.deepEqual([await childHas(page, 110, 'checked'),
                    await childHas(page, 110, 'indeterminate')], [false, true]);
  assert.equal(await call('return t.setState(101, {enabled: false})'), true);
  assert.equal(await childHas(page, 101, 'disabled'), true);
  assert.equal(await call('return t.setState(103, {enabled: true, pressed: true})'), true);
  assert.deepEqual(await call('return t.state(103)'),
                   { enabled: true, checked: false, pressed: true, hidden: false,
                     indeterminate: false });
  await expectLook(page, 'a', sunken(origin('Save'), CLASSIC), 2, 'pressed by setState');
  // Checking a group's other button moves the group, attributes included.
  assert.equal(await call('return t.setState(121, {checked: true})'), true);
  assert.deepEqual([await childHas(page, 120, 'checked'), await childHas(page, 121, 'checked')],
                   [false, true]);
  assert.deepEqual(await call('return [t.setState(999, {checked: true}), t.state(999), ' +
                              't.commandToIndex(999), t.commandToIndex(110), t.buttonCount]'),
                   [false, null, -1, 4, 8]);
});

pageTest('two toolbars on one page are independent', async (page) => {
  await mount(page, `
    <kex-toolbar id="a" label="One" zoom="2">
      <kex-button command="1" icon="new" label="New"></kex-button>
      <kex-button command="2" icon="bold" label="Bold" type="check"></kex-button>
    </kex-toolbar>
    <kex-toolbar id="b" label="Two" zoom="2" scheme="dark">
      <kex-button command="1" icon="new" label="New"></kex-button>
      <kex-button command="2" icon="bold" label="Bold" type="check"></kex-button>
    </kex-toolbar>`);
  const art = readArt(path.join(assets, 'main.txt'));
  for (const [id, scheme] of [['a', CLASSIC], ['b', DARK]]) {
    await expectLook(page, id, [...flat({ x: 4, y: 2 }, scheme),
                                ...glyphPoints(art, 'new', glyphOrigin(4), scheme)], 2, id);
  }
  await moveToButton(page, 'a', 'New');
  await expectLook(page, 'a', raised({ x: 4, y: 2 }, CLASSIC), 2, 'a under the mouse');
  await expectLook(page, 'b', flat({ x: 4, y: 2 }, DARK), 2, 'b meanwhile');
  const point = await pagePoint(page, 'b', 27 + 11, 12);
  await page.mouse.move(point.x, point.y);
  await page.mouse.down();
  await page.mouse.up();
  assert.deepEqual(await takeEvents(page), ['a hover 1', 'b hover 2', 'b begindrag 2',
                                            'b enddrag 2', 'b command 2']);
  assert.deepEqual(await page.evaluate(() => ['a', 'b'].map(
    (id) => document.getElementById(id).state(2).checked)), [false, true]);
  await expectLook(page, 'a', flat({ x: 4, y: 2 }, CLASSIC), 2, 'a after the mouse left');
});

test('zoom 2 at device scale factor 2 draws crisp lines of the right thickness',
     { timeout: TEST_TIMEOUT_MS }, async () => {
  const sharp = await launchBrowser({ name: 'scratch-component-2x', deviceScaleFactor: 2 });
  try {
    const page = watchProblems(await sharp.newPage());
    await page.goto(server.url);
    await mount(page, FORMATTING);
    const sizes = await page.evaluate(() => {
      const canvas = document.getElementById('a').shadowRoot.querySelector('canvas');
      const box = canvas.getBoundingClientRect();
      return [canvas.width, canvas.height, box.width, box.height];
    });
    // 400 CSS pixels hold 200 toolbar pixels of 2 x 2 CSS, 4 x 4 device pixels.
    assert.deepEqual(sizes, [800, 108, 400, 54]);
    await moveToButton(page, 'a', 'New');
    const box = await page.evaluate(() => {
      const r = document.getElementById('a').shadowRoot.querySelector('canvas')
        .getBoundingClientRect();
      return { x: r.left, y: r.top, width: 100, height: r.height };
    });
    const shot = await screenPixels(page, box);
    const { x, y } = origin('New');
    // The raised border, the face just inside and outside it, the toolbar's
    // top highlight and bottom shadow lines: every toolbar pixel a solid
    // block of 4 x 4 device pixels, so each line is 4 device pixels thick.
    const expected = [
      ...raised({ x, y }, CLASSIC),
      ...[1, 5, 10].map((dy) => ({ at: [x + 1, y + dy], colour: CLASSIC.face, what: 'inside' })),
      ...[1, 5, 10].map((dy) => ({ at: [x - 1, y + dy], colour: CLASSIC.face, what: 'margin' })),
      ...[0, 10, 40].map((tx) => ({ at: [tx, 0], colour: CLASSIC.hilight, what: 'top edge' })),
      ...[0, 10, 40].map((tx) => ({ at: [tx, 26], colour: CLASSIC.shadow, what: 'bottom edge' })),
    ];
    const wrong = [];
    for (const { at: [tx, ty], colour, what } of expected) {
      for (let dy = 0; dy < 4; ++dy) {
        for (let dx = 0; dx < 4; ++dx) {
          const actual = shot.at(tx * 4 + dx, ty * 4 + dy);
          if (actual.join() !== colour.join()) {
            wrong.push(`${what} (${tx},${ty}) +${dx},${dy}: ${actual} instead of ${colour}`);
          }
        }
      }
    }
    assert.deepEqual(wrong, []);
    assert.deepEqual(page.problems, []);
  } finally {
    await sharp.close();
  }
});

const STRIP_FAILURES = [
  { strip: 'missing.bmp', reason: /HTTP 404/, extra: [/404/] },
  { strip: 'broken.bmp', reason: /not a valid bitmap/, extra: [] },
  { strip: 'deep.bmp', reason: /24 bits per pixel/, extra: [] },
];
for (const { strip, reason, extra } of STRIP_FAILURES) {
  const message = new RegExp(`cannot use the glyph strip "${strip}": .*${reason.source}`);
  pageTest(`a strip that cannot be used (${strip}) is reported and leaves an empty toolbar`,
           async (page) => {
    await mount(page, `
      <kex-toolbar id="a" label="Broken" zoom="2" strip="${strip}" glyphs="4">
        <kex-button command="1" glyph="0" label="One"></kex-button>
      </kex-toolbar>
      <kex-toolbar id="b" label="Fine" zoom="2">
        <kex-button command="2" icon="new" label="New"></kex-button>
      </kex-toolbar>`);
    // Console messages reach the test a little after the page logs them.
    await eventually(() => page.problems.some((p) => message.test(p)));
    assert.equal(page.problems.filter((p) => message.test(p)).length, 1,
                 page.problems.join('\n'));
    assert.match(await page.evaluate(() => document.getElementById('a').error), message);
    assert.equal(await page.evaluate(() => document.getElementById('a').buttonCount), 0);
    assert.equal(await page.getByRole('toolbar', { name: 'Broken' }).getByRole('button').count(),
                 0);
    // Empty: the face where the first button would be, the edges above and below.
    await expectLook(page, 'a', [
      ...flat({ x: 4, y: 2 }, CLASSIC),
      ...glyphPoints(readArt(path.join(assets, 'main.txt')), 'new', glyphOrigin(4), CLASSIC)
        .map((p) => ({ ...p, colour: CLASSIC.face })),
      { at: [10, 0], colour: CLASSIC.hilight, what: 'top edge' },
      { at: [10, 26], colour: CLASSIC.shadow, what: 'bottom edge' },
    ], 2, 'empty');
    // The page and the other toolbar go on.
    await moveToButton(page, 'b', 'New');
    await page.mouse.down();
    await page.mouse.up();
    assert.deepEqual(await takeEvents(page),
                     ['b hover 2', 'b begindrag 2', 'b enddrag 2', 'b command 2']);
  }, { expected: [message, ...extra] });
}

pageTest('a strip given by URL is colour-mapped to the scheme', async (page) => {
  await mount(page, `
    <kex-toolbar id="a" label="Extra" zoom="2" strip="extra.bmp" scheme="dark">
      <kex-button command="1" glyph="0" label="Left"></kex-button>
      <kex-button command="2" glyph="2" label="Star"></kex-button>
    </kex-toolbar>`);
  const art = readArt(path.join(assets, 'extra.txt'));
  assert.equal(await page.evaluate(() => document.getElementById('a').error), null);
  await expectLook(page, 'a', [
    ...glyphPoints(art, 'arrow_left', glyphOrigin(4), DARK),
    ...glyphPoints(art, 'star', glyphOrigin(27), DARK),
  ], 2, 'glyphs of extra.bmp');

  // Changed later: the scheme recolours, the strip makes a new toolbar
  // holding the same records.
  const change = (name, value) => page.evaluate(([n, v]) => {
    const toolbar = document.getElementById('a');
    if (v === null) toolbar.removeAttribute(n);
    else toolbar.setAttribute(n, v);
  }, [name, value]);
  await change('scheme', 'classic');
  await expectLook(page, 'a', glyphPoints(art, 'star', glyphOrigin(27), CLASSIC), 2,
                   'scheme changed');
  await change('strip', null);
  const main = readArt(path.join(assets, 'main.txt'));
  await expectLook(page, 'a', [
    ...glyphPoints(main, 'new', glyphOrigin(4), CLASSIC),
    ...glyphPoints(main, 'save', glyphOrigin(27), CLASSIC),
  ], 2, 'the built-in strip');
  // A strip by URL comes after its request.
  await change('strip', 'extra.bmp');
  const again = glyphPoints(art, 'arrow_left', glyphOrigin(4), CLASSIC);
  await eventually(async () => differences(
    again, await toolbarPixels(page, 'a', again.map((p) => p.at), 2)).length === 0);
  await expectLook(page, 'a', again, 2, 'extra.bmp again');
  assert.equal(await page.evaluate(() => document.getElementById('a').buttonCount), 2);
});

pageTest("the toolbar fits the element's width and follows it", async (page) => {
  await mount(page, `
    <kex-toolbar id="a" label="Wide" zoom="1">
      <kex-button command="1" icon="new" label="New"></kex-button>
    </kex-toolbar>`);
  const cases = [
    { width: '300px', zoom: '1', pixels: 300 },
    { width: '500px', zoom: '1', pixels: 500 },
    { width: '500px', zoom: '2', pixels: 250 },
    { width: '1000px', zoom: '1', pixels: 640 }, // the platform's screen is 640 wide
  ];
  for (const { width, zoom, pixels } of cases) {
    const size = await page.evaluate(async ([w, z]) => {
      const toolbar = document.getElementById('a');
      toolbar.style.width = w;
      toolbar.setAttribute('zoom', z);
      await new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done)));
      const canvas = toolbar.shadowRoot.querySelector('canvas');
      return [canvas.width, canvas.height, canvas.getBoundingClientRect().width];
    }, [width, zoom]);
    const scale = Number(zoom);
    assert.deepEqual(size, [pixels * scale, 27 * scale, pixels * scale], `${width} at ${zoom}`);
    // The toolbar, not its parent, fills the last column.
    await expectLook(page, 'a', [
      { at: [pixels - 1, 0], colour: CLASSIC.hilight, what: 'top edge' },
      { at: [pixels - 1, 13], colour: CLASSIC.face, what: 'face' },
      { at: [pixels - 1, 26], colour: CLASSIC.shadow, what: 'bottom edge' },
    ], scale, `${width} at zoom ${zoom}`);
  }
});

// ------------------------------------------------------------ presenting

// A button's rectangle in the toolbar: 24 x 22 from its left edge on the row.
function buttonRect(name) {
  return { x: LEFT[name], y: ROW_TOP, width: 24, height: 22 };
}

function presentedRects(page, id) {
  return page.evaluate((name) => document.getElementById(name).presentedRects, id);
}

pageTest('a hover move from one button to the next repaints only those two buttons',
         async (page) => {
  await mount(page, FORMATTING);
  await moveToButton(page, 'a', 'Align left');
  await moveToButton(page, 'a', 'Centre');
  assert.deepEqual(await takeEvents(page), ['a hover 120', 'a hover 121']);
  const rects = await presentedRects(page, 'a');
  assert.deepEqual(coveredPixels(rects),
                   coveredPixels([buttonRect('Align left'), buttonRect('Centre')]),
                   `presented ${JSON.stringify(rects)}`);
  // At zoom 2 each toolbar pixel is 2 x 2 canvas pixels of 4 bytes.
  const bytes = rects.reduce((sum, r) => sum + 16 * r.width * r.height, 0);
  const whole = await page.evaluate(() => {
    const canvas = document.getElementById('a').shadowRoot.querySelector('canvas');
    return 4 * canvas.width * canvas.height;
  });
  console.log(`a hover move presents ${bytes} bytes of ImageData where the whole toolbar ` +
              `is ${whole}`);
  // The property is read-only, and so are its rectangles.
  assert.equal(await page.evaluate(() => {
    const toolbar = document.getElementById('a');
    try { toolbar.presentedRects = []; } catch { /* strict mode may throw */ }
    try { toolbar.presentedRects[0].x = 99; } catch { /* frozen */ }
    return toolbar.presentedRects[0].x;
  }), rects[0].x);
});

pageTest('presenting only the damage loses nothing: the canvas is a whole repaint',
         async (page) => {
  // 1300 CSS pixels hold the screen's 640 toolbar pixels at zoom 1 and at
  // zoom 2, so a change of zoom changes no toolbar pixel: it only has the
  // canvas drawn anew, all of it, from the platform's screen.
  await mount(page, FORMATTING.replace('<kex-toolbar id="a"',
                                       '<kex-toolbar id="a" style="width: 1300px"'));
  const whole = [{ x: 0, y: 0, width: 640, height: 27 }];
  const rezoom = (zoom) => page.evaluate(async (z) => {
    const toolbar = document.getElementById('a');
    toolbar.setAttribute('zoom', z);
    await new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done)));
    return toolbar.presentedRects;
  }, zoom);
  // The canvas as the repaints since the last checkpoint left it, against
  // the whole toolbar drawn anew (zoom 1 and back to 2), the mouse away.
  const checkpoint = async (label) => {
    const shown = await canvasImage(page, 'a');
    assert.deepEqual(await rezoom('1'), whole, label);
    assert.deepEqual(await rezoom('2'), whole, label);
    assert.ok(shown.startsWith('1280x54:'), `${label}: ${shown.slice(0, 10)}`);
    assert.ok(shown === await canvasImage(page, 'a'),
              `${label}: the canvas differs from a whole repaint`);
  };
  const partial = [];
  const note = async (label) => {
    const rects = await presentedRects(page, 'a');
    if (rects.length && !rects.some((r) => r.width === 640)) partial.push(label);
  };
  const set = (command, attribute, on) => page.evaluate(([c, a, v]) => {
    document.querySelector(`kex-button[command="${c}"]`).toggleAttribute(a, v);
  }, [command, attribute, on]);

  for (const name of ['New', 'Bold', 'Italic', 'Align left', 'Centre', 'New']) {
    await moveToButton(page, 'a', name);
    await note(`hover ${name}`);
  }
  await moveAway(page);
  await checkpoint('after hovering');

  for (const name of ['Bold', 'Centre', 'Save']) {
    await page.waitForTimeout(DOUBLE_CLICK_WAIT_MS);
    await moveToButton(page, 'a', name);
    await page.mouse.down();
    await note(`press ${name}`);
    await page.mouse.up();
    await note(`release ${name}`);
  }
  await moveAway(page);
  await checkpoint('after the clicks');

  // A group's checked button moved by the keyboard, the mouse away.
  await page.getByRole('button', { name: 'Align left', exact: true }).focus();
  await page.keyboard.press('Space');
  await note('Space on Align left');
  await checkpoint('after Space');

  await set(111, 'indeterminate', false);
  await set(101, 'hidden', true);
  await set(101, 'hidden', false);
  await page.evaluate(() => document.getElementById('a').setAttribute('scheme', 'dark'));
  await moveToButton(page, 'a', 'Italic');
  await note('hover Italic in the dark');
  await moveAway(page);
  await checkpoint('after the attributes');

  assert.deepEqual(await takeEvents(page), [
    'a hover 101', 'a hover 110', 'a hover 111', 'a hover 120', 'a hover 121', 'a hover 101',
    'a hover 110', 'a begindrag 110', 'a enddrag 110', 'a command 110',
    'a hover 121', 'a begindrag 121', 'a enddrag 121', 'a command 121',
    'a begindrag 103', 'a enddrag 103',
    'a begindrag 120', 'a enddrag 120', 'a command 120', 'a hover 111',
  ]);
  assert.ok(['hover Bold', 'press Bold', 'release Centre', 'Space on Align left',
             'hover Italic in the dark'].every((step) => partial.includes(step)),
            `partial repaints: ${partial}`);
});
