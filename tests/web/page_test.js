#!/usr/bin/env node
// The web game in headless Chromium, as a phone's player meets it, in a 405x720 portrait
// viewport with touch:
//   node page_test.js WEB_DIR NATIVE_PROGRAM SCRIPT WORK_DIR
// - the page loads with no console error, draws the privacy panel and then the menu (each
//   picture nearer the native program's own picture of that screen than of the other);
// - Esc and the browser's Back button go back as the desktop's Esc does; turned to landscape and
//   back the canvas follows the screen and the menu keeps its anchoring;
// - taps (touches at the buttons' places) go through the first launch into level 1, and a drag
//   moves the runner;
// - sound starts on the first touch, and the music switch holds across a reload;
// - progress survives a reload (the privacy terms the player accepted); a browser with no
//   storage gives the desktop's one notice and the game plays on;
// - the bot wins level 1 in the page, and what it meets buzzes through the browser's vibration
//   call; the play-through SCRIPT passes in the page;
// - the manifest is there and the service worker keeps the game for a start with no network.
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
  if (acceptedTerms) run(['--prefs', prefs, 'prefs', 'set', 'PP', '10']);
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
    // No game runs while its storage is cleared: a save under way would find its database gone.
    const forget = async () => {
      await tab.client.Page.navigate({ url: 'about:blank' });
      await tab.client.Storage.clearDataForOrigin({ origin, storageTypes: 'all' });
    };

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

    // Sound waits for the first touch: a phone's browser holds it back until then (headless
    // Chromium does not, so the test holds it back as a phone would).
    const audioState = () => tab.evaluate('Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : "none"');
    const untouched = await tab.evaluate(
      'Module.SDL2.audioContext.suspend().then(() => Module.SDL2.audioContext.state)').catch((error) => error.message);
    await tap('Accept_Privacy');
    const running = await waitFor(async () => ((await audioState()) === 'running' ? true : null), 5000, 'sound')
      .catch(() => false);
    check(untouched === 'suspended' && running, `sound starts on the first touch (${untouched} before it)`);
    await waitFor(() => shown('MainMenu_Pannel'), 15000, 'the main menu after the terms');
    await settle(2500);
    seen = await picture('menu');
    const menuNear = png.difference(seen, menuRef), menuFar = png.difference(seen, privacyRef);
    check(menuNear < menuFar && menuNear < 20,
          `the menu is drawn after the terms (difference ${menuNear.toFixed(1)} from the native one, ${menuFar.toFixed(1)} from the privacy panel)`);

    // Esc and the browser's Back button go back as a phone's back key does: from the mode panel
    // to the main panel, and the page stays.
    await tab.evaluate('window.stayed = true');
    const backTo = async (goBack, how) => {
      await tap('Play_Btn');
      await waitFor(() => shown('Mode_Pan'), 10000, 'the mode panel');
      // An advert a tap brought takes the back key first, as on the desktop.
      await settle(500);
      await waitFor(async () => !(await probe()).advert, 15000, 'the advert to end');
      await goBack();
      const back = await waitFor(() => shown('MainMenu_Pannel'), 10000, 'the main panel')
        .then(() => true).catch(() => false);
      const stayed = await tab.evaluate('window.stayed === true').catch(() => false);
      check(back && stayed && !(await shown('Mode_Pan')),
            `${how} goes back from the mode panel to the main panel (${stayed ? 'on the page' : 'the page was left'})`);
    };
    await backTo(() => tab.key('Escape', 27), 'Esc');
    await backTo(async () => {
      const history = await tab.client.Page.getNavigationHistory();
      await tab.client.Page.navigateToHistoryEntry({ entryId: history.entries[history.currentIndex - 1].id });
    }, 'the browser\'s Back');

    // A turn to landscape and back: the canvas follows the screen, the menu keeps to its corners,
    // and back in portrait it is drawn as before.
    const turn = async (width, height, type, angle) => {
      await tab.client.Emulation.setDeviceMetricsOverride({ width, height, deviceScaleFactor: 1, mobile: true,
                                                            screenOrientation: { type, angle } });
      return waitFor(async () => {
        const state = await probe('T_Cash_Text_Menu');
        return state.screen[0] === width && state.screen[1] === height ? state : null;
      }, 10000, `the game's screen at ${width}x${height}`).catch(() => null);
    };
    const wide = await turn(kHeight, kWidth, 'landscapePrimary', 90);
    const cashAt = wide && wide.object.screen;
    check(wide && cashAt[0] >= 0 && cashAt[0] <= kHeight && cashAt[1] > kWidth * 0.8 && cashAt[1] <= kWidth,
          `turned to landscape the game draws at ${kHeight}x${kWidth} with the cash counter at the top (${cashAt ? cashAt.map((v) => v.toFixed(0)).join(', ') : 'no answer'})`);
    await settle(500);
    await picture('menu-landscape');
    const tall = await turn(kWidth, kHeight, 'portraitPrimary', 0);
    await settle(1000);
    seen = await picture('menu-turned-back');
    const turnedNear = png.difference(seen, menuRef);
    check(tall && turnedNear < 20, `turned back to portrait the menu is drawn as before (difference ${turnedNear.toFixed(1)})`);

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

    // The music switch holds across a reload: off, the tune stays silent once sound is allowed.
    await tap('Setting_Btn');
    await tap('Music_OFF');
    await tap('True_Back_Ads:MainMenu_Pannel');
    await settle(1000);
    await open('');
    await waitFor(() => shown('MainMenu_Pannel'), 20000, 'the menu');
    await tap('Setting_Btn');
    await waitFor(async () => ((await audioState()) === 'running' ? true : null), 5000, 'sound').catch(() => false);
    const tune = await probe('BgMusic', 'MusicOn');
    const switchShown = await waitFor(() => shown('Music_On'), 5000, 'the music switch').catch(() => null);
    check(tune.object && tune.object.sound === false && tune.pref === 1 && switchShown,
          `music switched off stays off after a reload (the tune's sound ${tune.object && tune.object.sound}, MusicOn ${tune.pref}, the switch ${switchShown ? 'shows off' : 'does not show off'})`);
    await tap('Music_On');
    const tuneBack = await waitFor(async () => ((await probe('BgMusic')).object.sound ? true : null), 5000, 'the tune')
      .catch(() => false);
    check(tuneBack, 'music switched on again plays the tune');

    // The bot plays level 1 in the page; what the runner meets buzzes, short, through the
    // browser's vibration call.
    await forget();
    tab.lines.length = 0;
    const buzzing = await tab.client.Page.addScriptToEvaluateOnNewDocument({ source:
      'window.buzzes = []; Object.defineProperty(navigator, "vibrate", { configurable: true, ' +
      'value: (ms) => { window.buzzes.push(ms); return true; } });' });
    await open('&scene=1&autoplay');
    // The browser lets a page buzz only once its player has touched it: a key the game does not
    // read stands for that touch.
    await tab.key('a', 65);
    const outcome = await waitFor(() => tab.lines.find((line) => /^level 1: /.test(line)), 120000,
                                  'the bot\'s outcome of level 1').catch((error) => error.message);
    check(/^level 1: won/.test(outcome), `the bot wins level 1 in the page (${outcome})`);
    const buzzes = await tab.evaluate('window.buzzes').catch(() => []);
    check(buzzes.length > 0 && buzzes.every((ms) => ms > 0 && ms <= 100),
          `the run buzzes through the browser's vibration call (${buzzes.length} buzzes, ${buzzes.length ? Math.min(...buzzes) + ' to ' + Math.max(...buzzes) + ' ms' : 'none'})`);
    await tab.client.Page.removeScriptToEvaluateOnNewDocument({ identifier: buzzing.identifier });

    // A play-through script in the page.
    await forget();
    tab.lines.length = 0;
    await open('&script=play.script');
    const ran = await waitFor(() => tab.lines.find((line) => / lines ran in /.test(line)) ||
                                    tab.lines.find((line) => /^play\.script|^\/page\.script:\d+/.test(line)),
                              180000, 'the script to end').catch((error) => error.message);
    check(/ lines ran in /.test(ran), `the script ${path.basename(scriptFile)} passes in the page (${ran})`);

    // A browser that offers no storage (as some private modes do): the desktop's one notice, and
    // the game plays on.
    const { identifier } = await tab.client.Page.addScriptToEvaluateOnNewDocument({
      source: 'Object.defineProperty(window, "indexedDB", { value: undefined });' });
    await open('');
    const refused = await waitFor(async () => {
      const state = await probe('Privacy_Pan');
      return state.notices.length && state.object && state.object.active ? state : null;
    }, 20000, 'the notice over the privacy panel').catch(() => null);
    check(refused && refused.notices.length === 1 &&
          /^Progress can't be saved: the browser offers no storage/.test(refused.notices[0]),
          `storage refused is one notice and the game plays on (${refused ? refused.notices.join(' | ') : 'no notice'})`);
    await tab.client.Page.removeScriptToEvaluateOnNewDocument({ identifier });

    check(tab.errors.length === 0, `no console errors${tab.errors.length ? ': ' + tab.errors.slice(0, 5).join(' | ') : ''}`);

    // Installable and offline: the manifest names the game, its portrait and both icons; the
    // worker keeps this version, and with the network gone the page starts from the cache.
    await forget();
    await tab.client.Page.navigate({ url: `${origin}/` });
    const manifest = await tab.evaluate('fetch("manifest.webmanifest").then((r) => r.json())');
    const sizes = manifest.icons.map((icon) => icon.sizes).sort().join(' ');
    check(manifest.name === 'Thumparo' && manifest.orientation === 'portrait' && sizes === '192x192 512x512',
          `the manifest (${manifest.name}, ${manifest.orientation}, icons ${sizes})`);
    const version = fs.readFileSync(path.join(webDir, 'version.txt'), 'utf8').trim();
    const cached = await waitFor(() => tab.evaluate(
      'navigator.serviceWorker.ready.then(() => caches.keys())').then((keys) =>
      keys.includes(`thumparo-${version}`) ? keys : null), 30000, 'the worker to keep the game')
      .catch(() => null);
    check(cached && cached.length === 1,
          `the service worker keeps this version alone (${cached ? cached.join(', ') : 'nothing'})`);
    await tab.client.Network.enable();
    await tab.client.Network.emulateNetworkConditions({ offline: true, latency: 0,
                                                        downloadThroughput: -1, uploadThroughput: -1 });
    await tab.client.Page.reload({ ignoreCache: false });
    const offline = await waitFor(() => shown('Privacy_Pan').catch(() => null), 30000, 'the game offline')
      .then(() => true).catch(() => false);
    check(offline, 'the game starts with no network');
    await tab.client.Network.emulateNetworkConditions({ offline: false, latency: 0,
                                                        downloadThroughput: -1, uploadThroughput: -1 });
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
