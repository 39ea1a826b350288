#!/usr/bin/env node
// The web game in headless Chromium, as a phone's player meets it, in a 405x720 portrait
// viewport with touch:
//   node page_test.js WEB_DIR NATIVE_PROGRAM SCRIPT WORK_DIR
// - the page loads with no console error, draws the privacy panel and then the menu (each
//   picture nearer the native program's own picture of that screen than of the other);
// - taps (touches at the buttons' places) go through the first launch into level 1, and a drag
//   moves the runner;
// - progress survives a reload (the privacy terms and the name the game stored);
// - the bot wins level 1 in the page; the play-through SCRIPT passes in the page.
// Each failure is one line; exit 1. The pictures it took are left in WORK_DIR.
'use strict';
const childProcess = require('child_process');
const fs = require('fs');
const path = require('path');
const { serve, launch, openTab, waitFor } = require('./browser');
const png = require('./png');

const kWidth = 405, kHeight = 720;
const [webDir, native, scriptFile, work] = process.argv.slice(2);
fs.mkdirSync(work, { recursive: true });

function nativePicture(name, frames, acceptedTerms) {
  const prefs = path.join(work, `${name}.db`);
  fs.rmSync(prefs, { force: true });
  const run = (args) => childProcess.execFileSync(native, args, {
    env: { ...process.env, SDL_VIDEODRIVER: 'offscreen' }, stdio: ['ignore', 'ignore', 'pipe'] });
  if (acceptedTerms) run(['prefs', 'set', 'PP', '10', '--prefs', prefs]);
  const file = path.join(work, `native-${name}.png`);
  run(['--frames', String(frames), '--window', `${kWidth}x${kHeight}`, '--screenshot', file, '--prefs', prefs]);
  return png.decode(fs.readFileSync(file));
}

async function main() {
  const privacyRef = nativePicture('privacy', 120, false);
  const menuRef = nativePicture('menu', 400, true);
  const server = await serve(webDir, { '/play.script': scriptFile });
  const origin = `http://127.0.0.1:${server.address().port}`;
  const chromium = await launch(kWidth, kHeight);
  let tab;
  const failures = [];
  const check = (ok, line) => {
    if (!ok) failures.push(line);
    console.log(`${ok ? 'ok  ' : 'FAIL'} ${line}`);
  };
  try {
    tab = await openTab(chromium.port, kWidth, kHeight);
    const settle = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
    const probe = async (object = '', key = '') => JSON.parse(await tab.evaluate(
      `Module.ccall('thumparo_probe', 'string', ['string', 'string'], ${JSON.stringify([object, key])})`));
    const shown = async (object) => {
      const state = await probe(object);
      return state.object && state.object.active ? state : null;
    };
    // Where a player touches a UI object: its middle, in the page's pixels (the game's y is up).
    const placeOf = async (object) => {
      const state = await waitFor(() => shown(object), 15000, `${object} to show`);
      const [x, y] = state.object.screen;
      const [w, h] = state.screen;
      return [x / w * kWidth, (1 - y / h) * kHeight];
    };
    // A player waits for a full-screen advert (which comes a moment after a tap) to end before
    // tapping on.
    const tap = async (object) => {
      await settle(500);
      await waitFor(async () => !(await probe()).advert, 15000, 'the advert to end');
      const at = await placeOf(object);
      await tab.touch('touchStart', [at]);
      await new Promise((resolve) => setTimeout(resolve, 80));
      await tab.touch('touchEnd', []);
    };
    const picture = async (name) => {
      const shot = await tab.screenshot();
      fs.writeFileSync(path.join(work, `browser-${name}.png`), shot);
      return png.decode(shot);
    };
    const open = async (query) => {
      await tab.client.Page.navigate({ url: `${origin}/?nocache${query}` });
      await waitFor(() => tab.evaluate('typeof Module !== "undefined" && Module.calledRun === true'),
                    60000, 'the game to start');
    };
    const forget = () => tab.client.Storage.clearDataForOrigin({ origin, storageTypes: 'all' });

    // A first launch.
    await tab.client.Page.navigate({ url: `${origin}/` });
    await forget();
    const startedAt = Date.now();
    await open('');
    await waitFor(() => shown('Privacy_Pan'), 30000, 'the privacy panel');
    console.log(`     first frame of the menu ${Date.now() - startedAt} ms after the page was asked for`);
    await settle(1500);
    let seen = await picture('privacy');
    const privacyNear = png.difference(seen, privacyRef), privacyFar = png.difference(seen, menuRef);
    check(privacyNear < privacyFar && privacyNear < 20,
          `the privacy panel is drawn (difference ${privacyNear.toFixed(1)} from the native one, ${privacyFar.toFixed(1)} from the menu)`);

    await tap('Accept_Privacy');
    await waitFor(() => shown('MainMenu_Pannel'), 15000, 'the main menu after the terms');
    await settle(2500);
    seen = await picture('menu');
    const menuNear = png.difference(seen, menuRef), menuFar = png.difference(seen, privacyRef);
    check(menuNear < menuFar && menuNear < 20,
          `the menu is drawn after the terms (difference ${menuNear.toFixed(1)} from the native one, ${menuFar.toFixed(1)} from the privacy panel)`);

    for (const button of ['Play_Btn', 'Mode_Levels', 'SelectLevels:1']) await tap(button);
    const level = await waitFor(async () => ((await probe()).scene === '1' ? true : null), 20000, 'level 1')
      .catch(() => false);
    check(level, 'taps go through the first launch into level 1');

    // The level's play button starts the run; then a drag to the right, in the middle of the
    // screen, moves the runner to the right.
    await tap('Tap_Play_btn');
    await settle(300);
    const [startX, startZ] = (await probe('Player')).object.world.filter((_, i) => i !== 1);
    await tab.touch('touchStart', [[120, 380]]);
    for (let step = 1; step <= 15; ++step) {
      await tab.touch('touchMove', [[120 + step * 10, 380]]);
      await settle(40);
    }
    await settle(300);
    const [endX, endZ] = (await probe('Player')).object.world.filter((_, i) => i !== 1);
    await tab.touch('touchEnd', []);
    check(endX - startX > 0.3,
          `a drag moves the runner (x ${startX.toFixed(2)} to ${endX.toFixed(2)}, z ${startZ.toFixed(1)} to ${endZ.toFixed(1)})`);
    await picture('level');

    // Progress survives a reload: the terms stay accepted.
    await settle(1000);
    await open('');
    await waitFor(() => probe('', 'PP').then((state) => state.scene === 'MenuManger'), 20000, 'the menu');
    const kept = await probe('Privacy_Pan', 'PP');
    check(kept.pref === 10 && !(kept.object && kept.object.active),
          `progress survives a reload (PP ${kept.pref}, privacy panel ${kept.object && kept.object.active ? 'shown' : 'not shown'})`);

    // The bot plays level 1 in the page.
    await forget();
    tab.lines.length = 0;
    await open('&scene=1&autoplay');
    const outcome = await waitFor(() => tab.lines.find((line) => /^level 1: /.test(line)), 120000,
                                  'the bot\'s outcome of level 1').catch((error) => error.message);
    check(/^level 1: won/.test(outcome), `the bot wins level 1 in the page (${outcome})`);

    // A play-through script in the page.
    await forget();
    tab.lines.length = 0;
    await open('&script=play.script');
    const ran = await waitFor(() => tab.lines.find((line) => / lines ran in /.test(line)) ||
                                    tab.lines.find((line) => /^play\.script|^\/page\.script:\d+/.test(line)),
                              180000, 'the script to end').catch((error) => error.message);
    check(/ lines ran in /.test(ran), `the script ${path.basename(scriptFile)} passes in the page (${ran})`);

    check(tab.errors.length === 0, `no console errors${tab.errors.length ? ': ' + tab.errors.slice(0, 5).join(' | ') : ''}`);
  } catch (error) {
    failures.push(error.message);
    console.log(`FAIL ${error.message}`);
    if (tab) console.log(tab.lines.filter((line) => /thumparo:/.test(line)).concat(tab.lines.slice(-5)).join('\n'));
  } finally {
    if (tab) await tab.client.close().catch(() => {});
    await chromium.close();
    server.close();
  }
  process.exit(failures.length ? 1 : 0);
}

main().catch((error) => {
  console.log(`FAIL ${error.stack}`);
  process.exit(1);
});
