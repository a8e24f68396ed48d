// What a screen reader finds on the page: every label as text, the buttons and
// the beat box by their roles, and the rate in a polite live region, so that
// the new rate is announced after Calc.

import {after, before, describe, it} from 'node:test';
import assert from 'node:assert/strict';
import {Keys, controls, layoutRows, openProgram} from './harness.mjs';

// The accessibility tree's nodes, as Chromium gives them to assistive technology.
async function accessibleNodes(page) {
  const session = await page.createCDPSession();
  const {nodes} = await session.send('Accessibility.getFullAXTree');
  await session.detach();
  return nodes.filter((node) => !node.ignored);
}

const property = (node, name) => node.properties?.find((candidate) => candidate.name === name)?.value.value;

describe('the page for a screen reader', () => {
  let program;
  let layout;
  let byName;

  before(async () => {
    layout = await layoutRows();
    program = await openProgram();
    byName = await controls(program.page, layout);
  });
  after(() => program?.close());

  it('reads every shown label as text and every button by its caption', async () => {
    const nodes = await accessibleNodes(program.page);
    const texts = nodes.filter((node) => node.role?.value === 'StaticText').map((node) => node.name?.value);
    const buttons = nodes.filter((node) => node.role?.value === 'button').map((node) => node.name?.value);
    for (const row of layout.rows.filter((candidate) => candidate.kind === 'Label' && candidate.text !== '')) {
      if (row.name === 'Label12') {
        continue; // hidden until a measurement stops
      }
      assert.ok(texts.includes(row.text.trim()) || texts.includes(row.text), `${row.name}: ${row.text}`);
    }
    assert.deepEqual(buttons.sort(), ['Calc', 'End', 'Start', 'Stop']);
    assert.ok(nodes.some((node) => node.role?.value === 'textbox'), 'the beat box');
  });

  it('holds the rate in a polite live region that shows the new rate after Calc', async () => {
    const keys = await Keys.of(program.page);
    await keys.escape();
    await new Promise((resolve) => setTimeout(resolve, 300));
    await keys.escape();
    await byName.Edit1.type('8');
    await byName.bCalc.click();
    const nodes = await accessibleNodes(program.page);
    const live = nodes.filter((node) => property(node, 'live') === 'polite' && node.role?.value === 'group');
    assert.equal(live.length, 1, 'one live region');
    const region = await byName.GroupBox1.evaluate((node) => ({
      live: node.getAttribute('aria-live'), atomic: node.getAttribute('aria-atomic'), text: node.textContent,
    }));
    const rate = await byName.Label10.evaluate((node) => node.textContent);
    assert.match(rate, /^\d+\.\d\d$/);
    assert.deepEqual(region, {live: 'polite', atomic: 'true', text: `Beat Rate${rate}times / Min.`});
    const byId = new Map(nodes.map((node) => [node.nodeId, node]));
    const inRegion = [];
    const collect = (node) => {
      inRegion.push(node.name?.value);
      for (const child of node.childIds ?? []) {
        if (byId.has(child)) {
          collect(byId.get(child));
        }
      }
    };
    collect(live[0]);
    assert.ok(inRegion.includes(rate), `the rate ${rate} is in the live region: ${inRegion}`);
  });
});
