// The peer side of bench/numbers.cpp: the same operations on the same inputs with
// break_infinity.js, and the same amounts formatted by swarm-numberformat.
// Usage: node numbers_peer.js INPUTS.json > PEER.json (ns per operation, JSON).
'use strict';

const fs = require('fs');
const Decimal = require('break_infinity.js');
const numberformat = require('swarm-numberformat');
const { sameText, leanText } = require('./same_text');

const inputs = JSON.parse(fs.readFileSync(process.argv[2], 'utf8'));
const left = inputs.pairs.map((p) => Decimal.fromMantissaExponent(p[0], p[1]));
const right = inputs.pairs.map((p) => Decimal.fromMantissaExponent(p[2], p[3]));
const floats = inputs.floats;
const pow = inputs.pow;
const powCold = inputs.powCold;
const amounts = inputs.amounts.map((a) => Decimal.fromMantissaExponent(a[0], a[1]));
const amountNumbers = amounts.map((d) => d.toNumber());
const count = left.length;
// The same-text peer formats the float mantissa and exponent exactly as the game holds them.
const amountParts = inputs.amounts.map((a) => [Math.fround(a[0]), a[1]]);
// Pairs whose exponents differ by at most 9: neither side may skip the sum.
const closeLeft = inputs.closePairs.map((p) => Decimal.fromMantissaExponent(p[0], p[1]));
const closeRight = inputs.closePairs.map((p) => Decimal.fromMantissaExponent(p[2], p[3]));
for (let i = 0; i < count; i++) {
  for (const [name, format] of [['same-text', sameText], ['lean same-text', leanText]]) {
    const mine = format(amountParts[i][0], amountParts[i][1]);
    if (mine !== inputs.texts[i]) {
      process.stderr.write(`${name} peer: ${inputs.amounts[i]} gives "${mine}", the game "${inputs.texts[i]}"\n`);
      process.exit(1);
    }
  }
}

// The memoised peer: every Pow result kept by base and exponent, so a repeated pair is a
// lookup, as the game's own reuse of a base's powers is.
const powMemo = new Map();
function memoPow(a, b) {
  const key = a * 1024 + b;
  let r = powMemo.get(key);
  if (r === undefined) {
    r = Decimal.pow(a, b);
    powMemo.set(key, r);
  }
  return r;
}
const formatter = new numberformat.Formatter({ flavor: 'short' });

let checksum = 0;

function mix(d) {
  return (d.mantissa * 1000 + d.exponent) | 0;
}

// Same rule as the C++ side: passes repeat for about 20 ms a round, best of seven rounds,
// after a warm-up that also lets the JIT settle.
function time(pass) {
  let passes = 1;
  for (;;) {
    const t0 = process.hrtime.bigint();
    for (let i = 0; i < passes; i++) checksum = (checksum + pass()) | 0;
    if (Number(process.hrtime.bigint() - t0) > 20e6) break;
    passes *= 2;
  }
  let best = Infinity;
  for (let round = 0; round < 7; round++) {
    const t0 = process.hrtime.bigint();
    for (let i = 0; i < passes; i++) checksum = (checksum + pass()) | 0;
    const ns = Number(process.hrtime.bigint() - t0);
    best = Math.min(best, ns / (passes * count));
  }
  return best;
}

// Strings are forced flat (last character read) so a lazy concatenation counts in full.
function textSum(s) {
  return s.length + s.charCodeAt(s.length - 1);
}

const result = {
  add: time(() => { let s = 0; for (let i = 0; i < count; i++) s += mix(left[i].add(right[i])); return s; }),
  sub: time(() => { let s = 0; for (let i = 0; i < count; i++) s += mix(left[i].sub(right[i])); return s; }),
  addClose: time(() => { let s = 0; for (let i = 0; i < count; i++) s += mix(closeLeft[i].add(closeRight[i])); return s; }),
  subClose: time(() => { let s = 0; for (let i = 0; i < count; i++) s += mix(closeLeft[i].sub(closeRight[i])); return s; }),
  mul: time(() => { let s = 0; for (let i = 0; i < count; i++) s += mix(left[i].mul(right[i])); return s; }),
  mulf: time(() => { let s = 0; for (let i = 0; i < count; i++) s += mix(left[i].mul(floats[i])); return s; }),
  lt: time(() => { let s = 0; for (let i = 0; i < count; i++) s += left[i].lt(right[i]) ? 1 : 0; return s; }),
  gte: time(() => { let s = 0; for (let i = 0; i < count; i++) s += left[i].gte(right[i]) ? 1 : 0; return s; }),
  gtef: time(() => { let s = 0; for (let i = 0; i < count; i++) s += left[i].gte(floats[i]) ? 1 : 0; return s; }),
  pow: time(() => { let s = 0; for (let i = 0; i < count; i++) s += mix(Decimal.pow(pow[i][0], pow[i][1])); return s; }),
  powCold: time(() => {
    let s = 0;
    for (let i = 0; i < count; i++) s += mix(Decimal.pow(powCold[i][0], powCold[i][1]));
    return s;
  }),
  powMemo: time(() => { let s = 0; for (let i = 0; i < count; i++) s += mix(memoPow(pow[i][0], pow[i][1])); return s; }),
  sameText: time(() => {
    let s = 0;
    for (let i = 0; i < count; i++) s += textSum(sameText(amountParts[i][0], amountParts[i][1]));
    return s;
  }),
  leanText: time(() => {
    let s = 0;
    for (let i = 0; i < count; i++) s += textSum(leanText(amountParts[i][0], amountParts[i][1]));
    return s;
  }),
  text: time(() => { let s = 0; for (let i = 0; i < count; i++) s += textSum(amounts[i].toString()); return s; }),
  swarm: time(() => {
    let s = 0;
    for (let i = 0; i < count; i++) s += textSum(formatter.format(amountNumbers[i]));
    return s;
  }),
};

result.versions = {
  breakInfinity: require('break_infinity.js/package.json').version,
  swarm: require('swarm-numberformat/package.json').version,
  node: process.version,
};
result.checksum = String(checksum);
process.stdout.write(JSON.stringify(result) + '\n');
