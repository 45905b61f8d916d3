// The game's amount text written in JavaScript, rule for rule: the same suffix table, the
// same cut at .99, the same rounding of halves to even, the same carry into the next unit.
// The peer of LargeNumber::ToString for a like-for-like timing; numbers_peer.js checks that
// it writes exactly our text for every amount before timing it.
'use strict';

const latin = ['m', 'b', 't', 'aa', 'ab', 'ac', 'ad', 'ae', 'af'];
const letters = ['A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I'];

function joining(u, t, n) {
  if (u === 7 || u === 9) {
    if (t === 2 || t === 8) return 'm';
    if (t === 9) return '';
    if (t !== 0) return 'n';
    if (n >= 800 && n <= 899) return 'm';
    if (n >= 900 && n <= 999) return '';
    return 'n';
  }
  if (u === 3 || u === 6) {
    if (t >= 2 && t <= 5) return 's';
    if (t === 8) return u === 6 ? 'x' : 's';
    if (t === 0) return (n >= 100 && n <= 199) || (n >= 300 && n <= 599) || (n >= 800 && n <= 899) ? 's' : '';
  }
  return '';
}

// Built once, as ours is.
const suffixes = [''];
for (let n = 1; n < 1000; n++) {
  if (n <= 9) {
    suffixes.push(latin[n - 1]);
    continue;
  }
  const u = n % 10, t = Math.floor(n / 10) % 10, h = Math.floor(n / 100);
  let s = '';
  if (u !== 0) s += letters[u - 1] + joining(u, t, n);
  if (t !== 0) s += letters[t - 1];
  if (n >= 100) s += letters[h - 1];
  suffixes.push(s);
}

const tens = [1, 10, 100, 1000, 10000, 100000];

// Halves to the even neighbour, as the C library's default rounding does.
function rint(x) {
  const r = Math.round(x);
  return r - x === 0.5 && r % 2 !== 0 ? r - 1 : r;
}

// value: the float mantissa (already a float32 value), log: the decimal exponent.
function sameText(value, log) {
  const v = value, p = log;
  if (p < 3) {
    const d = v * tens[Math.max(p, 0)] / (p < 0 ? tens[-p] : 1);
    const nearest = Math.round(d);
    const whole = Math.abs(d - nearest) <= 1e-6 * Math.max(1, Math.abs(d)) ? nearest : Math.trunc(d);
    if (Math.abs(whole) >= 1000 && Math.abs(d) < 1000) return sameText(v < 0 ? -1 : 1, 3);
    return String(whole | 0);
  }
  if (p <= 5) {
    const k = rint(v * 100);
    const scale = tens[p - 3];
    if (Math.abs(k) * scale >= 100000 && Math.abs(v) * scale < 1000) return sameText(v < 0 ? -1 : 1, 6);
    if (k === 0) return '0';
    return String(k / tens[5 - p]) + ' K';
  }
  if (p >= 3003) {
    const m = rint(v * 10);
    if (Math.abs(m) >= 100 && Math.abs(v) < 10) return sameText(v < 0 ? -1 : 1, p + 1);
    if (m === 0) return '0';
    return String(m / 10) + 'e' + p;
  }
  const third = Math.floor(p / 3);
  let x = tens[p % 3] * v;
  const t = Math.trunc(x);
  if (x - t > 0.99) x = t + 0.99;
  const tenths = rint(x * 10);
  if (Math.abs(tenths) >= 10000 && Math.abs(x) < 1000) return sameText(v < 0 ? -1 : 1, (third + 1) * 3);
  if (tenths === 0) return '0';
  return String(tenths / 10) + ' ' + suffixes[third - 1];
}

// The same text again, written the way a careful JavaScript formatter would: the digits from
// whole-number steps instead of String() of a double (which is most of sameText's time).
// "12.3" is 123 tenths: the sign, the whole part, and the fraction's digits without trailing
// zeros, as String(123 / 10) gives them.
function fixed(count, places) {
  const negative = count < 0;
  let n = negative ? -count : count;
  let frac = n % tens[places];
  let whole = (n - frac) / tens[places];
  let digits = places;
  while (digits > 0 && frac % 10 === 0) {
    frac /= 10;
    digits--;
  }
  let text = (negative ? '-' : '') + whole;
  if (digits > 0) text += '.' + String(frac).padStart(digits, '0');
  return text;
}

function leanText(value, log) {
  const v = value, p = log;
  if (p < 3) return sameText(v, p);  // whole numbers: String() of an integer already
  if (p <= 5) {
    const k = rint(v * 100);
    const scale = tens[p - 3];
    if (Math.abs(k) * scale >= 100000 && Math.abs(v) * scale < 1000) return leanText(v < 0 ? -1 : 1, 6);
    if (k === 0) return '0';
    return fixed(k, 5 - p) + ' K';
  }
  if (p >= 3003) {
    const m = rint(v * 10);
    if (Math.abs(m) >= 100 && Math.abs(v) < 10) return leanText(v < 0 ? -1 : 1, p + 1);
    if (m === 0) return '0';
    return fixed(m, 1) + 'e' + p;
  }
  const third = Math.floor(p / 3);
  let x = tens[p % 3] * v;
  const t = Math.trunc(x);
  if (x - t > 0.99) x = t + 0.99;
  const tenths = rint(x * 10);
  if (Math.abs(tenths) >= 10000 && Math.abs(x) < 1000) return leanText(v < 0 ? -1 : 1, (third + 1) * 3);
  if (tenths === 0) return '0';
  return fixed(tenths, 1) + ' ' + suffixes[third - 1];
}

module.exports = { sameText, leanText };
