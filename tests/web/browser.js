// The page served on 127.0.0.1 (a port the system picks) and Debian's Chromium, headless on
// SwiftShader, driven over the DevTools protocol in a phone's portrait viewport with touch.
'use strict';
const CDP = require('chrome-remote-interface');
const childProcess = require('child_process');
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');

const kTypes = {
  '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.webmanifest': 'application/manifest+json',
  '.png': 'image/png', '.script': 'text/plain', '.txt': 'text/plain'
};

// Serves `root`, and `extra` (a map of URL path to file) beside it.
function serve(root, extra = {}) {
  const server = http.createServer((request, response) => {
    const url = decodeURIComponent(request.url.split('?')[0]);
    let file = extra[url] || path.join(root, url === '/' ? 'index.html' : url);
    if (!extra[url] && !path.resolve(file).startsWith(path.resolve(root))) file = '';
    fs.readFile(file, (error, body) => {
      if (error) {
        response.writeHead(404);
        response.end();
        return;
      }
      response.writeHead(200, { 'Content-Type': kTypes[path.extname(file)] || 'application/octet-stream',
                                'Cache-Control': 'no-cache' });
      response.end(body);
    });
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

function waitFor(test, timeoutMs, what) {
  const start = Date.now();
  return new Promise((resolve, reject) => {
    const poll = async () => {
      try {
        const value = await test();
        if (value) return resolve(value);
      } catch (error) {
        // not yet
      }
      if (Date.now() - start > timeoutMs) return reject(new Error(`timed out waiting for ${what}`));
      setTimeout(poll, 50);
    };
    poll();
  });
}

// `extraFlags` go on Chromium's command line after the page's own.
async function launch(width, height, extraFlags = []) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'thumparo-chromium-'));
  const flags = ['--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--no-first-run', '--no-default-browser-check', '--disable-extensions',
    '--autoplay-policy=user-gesture-required', `--window-size=${width},${height}`,
    `--user-data-dir=${profile}`, '--remote-debugging-port=0', ...extraFlags, 'about:blank'];
  // Chromium's sandbox cannot start as root.
  if (process.getuid && process.getuid() === 0) flags.unshift('--no-sandbox');
  const browser = childProcess.spawn(process.env.CHROMIUM || 'chromium', flags,
                                     { stdio: ['ignore', 'ignore', 'pipe'] });
  let stderr = '';
  browser.stderr.on('data', (chunk) => { stderr = (stderr + chunk).slice(-4000); });
  const portFile = path.join(profile, 'DevToolsActivePort');
  const port = await waitFor(() => fs.existsSync(portFile) &&
                                    Number(fs.readFileSync(portFile, 'utf8').split('\n')[0]), 20000,
                             'Chromium to start').catch((error) => {
    browser.kill();
    throw new Error(`${error.message}; Chromium said: ${stderr}`);
  });
  const exited = new Promise((resolve) => browser.once('exit', resolve));
  const close = async () => {
    browser.kill();
    await exited;
    // Its helper processes may still be writing there for a moment.
    try {
      fs.rmSync(profile, { recursive: true, force: true, maxRetries: 30, retryDelay: 100 });
    } catch (error) {
      console.log(`(left ${profile}: ${error.code})`);
    }
  };
  return { port, close, profile };
}

// One tab in a phone's viewport. Every console line and error of the page is kept.
async function openTab(port, width, height) {
  const client = await CDP({ host: '127.0.0.1', port });
  const { Page, Runtime, Emulation, Log } = client;
  const tab = { client, lines: [], errors: [] };
  Runtime.consoleAPICalled((event) => {
    const text = event.args.map((arg) => (arg.value !== undefined ? arg.value : arg.description)).join(' ');
    tab.lines.push(text);
    if (event.type === 'error') tab.errors.push(`console error: ${text}`);
  });
  Runtime.exceptionThrown((event) => {
    const details = event.exceptionDetails;
    tab.errors.push(`exception: ${details.exception ? details.exception.description : details.text}`);
  });
  Log.entryAdded((event) => {
    if (event.entry.level === 'error') tab.errors.push(`browser error: ${event.entry.text} ${event.entry.url || ''}`);
  });
  await Promise.all([Page.enable(), Runtime.enable(), Log.enable()]);
  await Emulation.setDeviceMetricsOverride({ width, height, deviceScaleFactor: 1, mobile: true,
                                             screenOrientation: { type: 'portraitPrimary', angle: 0 } });
  await Emulation.setTouchEmulationEnabled({ enabled: true, maxTouchPoints: 5 });
  tab.evaluate = async (expression) => {
    const result = await Runtime.evaluate({ expression, returnByValue: true, awaitPromise: true });
    if (result.exceptionDetails) throw new Error(result.exceptionDetails.exception.description);
    return result.result.value;
  };
  tab.screenshot = async () => Buffer.from((await Page.captureScreenshot({ format: 'png' })).data, 'base64');
  // A key's press and release, as a keyboard gives them.
  tab.key = async (key, code) => {
    for (const type of ['keyDown', 'keyUp'])
      await client.Input.dispatchKeyEvent({ type, key, code: key, windowsVirtualKeyCode: code,
                                            nativeVirtualKeyCode: code });
  };
  tab.touch = (type, points) => client.Input.dispatchTouchEvent({
    type, touchPoints: points.map(([x, y], id) => ({ x, y, id, radiusX: 4, radiusY: 4, force: 1 }))
  });
  return tab;
}

module.exports = { serve, launch, openTab, waitFor };
