// The comparison's boxes: built from tables of the document's fields, read into the form the
// core turns into its document (each number as typed), filled from a document that was read,
// and a failing box marked with the core's message.
// SPDX-License-Identifier: MIT

// The current loan, its lender's costs and the refinancing month: the document's path, the
// caption, a hint and whether the box may be left empty.
const CURRENT_BOXES = [
  ["refinance", "借り換えの月", "例：2027-01。新しいローンの1回目の返済の月", false],
  ["current.balance", "いまの残高（円）", "借り換えの月の返済前の残高（毎月分とボーナス分の合計）", false],
  ["current.bonus_balance", "残高のうちボーナス分（円）", "空欄は0円", true],
  ["current.months", "残りの返済回数", "借り換えの月を含めた残りの毎月の返済の回数", false],
  ["current.rate", "いまの金利（％）", "例：1.5", false],
  ["current.reset", "次の返済額見直しの月", "変動金利のとき。例：2029-04", true],
  ["current.fixed_until", "固定期間の最後の月", "固定期間中のとき。例：2029-12", true],
  ["current.after_rate", "固定期間の後の金利（％）", "固定期間中のとき。何も変わらなければこの金利", true],
  ["current.payment", "いまの毎月の返済額（円）", "空欄のときは計算します", true],
  ["current.bonus_month", "ボーナス月", "2回のボーナス月の一方（もう一方は6か月後）", true],
  ["current.bonus_payment", "いまのボーナス返済額（円）", "空欄のときは計算します", true],
  ["current.first_payment", "いまのローンの最初の返済の月", "繰上返済の10年の決まりを確かめるとき。例：2019-04", true],
  ["costs.early", "いまの金融機関の繰上返済手数料（円）", "", true],
  ["costs.refund", "保証料の戻り（円）", "", true],
];

// The tax credit: its figures typed, or the house the core's table reads them from (its kinds
// from the core); the year moved in and the yearly cap in both.
const TAX_BOXES = [
  ["tax.move_in", "入居の年（または年月）", "例：2022。住宅の種類から決めるときは年月（例：2022-04）", false, "both"],
  ["tax.years", "控除の年数", "新築は13年、中古は10年が目安", false, "figures"],
  ["tax.rate", "控除率（％）", "2022年以降の入居は0.7％", false, "figures"],
  ["tax.limit", "年末残高の上限（円）", "住宅の種類で決まります", false, "figures"],
  ["tax.building_price", "建物の価格（円、消費税を除く）", "13年の控除の11年目からの上限に使います", true, "house"],
  ["tax.cap", "1年に控除できる税額の上限（円）", "空欄は上限なし", true, "both"],
];
const CONSUMPTION_TAX = [["", "入居の年月からの既定"], ["10", "10％"], ["8", "8％"], ["5", "5％"], ["0", "0％（個人から買った中古）"]];
const HOUSE_FLAGS = [
  ["tax.permit_2023", "2023年までに建築確認を受けた（その他の住宅の新築）"],
  ["tax.contract_2021", "2021年に契約した（2022年の入居）"],
];

const OFFER_BOXES = [
  ["name", "案の名前", "", true, "text"],
  ["kind", "金利の種類", "", false, "select", [["fixed", "全期間固定"], ["variable", "変動金利"], ["fixed_period", "固定期間選択"]]],
  ["rate", "金利（％）", "固定期間選択では固定期間の金利", false, "text"],
  ["months", "返済回数", "空欄はいまのローンの残りと同じ", true, "text"],
  ["fixed_years", "固定期間（年）", "固定期間選択のとき", true, "text"],
  ["after_rate", "固定期間の後の金利（％）", "固定期間選択のとき", true, "text"],
  ["rule", "返済額の見直し", "", false, "select", [["five_year", "5年ごと（125％まで）"], ["recompute", "金利が変わるたび"]]],
  ["add_on", "上乗せ金利（％）", "団体信用生命保険の特約など", true, "text"],
  ["handling", "事務手数料", "", true, "fee"],
  ["guarantee", "保証料", "", true, "fee"],
  ["registration", "登記の費用（円）", "", true, "text"],
  ["stamp", "印紙税（円）", "空欄は契約金額の表から", true, "text"],
  ["financed", "借り入れに含める諸費用", "", true, "borrowed"],
];

// The costs an offer may borrow, by the document's names, and the usual choices of them:
// nothing, everything, the guarantee alone, …
const COSTS = [["handling", "事務手数料"], ["guarantee", "保証料"], ["registration", "登記費用"],
  ["stamp", "印紙税"], ["early", "繰上返済手数料"]];
const ALL_COSTS = COSTS.map(([key]) => key);
const USUAL_BORROWED = [[], ALL_COSTS, ["guarantee"], ["handling"], ["handling", "guarantee"],
  ["handling", "guarantee", "registration"], ["handling", "guarantee", "registration", "stamp"]];

// A document's financed as the list of its costs' names, in the costs' order; a list with a
// name the page does not know, or a name twice, is kept as it is, for the document's check to
// name.
function borrowedNames(given) {
  if (given === true) return ALL_COSTS;
  if (!Array.isArray(given)) return [];
  if (!given.every((name, i) => ALL_COSTS.includes(name) && given.indexOf(name) === i)) return given;
  return ALL_COSTS.filter((key) => given.includes(key));
}

function borrowedCaption(names) {
  if (names.length === 0) return "なし（すべて現金）";
  if (names.length === ALL_COSTS.length && ALL_COSTS.every((key, i) => names[i] === key)) return "すべて";
  const named = names.map((name) => (COSTS.find(([key]) => key === name) ?? [name, JSON.stringify(name)])[1]);
  return named.length === 1 ? named[0] + "だけ" : named.join("・");
}

// The list of an offer's choices, with the opened document's own when it is none of the usual.
function fillBorrowed(box, names) {
  box.replaceChildren();
  const value = JSON.stringify(names);
  const choices = USUAL_BORROWED.map((usual) => JSON.stringify(usual));
  if (!choices.includes(value)) choices.push(value);
  for (const choice of choices) box.append(new Option(borrowedCaption(JSON.parse(choice)), choice));
  box.value = value;
}

// The value the document is given: true and false for all and none, as older documents have it.
function borrowedValue(box) {
  const names = JSON.parse(box.value || "[]");
  if (names.length === 0) return false;
  return borrowedCaption(names) === "すべて" ? true : names;
}

const MAX_OFFERS = 8;
const MAX_SCENARIOS = 8;
const MAX_CHANGES = 600;

let uid = 0;
function idFor(path) { return "box-" + path.replace(/[^A-Za-z0-9]/g, "_") + "-" + (++uid); }

// A labelled box with its hint and its message, each tied to it for a screen reader.
function textBox(path, caption, hint, optional, onInput) {
  const wrap = document.createElement("div");
  wrap.className = "box";
  const id = idFor(path);
  const label = document.createElement("label");
  label.htmlFor = id;
  label.textContent = caption + (optional ? "" : "（必須）");
  const input = document.createElement("input");
  input.type = "text";
  input.id = id;
  input.name = path;
  input.dataset.path = path;
  input.inputMode = path.endsWith("reset") || path.endsWith("refinance") ? "text" : "decimal";
  input.addEventListener("input", onInput);
  const described = [];
  wrap.append(label, input);
  if (hint) {
    const small = document.createElement("small");
    small.id = id + "-hint";
    small.textContent = hint;
    described.push(small.id);
    wrap.append(small);
  }
  const message = document.createElement("p");
  message.className = "box-message";
  message.id = id + "-message";
  message.hidden = true;
  described.push(message.id);
  wrap.append(message);
  input.setAttribute("aria-describedby", described.join(" "));
  return wrap;
}

function select(path, caption, options, onInput) {
  const wrap = document.createElement("div");
  wrap.className = "box";
  const id = idFor(path);
  const label = document.createElement("label");
  label.htmlFor = id;
  label.textContent = caption;
  const box = document.createElement("select");
  box.id = id;
  box.name = path;
  box.dataset.path = path;
  for (const [value, text] of options) box.append(new Option(text, value));
  box.addEventListener("change", onInput);
  wrap.append(label, box);
  return wrap;
}

// A labelled tick box.
function checkBox(path, caption, onInput) {
  const wrap = document.createElement("div");
  wrap.className = "box check";
  const id = idFor(path);
  const box = document.createElement("input");
  box.type = "checkbox";
  box.id = id;
  box.name = path;
  box.dataset.path = path;
  box.addEventListener("change", onInput);
  const label = document.createElement("label");
  label.htmlFor = id;
  label.textContent = caption;
  wrap.append(box, label);
  return wrap;
}

export class ComparisonForm {
  // taxKinds: the core's kinds of house and households, [word, title] each.
  constructor(root, changed, taxKinds) {
    this.changed = changed;
    this.current = root.querySelector("#boxesCurrent");
    this.tax = root.querySelector("#boxesTax");
    this.taxOn = root.querySelector("#chkTax");
    this.offers = root.querySelector("#offers");
    this.scenarios = root.querySelector("#scenarios");
    const input = () => { this.applyKinds(); this.changed(); };
    for (const [path, caption, hint, optional] of CURRENT_BOXES) {
      this.current.append(textBox(path, caption, hint, optional, input));
      if (path === "current.rate") {
        this.current.append(select("current.kind", "いまの金利の種類",
                                   [["fixed", "固定金利"], ["variable", "変動金利"], ["fixed_period", "固定期間中"]], input));
        this.current.append(select("current.rule", "いまの返済額の見直し", [["five_year", "5年ごと（125％まで）"], ["recompute", "金利が変わるたび"]], input));
      }
    }
    this.tax.append(select("tax.house", "住宅の種類", [["", "控除の数字を直接入れる"], ...taxKinds.houses], input));
    this.tax.append(select("tax.household", "世帯", taxKinds.households, input));
    for (const [path, caption, hint, optional] of TAX_BOXES) this.tax.append(textBox(path, caption, hint, optional, input));
    this.tax.append(select("tax.consumption_tax", "買ったときの消費税", CONSUMPTION_TAX, input));
    for (const [path, caption] of HOUSE_FLAGS) this.tax.append(checkBox(path, caption, input));
    this.taxOn.addEventListener("change", () => { this.showTax(); this.changed(); });
    root.querySelector("#cmdAddOffer").addEventListener("click", () => { this.addOffer({}); this.changed(); this.focusLast(this.offers); });
    root.querySelector("#cmdAddScenario").addEventListener("click", () => { this.addScenario({name: "", changes: []}); this.changed(); this.focusLast(this.scenarios); });
  }

  focusLast(list) {
    const last = list.lastElementChild;
    if (last) last.querySelector("input, select").focus();
  }

  showTax() {
    this.tax.hidden = !this.taxOn.checked;
  }

  // Only the boxes that apply to each loan's kind are shown: the review rule and month of a
  // variable current loan, an offer's fixed period, the rule of a rate that can change.
  applyKinds() {
    const byHouse = this.box("tax.house").value !== "";
    for (const [path, , , , form] of TAX_BOXES) this.box(path).closest(".box").hidden = form === (byHouse ? "figures" : "house");
    for (const path of ["tax.household", "tax.consumption_tax", ...HOUSE_FLAGS.map(([p]) => p)]) {
      this.box(path).closest(".box").hidden = !byHouse;
    }
    const currentKind = this.box("current.kind").value;
    const variable = currentKind === "variable";
    this.box("current.rule").closest(".box").hidden = currentKind === "fixed";
    this.box("current.reset").closest(".box").hidden = !variable;
    for (const path of ["current.fixed_until", "current.after_rate"]) {
      this.box(path).closest(".box").hidden = currentKind !== "fixed_period";
    }
    for (const card of this.offers.children) {
      const kind = card.querySelector("[data-key=kind]").value;
      const show = (key, shown) => { card.querySelector(`[data-key=${key}]`).closest(".box").hidden = !shown; };
      show("fixed_years", kind === "fixed_period");
      show("after_rate", kind === "fixed_period");
      show("rule", kind !== "fixed");
    }
  }

  renumber() {
    [...this.offers.children].forEach((card, i) => {
      card.querySelector("legend").textContent = "案 " + (i + 1);
      for (const box of card.querySelectorAll("[data-key]")) box.dataset.path = `offers[${i}].${box.dataset.key}`;
      card.querySelector(".remove").setAttribute("aria-label", `この案を削除（案 ${i + 1}）`);
    });
    document.querySelector("#cmdAddOffer").disabled = this.offers.children.length >= MAX_OFFERS;
    [...this.scenarios.children].forEach((card, j) => {
      card.querySelector("legend").textContent = "シナリオ " + (j + 1);
      card.querySelector("[data-key=name]").dataset.path = `scenarios[${j}].name`;
      card.querySelector(".remove").setAttribute("aria-label", `このシナリオを削除（シナリオ ${j + 1}）`);
      [...card.querySelectorAll(".change")].forEach((row, k) => {
        row.querySelector("[data-key=month]").dataset.path = `scenarios[${j}].changes[${k}][0]`;
        row.querySelector("[data-key=delta]").dataset.path = `scenarios[${j}].changes[${k}][1]`;
      });
    });
    document.querySelector("#cmdAddScenario").disabled = this.scenarios.children.length >= MAX_SCENARIOS;
    const preset = document.querySelector("#cmdAddPreset");
    if (preset) preset.disabled = this.scenarios.children.length >= MAX_SCENARIOS;
  }

  addOffer(offer) {
    const card = document.createElement("fieldset");
    card.className = "card offer";
    card.append(document.createElement("legend"));
    const input = () => { this.applyKinds(); this.changed(); };
    const grid = document.createElement("div");
    grid.className = "boxes";
    for (const [key, caption, hint, optional, type, options] of OFFER_BOXES) {
      let wrap;
      if (type === "select") {
        wrap = select(key, caption, options, input);
      } else if (type === "borrowed") {
        wrap = select(key, caption, [], input);
        const hint = document.createElement("small");
        hint.id = idFor(key + "-hint");
        hint.textContent = "どれかを含めると、現金で払う分も含めて、％の手数料と印紙税は諸費用を含めた借入額にかかります";
        wrap.querySelector("select").setAttribute("aria-describedby", hint.id);
        wrap.append(hint);
      } else if (type === "check") {
        wrap = document.createElement("div");
        wrap.className = "box check";
        const id = idFor(key);
        const box = document.createElement("input");
        box.type = "checkbox";
        box.id = id;
        box.name = key;
        box.addEventListener("change", input);
        const label = document.createElement("label");
        label.htmlFor = id;
        label.textContent = caption;
        wrap.append(box, label);
      } else {
        wrap = textBox(key, caption, hint, optional, input);
        if (type === "fee") {
          const unit = document.createElement("select");
          unit.setAttribute("aria-label", caption + "の単位");
          unit.name = key + "_unit";
          unit.dataset.unit = key;
          unit.append(new Option("％", "%"), new Option("円", "円"));
          unit.addEventListener("change", input);
          wrap.querySelector("input").after(unit);
        }
      }
      for (const box of wrap.querySelectorAll("input, select")) if (!box.dataset.unit) box.dataset.key = key;
      grid.append(wrap);
    }
    const remove = document.createElement("button");
    remove.type = "button";
    remove.className = "remove";
    remove.textContent = "この案を削除";
    remove.addEventListener("click", () => { card.remove(); this.renumber(); this.changed(); });
    card.append(grid, remove);
    this.offers.append(card);
    // An offer's fields the page has no box for (discounts, its lender's limits) are kept with it.
    card.kept = {};
    for (const [key, value] of Object.entries(offer)) {
      if (!OFFER_BOXES.some(([k]) => k === key)) card.kept[key] = value;
    }
    this.setOffer(card, offer);
    this.renumber();
    this.applyKinds();
  }

  setOffer(card, offer) {
    const value = (key) => card.querySelector(`[data-key=${key}]`);
    for (const [key, , , , type] of OFFER_BOXES) {
      const box = value(key);
      const given = offer[key];
      if (type === "check") box.checked = given === true;
      else if (type === "borrowed") fillBorrowed(box, borrowedNames(given));
      else if (type === "select") box.value = given ?? box.options[0].value;
      else if (type === "fee") {
        const unit = card.querySelector(`[data-unit=${key}]`);
        if (Array.isArray(given)) { box.value = String(given[0] ?? ""); unit.value = given[1] === "円" ? "円" : "%"; }
        else if (typeof given === "string" && given.endsWith("%")) { box.value = given.slice(0, -1); unit.value = "%"; }
        else { box.value = given === undefined ? "" : String(given); unit.value = given === undefined ? "%" : "円"; }
      } else box.value = given === undefined || given === null ? "" : String(given);
    }
  }

  addScenario(scenario) {
    const card = document.createElement("fieldset");
    card.className = "card scenario";
    card.append(document.createElement("legend"));
    const input = () => this.changed();
    const name = textBox("name", "シナリオの名前", "", true, input);
    name.querySelector("input").dataset.key = "name";
    name.querySelector("input").value = scenario.name ?? "";
    const changes = document.createElement("div");
    changes.className = "changes";
    const add = document.createElement("button");
    add.type = "button";
    add.textContent = "金利の変化を加える";
    add.addEventListener("click", () => {
      if (changes.children.length >= MAX_CHANGES) return;
      this.addChange(changes, ["", ""]);
      this.renumber();
      this.changed();
      changes.lastElementChild.querySelector("input").focus();
    });
    const remove = document.createElement("button");
    remove.type = "button";
    remove.className = "remove";
    remove.textContent = "このシナリオを削除";
    remove.addEventListener("click", () => { card.remove(); this.renumber(); this.changed(); });
    card.append(name, changes, add, remove);
    for (const change of scenario.changes ?? []) this.addChange(changes, change);
    this.scenarios.append(card);
    this.renumber();
  }

  addChange(list, [month, delta]) {
    const row = document.createElement("div");
    row.className = "change boxes";
    const input = () => this.changed();
    const monthBox = textBox("month", "変わる月", "例：2027-07", false, input);
    const deltaBox = textBox("delta", "変化幅（％）", "例：+0.25", false, input);
    monthBox.querySelector("input").dataset.key = "month";
    monthBox.querySelector("input").value = month;
    deltaBox.querySelector("input").dataset.key = "delta";
    // The text as the core writes a change (an opened document's change_texts, a preset's).
    deltaBox.querySelector("input").value = delta === undefined || delta === null ? "" : String(delta);
    const remove = document.createElement("button");
    remove.type = "button";
    remove.className = "remove";
    remove.textContent = "削除";
    remove.setAttribute("aria-label", "削除（この金利の変化）");
    remove.addEventListener("click", () => { row.remove(); this.renumber(); this.changed(); });
    row.append(monthBox, deltaBox, remove);
    list.append(row);
  }

  box(path) {
    return document.querySelector(`[data-path="${CSS.escape(path)}"]`);
  }

  // The form as the core reads it: the document's shape, every number as typed.
  read() {
    const text = (path) => this.box(path).value;
    const form = {refinance: text("refinance"), current: {}, costs: {}};
    for (const [path] of CURRENT_BOXES) {
      const [section, key] = path.split(".");
      if (key) form[section][key] = text(path);
    }
    form.current.kind = text("current.kind");
    form.current.rule = text("current.rule");
    form.offers = [...this.offers.children].map((card) => {
      const offer = {};
      for (const [key, , , , type] of OFFER_BOXES) {
        const box = card.querySelector(`[data-key=${key}]`);
        if (type === "check") offer[key] = box.checked;
        else if (type === "borrowed") offer[key] = borrowedValue(box);
        else if (type === "fee") offer[key] = [box.value, card.querySelector(`[data-unit=${key}]`).value];
        else if (key === "name") offer.name = box.value;
        else offer[key] = box.value;
      }
      if (offer.kind !== "fixed_period") { delete offer.fixed_years; delete offer.after_rate; }
      if (offer.kind === "fixed") delete offer.rule;
      return offer;
    });
    form.scenarios = [...this.scenarios.children].map((card) => ({
      name: card.querySelector("[data-key=name]").value,
      changes: [...card.querySelectorAll(".change")].map((row) =>
        [row.querySelector("[data-key=month]").value, row.querySelector("[data-key=delta]").value]),
    }));
    if (this.taxOn.checked) {
      const byHouse = text("tax.house") !== "";
      form.tax = {};
      for (const [path, , , , kind] of TAX_BOXES) {
        if (kind === "both" || kind === (byHouse ? "house" : "figures")) form.tax[path.split(".")[1]] = text(path);
      }
      if (byHouse) {
        Object.assign(form.tax, {house: text("tax.house"), household: text("tax.household"),
                                 consumption_tax: text("tax.consumption_tax")});
        for (const [path] of HOUSE_FLAGS) form.tax[path.split(".")[1]] = this.box(path).checked;
      }
    }
    if (form.current.kind !== "variable") delete form.current.reset;
    if (form.current.kind === "fixed") delete form.current.rule;
    if (form.current.kind !== "fixed_period") { delete form.current.fixed_until; delete form.current.after_rate; }
    // What the page has no boxes for comes back as the opened document had it.
    [...this.offers.children].forEach((card, i) => Object.assign(form.offers[i], card.kept ?? {}));
    Object.assign(form, this.kept);
    return form;
  }

  // Fills every box from a document the core has read and written back, or from a form as
  // read() gave it (the texts as typed).
  fill(document_) {
    this.kept = {};
    for (const [key, value] of Object.entries(document_)) {
      if (!["refinance", "current", "costs", "offers", "scenarios", "tax"].includes(key)) this.kept[key] = value;
    }
    const put = (path, value) => { this.box(path).value = value === undefined || value === null ? "" : String(value); };
    put("refinance", document_.refinance);
    for (const [path] of CURRENT_BOXES) {
      const [section, key] = path.split(".");
      if (key) put(path, (document_[section] ?? {})[key]);
    }
    put("current.kind", document_.current?.kind ?? "fixed");
    put("current.rule", document_.current?.rule ?? "five_year");
    this.offers.replaceChildren();
    for (const offer of document_.offers ?? []) this.addOffer(offer);
    this.scenarios.replaceChildren();
    for (const scenario of document_.scenarios ?? []) this.addScenario(scenario);
    this.taxOn.checked = document_.tax !== undefined && document_.tax !== null;
    const tax = document_.tax ?? {};
    for (const [path] of TAX_BOXES) put(path, tax[path.split(".")[1]]);
    put("tax.house", tax.house ?? "");
    put("tax.household", tax.household ?? this.box("tax.household").options[0].value);
    put("tax.consumption_tax", tax.consumption_tax ?? "");
    for (const [path] of HOUSE_FLAGS) this.box(path).checked = tax[path.split(".")[1]] === true;
    this.showTax();
    this.renumber();
    this.applyKinds();
  }

  clearMarks() {
    for (const box of document.querySelectorAll("[aria-invalid=true]")) {
      box.removeAttribute("aria-invalid");
      const message = document.getElementById(box.id + "-message");
      if (message) { message.hidden = true; message.textContent = ""; }
    }
  }

  // Marks the box of the failing field (its path, or the nearest box inside it) with the
  // core's message; the box, or null when the failure is the document's as a whole.
  mark(path, message) {
    this.clearMarks();
    if (!path) return null;
    let box = this.box(path);
    if (!box) box = [...document.querySelectorAll("[data-path]")].find((b) => b.dataset.path.startsWith(path));
    if (!box) {
      // A section: its first box.
      const section = path.replace(/\[\d+\]$/, "").split(".")[0];
      box = [...document.querySelectorAll("[data-path]")].find((b) => b.dataset.path.startsWith(section));
    }
    if (!box) return null;
    box.setAttribute("aria-invalid", "true");
    const shown = document.getElementById(box.id + "-message");
    if (shown) { shown.textContent = message; shown.hidden = false; }
    return box;
  }
}
