// The window's behaviour on the page's own controls: the states of a
// measurement by button and by Escape from every focus, the Tab cycle and the
// focus rules, and End, after which the page runs nothing of the program.

import {after, before, beforeEach, describe, it} from 'node:test';
import assert from 'node:assert/strict';
import {Keys, browserName, controlState, formFocused, layoutRows, openProgram, reloadProgram} from
  './harness.mjs';

// Which controls a user can use in each state of the window.
const states = {
  initial: {bStart: true, bStop: false, bCalc: false, Edit1: false, Label1: false, Label2: false,
    Label3: false, Label12: false},
  measuring: {bStart: false, bStop: true, bCalc: false, Edit1: false, Label1: true, Label2: false,
    Label3: false, Label12: false},
  stopped: {bStart: true, bStop: false, bCalc: true, Edit1: true, Label1: true, Label2: true,
    Label3: true, Label12: true},
};

async function assertState(byName, expected, when) {
  for (const [name, usable] of Object.entries(states[expected])) {
    const state = await controlState(byName[name]);
    const seen = name.startsWith('Label') ? state.visible : state.enabled;
    assert.equal(seen, usable, `${name} in the ${expected} state, ${when}`);
  }
}

describe('the window on the page', () => {
  let program;
  let layout;
  let byName;
  let keys;

  const reload = async () => {
    byName = await reloadProgram(program.page, layout);
  };

  before(async () => {
    layout = await layoutRows();
    program = await openProgram();
    keys = await Keys.of(program.page);
  });
  beforeEach(reload);
  after(() => program?.close());

  it('opens with Start focused and only Start and End usable', async () => {
    await assertState(byName, 'initial', 'as the window opens');
    assert.ok((await controlState(byName.bStart)).focused);
    assert.ok((await controlState(byName.bEnd)).enabled);
  });

  it('measures by the buttons: Start, then Stop, each handing the focus to the window', async () => {
    await byName.bStart.click();
    await assertState(byName, 'measuring', 'after a click on Start');
    await byName.bStop.click();
    await assertState(byName, 'stopped', 'after a click on Stop');
    await byName.bStart.click();
    await assertState(byName, 'measuring', 'after Start again');
  });

  it('toggles the measurement by Escape from every place the focus can be', async () => {
    // The focus on each control that can take it in the stopped state, on the window, on the page.
    const places = ['bStart', 'bEnd', 'Edit1', 'bCalc', 'form', 'page'];
    let expected = 'initial';
    for (const place of places) {
      if (expected !== 'stopped') {
        await keys.escape();
        await keys.escape();
        expected = 'stopped';
      }
      if (place === 'form') {
        await program.page.$eval('.quendal-form', (node) => node.focus());
      } else if (place === 'page') {
        await program.page.evaluate(() => document.activeElement.blur());
      } else {
        await byName[place].focus();
      }
      await keys.escape();
      await assertState(byName, 'measuring', `Escape with the focus on ${place}`);
      await keys.escape();
      await assertState(byName, 'stopped', `Escape again from ${place}`);
    }
  });

  it('gives the focus to the window when the focused button disables itself', async () => {
    await keys.press(' ', {code: 'Space', keyCode: 32, text: ' '});
    await assertState(byName, 'measuring', 'after Space on Start');
    assert.ok(await formFocused(program.page), 'the window has the focus');
    assert.ok(!(await controlState(byName.bStop)).focused, 'Stop did not take it');
  });

  it('moves by Tab and Shift+Tab through the usable controls in the layout\'s order', async () => {
    await keys.escape();
    await keys.escape(); // stopped: Start, End, the beat box and Calc are usable
    await byName.bStart.focus();
    const forward = [];
    for (let step = 0; step < 5; ++step) {
      await keys.tab();
      forward.push(await program.page.evaluate(() => document.activeElement.textContent ||
        document.activeElement.tagName));
    }
    assert.deepEqual(forward, ['End', 'INPUT', 'Calc', 'Start', 'End']);
    await keys.tab(true);
    assert.ok((await controlState(byName.bStart)).focused, 'Shift+Tab from End goes to Start');
  });

  it('presses the focused button by Enter, and moves between buttons by the arrows', async () => {
    await keys.press('Enter', {keyCode: 13, text: '\r'});
    await assertState(byName, 'measuring', 'after Enter on Start');
    await keys.escape();
    await byName.bStart.focus();
    await keys.press('ArrowRight', {keyCode: 39});
    assert.ok((await controlState(byName.bEnd)).focused, 'Right from Start skips the disabled Stop');
  });

  it('selects the beat box\'s text when Tab brings the focus to it', async () => {
    await keys.escape();
    await keys.escape();
    await byName.Edit1.type('12');
    await byName.bEnd.focus();
    await keys.tab();
    const selected = await byName.Edit1.evaluate((node) => [node.selectionStart, node.selectionEnd]);
    assert.deepEqual(selected, [0, 2]);
  });

  // Firefox hands a page's own paste event an empty clipboard of its own.
  const pasteSkip = browserName() === 'firefox' && 'Firefox gives a synthetic paste no clipboard data';
  it('keeps the first line of a pasted text with line breaks', {skip: pasteSkip}, async () => {
    await keys.escape();
    await keys.escape();
    await byName.Edit1.focus();
    const text = await byName.Edit1.evaluate((node) => {
      const data = new DataTransfer();
      data.setData('text/plain', '7.5\r\n8\n9');
      node.dispatchEvent(new ClipboardEvent('paste', {clipboardData: data, bubbles: true, cancelable: true}));
      return node.value;
    });
    assert.equal(text, '7.5');
  });

  it('measures with the keyboard alone, as a user of the page does', async () => {
    await keys.escape();
    await new Promise((resolve) => setTimeout(resolve, 200));
    await keys.escape();
    assert.ok(await formFocused(program.page), 'Stop handed the focus to the window');
    await keys.tab(); // Start
    await keys.tab(); // End
    await keys.tab(); // the beat box
    assert.ok((await controlState(byName.Edit1)).focused, 'Tab reaches the beat box');
    await program.page.keyboard.type('8');
    await keys.tab();
    assert.ok((await controlState(byName.bCalc)).focused, 'Tab reaches Calc');
    await keys.press(' ', {code: 'Space', keyCode: 32, text: ' '});
    assert.match((await controlState(byName.Label10)).text, /^\d+\.\d\d$/);
  });

  it('toggles on every key-down of a held Escape and stays consistent', async () => {
    for (let press = 0; press < 11; ++press) {
      await keys.press('Escape', {keyCode: 27, autoRepeat: press > 0});
    }
    await assertState(byName, 'measuring', 'after 11 key-downs');
    await keys.escape();
    await assertState(byName, 'stopped', 'after one more');
  });

  it('ends the program by End: the page says so and runs nothing more', async () => {
    await byName.bEnd.click();
    await program.page.waitForSelector('.quendal-notice');
    const ended = await program.page.evaluate(() => ({
      notice: document.querySelector('.quendal-notice').textContent,
      form: document.querySelector('.quendal-form'),
    }));
    assert.match(ended.notice, /ended/);
    assert.equal(ended.form, null, 'the window is gone');
    await keys.escape();
    assert.equal(await program.page.$('.quendal-form'), null, 'Escape brings nothing back');
    assert.deepEqual(program.errors, []);
  });
});
