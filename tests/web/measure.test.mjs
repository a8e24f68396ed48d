// A measurement timed by the key events' own times, the rate against the
// conformance probe, and each of Calc's four errors in the page's error box.

import {after, before, beforeEach, describe, it} from 'node:test';
import assert from 'node:assert/strict';
import {Keys, browserName, calcWith, controlState, escapesApart, layoutRows, openProgram, probeAnswers,
  reloadProgram} from './harness.mjs';

const timeOfDay = /^(\d\d):(\d\d):(\d\d)\.(\d\d\d)$/;

function millisecondsOfDay(text) {
  const [, hours, minutes, seconds, ms] = timeOfDay.exec(text).map(Number);
  return ((hours * 60 + minutes) * 60 + seconds) * 1000 + ms;
}

describe('a measurement on the page', () => {
  let program;
  let layout;
  let byName;
  let keys;

  // A measurement of interval s by Escape; returns the labels, the elapsed label's count and
  // the interval between the two key-downs as the page saw them.
  const measure = async (interval) => {
    await program.page.evaluate(() => {
      window.keyTimesSeen = [];
    });
    await escapesApart(program.page, keys, interval);
    const seen = await program.page.evaluate(() => window.keyTimesSeen);
    const elapsed = (await controlState(byName.Label3)).text;
    return {
      start: (await controlState(byName.Label1)).text,
      end: (await controlState(byName.Label2)).text,
      elapsed,
      elapsedMs: Number(elapsed.replace(/ msec$/, '').replace(/,/g, '')),
      seenMs: seen[seen.length - 1] - seen[0],
    };
  };

  // The box closes in a task of its own, after the key or click that closed it.
  const boxClosed = () => program.page.waitForFunction(
    () => document.querySelector('dialog.quendal-error-box') === null, {timeout: 5000});

  const calc = (text) => calcWith(byName, text);

  before(async () => {
    layout = await layoutRows();
    // Each key-down's time as the page sees it, before the program does.
    program = await openProgram({beforeLoad: (page) => page.evaluateOnNewDocument(() => {
      window.keyTimesSeen = [];
      window.addEventListener('keydown', (event) => window.keyTimesSeen.push(event.timeStamp), true);
    })});
    keys = await Keys.of(program.page);
  });
  beforeEach(async () => {
    byName = await reloadProgram(program.page, layout);
  });
  after(() => program?.close());

  it('takes the key presses\' own times: the elapsed ms are their interval', async () => {
    for (const interval of [1.2345, 0.0504, 2.001]) {
      const shown = await measure(interval);
      const elapsed = shown.elapsedMs;
      if (keys.timed) {
        assert.ok(Math.abs(elapsed - interval * 1000) <= 1, `${shown.elapsed} for ${interval} s`);
      }
      assert.ok(Math.abs(elapsed - shown.seenMs) <= 1, `${shown.elapsed} for key-downs ${shown.seenMs} ms apart`);
      assert.match(shown.start, timeOfDay);
      assert.match(shown.end, timeOfDay);
      // The end time of day is counted on from the start's by the elapsed ms while the clock
      // agrees with that (each clock is cut to the ms on its own, and Firefox coarsens each to
      // 1 ms for privacy): end less start is the elapsed time exactly.
      const dayMs = 24 * 60 * 60 * 1000;
      const span = (millisecondsOfDay(shown.end) - millisecondsOfDay(shown.start) + dayMs) % dayMs;
      assert.equal(span, elapsed, `${shown.start} to ${shown.end} for ${shown.elapsed}`);
    }
  });

  it('shows the rate the conformance probe gives, for texts of every kind', async () => {
    const shown = await measure(4.0);
    const elapsed = shown.elapsedMs;
    const texts = ['8', '7.5', '-2', '1e1', ' 12', '0', '123456789', '3.14159265358979'];
    const answers = probeAnswers(texts.map((text) => ({text, elapsed})));
    for (const [index, text] of texts.entries()) {
      await calc(text);
      assert.equal((await controlState(byName.Label10)).text, answers[index].ok, `Calc of "${text}"`);
    }
  });

  // A text that is not a number, 0 beats over 0 ms, beats over 0 ms, and too many beats. A
  // measurement of 0 ms takes two key-downs stamped with the same ms.
  const errorCases = [
    {text: 'abc', interval: 1.0, error: 'EConvertError'},
    {text: '0', interval: 0, error: 'EInvalidOp'},
    {text: '8', interval: 0, error: 'EZeroDivide'},
    {text: '1e39', interval: 1.0, error: 'EOverflow'},
  ];
  const timedKeys = browserName() === 'chromium';
  for (const zero of [false, true]) {
    const cases = errorCases.filter((testCase) => (testCase.interval === 0) === zero);
    const names = cases.map((testCase) => testCase.error).join(' and ');
    const skip = zero && !timedKeys && 'this browser takes no key event times for a 0 ms measurement';
    it(`shows ${names} in a modal box, and goes on as before after OK`, {skip}, async () => {
      await showsErrors(cases);
    });
  }

  const showsErrors = async (cases) => {
    for (const [index, testCase] of cases.entries()) {
      // The first case has the page beforeEach has just loaded.
      if (index > 0) {
        byName = await reloadProgram(program.page, layout);
      }
      const shown = await measure(testCase.interval);
      const elapsed = shown.elapsedMs;
      const [answer] = probeAnswers([{text: testCase.text, elapsed}]);
      assert.equal(answer.error, testCase.error, `the probe's answer for ${testCase.text}`);
      // Where a rate can be had, it is shown before the error; the error leaves it.
      if (elapsed > 0) {
        await calc('8');
      }
      const before = (await controlState(byName.Label10)).text;
      await calc(testCase.text);
      const box = await program.page.waitForSelector('dialog.quendal-error-box[open]');
      const seen = await box.evaluate((dialog) => ({
        caption: dialog.querySelector('.quendal-error-caption').textContent,
        message: dialog.querySelector('.quendal-error-message').textContent,
        icon: dialog.querySelector('.quendal-error-icon') !== null,
        buttons: [...dialog.querySelectorAll('button')].map((button) => button.textContent),
        focused: document.activeElement.textContent,
        modal: dialog.matches(':modal'),
      }));
      assert.deepEqual(seen, {caption: 'Quendal', message: answer.message + '.', icon: true,
        buttons: ['OK'], focused: 'OK', modal: true}, testCase.error);
      // While the box is up the window takes no input: Escape closes the box, not the measurement.
      await keys.escape();
      await boxClosed();
      assert.ok((await controlState(byName.bCalc)).focused, 'the focus is back on Calc');
      assert.equal((await controlState(byName.Label10)).text, before, 'the rate stays as it was');
      assert.ok((await controlState(byName.bStart)).enabled, 'the window is as it was');
    }
  };

  it('shows the box of a million-character beat text whole, and the window goes on', async () => {
    await measure(1.0);
    const text = 'x'.repeat(1000000);
    await byName.Edit1.evaluate((node, value) => {
      node.value = value;
    }, text);
    await byName.bCalc.click();
    const box = await program.page.waitForSelector('dialog.quendal-error-box[open]');
    const message = await box.evaluate((dialog) => {
      const node = dialog.querySelector('.quendal-error-message');
      const shown = dialog.getBoundingClientRect();
      return {length: node.textContent.length, fits: shown.bottom <= innerHeight && shown.right <= innerWidth};
    });
    const [answer] = probeAnswers([{text, elapsed: 1000}]);
    assert.equal(message.length, answer.message.length + 1);
    assert.ok(message.fits, 'the box fits the page; its message scrolls');
    await program.page.click('dialog.quendal-error-box button');
    await boxClosed();
    await byName.Edit1.evaluate((node) => {
      node.value = '8';
    });
    await byName.bCalc.click();
    assert.match((await controlState(byName.Label10)).text, /^\d+\.\d\d$/);
  });

  it('copies the whole box by Ctrl+C, and closes it by OK', async () => {
    await measure(1.0);
    await calc('x');
    await program.page.waitForSelector('dialog.quendal-error-box[open]');
    await program.page.evaluate(() => {
      document.addEventListener('copy', (event) => {
        window.copiedByTest = event.clipboardData.getData('text/plain');
      });
    });
    await keys.press('c', {code: 'KeyC', keyCode: 67, modifiers: 2});
    const text = await program.page.evaluate(() => window.copiedByTest);
    const [answer] = probeAnswers([{text: 'x', elapsed: 1000}]);
    const rule = '---------------------------';
    assert.equal(text, [rule, 'Quendal', rule, answer.message + '.', rule, 'OK   ', rule, ''].join('\n'));
    await program.page.click('dialog.quendal-error-box button');
    await boxClosed();
    assert.ok((await controlState(byName.bCalc)).focused, 'the focus is back on Calc');
  });
});
