// The page as it opens: the window's 19 controls at the layout table's places
// in the layout's face, the title, and a page that loads nothing but its own
// folder's files under its content-security policy.

import {after, before, describe, it} from 'node:test';
import assert from 'node:assert/strict';
import {controls, layoutRows, openProgram} from './harness.mjs';

describe('the page as it opens', () => {
  let program;
  let layout;
  let byName;

  before(async () => {
    layout = await layoutRows();
    program = await openProgram();
    byName = await controls(program.page, layout);
  });
  after(() => program?.close());

  it('has a control for every row of the layout, of the row\'s kind', async () => {
    assert.equal(layout.rows.length, 19);
    const tags = {Label: 'DIV', Button: 'BUTTON', Edit: 'INPUT', GroupBox: 'DIV'};
    for (const row of layout.rows) {
      assert.ok(byName[row.name], `${row.name} has no element`);
      const tag = await byName[row.name].evaluate((node) => node.tagName);
      assert.equal(tag, tags[row.kind], row.name);
    }
  });

  it('places each control where the layout puts it, in its parent\'s box', async () => {
    for (const row of layout.rows) {
      const box = await byName[row.name].evaluate((node, parentIsForm) => {
        const hidden = node.hidden;
        node.hidden = false; // a hidden label has no box to measure; its row still holds
        const parent = parentIsForm ? node.closest('.quendal-form') : node.parentElement;
        const own = node.getBoundingClientRect();
        const origin = parent.getBoundingClientRect();
        const result = {left: own.left - origin.left, top: own.top - origin.top,
          width: own.width, height: own.height};
        node.hidden = hidden;
        return result;
      }, row.parent === null);
      assert.equal(box.left, row.left, `${row.name} left`);
      assert.equal(box.top, row.top, `${row.name} top`);
      assert.equal(box.height, row.height, `${row.name} height`);
      if (row.autoSize) {
        // An auto-sized box keeps its width unless its text would be clipped.
        assert.ok(box.width >= row.width && box.width <= row.width + 3, `${row.name} width ${box.width}`);
      } else {
        assert.equal(box.width, row.width, `${row.name} width`);
      }
    }
  });

  it('shows the client area at the layout\'s size, titled by the form\'s caption', async () => {
    const form = await program.page.$eval('.quendal-form', (node) => {
      const box = node.getBoundingClientRect();
      return {width: box.width, height: box.height, title: document.title};
    });
    assert.deepEqual(form, {width: layout.clientWidth, height: layout.clientHeight, title: layout.caption});
  });

  it('shows every caption of the layout as text in the layout\'s face', async () => {
    for (const row of layout.rows.filter((candidate) => candidate.text !== '')) {
      const shown = await byName[row.name].evaluate((node) => ({
        text: node.tagName === 'DIV' && node.getAttribute('role') === 'group'
          ? node.firstChild.textContent : node.textContent,
        face: getComputedStyle(node).fontFamily.replace(/"/g, ''),
      }));
      assert.equal(shown.text, row.text, row.name);
      assert.equal(shown.face, 'Tahoma', row.name);
    }
    const drawn = await program.page.evaluate(() => document.fonts.check('11px Tahoma') &&
      [...document.fonts].some((face) => face.family === 'Tahoma' && face.status === 'loaded'));
    assert.ok(drawn, 'the layout\'s face is the page\'s own, loaded');
  });

  it('loads only its own folder\'s files, under a policy that lets nothing else in', async () => {
    const own = new Set(['/index.html', '/Quendal.js', '/Quendal.wasm', '/tahoma.ttf', '/tahomabd.ttf', '/quendal.css',
      '/quendal.svg', '/quendal.webmanifest', '/favicon.ico']);
    for (const request of program.served.requests) {
      assert.ok(own.has(request), `asked for ${request}`);
    }
    const policy = await program.page.$eval('meta[http-equiv="Content-Security-Policy"]',
      (node) => node.content);
    assert.match(policy, /default-src 'none'/);
    assert.match(policy, /connect-src 'self'/);
    assert.doesNotMatch(policy, /'unsafe-inline'|'unsafe-eval'|https?:/);
    assert.deepEqual(program.errors, []);
  });
});
