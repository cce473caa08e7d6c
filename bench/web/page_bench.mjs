// The comparison page's speed in Debian's Chromium: the weight of every file it serves
// (gzipped), the first result after navigation (unthrottled and with the CPU throttled 4×, a
// phone's speed), and a keystroke to updated results for 8 offers × 4 scenarios × 50 years.
//   bash bench/web/run_web_bench.sh   (after scripts/ci_web.sh has built the page)
// SPDX-License-Identifier: MIT
import {createRequire} from "node:module";
import {mkdtempSync, readFileSync, readdirSync, rmSync} from "node:fs";
import {tmpdir} from "node:os";
import {join, resolve, dirname} from "node:path";
import {fileURLToPath} from "node:url";
import {gzipSync} from "node:zlib";
import {startServer} from "../../tests/web/static_server.mjs";

const source = resolve(dirname(fileURLToPath(import.meta.url)), "../..");
const site = process.env.TAVRELO_SITE ?? join(source, "build-web/site");
const modules = process.env.TAVRELO_NODE_MODULES ?? join(source, "build-web/web-tests/node_modules");
const puppeteer = createRequire(join(modules, "..", "package.json"))("puppeteer-core");
const RUNS = Number(process.env.TAVRELO_BENCH_RUNS ?? 20);
const KEYS = Number(process.env.TAVRELO_BENCH_KEYS ?? 400);

const percentile = (values, p) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.ceil((p / 100) * sorted.length) - 1)];
};
const ms = (v) => v.toFixed(2) + " ms";

// 8 offers of every kind, 4 scenarios whose rate moves every year, 50-year terms.
function largeDocument() {
  const kinds = ["variable", "fixed_period", "fixed", "variable"];
  const offers = Array.from({length: 8}, (_, i) => {
    const kind = kinds[i % 4];
    const offer = {name: `案${i + 1}`, kind, rate: 0.5 + i * 0.1, months: 600, handling: "2.2%", registration: 300000};
    if (kind === "fixed_period") Object.assign(offer, {fixed_years: 10, after_rate: 0.9});
    if (kind !== "fixed") offer.rule = i % 2 === 0 ? "five_year" : "recompute";
    return offer;
  });
  const scenarios = [0, 0.1, 0.25, -0.05].map((step, j) => ({
    name: `シナリオ${j + 1}`,
    changes: step === 0 ? [] : Array.from({length: 50}, (_, y) => [`${2027 + y}-07`, step]),
  }));
  return {refinance: "2027-01", current: {balance: 50000000, months: 600, rate: 1.5, kind: "fixed"},
          costs: {early: 33000}, offers, scenarios,
          tax: {move_in: 2022, years: 13, rate: 0.7, limit: 30000000}};
}

const weight = readdirSync(site).reduce((sum, file) => sum + gzipSync(readFileSync(join(site, file)), {level: 9}).length, 0);
console.log(`page weight: ${(weight / 1024).toFixed(1)} KB gzipped in all (${readdirSync(site).length} files)`);

const server = await startServer(site);
const args = ["--disable-background-networking", "--disable-component-update", "--no-first-run", "--disable-sync"];
if (process.getuid?.() === 0) args.push("--no-sandbox");

// Each run in a new profile: a first visit, nothing kept by a service worker or a cache.
async function firstResult(throttle) {
  const times = [];
  for (let run = 0; run < RUNS; ++run) {
    const profile = mkdtempSync(join(tmpdir(), "tavrelo-bench-"));
    const browser = await puppeteer.launch({executablePath: "/usr/bin/chromium", headless: true, args, userDataDir: profile});
    const page = await browser.newPage();
    const session = await page.createCDPSession();
    await session.send("Emulation.setCPUThrottlingRate", {rate: throttle});
    await page.goto(server.url + "index.html");
    await page.waitForFunction(() => globalThis.tavrelo?.firstResultAt !== undefined);
    times.push(await page.evaluate(() => globalThis.tavrelo.firstResultAt));
    await browser.close();
    rmSync(profile, {recursive: true, force: true});
  }
  console.log(`first result after navigation, CPU ×${throttle}: median ${ms(percentile(times, 50))}, ` +
              `max ${ms(Math.max(...times))} (${RUNS} first visits)`);
}
await firstResult(1);
await firstResult(4);

{
  const profile = mkdtempSync(join(tmpdir(), "tavrelo-bench-"));
  const browser = await puppeteer.launch({executablePath: "/usr/bin/chromium", headless: true, args, userDataDir: profile});
  const page = await browser.newPage();
  const fragment = "#c=" + Buffer.from(JSON.stringify(largeDocument()), "utf8").toString("base64url");
  await page.goto(server.url + "index.html" + fragment);
  await page.waitForFunction(() => document.body.dataset.state === "ready");
  // A keystroke: the rate box's text changed and its input event dispatched, as typing does;
  // timed until the results are in the page and laid out.
  const times = await page.evaluate((keys) => {
    const box = document.querySelector("[data-path='offers[0].rate']");
    const out = [];
    for (let i = 0; i < keys; ++i) {
      const start = performance.now();
      box.value = i % 2 === 0 ? "0.55" : "0.5";
      box.dispatchEvent(new Event("input", {bubbles: true}));
      void document.body.offsetHeight;
      out.push(performance.now() - start);
    }
    return out;
  }, KEYS);
  const state = await page.evaluate(() => document.body.dataset.state);
  console.log(`keystroke to results, 8 offers × 4 scenarios × 50 years (${state}): ` +
              `median ${ms(percentile(times, 50))}, p99 ${ms(percentile(times, 99))}, max ${ms(Math.max(...times))} (${KEYS} keystrokes)`);
  await browser.close();
  rmSync(profile, {recursive: true, force: true});
}
await server.stop();
