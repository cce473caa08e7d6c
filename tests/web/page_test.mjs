// The comparison page in Debian's Chromium, served from 127.0.0.1 by the test's own server:
// the driver's documents computed as the driver computes them, typing and a bad value, the
// phone layout, no request after loading, offline after a reload, the files it saves, and
// axe-core's serious and critical rules.
//   node tests/web/page_test.mjs   with TAVRELO_SITE (the built page), TAVRELO_SIM (the
//   driver), TAVRELO_NODE_MODULES (where npm ci installed puppeteer-core and axe-core).
// SPDX-License-Identifier: MIT
import {after, before, describe, test} from "node:test";
import assert from "node:assert/strict";
import {spawnSync} from "node:child_process";
import {mkdtempSync, readFileSync, readdirSync, rmSync} from "node:fs";
import {createRequire} from "node:module";
import {tmpdir} from "node:os";
import {dirname, join, resolve} from "node:path";
import {fileURLToPath} from "node:url";
import {startServer} from "./static_server.mjs";

const source = resolve(dirname(fileURLToPath(import.meta.url)), "../..");
const site = process.env.TAVRELO_SITE ?? join(source, "build-web/site");
const driver = process.env.TAVRELO_SIM ?? join(source, "build/app/tavrelo-sim");
const modules = process.env.TAVRELO_NODE_MODULES ?? join(source, "build-web/web-tests/node_modules");
const require = createRequire(join(modules, "..", "package.json"));
const puppeteer = require("puppeteer-core");
const axeSource = readFileSync(require.resolve("axe-core/axe.min.js"), "utf8");

// The driver's documents: every line of the example and of the driver's golden inputs.
const DOCUMENT_FILES = ["docs/examples/compare.jsonl", "tests/sim/compare.jsonl",
                        "tests/sim/compare_errors.jsonl", "tests/sim/compare_schedule.jsonl"];

// The driver's answer to one line (it exits with 1 after a malformed line, which is answered too).
function runDriver(args, line) {
  const run = spawnSync(driver, args, {input: line + "\n", maxBuffer: 1 << 28});
  if (run.error || (run.status !== 0 && run.status !== 1)) throw new Error(`${driver}: ${run.error ?? run.stderr}`);
  return run.stdout;
}

const base64url = (text) => Buffer.from(text, "utf8").toString("base64url");  // RFC 4648 §5, no padding

let server, browser, profile;

async function launch() {
  const args = ["--disable-background-networking", "--disable-component-update", "--disable-sync",
                "--no-first-run", "--disable-quic", "--disable-gpu"];
  if (process.getuid?.() === 0) args.push("--no-sandbox");
  return puppeteer.launch({executablePath: process.env.CHROMIUM ?? "/usr/bin/chromium", headless: true,
                           args, userDataDir: profile});
}

before(async () => {
  profile = mkdtempSync(join(tmpdir(), "tavrelo-chromium-"));
  server = await startServer(site);
  browser = await launch();
});

after(async () => {
  await browser?.close();
  await server?.stop();
  rmSync(profile, {recursive: true, force: true});
});

// A fresh page with the comparison shown; errors in the page fail the test.
async function openPage(fragment = "", viewport = {width: 1280, height: 900}) {
  const page = await browser.newPage();
  const errors = [];
  page.on("pageerror", (error) => errors.push(error.message));
  page.errors = errors;
  // Each test starts from the example: what an earlier test typed (kept in the profile's
  // storage) is cleared once per tab, and a reload within the test keeps it.
  await page.evaluateOnNewDocument(() => {
    if (sessionStorage.getItem("tavrelo-test") === null) {
      localStorage.clear();
      sessionStorage.setItem("tavrelo-test", "started");
    }
  });
  await page.setViewport(viewport);
  await page.goto(server.url + "index.html" + fragment);
  await page.waitForFunction(() => document.body.dataset.state !== undefined);
  return page;
}

// Opens a document through the link's fragment, without a reload; the core's answer.
async function openFragment(page, line) {
  const opens = await page.evaluate(() => globalThis.tavrelo.opens);
  // Through an empty fragment first: the same document twice running is a change too.
  await page.evaluate((hash) => { location.hash = ""; location.hash = hash; }, "c=" + base64url(line));
  await page.waitForFunction((n) => globalThis.tavrelo.opens > n, {}, opens);
  return page.evaluate(() => globalThis.tavrelo.opened);
}

// Types into the box of a document's path as a person does: focus, keys.
async function typeInto(page, path, keys, {clear = false} = {}) {
  const computed = await page.evaluate(() => globalThis.tavrelo.computed);
  const box = await page.$(`[data-path="${path}"]`);
  await box.click({clickCount: clear ? 3 : 1});
  if (clear) await page.keyboard.press("Backspace");
  else await page.keyboard.press("End");
  await page.keyboard.type(keys);
  await page.waitForFunction((n) => globalThis.tavrelo.computed > n, {}, computed);
  return box;
}

// A key or an index of the document's file (「offers[0].handling」, 「after_rate」) or a term of its
// format: never in what the page says to the homeowner.
const DOCUMENT_TERMS = /[a-z]_[a-z]|[a-z]\[\d|\.[a-z]{3}|文字列|書いてください|値がありません/;
const FIELD_PATH = /[a-z]\[\d+\]|^[a-z]+\.[a-z]/;

describe("the page computes as the driver", () => {
  test("every example and golden document gives the driver's result or failure", async () => {
    const page = await openPage();
    let compared = 0;
    for (const file of DOCUMENT_FILES) {
      const lines = readFileSync(join(source, file), "utf8").split("\n").filter((l) => l.trim() !== "");
      for (const line of lines) {
        const expected = runDriver(["--compare"], line).toString("utf8").trimEnd();
        if (expected === "") continue;  // a line the driver skips
        const answer = await openFragment(page, line);
        if (answer.startsWith('{"document":')) {
          const result = answer.slice(answer.lastIndexOf(',"result":') + ',"result":'.length, -1);
          assert.equal(result, expected, `${file}: ${line.slice(0, 80)}`);
          assert.equal(await page.evaluate(() => globalThis.tavrelo.result), expected);
        } else {
          const {words, box, ...failure} = JSON.parse(answer);
          const wanted = JSON.parse(expected);
          wanted.error = wanted.error.replace(/^line \d+: /, "");
          assert.deepEqual(failure, wanted, `${file}: ${line.slice(0, 80)}`);
          // What the page shows instead: the homeowner's words, the box named and its row counted
          // from 1, never the file's path to it.
          assert.ok(words.startsWith(box), `${file}: ${words}`);
          assert.doesNotMatch(words, FIELD_PATH, `${file}: ${line.slice(0, 80)}`);
          // The opening's status says it, the box named as the page labels it.
          const status = await page.$eval("#lblFileStatus", (line) => line.textContent);
          assert.ok(status.endsWith(words.slice(box.length)), status);
          assert.doesNotMatch(status, FIELD_PATH, status);
        }
        compared += 1;
      }
    }
    assert.ok(compared >= 10, `only ${compared} documents compared`);
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  // The boxes filled from a document read back as the same comparison: a digit typed into the
  // current rate and taken back leaves the driver's result, the tax credit's house form too.
  test("a document opened in the boxes reads back as the same comparison", async () => {
    const page = await openPage();
    let checked = 0;
    for (const file of DOCUMENT_FILES) {
      for (const line of readFileSync(join(source, file), "utf8").split("\n")) {
        if (line.trim() === "" || line.startsWith("#")) continue;
        if (!(await openFragment(page, line)).startsWith('{"document":')) continue;
        const opened = await page.evaluate(() => globalThis.tavrelo.result);
        if (line.includes('"house"')) {
          assert.notEqual(await page.$eval("[data-path='tax.house']", (b) => b.value), "");
          assert.equal(await page.$eval("[data-path='tax.limit']", (b) => b.closest(".box").hidden), true);
        }
        await typeInto(page, "current.rate", "1");
        const computed = await page.evaluate(() => globalThis.tavrelo.computed);
        await page.keyboard.press("Backspace");
        await page.waitForFunction((n) => globalThis.tavrelo.computed > n, {}, computed);
        assert.equal(await page.evaluate(() => globalThis.tavrelo.result), opened, line.slice(0, 100));
        checked += 1;
      }
    }
    assert.ok(checked >= 5, `only ${checked} documents read back`);
    await page.close();
  });

  test("random documents of every kind give the driver's lines", async () => {
    // bench/make_compare_batch.sh's fixed seed: every kind of loan and offer, bonus parts,
    // financed costs, the tax credit, some failing a check.
    const batch = spawnSync("bash", [join(source, "bench/make_compare_batch.sh"), "random", "300"], {maxBuffer: 1 << 28}).stdout
      .toString("utf8").split("\n").filter((l) => l !== "");
    const expected = spawnSync(driver, ["--compare", "--jobs", "1"], {input: batch.join("\n") + "\n", maxBuffer: 1 << 28}).stdout
      .toString("utf8").split("\n");
    const page = await openPage();
    let failures = 0;
    for (const [i, line] of batch.entries()) {
      const answer = await openFragment(page, line);
      if (answer.startsWith('{"document":')) {
        assert.equal(answer.slice(answer.lastIndexOf(',"result":') + ',"result":'.length, -1), expected[i], line);
      } else {
        // The driver's failure, and the page's words beside it.
        const {words, box, ...failure} = JSON.parse(answer);
        assert.deepEqual(failure, JSON.parse(expected[i]), line);
        assert.ok(words.startsWith(box), words);
        failures += 1;
      }
    }
    assert.ok(failures < batch.length / 2, `${failures} of ${batch.length} documents failed their checks`);
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test("the schedules' CSV and the saved document are the driver's bytes", async () => {
    const line = readFileSync(join(source, "tests/sim/compare.jsonl"), "utf8").split("\n")[0];
    const downloads = mkdtempSync(join(tmpdir(), "tavrelo-downloads-"));
    const page = await openPage("#c=" + base64url(line));
    const session = await page.createCDPSession();
    await session.send("Browser.setDownloadBehavior", {behavior: "allow", downloadPath: downloads});
    const saved = async (button, name) => {
      await page.click(button);
      const file = join(downloads, name);
      for (let i = 0; i < 100 && !readdirSync(downloads).includes(name); ++i) {
        await new Promise((r) => setTimeout(r, 50));
      }
      return readFileSync(file);
    };
    const csv = await saved("#cmdCsv", "借り換えの比較.csv");
    if (process.env.TAVRELO_KEEP_CSV) (await import("node:fs")).writeFileSync(process.env.TAVRELO_KEEP_CSV, csv);
    assert.ok(csv.equals(runDriver(["--compare", "--schedule"], line)), "CSV differs from the driver's");
    // The saved document reads back to the same comparison in the driver.
    const json = await saved("#cmdSave", "借り換えの比較.json");
    const compact = JSON.stringify(JSON.parse(json.toString("utf8")));
    assert.equal(runDriver(["--compare"], compact).toString(), runDriver(["--compare"], line).toString());
    // And opened again in the page, as a file.
    const input = await page.$("#fileOpen");
    await input.uploadFile(join(downloads, "借り換えの比較.json"));
    await page.waitForFunction(() => globalThis.tavrelo.opens >= 2);
    assert.equal(await page.evaluate(() => globalThis.tavrelo.result),
                 runDriver(["--compare"], line).toString().trimEnd());
    rmSync(downloads, {recursive: true, force: true});
    await page.close();
  });

  test("a link made by the page opens the same comparison", async () => {
    const page = await openPage();
    await typeInto(page, "current.rate", "9");  // 1.5 → 1.59
    const result = await page.evaluate(() => globalThis.tavrelo.result);
    await page.click("#cmdLink");
    const link = await page.$eval("#txtLink", (box) => box.value);
    assert.match(link, /index\.html#c=[A-Za-z0-9_-]+$/);
    const other = await browser.newPage();
    await other.goto(link);
    await other.waitForFunction(() => document.body.dataset.state === "ready");
    assert.equal(await other.evaluate(() => globalThis.tavrelo.result), result);
    await other.close();
    await page.close();
  });
});

describe("warnings", () => {
  test("the example's warnings are shown with their offer's name", async () => {
    const page = await openPage();
    const shown = await page.$$eval("#lstWarnings li", (items) => items.map((i) => i.textContent));
    // 全期間固定 borrows its costs: 26,180,988 − 25,304,369 yen (its principal in the driver's
    // golden line less the balance).
    assert.ok(shown.includes("『全期間固定』：借入に含めた諸費用 876,619円 は住宅ローン控除の対象になりません。"),
              shown.join("\n"));
    await page.close();
  });
});

describe("typing", () => {
  test("what was typed, a bad value too, is there again after a reload", async () => {
    const page = await openPage();
    await typeInto(page, "offers[1].rate", "7");  // 1.2 → 1.27
    await typeInto(page, "current.bonus_month", "13", {clear: true});
    await page.reload();
    await page.waitForFunction(() => document.body.dataset.state !== undefined);
    assert.equal(await page.$eval("[data-path='offers[1].rate']", (b) => b.value), "1.27");
    const box = await page.$("[data-path='current.bonus_month']");
    assert.equal(await box.evaluate((b) => b.value), "13");
    assert.equal(await box.evaluate((b) => b.getAttribute("aria-invalid")), "true");
    await page.click("#cmdExample");
    await page.waitForFunction(() => document.body.dataset.state === "ready");
    assert.equal(await page.$eval("[data-path='offers[1].rate']", (b) => b.value), "1.2");
    await page.close();
  });

  // The example's 全期間固定 borrowing its 2 % guarantee alone: P = B + floor(2 % P) with B =
  // 25,304,369 is 25,820,784 (0.98 P = B gives 25,820,784.7); the registration, the stamp and
  // the early fee (300,000 + 20,000 + 33,000 円) are paid in cash. Kept through a reload.
  test("which costs an offer borrows is chosen from its list and kept", async () => {
    const page = await openPage();
    const path = "offers[2].financed";
    const box = `[data-path="${path}"]`;
    const shown = () => page.$eval(box, (b) => [b.labels[0].textContent, b.selectedOptions[0].textContent]);
    assert.deepEqual(await shown(), ["借り入れに含める諸費用", "すべて"]);
    const choices = await page.$eval(box, (b) => [...b.options].map((o) => o.textContent));
    assert.ok(choices.includes("なし（すべて現金）") && choices.includes("保証料だけ"), choices.join("、"));
    const computed = await page.evaluate(() => globalThis.tavrelo.computed);
    await page.select(box, JSON.stringify(["guarantee"]));
    await page.waitForFunction((n) => globalThis.tavrelo.computed > n, {}, computed);
    const fixed = () => page.evaluate(() => JSON.parse(globalThis.tavrelo.result).offers[2]);
    assert.equal((await fixed()).principal, 25820784);
    assert.equal((await fixed()).costs.cash, 353000);
    await page.reload();
    await page.waitForFunction(() => document.body.dataset.state !== undefined);
    assert.deepEqual(await shown(), ["借り入れに含める諸費用", "保証料だけ"]);
    assert.equal((await fixed()).principal, 25820784);
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  // A document's own set is a choice of its own; a name the page does not know is kept for the
  // check to name, not dropped.
  test("an opened document's borrowed costs are shown as written", async () => {
    const page = await openPage();
    const line = readFileSync(join(source, "tests/sim/compare.jsonl"), "utf8").split("\n")[0];
    const doc = JSON.parse(line);
    doc.offers[2].financed = ["registration", "guarantee"];
    assert.ok((await openFragment(page, JSON.stringify(doc))).startsWith('{"document":'));
    const box = '[data-path="offers[2].financed"]';
    assert.equal(await page.$eval(box, (b) => b.selectedOptions[0].textContent), "保証料・登記費用");
    doc.offers[2].financed = ["guarantee", "fees"];
    const failure = JSON.parse(await openFragment(page, JSON.stringify(doc)));
    assert.equal(failure.field, "offers[2].financed[1]");
    assert.match(failure.error, /"fees" は使えません/);
    await page.close();
  });

  test("a digit typed into a rate updates the sentence and the grid", async () => {
    const page = await openPage();
    const grid = () => page.$eval("#tblGrid tbody", (body) => body.innerText);
    const sentence = () => page.$eval("#lblAnswer", (p) => p.textContent);
    const before = [await grid(), await sentence()];
    assert.match(before[1], /変動/);  // the example's sentence names the offer that gains if rates stay
    await typeInto(page, "offers[0].rate", "5");  // 0.6 → 0.65
    assert.notEqual(await grid(), before[0]);
    assert.notEqual(await sentence(), before[1]);
    assert.notEqual(await sentence(), "");
    assert.equal(await page.$eval("[data-path='offers[0].rate']", (box) => box.value), "0.65");
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  // A preset of the core (here the 1989–90 rise of the short-term prime rate, moved to the
  // refinancing month) adds its scenario; the page's answer is then the driver's for the
  // document the page saves.
  test("a scenario preset adds the core's scenario, computed as the driver does", async () => {
    const page = await openPage();
    const names = await page.$$eval("#cboScenarioPreset option", (options) => options.map((o) => o.textContent));
    assert.deepEqual(names.slice(0, 4), ["据え置き", "毎年 +0.25 %（8年）", "5年後 +1.5 %", "毎年 −0.1 %（8年）"]);
    const rise = names.findIndex((name) => name.startsWith("1989"));
    assert.ok(rise >= 0, names.join("、"));
    const computed = await page.evaluate(() => globalThis.tavrelo.computed);
    await page.select("#cboScenarioPreset", String(rise));
    await page.click("#cmdAddPreset");
    await page.waitForFunction((n) => globalThis.tavrelo.computed > n, {}, computed);
    const downloads = mkdtempSync(join(tmpdir(), "tavrelo-downloads-"));
    const session = await page.createCDPSession();
    await session.send("Browser.setDownloadBehavior", {behavior: "allow", downloadPath: downloads});
    await page.click("#cmdSave");
    const file = join(downloads, "借り換えの比較.json");
    for (let i = 0; i < 100 && !readdirSync(downloads).includes("借り換えの比較.json"); ++i) {
      await new Promise((r) => setTimeout(r, 50));
    }
    const saved = JSON.parse(readFileSync(file, "utf8"));
    const added = saved.scenarios[saved.scenarios.length - 1];
    assert.equal(added.name, names[rise]);
    // The 1989–90 replay from a refinancing in 2027-01: steps in 2027-06, 2027-11, 2028-01, 2028-03.
    assert.deepEqual(added.changes.map(([month]) => month), ["2027-06", "2027-11", "2028-01", "2028-03"]);
    assert.equal(await page.evaluate(() => globalThis.tavrelo.result),
                 runDriver(["--compare"], JSON.stringify(saved)).toString().trimEnd());
    rmSync(downloads, {recursive: true, force: true});
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  // As the desktop's table, a change's row left blank is no change: the answer stays the
  // driver's for the document without it. An opened document's changes are shown as the core
  // writes a change's box (「+0.25」, the sign kept), not as the file's number.
  test("a blank row of a scenario's changes is skipped, and changes are shown as the core writes them", async () => {
    const page = await openPage();
    const deltas = await page.$$eval(".change [data-key=delta]", (boxes) => boxes.map((b) => b.value));
    assert.ok(deltas.length > 0 && deltas.every((d) => /^[+-]\d/.test(d)), deltas.join("、"));
    const before = await page.evaluate(() => globalThis.tavrelo.result);
    const computed = await page.evaluate(() => globalThis.tavrelo.computed);
    await page.evaluate(() => [...document.querySelectorAll(".scenario button")]
      .find((b) => b.textContent === "金利の変化を加える").click());
    await page.waitForFunction((n) => globalThis.tavrelo.computed > n, {}, computed);
    assert.equal(await page.$eval("#lblProblem", (label) => label.hidden), true);
    assert.equal(await page.evaluate(() => globalThis.tavrelo.result), before);
    // A change after the blank row that the checks refuse is named by its row as shown.
    const rows = await page.$$eval(".scenario:first-of-type .change", (list) => list.length);
    await page.evaluate(() => [...document.querySelectorAll(".scenario button")]
      .find((b) => b.textContent === "金利の変化を加える").click());
    await typeInto(page, `scenarios[0].changes[${rows}][0]`, "2027-08");
    await typeInto(page, `scenarios[0].changes[${rows}][1]`, "+25");
    const problem = await page.$eval("#lblProblem", (label) => label.textContent);
    assert.ok(problem.includes(`シナリオ 1 の金利の動きの ${rows + 1} 行目の変化は -20％から +20％までで入力してください。`), problem);
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test("a document that cannot be opened names the box as the page labels it", async () => {
    const page = await openPage();
    const example = JSON.parse(readFileSync(join(source, "docs/examples/compare.json"), "utf8"));
    example.offers[1].rate = 25;
    await openFragment(page, JSON.stringify(example));
    const status = await page.$eval("#lblFileStatus", (line) => line.textContent);
    // The second offer is the page's 「案 2」; its rate box is captioned 「金利（％）」.
    assert.match(status, /^.+を開けませんでした：案 2 の金利は 0％から 20％までで入力してください。「25」は範囲の外です。$/);
    // A fee written without its "%": what to type in the box and its unit, not the file's "p%".
    example.offers[1].rate = 1.2;
    example.offers[0].handling = "2.2";
    await openFragment(page, JSON.stringify(example));
    const fee = await page.$eval("#lblFileStatus", (line) => line.textContent);
    assert.match(fee, /単位に「％」を選んで「2\.2」のように/);
    assert.doesNotMatch(fee, /p%|"|handling|文字列/);
    await page.close();
  });

  // Each bad value: the box marked with the core's message in the homeowner's words (its
  // typed-text reader or the document's checks), the box named as the page labels it, rows and
  // cards counted from 1; the advice hidden; mending the value brings the results back.
  const BAD_VALUES = [
    {path: "current.balance", typed: "二千万",
     message: "いまの残高は円単位の整数で入力してください（例：25304369、25,304,369、25,304,369円）。" +
              "「万」は付けずに、すべての桁を入力してください。"},
    {path: "offers[1].rate", typed: "1..2", message: "案 2 の金利は 1.5 のように入力してください（％、小数点以下3桁まで）。"},
    {path: "offers[0].registration", typed: "30万",
     message: /^案 1 の登記の費用は円単位の整数で入力してください.*「万」は付けずに/},
    {path: "current.months", typed: "0", message: /^残りの返済回数は.*範囲の外です。$/},
    {path: "refinance", typed: "2027-13", message: "借り換えの月は「2027-01」「2027年1月」のように入力してください。"},
    {path: "scenarios[1].changes[2][1]", typed: "+0.2.5",
     message: "シナリオ 2 の金利の変化 3 行目の変化幅は +0.25、-0.1 のように入力してください（％、小数点以下3桁まで）。"},
  ];
  for (const bad of BAD_VALUES) {
    test(`a bad ${bad.path} is marked at its box`, async () => {
      const page = await openPage();
      const good = await page.$eval(`[data-path="${bad.path}"]`, (box) => box.value);
      const box = await typeInto(page, bad.path, bad.typed, {clear: true});
      assert.equal(await box.evaluate((b) => b.getAttribute("aria-invalid")), "true");
      const message = await box.evaluate((b) => document.getElementById(b.id + "-message").textContent);
      if (typeof bad.message === "string") assert.equal(message, bad.message);
      else assert.match(message, bad.message);
      // The line above the results says the same, without the document's keys.
      assert.equal(await page.$eval("#lblProblem", (p) => p.textContent), "入力を確かめてください：" + message);
      assert.doesNotMatch(message, DOCUMENT_TERMS);
      assert.equal(await page.$eval("#answer", (a) => a.hidden), true);
      assert.equal(await page.evaluate(() => globalThis.tavrelo.result), "");
      await typeInto(page, bad.path, good, {clear: true});
      assert.equal(await box.evaluate((b) => b.getAttribute("aria-invalid")), null);
      assert.equal(await page.$eval("#answer", (a) => a.hidden), false);
      await page.close();
    });
  }
});

describe("layout and access", () => {
  test("on a phone (360 × 740) nothing scrolls sideways", async () => {
    const page = await openPage("", {width: 360, height: 740, isMobile: true, hasTouch: true});
    const width = await page.evaluate(() => document.documentElement.scrollWidth);
    assert.ok(width <= 360, `the page is ${width} px wide`);
    await page.close();
  });

  for (const [name, viewport] of [["desktop", {width: 1280, height: 900}], ["phone", {width: 360, height: 740}]]) {
    test(`axe-core finds no serious or critical violation (${name}, results and a failing box)`, async () => {
      const page = await openPage("", viewport);
      await page.evaluate(axeSource);
      const check = async () => {
        const found = await page.evaluate(async () => (await globalThis.axe.run(document)).violations
          .filter((v) => v.impact === "serious" || v.impact === "critical")
          .map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(" ")).join(", ")}`));
        assert.deepEqual(found, []);
      };
      await check();
      await typeInto(page, "current.rate", "x");
      await check();
      await page.close();
    });
  }

  test("the keyboard reaches the files, the boxes and the results", async () => {
    const page = await openPage();
    const reached = new Set();
    for (let i = 0; i < 400; ++i) {
      await page.keyboard.press("Tab");
      reached.add(await page.evaluate(() => document.activeElement.id || document.activeElement.dataset.path || document.activeElement.className));
    }
    for (const id of ["fileOpen", "cmdSave", "cmdCsv", "cmdLink", "cmdAddOffer", "chkTax", "cboChartScenario"]) {
      assert.ok(reached.has(id), `Tab never reaches ${id}`);
    }
    assert.ok(reached.has("grid-scroll"), "Tab never reaches the grid");
    await page.close();
  });
});

describe("privacy and offline", () => {
  test("after loading no request leaves the page, whatever is typed or saved", async () => {
    const page = await openPage();
    await page.evaluate(() => navigator.serviceWorker.ready);
    const requests = [];
    page.on("request", (request) => requests.push(request.url()));
    const servedBefore = server.served.length;
    await typeInto(page, "current.rate", "9");
    await typeInto(page, "current.balance", "abc", {clear: true});
    await typeInto(page, "current.balance", "25,304,369", {clear: true});
    await page.click("#cmdAddOffer");
    await page.click("#cmdLink");
    await page.select("#cboChartScenario", "1");
    await new Promise((r) => setTimeout(r, 300));
    assert.deepEqual(requests.filter((url) => !url.startsWith("blob:") && !url.startsWith("data:")), []);
    assert.equal(server.served.length, servedBefore, `served after load: ${server.served.slice(servedBefore)}`);
    await page.close();
  });

  test("with the server stopped, a reload still opens and computes", async () => {
    const page = await openPage();
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
    const result = await page.evaluate(() => globalThis.tavrelo.result);
    await server.stop();
    try {
      await page.reload();
      await page.waitForFunction(() => document.body.dataset.state === "ready");
      assert.equal(await page.evaluate(() => globalThis.tavrelo.result), result);
      await typeInto(page, "offers[0].rate", "5");
      assert.notEqual(await page.evaluate(() => globalThis.tavrelo.result), result);
    } finally {
      server = await startServer(site);  // the other tests' server, on a new port
      await page.close();
    }
  });
});
