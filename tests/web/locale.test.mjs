// The separators from the browser's language: Chromium started in German, as
// a German desktop starts it, and a change of language while the page is open.

import {after, before, describe, it} from 'node:test';
import assert from 'node:assert/strict';
import {Keys, calcWith, controlState, controls, escapesApart, layoutRows, openProgram, probeAnswers,
  reloadProgram} from './harness.mjs';

describe('the page in the browser\'s language', () => {
  let program;
  let byName;
  let keys;

  const measure = (interval) => escapesApart(program.page, keys, interval);
  const calc = (text) => calcWith(byName, text);

  before(async () => {
    program = await openProgram({env: {LANGUAGE: 'de_DE', LANG: 'de_DE.UTF-8', LC_ALL: ''}});
    byName = await controls(program.page, await layoutRows());
    keys = await Keys.of(program.page);
  });
  after(() => program?.close());

  it('writes and reads German separators when the browser speaks German', async () => {
    assert.equal(await program.page.evaluate(() => navigator.language), 'de-DE');
    // Away from a hundred's edge: each key's time is cut to the ms, so the
    // elapsed ms may read one either side of the keys' interval.
    await measure(1.55);
    const elapsed = (await controlState(byName.Label3)).text;
    assert.match(elapsed, /^1\.5\d\d msec$/);
    assert.match((await controlState(byName.Label1)).text, /^\d\d:\d\d:\d\d\.\d\d\d$/);
    const ms = Number(elapsed.replace(/\D/g, ''));
    const [answer] = probeAnswers([{text: '7,5', elapsed: ms, decimal: ','}]);
    assert.match(answer.ok, /,/);
    assert.equal(await calc('7,5'), answer.ok);
  });

  it('has the language\'s separators for a key pressed before the window\'s first frame', async () => {
    // The settings are filled after the first frame, or by the first input event before it.
    // Finnish writes its times with points: a start time with colons was formatted unfilled.
    await program.page.evaluateOnNewDocument(() => {
      Object.defineProperty(navigator, 'language', {get: () => 'fi-FI', configurable: true});
      new MutationObserver((changes, observer) => {
        if (document.querySelector('.quendal-form:not([hidden])')) {
          observer.disconnect();
          document.dispatchEvent(new KeyboardEvent('keydown', {key: 'Escape', keyCode: 27, bubbles: true}));
        }
      }).observe(document, {subtree: true, childList: true, attributes: true});
    });
    byName = await reloadProgram(program.page, await layoutRows());
    assert.match((await controlState(byName.Label1)).text, /^\d\d\.\d\d\.\d\d\.\d\d\d$/);
    await new Promise((resolve) => setTimeout(resolve, 1100));
    await keys.escape();
    assert.match((await controlState(byName.Label3)).text, /^1\u00a0\d\d\d msec$/);
  });

  it('takes the new language\'s separators when the language changes', async () => {
    await program.page.evaluate(() => {
      Object.defineProperty(navigator, 'language', {get: () => 'en-US', configurable: true});
      window.dispatchEvent(new Event('languagechange'));
    });
    await measure(1.25);
    const elapsed = (await controlState(byName.Label3)).text;
    assert.match(elapsed, /^1,2\d\d msec$/);
    const ms = Number(elapsed.replace(/\D/g, ''));
    const [answer] = probeAnswers([{text: '7.5', elapsed: ms}]);
    assert.equal(await calc('7.5'), answer.ok);
    assert.deepEqual(program.errors, []);
  });
});
