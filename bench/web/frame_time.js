#!/usr/bin/env node
// What a frame of level 1 costs in headless Chromium (WebGL2 on SwiftShader), the bot playing:
//   node frame_time.js WEB_DIR WIDTHxHEIGHT FRAMES [SCALE]
// SCALE is the page's render-scale (the 3D scene's resolution against the canvas: 0.5 to 1, or
// auto, the game's own choice and the default).
// Twice, 3 s into the run, it times FRAMES animation frames:
// - with Chromium's display beat off (no vsync, no frame-rate limit), so they come as fast as
//   the browser can draw them: the frame's cost;
// - on the display's 60 Hz beat, with the game's own work in each (the wasm frame, from
//   emscripten's main-loop hooks: the GL calls only queue there and the browser draws after; off
//   the beat the queue fills and the wasm frame waits for the drawing, so it is timed on it).
// Prints one line:
//   interval_mean_ms X interval_median_ms Y paced_mean_ms Z wasm_mean_ms W
// A failure is one line on stderr; exit 1.
'use strict';
const path = require('path');
const { serve, launch, openTab, waitFor } = require(path.join(__dirname, '../../tests/web/browser'));

const [webDir, size, framesText, scale = 'auto'] = process.argv.slice(2);
const [width, height] = size.split('x').map(Number);
const frames = Number(framesText);

async function Measure(server, flags) {
  const chromium = await launch(width, height, flags);
  let tab;
  try {
    tab = await openTab(chromium.port, width, height);
    const origin = `http://127.0.0.1:${server.address().port}`;
    await tab.client.Page.navigate({ url: `${origin}/?nocache&scene=1&autoplay&render-scale=${encodeURIComponent(scale)}` });
    await waitFor(() => tab.evaluate('typeof Module !== "undefined" && Module.calledRun === true'),
                  60000, 'the game to start');
    await new Promise((resolve) => setTimeout(resolve, 3000));
    return await tab.evaluate(`new Promise((resolve) => {
      const work = [], stamps = [];
      let began = 0;
      Module.preMainLoop = () => { began = performance.now(); };
      Module.postMainLoop = () => { work.push(performance.now() - began); };
      const frame = (now) => {
        stamps.push(now);
        if (stamps.length <= ${frames}) return requestAnimationFrame(frame);
        const gaps = stamps.slice(1).map((stamp, i) => stamp - stamps[i]).sort((a, b) => a - b);
        resolve({ mean: (stamps[stamps.length - 1] - stamps[0]) / ${frames},
                  median: gaps[gaps.length >> 1],
                  wasm: work.reduce((a, b) => a + b, 0) / work.length });
      };
      requestAnimationFrame(frame);
    })`);
  } finally {
    if (tab) await tab.client.close().catch(() => {});
    await chromium.close();
  }
}

async function main() {
  const server = await serve(webDir);
  try {
    const unpaced = await Measure(server, ['--disable-gpu-vsync', '--disable-frame-rate-limit']);
    const paced = await Measure(server, []);
    console.log(`interval_mean_ms ${unpaced.mean} interval_median_ms ${unpaced.median} ` +
                `paced_mean_ms ${paced.mean} wasm_mean_ms ${paced.wasm}`);
  } finally {
    server.close();
  }
}

main().catch((error) => {
  console.error(`frame_time: ${error.message}`);
  process.exit(1);
});
