#!/usr/bin/env node
// Converts the d3-celestial data files (unpacked by scripts/fetch_celestial.sh into
// .cache/d3-celestial/data) into the three tab-separated data files under data/ from which
// the build compiles the bright-star, constellation-figure and constellation-label tables.
//
//   node scripts/convert_tables.js          rewrite data/*.tsv
//   node scripts/convert_tables.js --check  exit 1 if a committed data file differs from
//                                           what the source would give
//
// Numbers are copied as the source's own decimal text: the source is parsed by a small JSON
// reader that keeps the text of every number, so nothing is rounded or reformatted.
'use strict';

const fs = require('fs');
const path = require('path');

const repoDir = path.resolve(__dirname, '..');
const sourceDir = path.join(repoDir, '.cache', 'd3-celestial', 'data');
const dataDir = path.join(repoDir, 'data');

const ExpectedStarCount = 5044;
const ExpectedSegmentCount = 743;
const ExpectedLabelCount = 89;

function fail(message) {
  process.stderr.write(`convert_tables: ${message}\n`);
  process.exit(1);
}

// ---- JSON reader that keeps number texts: a number becomes { numberText: '17.433' }

function parseJsonKeepingNumbers(text, fileName) {
  let pos = 0;
  const error = (what) => fail(`${fileName}: ${what} at offset ${pos}`);
  const skipSpace = () => {
    while (pos < text.length && ' \t\r\n'.includes(text[pos])) pos++;
  };
  const expect = (ch) => {
    if (text[pos] !== ch) error(`expected '${ch}'`);
    pos++;
  };
  const stringPattern = /"(?:[^"\\\u0000-\u001f]|\\(?:["\\/bfnrt]|u[0-9a-fA-F]{4}))*"/y;
  const numberPattern = /-?(?:0|[1-9][0-9]*)(?:\.[0-9]+)?(?:[eE][+-]?[0-9]+)?/y;
  const match = (pattern) => {
    pattern.lastIndex = pos;
    const found = pattern.exec(text);
    if (found) pos += found[0].length;
    return found && found[0];
  };
  const readString = () => {
    const literal = match(stringPattern);
    if (literal === null) error('bad string');
    return JSON.parse(literal);  // the standard reader decodes the escapes
  };
  const readValue = () => {
    skipSpace();
    const ch = text[pos];
    if (ch === '{') {
      pos++;
      const object = {};
      skipSpace();
      if (text[pos] === '}') { pos++; return object; }
      for (;;) {
        skipSpace();
        const key = readString();
        skipSpace();
        expect(':');
        object[key] = readValue();
        skipSpace();
        if (text[pos] === ',') { pos++; continue; }
        expect('}');
        return object;
      }
    }
    if (ch === '[') {
      pos++;
      const array = [];
      skipSpace();
      if (text[pos] === ']') { pos++; return array; }
      for (;;) {
        array.push(readValue());
        skipSpace();
        if (text[pos] === ',') { pos++; continue; }
        expect(']');
        return array;
      }
    }
    if (ch === '"') return readString();
    const number = match(numberPattern);
    if (number !== null) return { numberText: number };
    for (const [word, value] of [['true', true], ['false', false], ['null', null]]) {
      if (text.startsWith(word, pos)) { pos += word.length; return value; }
    }
    return error('unexpected character');
  };
  const value = readValue();
  skipSpace();
  if (pos !== text.length) error('trailing text');
  return value;
}

function readSource(fileName) {
  const file = path.join(sourceDir, fileName);
  if (!fs.existsSync(file)) fail(`${file} is missing; run scripts/fetch_celestial.sh first`);
  return parseJsonKeepingNumbers(fs.readFileSync(file, 'utf8'), fileName);
}

function numberText(value, where) {
  if (value === null || typeof value !== 'object' || typeof value.numberText !== 'string') {
    fail(`${where}: expected a number`);
  }
  return value.numberText;
}

function pointTexts(coordinates, where) {
  if (!Array.isArray(coordinates) || coordinates.length !== 2) fail(`${where}: expected [ra, dec]`);
  return [numberText(coordinates[0], `${where} ra`), numberText(coordinates[1], `${where} dec`)];
}

// A name goes into a tab-separated field: refuse what would break the row or the C++ literal.
function checkedName(name, where) {
  if (typeof name !== 'string') fail(`${where}: the name is not a text`);
  if (/[\u0000-\u001f\u007f-\u009f]/.test(name)) fail(`${where}: the name holds a control character`);
  if (name !== name.trim()) fail(`${where}: the name has surrounding spaces`);
  return name;
}

// ---- the three tables

function brightStarRows() {
  const stars = readSource('stars.6.json').features;
  const starNames = readSource('starnames.json');
  const rows = stars.map((feature, i) => {
    const where = `stars.6.json feature ${i}`;
    const hipText = numberText(feature.id, `${where} id`);
    if (!/^[1-9][0-9]*$/.test(hipText)) fail(`${where}: HIP number ${hipText} is not a positive integer`);
    const [ra, dec] = pointTexts(feature.geometry.coordinates, where);
    const magnitude = numberText(feature.properties.mag, `${where} mag`);
    const entry = Object.prototype.hasOwnProperty.call(starNames, hipText) ? starNames[hipText] : null;
    const name = entry ? checkedName(entry.name, `starnames.json ${hipText}`) : '';
    return { hip: Number(hipText), fields: [hipText, ra, dec, magnitude, name] };
  });
  rows.sort((a, b) => a.hip - b.hip);
  rows.forEach((row, i) => {
    if (i > 0 && row.hip === rows[i - 1].hip) fail(`stars.6.json: HIP ${row.hip} occurs twice`);
  });
  if (rows.length !== ExpectedStarCount) fail(`stars.6.json has ${rows.length} stars, expected ${ExpectedStarCount}`);
  return rows.map((row) => row.fields);
}

// Plain code-unit order: deterministic, and for these Latin names it is the alphabetical order
// ("Canes Venatici" < "Canis Major", "Leo" < "Leo Minor", "Serpens Caput" < "Serpens Cauda").
function compareNames(a, b) {
  return a < b ? -1 : a > b ? 1 : 0;
}

// Label points and figures are both keyed by the three-letter designation; Serpens has two
// features under "Ser" in both files, the head first, so the k-th figure of a designation
// belongs to the k-th label of that designation.
function constellations() {
  const labelFeatures = readSource('constellations.json').features;
  const figureFeatures = readSource('constellations.lines.json').features;
  const figuresById = new Map();
  for (const feature of figureFeatures) {
    if (!figuresById.has(feature.id)) figuresById.set(feature.id, []);
    figuresById.get(feature.id).push(feature);
  }
  const usedById = new Map();
  const entries = labelFeatures.map((feature, i) => {
    const where = `constellations.json feature ${i} (${feature.id})`;
    const used = usedById.get(feature.id) || 0;
    usedById.set(feature.id, used + 1);
    const figures = figuresById.get(feature.id) || [];
    if (used >= figures.length) fail(`${where}: constellations.lines.json has no figure for it`);
    return {
      name: checkedName(feature.properties.name, where),
      point: pointTexts(feature.geometry.coordinates, where),
      figure: figures[used],
    };
  });
  for (const [id, figures] of figuresById) {
    if ((usedById.get(id) || 0) !== figures.length) fail(`constellations.lines.json: figure ${id} has no label`);
  }
  entries.sort((a, b) => compareNames(a.name, b.name));  // stable: equal names keep source order
  return entries;
}

// Each segment names its constellation (the label's Latin name), so that the build knows which
// segments make each figure.
function segmentRows(entries) {
  const rows = [];
  for (const entry of entries) {
    const geometry = entry.figure.geometry;
    if (geometry.type !== 'MultiLineString') fail(`figure of ${entry.name} is a ${geometry.type}`);
    geometry.coordinates.forEach((chain, c) => {
      const points = chain.map((point, p) => pointTexts(point, `figure of ${entry.name}, chain ${c}, point ${p}`));
      for (let p = 0; p + 1 < points.length; p++) rows.push([...points[p], ...points[p + 1], entry.name]);
    });
  }
  if (rows.length !== ExpectedSegmentCount) fail(`the figures give ${rows.length} segments, expected ${ExpectedSegmentCount}`);
  return rows;
}

function labelRows(entries) {
  if (entries.length !== ExpectedLabelCount) fail(`${entries.length} constellation labels, expected ${ExpectedLabelCount}`);
  return entries.map((entry) => [entry.name, ...entry.point]);
}

function tsv(header, rows) {
  return [`# ${header.join('\t')}`, ...rows.map((fields) => fields.join('\t'))].join('\n') + '\n';
}

function generatedFiles() {
  const entries = constellations();
  return [
    ['bright_stars.tsv', tsv(['hip', 'ra', 'dec', 'magnitude', 'name'], brightStarRows())],
    ['constellation_segments.tsv', tsv(['ra1', 'dec1', 'ra2', 'dec2', 'constellation'], segmentRows(entries))],
    ['constellation_labels.tsv', tsv(['name', 'ra', 'dec'], labelRows(entries))],
  ];
}

function main(args) {
  const check = args.includes('--check');
  const unknown = args.filter((arg) => arg !== '--check');
  if (unknown.length) fail(`unknown argument ${unknown[0]}; usage: convert_tables.js [--check]`);
  let stale = 0;
  for (const [fileName, content] of generatedFiles()) {
    const file = path.join(dataDir, fileName);
    if (check) {
      const committed = fs.existsSync(file) ? fs.readFileSync(file, 'utf8') : null;
      if (committed === content) continue;
      stale++;
      if (committed === null) {
        process.stderr.write(`data/${fileName} is missing\n`);
      } else {
        const have = committed.split('\n');
        const want = content.split('\n');
        let line = 0;
        while (have[line] === want[line]) line++;
        process.stderr.write(`data/${fileName} differs from the source at line ${line + 1}:\n` +
          `  committed: ${JSON.stringify(have[line] ?? '(end of file)')}\n` +
          `  expected:  ${JSON.stringify(want[line] ?? '(end of file)')}\n`);
      }
    } else {
      fs.writeFileSync(file, content, 'utf8');
      process.stdout.write(`wrote data/${fileName}\n`);
    }
  }
  if (stale) fail(`${stale} data file(s) out of date; run: node scripts/convert_tables.js`);
}

main(process.argv.slice(2));
