// The comparison's chart drawn as SVG: each loan's monthly payment in force as steps (left
// axis, yen), and what refinancing to each offer has gained by each month as a dashed line
// against zero (right axis, 10,000 yen); years along the bottom.
// SPDX-License-Identifier: MIT

// Digits grouped by three.
const grouped = (v) => (v < 0 ? "-" : "") + String(Math.abs(v)).replace(/\B(?=(\d{3})+$)/g, ",");

const SVG = "http://www.w3.org/2000/svg";
const LEFT = 64, RIGHT = 44, TOP = 12, BOTTOM = 28;

function element(name, attributes, text) {
  const node = document.createElementNS(SVG, name);
  for (const [key, value] of Object.entries(attributes)) node.setAttribute(key, value);
  if (text !== undefined) node.textContent = text;
  return node;
}

// Round figures for an axis from low to high: about five steps of 1, 2 or 5 × 10^n.
function ticks(low, high) {
  const span = Math.max(high - low, 1);
  const raw = span / 5;
  const power = 10 ** Math.floor(Math.log10(raw));
  const step = [1, 2, 5, 10].map((m) => m * power).find((s) => s >= raw);
  const first = Math.floor(low / step) * step;
  const out = [];
  for (let v = first; v <= high + step / 2; v += step) out.push(v);
  return out;
}

// chart: the core's {payments, positions}; names: the current loan's then each offer's;
// start: the refinancing month as year × 12 + month − 1.
// width: the width the chart is shown at, so that its figures keep their size on a phone.
export function drawChart(area, chart, names, start, width) {
  area.replaceChildren();
  if (!chart.payments || chart.payments.length === 0) return;
  const WIDTH = Math.round(Math.max(300, Math.min(800, width)));
  const HEIGHT = Math.round(Math.max(220, Math.min(340, WIDTH * 0.55)));
  const months = Math.max(1, ...chart.payments.map((p) => p.length), ...chart.positions.map((p) => p.length));
  const payHigh = Math.max(1, ...chart.payments.flat()) * 1.1;
  const gains = chart.positions.flat().map((v) => v / 10000);
  const payTicks = ticks(0, payHigh);
  const gainTicks = ticks(Math.min(0, ...gains), Math.max(0, ...gains));
  const gainLow = gainTicks[0], gainHigh = gainTicks[gainTicks.length - 1];
  const payTop = payTicks[payTicks.length - 1];
  const x = (t) => LEFT + (t / months) * (WIDTH - LEFT - RIGHT);
  const yPay = (v) => HEIGHT - BOTTOM - (v / payTop) * (HEIGHT - TOP - BOTTOM);
  const yGain = (v) => HEIGHT - BOTTOM - ((v - gainLow) / Math.max(gainHigh - gainLow, 1)) * (HEIGHT - TOP - BOTTOM);

  const svg = element("svg", {viewBox: `0 0 ${WIDTH} ${HEIGHT}`, role: "img", "aria-labelledby": "chartTitle"});
  svg.append(element("title", {id: "chartTitle"}, "毎月の返済額と借り換えの累計の得失のグラフ"));
  const axes = element("g", {class: "axes"});
  for (const v of payTicks) {
    axes.append(element("line", {x1: LEFT, x2: WIDTH - RIGHT, y1: yPay(v), y2: yPay(v), class: "grid-line"}));
    axes.append(element("text", {x: LEFT - 4, y: yPay(v) + 4, "text-anchor": "end"}, grouped(v)));
  }
  for (const v of gainTicks) {
    axes.append(element("text", {x: WIDTH - RIGHT + 4, y: yGain(v) + 4}, grouped(Math.round(v))));
  }
  const firstYear = Math.floor(start / 12);
  const yearStep = Math.max(1, Math.ceil(months / 12 / ((WIDTH - LEFT - RIGHT) / 48)));  // 48 px a label
  for (let year = firstYear + 1; (year * 12 - start) <= months; year += yearStep) {
    const t = year * 12 - start;
    axes.append(element("text", {x: x(t), y: HEIGHT - 8, "text-anchor": "middle"}, String(year)));
  }
  axes.append(element("line", {x1: LEFT, x2: WIDTH - RIGHT, y1: yGain(0), y2: yGain(0), class: "zero-line"}));
  svg.append(axes);

  chart.payments.forEach((payments, loan) => {
    let d = "";
    payments.forEach((v, t) => {
      d += (t === 0 ? `M${x(t)},${yPay(v)}` : `V${yPay(v)}`) + `H${x(t + 1)}`;
    });
    svg.append(element("path", {d, class: `line loan-${loan}`}, undefined));
  });
  chart.positions.forEach((positions, offer) => {
    let d = "";
    positions.forEach((v, t) => {
      if (t % 3 !== 0 && t + 1 !== positions.length) return;
      d += (d ? "L" : "M") + `${x(t + 1)},${yGain(v / 10000)}`;
    });
    svg.append(element("path", {d, class: `line gain loan-${offer + 1}`}));
  });
  area.append(svg);

  const legend = document.createElement("ul");
  legend.className = "legend";
  names.forEach((name, loan) => {
    const item = document.createElement("li");
    item.className = `loan-${loan}`;
    item.textContent = name;
    legend.append(item);
  });
  area.append(legend);
}
