// The comparison page: loads the core (WebAssembly), opens the example, a file or a link's
// comparison, computes on every change of a box, shows the grid, each offer's figures and the
// chart, and saves the document, the schedules' CSV and a link. Nothing typed is ever sent:
// after loading the page makes no request.
// SPDX-License-Identifier: MIT
import {ComparisonForm} from "./form.js";
import {drawChart} from "./chart.js";

// The example is fetched while the module compiles.
const example = fetch("example.json").then((response) => response.text());
const core = await globalThis.TavreloModule();
const $ = (selector) => document.querySelector(selector);

// Calls one of the core's entry points with a text, returning its answer as text.
function call(name, text) {
  if (text === undefined) return core.UTF8ToString(core["_" + name]());
  const size = core.lengthBytesUTF8(text) + 1;
  const pointer = core._malloc(size);
  try {
    core.stringToUTF8(text, pointer, size);
    return core.UTF8ToString(core["_" + name](pointer, size - 1));
  } finally {
    core._free(pointer);
  }
}

// An answer's bytes as they are (a text decoder would drop a CSV's byte-order mark).
function callBytes(name) {
  const pointer = core["_" + name]();
  return core.HEAPU8.slice(pointer, pointer + core._tavrelo_answer_length());
}

// Digits grouped by three, as the window shows amounts (toLocaleString builds a formatter at
// every call, a tenth of the first result's time).
const grouped = (v) => (v < 0 ? "-" : "") + String(Math.abs(v)).replace(/\B(?=(\d{3})+$)/g, ",");
const yen = (v) => grouped(v) + "円";
const monthName = (text) => { const [y, m] = text.split("-"); return `${y}年${Number(m)}月`; };
const advantageText = (v) => (v < 0 ? yen(v) + "（損）" : yen(v));
const breakEvenText = (m) => (m === null ? "回収できません" : monthName(m) + "から得");

let shown = null;  // {input: the form or document as read, result}
const state = {result: "", failure: "", opened: "", opens: 0, computed: 0};
globalThis.tavrelo = state;  // what the page last computed, as the core wrote it

const form = new ComparisonForm(document, () => compute(), JSON.parse(call("tavrelo_tax_kinds")));

// The scenarios to start from, the core's, dated from the refinancing month typed.
function scenarioPresets() {
  return JSON.parse(call("tavrelo_scenario_presets", form.box("refinance").value));
}
$("#cboScenarioPreset").replaceChildren(...scenarioPresets().map((p, i) => new Option(p.name, String(i))));
$("#cmdAddPreset").addEventListener("click", () => {
  const preset = scenarioPresets()[Number($("#cboScenarioPreset").value)];
  if (!preset) return;
  form.addScenario(preset);
  form.renumber();
  compute();
  form.focusLast(form.scenarios);
});

function names(document_) {
  return ["いまのローン", ...document_.offers.map((o, i) => o.name || `借り換え先${i + 1}`)];
}

function scenarioNames(document_) {
  return document_.scenarios.map((s, j) => s.name || `シナリオ ${j + 1}`);
}

// A box named as the page labels it: its caption without 「（必須）」 or its unit, after its
// card's title (「案 2 の金利」), a rate change with its row counted from 1.
function boxName(box) {
  const caption = (document.querySelector(`label[for="${box.id}"]`)?.textContent ?? "")
    .replace("（必須）", "").replace(/（[^（）]*）$/, "");
  const card = box.closest("fieldset.card");
  if (!card || !caption) return caption;
  const legend = card.querySelector("legend").textContent;
  const change = box.closest(".change");
  if (change) return `${legend} の金利の変化 ${[...change.parentNode.children].indexOf(change) + 1} 行目の${caption}`;
  return `${legend} の${caption}`;
}

// The core's words for a failure, the box they start with named as the page labels it when
// the page has that very box.
function failureWords(failure) {
  const box = failure.field ? form.box(failure.field) : null;
  const name = box ? boxName(box) : "";
  if (name && failure.box && failure.words.startsWith(failure.box)) return name + failure.words.slice(failure.box.length);
  return failure.words;
}

function showFailure(failure) {
  state.computed += 1;
  state.result = "";
  state.failure = JSON.stringify(failure);
  const words = failureWords(failure);
  form.mark(failure.field, words);
  const problem = $("#lblProblem");
  problem.textContent = "入力を確かめてください：" + words;
  problem.hidden = false;
  $("#answer").hidden = true;
  document.body.dataset.state = "failed";
}

// An answer of the core split: its members before the result, and the result's text as the
// core wrote it (the driver's line).
function split(answer) {
  const at = answer.lastIndexOf(',"result":');
  return {head: JSON.parse(answer.slice(0, at) + "}"), result: answer.slice(at + ',"result":'.length, -1)};
}

// The results: the core's sentence, the grid of every choice (staying first) with ★ on the
// cheapest choice of each scenario, each choice's figures and the offers' warnings, the chart.
function render(resultText, document_, {sentence, warnings}) {
  state.result = resultText;
  state.failure = "";
  form.clearMarks();
  $("#lblProblem").hidden = true;
  $("#answer").hidden = false;
  const result = JSON.parse(resultText);
  shown = {document: document_, result};
  const loans = names(document_);
  const scenarios = scenarioNames(document_);

  $("#lblAnswer").textContent = sentence;
  const head = document.createElement("tr");
  head.append(Object.assign(document.createElement("th"), {scope: "col", textContent: "選択"}));
  for (const name of scenarios) head.append(Object.assign(document.createElement("th"), {scope: "col", textContent: name}));
  $("#tblGrid thead").replaceChildren(head);
  // The advice names a choice by its offer's index, staying by null.
  const cell = (best, figure, second, loss) => {
    const td = document.createElement("td");
    if (best) td.className = "best";
    if (loss) td.classList.add("loss");
    td.textContent = (best ? "★ " : "") + figure;
    td.append(document.createElement("br"), second);
    if (best) td.setAttribute("aria-label", `${figure}、${second}、このシナリオで控除後の総負担が最も少ない`);
    return td;
  };
  const title = (offer) => (offer === null ? "いまのローンのまま" : loans[offer + 1]);
  const stay = document.createElement("tr");
  stay.className = "stay";
  stay.append(Object.assign(document.createElement("th"), {scope: "row", textContent: title(null)}));
  result.current.scenarios.forEach((outcome, j) => {
    stay.append(cell(result.advice.best[j] === null, "0円（基準）", "いまのローンを続ける", false));
  });
  const rows = [stay];
  result.offers.forEach((offer, i) => {
    const row = document.createElement("tr");
    row.append(Object.assign(document.createElement("th"), {scope: "row", textContent: title(i)}));
    offer.scenarios.forEach((outcome, j) => {
      row.append(cell(result.advice.best[j] === i, advantageText(outcome.advantage),
                      breakEvenText(outcome.break_even), outcome.advantage < 0));
    });
    rows.push(row);
  });
  $("#tblGrid tbody").replaceChildren(...rows);

  const details = result.offers.map((offer, i) => {
    const part = document.createElement("details");
    const summary = document.createElement("summary");
    summary.textContent = `${loans[i + 1]}：借入額 ${yen(offer.principal)}、いま払う諸費用 ${yen(offer.costs.cash)}`;
    const list = document.createElement("dl");
    const add = (term, value) => list.append(Object.assign(document.createElement("dt"), {textContent: term}),
                                             Object.assign(document.createElement("dd"), {textContent: value}));
    add("事務手数料", yen(offer.costs.handling));
    add("保証料", yen(offer.costs.guarantee));
    add("登記の費用", yen(offer.costs.registration));
    add("印紙税", yen(offer.costs.stamp));
    add("繰上返済手数料", yen(offer.costs.early));
    add("保証料の戻り", yen(offer.costs.refund));
    add("借り入れに含めた諸費用", yen(offer.costs.financed));
    offer.scenarios.forEach((outcome, j) => {
      add(scenarios[j], `総返済 ${yen(outcome.total)}、最後の返済 ${yen(outcome.final)}、最高の毎月返済 ${yen(outcome.max_payment)}、` +
                        `未払利息の最高 ${yen(outcome.max_unpaid)}、控除 ${yen(outcome.credit)}`);
    });
    part.append(summary, list);
    if (warnings[i].length > 0) {
      const said = document.createElement("ul");
      said.className = "warnings";
      for (const warning of warnings[i]) said.append(Object.assign(document.createElement("li"), {textContent: warning}));
      part.append(said);
    }
    return part;
  });
  // Staying's own figures first: it is one of the choices.
  const stayPart = document.createElement("details");
  const staySummary = document.createElement("summary");
  staySummary.textContent = "いまのローンのまま";
  const stayList = document.createElement("dl");
  result.current.scenarios.forEach((outcome, j) => {
    stayList.append(Object.assign(document.createElement("dt"), {textContent: scenarios[j]}),
                    Object.assign(document.createElement("dd"), {textContent:
                      `総返済 ${yen(outcome.total)}、最後の返済 ${yen(outcome.final)}、最高の毎月返済 ${yen(outcome.max_payment)}、` +
                      `未払利息の最高 ${yen(outcome.max_unpaid)}、控除 ${yen(outcome.credit)}`}));
  });
  stayPart.append(staySummary, stayList);
  details.unshift(stayPart);
  // A choice's figures opened stay open while the homeowner types.
  const opened = [...$("#offerDetails").children].map((part) => part.open);
  details.forEach((part, i) => { part.open = opened[i] === true; });
  $("#offerDetails").replaceChildren(...details);
  // Every warning, each with its offer's name, where it is read without opening anything.
  const all = warnings.flatMap((list, i) => list.map((w) => `『${loans[i + 1]}』：${w}`));
  const list = $("#lstWarnings");
  list.replaceChildren(...all.map((w) => Object.assign(document.createElement("li"), {textContent: w})));
  list.hidden = all.length === 0;

  const choose = $("#cboChartScenario");
  const chosen = Math.min(Number(choose.value) || 0, scenarios.length - 1);
  choose.replaceChildren(...scenarios.map((name, j) => new Option(name, String(j))));
  choose.value = String(chosen);
  drawCurrentChart();
  document.body.dataset.state = "ready";
  state.firstResultAt ??= performance.now();  // since the navigation began
}

// The chart's width as laid out, told by a ResizeObserver after each layout: reading it when
// drawing would lay the whole page out at once (a third of the first result's time). Until
// the first layout, the width the page's columns give it.
let chartWidth = Math.min(innerWidth, 1200) / (innerWidth >= 960 ? 2 : 1) - 60;
new ResizeObserver(([entry]) => {
  const width = entry.contentRect.width;
  if (width > 0 && Math.abs(width - chartWidth) > 8) {
    chartWidth = width;
    drawCurrentChart();
  }
}).observe($("#chartArea"));

function drawCurrentChart() {
  if (!shown) return;
  const scenario = Number($("#cboChartScenario").value) || 0;
  const chart = JSON.parse(core.UTF8ToString(core._tavrelo_chart(scenario)));
  const [year, month] = shown.document.refinance.split("-").map(Number);
  drawChart($("#chartArea"), chart, names(shown.document), year * 12 + month - 1, chartWidth);
}
$("#cboChartScenario").addEventListener("change", drawCurrentChart);

// What was typed is kept on this device (never sent): a reload, or opening the page again,
// shows the same boxes.
const KEPT = "tavrelo-form";
function keep(typed) {
  try { localStorage.setItem(KEPT, JSON.stringify(typed)); } catch { /* storage full or off */ }
}
function kept() {
  try {
    const form_ = JSON.parse(localStorage.getItem(KEPT));
    return form_ && typeof form_ === "object" && Array.isArray(form_.offers) && Array.isArray(form_.scenarios) ? form_ : null;
  } catch {
    return null;
  }
}

// The boxes' comparison, on every change.
function compute() {
  const typed = form.read();
  keep(typed);
  const answer = call("tavrelo_compare_form", JSON.stringify(typed));
  if (!answer.startsWith('{"sentence":')) { showFailure(JSON.parse(answer)); return; }
  const {head, result} = split(answer);
  render(result, documentFromForm(typed), head);
  state.computed += 1;
}

// Names and months of the form as the results show them (the texts the core read).
function documentFromForm(typed) {
  return {
    refinance: JSON.parse(call("tavrelo_document")).refinance,
    offers: typed.offers.map((o) => ({name: o.name})),
    scenarios: typed.scenarios.map((s) => ({name: s.name})),
  };
}

// A saved document (a file, a link): its boxes filled and its comparison shown; false with
// the reason when it cannot be read, the boxes left as they were.
function open(text, from) {
  const answer = call("tavrelo_compare_document", text);
  state.opened = answer;
  state.opens += 1;
  const status = $("#lblFileStatus");
  if (!answer.startsWith('{"document":')) {
    const failure = JSON.parse(answer);
    // Named as the page labels the box: the cards are numbered by their place, as the
    // document's rows are.
    status.textContent = `${from}を開けませんでした：${failureWords(failure)}`;
    return false;
  }
  const {head, result} = split(answer);
  // Each change as the core writes it for a box (「+0.25」), not as the file's number.
  (head.document.scenarios ?? []).forEach((scenario, j) =>
    (scenario.changes ?? []).forEach((change, k) => { change[1] = head.change_texts[j][k]; }));
  form.fill(head.document);
  keep(form.read());
  render(result, head.document, head);
  status.textContent = from === "例" ? "" : `${from}を開きました。`;
  return true;
}

function download(name, content, type) {
  const link = document.createElement("a");
  link.href = URL.createObjectURL(new Blob([content], {type}));
  link.download = name;
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(link.href), 1000);
}

function needResults() {
  if (state.result) return true;
  $("#lblFileStatus").textContent = "入力に誤りがあるため保存できません。印の付いた欄を直してください。";
  return false;
}

$("#cmdSave").addEventListener("click", () => {
  if (needResults()) download("借り換えの比較.json", call("tavrelo_document"), "application/json");
});
$("#cmdCsv").addEventListener("click", () => {
  if (needResults()) download("借り換えの比較.csv", callBytes("tavrelo_csv"), "text/csv");
});
$("#fileOpen").addEventListener("change", async (event) => {
  const file = event.target.files[0];
  if (file) open(await file.text(), `「${file.name}」`);
  event.target.value = "";
});

// base64url (RFC 4648 §5) of the document's UTF-8 JSON, without padding.
function toBase64Url(text) {
  let binary = "";
  for (const byte of new TextEncoder().encode(text)) binary += String.fromCharCode(byte);
  return btoa(binary).replace(/\+/g, "-").replace(/\//g, "_").replace(/=+$/, "");
}
function fromBase64Url(text) {
  if (!/^[A-Za-z0-9_-]*$/.test(text) || text.length % 4 === 1) return null;
  const binary = atob(text.replace(/-/g, "+").replace(/_/g, "/"));
  try {
    return new TextDecoder("utf-8", {fatal: true}).decode(Uint8Array.from(binary, (c) => c.charCodeAt(0)));
  } catch {
    return null;
  }
}

$("#cmdLink").addEventListener("click", () => {
  if (!needResults()) return;
  const compact = JSON.stringify(JSON.parse(call("tavrelo_document")));
  const url = new URL(location.href);
  url.hash = "c=" + toBase64Url(compact);
  $("#linkRow").hidden = false;
  const box = $("#txtLink");
  box.value = url.href;
  box.select();
  $("#lblFileStatus").textContent = "リンクを作りました。比較はリンクの中にだけあり、開いた人の端末で計算されます。";
});

function openFragment() {
  const hash = location.hash;
  if (!hash.startsWith("#c=")) return false;
  const text = fromBase64Url(hash.slice(3));
  if (text === null) {
    $("#lblFileStatus").textContent = "リンクの比較を読めませんでした：リンクが途中で切れているか、書き換えられています。";
    return false;
  }
  return open(text, "リンクの比較");
}
addEventListener("hashchange", openFragment);

$("#cmdExample").addEventListener("click", async () => open(await example, "例"));

// A link's comparison, else what was typed here last, else the example.
if (!openFragment()) {
  const typed = kept();
  if (typed) {
    try {
      form.fill(typed);
      compute();
    } catch {
      open(await example, "例");
    }
  } else {
    open(await example, "例");
  }
}

if ("serviceWorker" in navigator && location.protocol !== "file:") {
  navigator.serviceWorker.register("sw.js").catch(() => {});
}
