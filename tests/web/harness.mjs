// What every browser test of the page shares: a static server for build/web
// on 127.0.0.1 (an ephemeral port, so that runs side by side never meet), the
// system's Chromium started headless through the DevTools protocol, and the
// page's controls found by the layout table.

import {createServer} from 'node:http';
import {readFile, mkdtemp, rm} from 'node:fs/promises';
import {tmpdir} from 'node:os';
import path from 'node:path';
import {execFileSync} from 'node:child_process';

/** CTest's SKIP_RETURN_CODE for the browser tests: a machine without Chromium or the test
 *  driver cannot run them, and says so. */
export const SKIP = 77;

function skip(reason) {
  console.error(`SKIP: ${reason}`);
  process.exit(SKIP);
}

const puppeteer = await import('puppeteer-core').then((module) => module.default).catch(() =>
  skip('puppeteer-core is not installed in tests/web/node_modules: run tools/install-deps'));

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.css': 'text/css; charset=utf-8',
  '.svg': 'image/svg+xml',
  '.png': 'image/png',
  '.webmanifest': 'application/manifest+json',
};

/** The folder a test serves: QUENDAL_WEB_DIR, which CTest sets to build/web. */
export function webDir() {
  const dir = process.env.QUENDAL_WEB_DIR;
  if (!dir) {
    throw new Error('QUENDAL_WEB_DIR names no folder: run the tests through ctest --preset web');
  }
  return dir;
}

/** Serves the files of a folder (and extra pages by path) on 127.0.0.1; resolves to the server
 *  with its origin and the list of paths it was asked for. */
export async function serve(root, extra = {}) {
  const requests = [];
  const server = createServer(async (request, response) => {
    const url = new URL(request.url, 'http://127.0.0.1');
    requests.push(url.pathname);
    const name = url.pathname === '/' ? '/index.html' : url.pathname;
    try {
      const body = extra[name] ?? await readFile(path.join(root, path.normalize(name)));
      response.writeHead(200, {'Content-Type': types[path.extname(name)] ?? 'application/octet-stream',
        'Cache-Control': 'no-store'});
      response.end(body);
    } catch {
      response.writeHead(404);
      response.end();
    }
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const {port} = server.address();
  return {server, origin: `http://127.0.0.1:${port}`, requests,
    close: () => new Promise((resolve) => server.close(resolve))};
}

/** The browser the tests drive: QUENDAL_BROWSER, chromium (the default) or firefox. */
export function browserName() {
  return process.env.QUENDAL_BROWSER ?? 'chromium';
}

function onPath(names, setting) {
  if (process.env[setting]) {
    return process.env[setting];
  }
  for (const name of names) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], {encoding: 'utf8'}).trim();
    } catch {
      // not this one
    }
  }
  return skip(`none of ${names.join(', ')} on PATH (${setting} names none either): ` +
    'tools/install-deps installs Debian\'s');
}

/** The Chromium to drive: QUENDAL_CHROMIUM, else the first chromium on PATH. */
export function chromiumPath() {
  return onPath(['chromium', 'chromium-browser', 'google-chrome'], 'QUENDAL_CHROMIUM');
}

/** The Firefox to drive (through WebDriver BiDi): QUENDAL_FIREFOX, else firefox-esr on PATH. */
export function firefoxPath() {
  return onPath(['firefox-esr', 'firefox'], 'QUENDAL_FIREFOX');
}

/** Starts the browser headless with a fresh profile; env adds to its environment (its language). */
export async function launch(env = {}) {
  const profile = await mkdtemp(path.join(tmpdir(), `quendal-${browserName()}-`));
  const removeProfile = () => rm(profile, {recursive: true, force: true});
  if (browserName() === 'firefox') {
    const browser = await puppeteer.launch({browser: 'firefox', executablePath: firefoxPath(),
      headless: true, userDataDir: profile, env: {...process.env, ...env}});
    return {browser, close: async () => {
      await browser.close();
      await removeProfile();
    }};
  }
  const args = ['--headless=new', '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--disable-extensions', '--disable-default-apps', '--disable-features=Translate',
    '--disable-renderer-backgrounding', '--disable-background-timer-throttling',
    `--user-data-dir=${profile}`];
  // Chromium's sandbox refuses to start as root; users are never root.
  if (process.getuid?.() === 0) {
    args.push('--no-sandbox');
  }
  const browser = await puppeteer.launch({executablePath: chromiumPath(), headless: true,
    pipe: true, args, ignoreDefaultArgs: ['--headless'],
    env: {...process.env, ...env}});
  const close = async () => {
    await browser.close();
    await removeProfile();
  };
  return {browser, close};
}

/** The layout table's rows, read from MainForm/MainFormLayout.cpp in creation order. */
export async function layoutRows() {
  const source = await readFile(process.env.QUENDAL_LAYOUT_SOURCE, 'utf8');
  const rows = [];
  const pattern = /\{(Label|Button|Edit|GroupBox),\s*"(\w+)",\s*(nullptr|"\w+"),\s*(\d+),\s*(\d+),\s*(\d+),\s*(\d+),\s*u"([^"]*)",\s*\w+,\s*\w+,\s*\w+,\s*\w+,\s*(true|false)/g;
  for (const match of source.matchAll(pattern)) {
    rows.push({kind: match[1], name: match[2], parent: match[3] === 'nullptr' ? null : match[3].slice(1, -1),
      left: Number(match[4]), top: Number(match[5]), width: Number(match[6]), height: Number(match[7]),
      text: match[8], autoSize: match[9] === 'true'});
  }
  const form = /TFormSpec Settings\{u"([^"]*)", (\d+), (\d+),/.exec(source);
  return {rows, caption: form[1], clientWidth: Number(form[2]), clientHeight: Number(form[3])};
}

/** The page of the program, loaded and its window shown; with the server and browser to close. */
export async function openProgram(options = {}) {
  const served = await serve(webDir());
  const {browser, close} = await launch(options.env);
  const page = await browser.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(String(error)));
  page.on('console', (message) => {
    if (message.type() === 'error') {
      errors.push(message.text());
    }
  });
  if (options.beforeLoad) {
    await options.beforeLoad(page);
  }
  await page.goto(`${served.origin}/index.html`);
  await windowShown(page);
  return {page, browser, served, errors,
    close: async () => {
      await close();
      await served.close();
    }};
}

const windowShown = (page) => page.waitForSelector('.quendal-form:not([hidden])');

/** The program started afresh in the same page, once its window is shown; its controls. */
export async function reloadProgram(page, layout) {
  await page.reload();
  await windowShown(page);
  return controls(page, layout);
}

/** The page's controls by their layout names: each parent's own elements in creation order. */
export async function controls(page, layout) {
  const byName = {};
  const ownChildren = (handle) => handle.$$(':scope > :not(.quendal-group-caption):not(.quendal-notice)');
  const place = async (parentName, handle) => {
    const children = await ownChildren(handle);
    const rows = layout.rows.filter((row) => row.parent === parentName);
    rows.forEach((row, index) => {
      byName[row.name] = children[index];
    });
    for (const row of rows.filter((candidate) => candidate.kind === 'GroupBox')) {
      await place(row.name, byName[row.name]);
    }
  };
  await place(null, await page.$('.quendal-form'));
  return byName;
}

/** What a user sees of a control: shown, enabled, focused, its text. */
export function controlState(handle) {
  return handle.evaluate((node) => ({
    visible: node.checkVisibility(),
    enabled: !node.disabled && !node.classList.contains('quendal-disabled'),
    focused: document.activeElement === node,
    text: node.tagName === 'INPUT' ? node.value : node.textContent,
  }));
}

/** Whether the form itself has the focus. */
export function formFocused(page) {
  return page.evaluate(() => document.activeElement === document.querySelector('.quendal-form'));
}

/** Escape twice, interval s apart: at two known times on the page's clock where the browser
 *  takes the keys' times (each sent once its time has passed: a key is never stamped later
 *  than it arrives), else as they are sent. */
export async function escapesApart(page, keys, interval) {
  const clock = await pageClock(page);
  const start = clock.origin + clock.now - 0.01;
  await keys.escape(keys.timed ? start : undefined);
  await page.waitForFunction((end) => performance.timeOrigin + performance.now() > end,
    {polling: 10}, (start + interval + 0.02) * 1000);
  await keys.escape(keys.timed ? start + interval : undefined);
}

/** Calc of the text typed into an emptied beat box; returns the rate label's text. */
export async function calcWith(byName, text) {
  await byName.Edit1.evaluate((node) => {
    node.value = '';
  });
  await byName.Edit1.type(text);
  await byName.bCalc.click();
  return (await controlState(byName.Label10)).text;
}

/** The DevTools protocol's key events, at a time of its own when given (s since the epoch). */
export class Keys {
  constructor(session) {
    this.session = session;
    this.timed = true;
  }

  /** Keys for the page: the protocol's own in Chromium, the page's keyboard elsewhere. */
  static async of(page) {
    return browserName() === 'chromium' ? new Keys(await page.createCDPSession()) : new PageKeys(page);
  }

  async press(key, {code = key, keyCode, modifiers = 0, timestamp, text, commands, autoRepeat = false} = {}) {
    const common = {key, code, windowsVirtualKeyCode: keyCode, nativeVirtualKeyCode: keyCode, modifiers,
      autoRepeat};
    if (timestamp !== undefined) {
      common.timestamp = timestamp;
    }
    await this.session.send('Input.dispatchKeyEvent',
      {type: text ? 'keyDown' : 'rawKeyDown', text, commands, ...common});
    await this.session.send('Input.dispatchKeyEvent',
      {type: 'keyUp', ...common, ...(timestamp !== undefined ? {timestamp: timestamp + 0.005} : {})});
  }

  escape(timestamp) {
    return this.press('Escape', {keyCode: 27, timestamp});
  }

  tab(shift = false) {
    return this.press('Tab', {keyCode: 9, modifiers: shift ? 8 : 0});
  }
}

/** Keys through puppeteer's keyboard, for a browser without the DevTools protocol: the same
 *  presses, at the times they are sent. */
class PageKeys extends Keys {
  constructor(page) {
    super(null);
    this.page = page;
    this.timed = false;
  }

  async press(key, {code = key, modifiers = 0, timestamp, autoRepeat = false} = {}) {
    if (timestamp !== undefined) {
      throw new Error('this browser takes no key event times: use keys.timed');
    }
    const held = [[1, 'Alt'], [2, 'Control'], [8, 'Shift']].filter(([bit]) => modifiers & bit)
      .map(([, name]) => name);
    const name = code.startsWith('Key') ? code : key;
    for (const modifier of held) {
      await this.page.keyboard.down(modifier);
    }
    if (autoRepeat) {
      await this.page.keyboard.down(name); // a key held down: each further down repeats
    } else {
      await this.page.keyboard.press(name);
    }
    for (const modifier of held.reverse()) {
      await this.page.keyboard.up(modifier);
    }
  }
}

/** The conformance probe's answers (the WebAssembly probe under Node) to calc requests. */
export function probeAnswers(requests) {
  const input = requests.map((request) => JSON.stringify({op: 'calc', decimal: '.', ...request})).join('\n') + '\n';
  const output = execFileSync(process.execPath, [process.env.QUENDAL_PROBE], {input, encoding: 'utf8'});
  return output.trim().split('\n').map((line) => JSON.parse(line));
}

/** The page's clock origin in s since the epoch and its clock now, for key events at known times. */
export async function pageClock(page) {
  const [origin, now] = await page.evaluate(() => [performance.timeOrigin, performance.now()]);
  return {origin: origin / 1000, now: now / 1000};
}
