#!/usr/bin/env bash
# Exports the sample lexicon as a web site (framed and frameless) and uses it in headless Chromium from
# file://, as a reader would: clicks a letter, an entry, a category, types into the search box, and checks
# that the expected entry shows each time. Not part of the tests (Chromium is large); run it before a
# change to the web export is submitted. Needs Debian's `chromium` and `node`.
#
#   scripts/check-web-chromium.sh [BUILD_DIR]      # default build/debug
set -euo pipefail

repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$repo/build/debug}"
cli="$build/bin/glossmere-cli"
browser="$(command -v chromium || command -v chromium-browser || true)"
if [[ -z "$browser" ]]; then
    echo "chromium is not installed (Debian package chromium)" >&2
    exit 2
fi
command -v node >/dev/null || { echo "node is not installed" >&2; exit 2; }
[[ -x "$cli" ]] || { echo "no $cli: build it first" >&2; exit 2; }

work="$(mktemp -d)"
trap 'sleep 1; rm -rf "$work" 2>/dev/null || true' EXIT
cp "$repo/samples/sample.db" "$repo/samples/sample.wdConfig" "$work/"
cp -r "$repo/samples/pictures" "$repo/samples/sounds" "$work/" 2>/dev/null || true
"$cli" export "$work/sample.db" --format web --out "$work/framed" --framed >/dev/null
"$cli" export "$work/sample.db" --format web --out "$work/frameless" --frameless >/dev/null

cat >"$work/drive.js" <<'JS'
// Drives Chromium through its DevTools protocol over a pipe (no WebSocket, no library).
const { spawn } = require('child_process');
const [browser, site, mode, profile] = process.argv.slice(2);
const chrome = spawn(browser, ['--headless', '--no-sandbox', '--disable-gpu', '--remote-debugging-pipe',
  '--user-data-dir=' + profile, '--no-first-run', 'about:blank'], { stdio: ['ignore', 'ignore', 'ignore', 'pipe', 'pipe'] });
let nextId = 1, buffer = '';
const waiting = new Map();
chrome.stdio[4].on('data', chunk => {
  buffer += chunk.toString('utf8');
  let end;
  while ((end = buffer.indexOf('\0')) >= 0) {
    const message = JSON.parse(buffer.slice(0, end));
    buffer = buffer.slice(end + 1);
    if (message.id && waiting.has(message.id)) {
      const { resolve, reject } = waiting.get(message.id);
      waiting.delete(message.id);
      message.error ? reject(new Error(JSON.stringify(message.error))) : resolve(message.result);
    }
  }
});
function send(method, params = {}, sessionId) {
  const id = nextId++;
  const message = { id, method, params };
  if (sessionId) message.sessionId = sessionId;
  chrome.stdio[3].write(JSON.stringify(message) + '\0');
  return new Promise((resolve, reject) => waiting.set(id, { resolve, reject }));
}
const sleep = ms => new Promise(r => setTimeout(r, ms));
let session;
async function frames() {
  const { frameTree } = await send('Page.getFrameTree', {}, session);
  const all = [];
  (function walk(node) { all.push(node.frame); (node.childFrames || []).forEach(walk); })(frameTree);
  return all;
}
// Evaluates in the frame of that name ('' for the top page), in a world of its own that shares the DOM.
async function evalIn(name, expression) {
  const frame = (await frames()).find(f => (f.name || '') === name);
  if (!frame) throw new Error('no frame ' + name + ' among ' + (await frames()).map(f => f.name + '=' + f.url).join(', '));
  const { executionContextId } = await send('Page.createIsolatedWorld', { frameId: frame.id, worldName: 'check' }, session);
  const { result, exceptionDetails } = await send('Runtime.evaluate',
    { expression, contextId: executionContextId, returnByValue: true }, session);
  if (exceptionDetails) throw new Error(exceptionDetails.text + ' in ' + expression);
  return result.value;
}
// Waits until the expression is true in that frame.
async function until(name, expression, what) {
  for (let i = 0; i < 100; i++) {
    try { if (await evalIn(name, expression)) return; } catch (e) { }
    await sleep(100);
  }
  throw new Error('not seen: ' + what);
}
const step = what => console.log('ok   ' + mode + ': ' + what);

async function framed() {
  await send('Page.navigate', { url: 'file://' + site + '/index.htm' }, session);
  await until('menuframe', "document.querySelectorAll('td.wdTitleLetterCell a').length > 0", 'the title menu');
  await evalIn('menuframe', "[...document.querySelectorAll('td.wdTitleLetterCell a')].find(a => /^l\\b|^L/.test(a.textContent.trim())).click()");
  await until('basefrm', "document.body.innerText.includes('lama')", 'the letter L page with lama');
  step('a letter of the title bar shows its entries');
  const word = await evalIn('basefrm', "var link = document.querySelector('a[href*=\"#e\"]'); link.click(); link.textContent.trim()");
  await until('basefrm', "location.hash.length > 1 && document.getElementById(location.hash.slice(1)).className.includes('fragment') && " +
    JSON.stringify(word) + ".startsWith(document.getElementById(location.hash.slice(1)).textContent)", 'the entry ' + word + ', highlighted');
  step('a cross-reference opens its entry, highlighted');
  await evalIn('menuframe', "[...document.querySelectorAll('td.wdTitleMenuCell a')].find(a => a.getAttribute('href') == 'categories/index.htm').click()");
  await until('treeframe', "document.querySelectorAll('a').length > 1", 'the category tree');
  await evalIn('treeframe', "[...document.querySelectorAll('a')].find(a => a.textContent.includes('House')).click()");
  await until('basefrm', "/c\\d+\\.htm$/.test(location.pathname) && document.body.innerText.includes('lama')", 'the House category with lama');
  step('a category of the tree shows its entries');
  await evalIn('menuframe', "var box = document.querySelector('form.wdSearch input'); box.value = 'BÖLU'; box.form.requestSubmit ? box.form.requestSubmit() : box.form.onsubmit()");
  await until('basefrm', "[...document.querySelectorAll('#results a')].some(a => a.textContent == 'bölu')", 'bölu among the search results');
  step('the title bar search box finds bölu from BÖLU');
  await evalIn('basefrm', "var box = document.getElementById('q'); box.value = 'rainy'; box.dispatchEvent(new Event('input'))");
  await until('basefrm', "[...document.querySelectorAll('#results a')].some(a => a.textContent == 'apu')", 'apu for a word of its definition');
  await evalIn('basefrm', "[...document.querySelectorAll('#results a')].find(a => a.textContent == 'apu').click()");
  await until('basefrm', "location.pathname.endsWith('/lexicon/01.htm') && document.getElementById(location.hash.slice(1)).textContent == 'apu'", 'the entry apu from its result');
  step('typing in the search page finds apu by its definition, and the result opens it');
}

async function frameless() {
  await send('Page.navigate', { url: 'file://' + site + '/index.htm' }, session);
  await until('', "location.pathname.endsWith('/lexicon/01.htm') && document.body.innerText.includes('aka')", 'the first letter page');
  await evalIn('', "[...document.querySelectorAll('a')].find(a => a.textContent.trim() == 'l').click()");
  await until('', "document.body.innerText.includes('lama')", 'the letter L page');
  step('a letter link shows its entries');
  await evalIn('', "var box = document.querySelector('form.wdSearch input'); box.value = 'madre'; box.form.requestSubmit()");
  await until('', "[...document.querySelectorAll('#results a')].some(a => a.textContent == 'ami')", 'ami for the gloss madre');
  step('the search box finds ami by its Spanish gloss');
}

(async () => {
  const { targetId } = await send('Target.createTarget', { url: 'about:blank' });
  ({ sessionId: session } = await send('Target.attachToTarget', { targetId, flatten: true }));
  await send('Page.enable', {}, session);
  const started = Date.now();
  await (mode == 'framed' ? framed() : frameless());
  console.log('done ' + mode + ' in ' + (Date.now() - started) + ' ms');
  await send('Browser.close').catch(() => {});
  process.exit(0);
})().catch(error => { console.error('FAIL ' + mode + ': ' + error.message); chrome.kill(); process.exit(1); });
JS

status=0
for mode in framed frameless; do
    node "$work/drive.js" "$browser" "$work/$mode" "$mode" "$work/profile-$mode" || status=1
done
exit $status
