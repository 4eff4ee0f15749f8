// Writes the default game's PNGs under content/art/ and the font licence under content/fonts/.
// Meter, table, item and card style icons come from Game Icons, card portraits from Twemoji (both as Iconify
// JSON sets), the ui shapes are drawn here; everything is rasterised straight at its final size
// with resvg.
// Run through tools/make-art.sh: node make-art.mjs PACKAGES_DIR CONTENT_DIR LATO_COPYRIGHT_FILE
import fs from 'node:fs';
import path from 'node:path';
import { createRequire } from 'node:module';

const [packagesDir, contentDir, latoCopyrightFile] = process.argv.slice(2);
if (!packagesDir || !contentDir || !latoCopyrightFile) {
  console.error('usage: node make-art.mjs PACKAGES_DIR CONTENT_DIR LATO_COPYRIGHT_FILE');
  process.exit(2);
}

// The packages live in a temporary folder, not next to this file, so resolve from there.
const require = createRequire(path.join(packagesDir, 'resolve.js'));
const { Resvg } = require('@resvg/resvg-js');
const gameIcons = require('@iconify-json/game-icons/icons.json');
const twemoji = require('@iconify-json/twemoji/icons.json');

// Meter icons: value name -> Game Icons name.
const METER_ICONS = {
  soldiers: 'brodie-helmet',
  followers: 'three-friends',
  elders: 'wizard-face',
  resources: 'wooden-crate',
  days: 'sunrise',
};

// Table icons: file under art/icons/ -> Game Icons name (the leader's gender, the story,
// supplies, quest book, achievements and settings buttons).
const TABLE_ICONS = {
  'leader/male': 'male',
  'leader/female': 'female',
  story: 'scroll-unfurled',
  supplies: 'knapsack',
  quests: 'compass',
  timeline: 'sands-of-time',
  history: 'tombstone',
  map: 'treasure-map',
  achievements: 'trophy',
  settings: 'cog',
};
const TABLE_ICON_SIZE = 64;

// Achievement stage pictures: file under art/achievements/ -> the trophy cup in the stage's
// metal (bronze, silver, gold), drawn in colour since the popup shows them untinted.
const ACHIEVEMENT_STAGES = {
  stage1: '#C0814A',
  stage2: '#D5D9DE',
  stage3: '#F2C94C',
};
const ACHIEVEMENT_ICON = 'trophy-cup';
const ACHIEVEMENT_SIZE = 128;

// Item icons: item key -> Game Icons name. White like the meters: each item's own colour
// tints its icon where it is shown.
const ITEM_ICONS = {
  medkit: 'first-aid-kit',
  antibiotics: 'medicine-pills',
  bandages: 'bandage-roll',
  canned_food: 'canned-fish',
  water: 'water-bottle',
  seeds: 'plant-seed',
  moonshine: 'brandy-bottle',
  ammunition: 'bullets',
  fuel: 'jerrycan',
  radio_parts: 'circuitry',
  road_map: 'treasure-map',
  toolbox: 'toolbox',
};

// Card portraits: card art name -> Twemoji name, or a list of names drawn as a group.
const CARD_PORTRAITS = {
  survivor: 'bearded-person',
  soldier: 'military-helmet',
  elder: 'old-man',
  child: 'child',
  medic: 'health-worker',
  scavenger: 'backpack',
  mechanic: 'wrench',
  farmer: 'farmer',
  trader: 'handshake',
  priest: 'candle',
  bandit: 'ninja',
  zombie: 'zombie',
  horde: ['woman-zombie', 'man-zombie', 'zombie'],
  bite: 'drop-of-blood',
  dog: 'dog',
  radio: 'radio',
  truck: 'pickup-truck',
  fuel: 'fuel-pump',
  food: 'canned-food',
  water: 'droplet',
  weapon: 'axe',
  medicine: 'pill',
  fire: 'fire',
  wall: 'brick',
  map: 'world-map',
  helicopter: 'helicopter',
  rain: 'cloud-with-rain',
  night: 'crescent-moon',
  skull: 'skull',
  baby: 'baby',
  family: 'family',
  crow: 'black-bird',
  sun: 'sun',
  house: 'derelict-house',
  tent: 'tent',
  door: 'door',
  crops: 'sheaf-of-rice',
  rat: 'rat',
  crate: 'package',
};

// History event pictures: event key (assets/history/<key>.json) -> Twemoji name, drawn like the
// card portraits.
const HISTORY_PICTURES = {
  bridge_falls: 'bridge-at-night',
  first_winter: 'snowflake',
  helicopter_seen: 'helicopter',
  radio_silence: 'radio',
  city_burns: 'fire',
  river_rises: 'water-wave',
  the_fever: 'face-with-thermometer',
  horde_passes: 'zombie',
  first_harvest: 'sheaf-of-rice',
  the_convoy: 'articulated-lorry',
  gate_wedding: 'wedding',
  the_storm: 'cloud-with-lightning',
};

// Fall pictures: file under art/fallen/ -> Twemoji name (or a group), one for each way a reign
// ends: both ends of each main value, and the story falls of the crisis chains.
const FALL_PICTURES = {
  soldiers_onmin: 'shield',
  soldiers_onmax: 'crossed-swords',
  followers_onmin: 'derelict-house',
  followers_onmax: ['man', 'woman', 'child'],
  elders_onmin: 'speaking-head',
  elders_onmax: 'door',
  resources_onmin: 'bowl-with-spoon',
  resources_onmax: 'money-bag',
  bitten: 'drop-of-blood',
  betrayed: 'dagger',
  overrun: ['man-zombie', 'woman-zombie', 'zombie'],
  red_hand: 'fire',
};

// Leader portraits: file under art/portraits/ -> Twemoji name, eight for men and eight for women,
// and five of each in working clothes for the premium recruits (the leader list gives one to each
// given name by its gender).
const LEADER_PORTRAITS = {
  man: 'man',
  man_beard: 'man-beard',
  man_curly: 'man-curly-hair',
  man_old: 'old-man',
  woman: 'woman',
  woman_curly: 'woman-curly-hair',
  woman_red: 'woman-red-hair',
  woman_old: 'old-woman',
  // Recruits opened by levels, and the premium recruits in their working clothes.
  man_blond: 'man-blond-hair',
  man_white: 'man-white-hair',
  man_bald: 'man-bald',
  man_red: 'man-red-hair',
  woman_blond: 'woman-blond-hair',
  woman_white: 'woman-white-hair',
  woman_bald: 'woman-bald',
  woman_scarf: 'woman-with-headscarf',
  man_guard: 'man-guard',
  woman_guard: 'woman-guard',
  man_firefighter: 'man-firefighter',
  woman_firefighter: 'woman-firefighter',
  man_officer: 'man-police-officer',
  woman_officer: 'woman-police-officer',
  man_medic: 'man-health-worker',
  woman_medic: 'woman-health-worker',
  man_mechanic: 'man-mechanic',
  woman_mechanic: 'woman-mechanic',
};

// Story characters' portraits: file under art/portraits/ -> Twemoji name, one person each.
const STORY_PORTRAITS = {
  story_mara: 'woman-health-worker-medium-dark-skin-tone',
  story_ezra: 'man-in-tuxedo-light-skin-tone',
  story_ines: 'woman-technologist-medium-skin-tone',
  story_amos: 'man-in-lotus-position-dark-skin-tone',
  story_jonah: 'boy-medium-skin-tone',
  story_vera: 'woman-guard-dark-skin-tone',
  story_twins: 'people-holding-hands-medium-skin-tone',
  story_halloran: 'man-office-worker-light-skin-tone',
  story_noor: 'woman-singer-medium-skin-tone',
  story_grell: 'man-cook-medium-dark-skin-tone',
  story_ada: 'woman-farmer-medium-skin-tone',
  story_kit: 'woman-mechanic-dark-skin-tone',
  story_sol: 'man-rowing-boat-medium-skin-tone',
  story_petrov: 'man-scientist-light-skin-tone',
  story_rosa: 'pregnant-woman-medium-skin-tone',
};

// Camp pictures of the map screen, one per milestone reached.
const MAP_CAMP_PICTURES = {
  camp0: 'tent',
  camp1: 'camping',
  camp2: 'house-with-garden',
  camp3: 'castle',
};

const METER_SIZE = 128;
const METER_SMALL_SIZE = 48;
const ITEM_SIZE = 128;
const CARD_SIZE = 256;

// ---- svg and png helpers ----

function svgDocument(width, height, viewBox, body) {
  return `<svg xmlns="http://www.w3.org/2000/svg" width="${width}" height="${height}" ` +
    `viewBox="${viewBox}">${body}</svg>`;
}

function writePng(file, svg) {
  fs.mkdirSync(path.dirname(file), { recursive: true });
  fs.writeFileSync(file, new Resvg(svg).render().asPng());
}

// Follows plain aliases; a transformed alias would need its flips applied, which no pick needs.
function iconOf(set, name) {
  const alias = set.aliases?.[name];
  if (alias) {
    if (alias.rotate || alias.hFlip || alias.vFlip) throw new Error(`transformed alias ${name}`);
    return iconOf(set, alias.parent);
  }
  const icon = set.icons[name];
  if (!icon) throw new Error(`no icon ${name} in ${set.prefix}`);
  return { body: icon.body, width: icon.width ?? set.width, height: icon.height ?? set.height };
}

// A margin around the glyph's own box keeps anti-aliased edges off the image border.
function paddedViewBox(icon, marginFraction) {
  const mx = icon.width * marginFraction;
  const my = icon.height * marginFraction;
  return `${-mx} ${-my} ${icon.width + 2 * mx} ${icon.height + 2 * my}`;
}

// ---- meter icons ----

function meterSvg(iconName, size) {
  const icon = iconOf(gameIcons, iconName);
  // Meters tint the glyph at run time, so it must be pure white on transparent.
  const body = icon.body.replaceAll('currentColor', '#ffffff');
  return svgDocument(size, size, paddedViewBox(icon, 0.03), body);
}

function writeMeterIcons(artDir) {
  for (const [value, iconName] of Object.entries(METER_ICONS)) {
    writePng(path.join(artDir, 'icons', `${value}.png`), meterSvg(iconName, METER_SIZE));
    writePng(path.join(artDir, 'icons', 'small', `${value}.png`),
      meterSvg(iconName, METER_SMALL_SIZE));
  }
}

// Drawn white like the meters, so the scene tints them.
function writeTableIcons(artDir) {
  for (const [file, iconName] of Object.entries(TABLE_ICONS)) {
    writePng(path.join(artDir, 'icons', `${file}.png`), meterSvg(iconName, TABLE_ICON_SIZE));
  }
}

// ---- achievement stages ----

function writeAchievementStages(artDir) {
  const icon = iconOf(gameIcons, ACHIEVEMENT_ICON);
  for (const [file, colour] of Object.entries(ACHIEVEMENT_STAGES)) {
    const body = icon.body.replaceAll('currentColor', colour);
    writePng(path.join(artDir, 'achievements', `${file}.png`),
      svgDocument(ACHIEVEMENT_SIZE, ACHIEVEMENT_SIZE, paddedViewBox(icon, 0.03), body));
  }
}

// ---- item icons ----

function writeItemIcons(artDir) {
  for (const [item, iconName] of Object.entries(ITEM_ICONS)) {
    writePng(path.join(artDir, 'items', `${item}.png`), meterSvg(iconName, ITEM_SIZE));
  }
}

// ---- card portraits ----

// A group stands behind its first member: two smaller figures at the back, the last in front,
// all standing on the bottom edge like the single figures do.
function groupBody(names) {
  const [left, right, front] = names.map((n) => iconOf(twemoji, n));
  const place = (icon, x, y, size) =>
    `<svg x="${x}" y="${y}" width="${size}" height="${size}" ` +
    `viewBox="0 0 ${icon.width} ${icon.height}">${icon.body}</svg>`;
  return place(left, -2, 6, 26) + place(right, 12, 6, 26) + place(front, 3, 6, 30);
}

function portraitSvg(pick) {
  const frame = { width: 36, height: 36 };
  if (Array.isArray(pick)) {
    return svgDocument(CARD_SIZE, CARD_SIZE, paddedViewBox(frame, 0.06), groupBody(pick));
  }
  const icon = iconOf(twemoji, pick);
  return svgDocument(CARD_SIZE, CARD_SIZE, paddedViewBox(icon, 0.06), icon.body);
}

function writeCardPortraits(artDir) {
  for (const [card, pick] of Object.entries(CARD_PORTRAITS)) {
    writePng(path.join(artDir, 'cards', `${card}.png`), portraitSvg(pick));
  }
}

// History pictures and leader portraits: emoji at the card portraits' size.
function writePictures(artDir, folder, pictures) {
  for (const [file, pick] of Object.entries(pictures)) {
    writePng(path.join(artDir, folder, `${file}.png`), portraitSvg(pick));
  }
}

// ---- ui shapes ----

function roundedRect(width, height, radius, fill = '#ffffff') {
  return svgDocument(width, height, `0 0 ${width} ${height}`,
    `<rect width="${width}" height="${height}" rx="${radius}" fill="${fill}"/>`);
}

function disc(size) {
  const r = size / 2;
  return svgDocument(size, size, `0 0 ${size} ${size}`,
    `<circle cx="${r}" cy="${r}" r="${r}" fill="#ffffff"/>`);
}

// A 64x64 white disc with a shape cut out of it, so the marker stays one tintable colour and
// still reads as rise, fall or unclear when drawn small.
function markerWithCutOut(cutOut) {
  const mask = `<mask id="m"><rect width="64" height="64" fill="#ffffff"/>${cutOut}</mask>`;
  return svgDocument(64, 64, '0 0 64 64',
    `<defs>${mask}</defs><circle cx="32" cy="32" r="31" fill="#ffffff" mask="url(#m)"/>`);
}

const CUT = 'fill="#000000" stroke="#000000" stroke-width="5" stroke-linejoin="round"';

const UI_SHAPES = {
  // The card face is the one shape not tinted, so it carries its own paper colour and edge.
  card: svgDocument(512, 768, '0 0 512 768',
    '<rect x="3" y="3" width="506" height="762" rx="40" fill="#F4EBD9" ' +
    'stroke="#D3C3A4" stroke-width="6"/>'),
  panel: roundedRect(256, 256, 32),
  circle: disc(128),
  marker_rise: markerWithCutOut(`<polygon points="32,18 45,40 19,40" ${CUT}/>`),
  marker_fall: markerWithCutOut(`<polygon points="19,24 45,24 32,46" ${CUT}/>`),
  marker_unclear: markerWithCutOut(
    '<path d="M23.5 25 a8.5 8.5 0 1 1 12.5 7.5 c-3 1.6 -4 3.2 -4 6.5" fill="none" ' +
    'stroke="#000000" stroke-width="6" stroke-linecap="round"/>' +
    '<circle cx="32" cy="47.5" r="3.8" fill="#000000"/>'),
  marker_none: svgDocument(64, 64, '0 0 64 64', ''),
  slot: roundedRect(96, 96, 16),
  button: roundedRect(256, 96, 24),
  slider_track: roundedRect(256, 24, 12),
  slider_fill: roundedRect(256, 24, 12),
  slider_knob: disc(48),
  // A day of the timeline without an event: a small dot in the middle of a picture's square, in
  // its own colour (the row shows the event's picture untinted in the same place).
  day_dot: svgDocument(128, 128, '0 0 128 128', '<circle cx="64" cy="64" r="14" fill="#6B7266"/>'),
  checkmark: svgDocument(64, 64, '0 0 64 64',
    '<polyline points="13,34 26,47 51,18" fill="none" stroke="#ffffff" stroke-width="9" ' +
    'stroke-linecap="round" stroke-linejoin="round"/>'),
};

function writeUiShapes(artDir) {
  for (const [name, svg] of Object.entries(UI_SHAPES)) {
    writePng(path.join(artDir, 'ui', `${name}.png`), svg);
  }
}

// ---- card styles ----

// The card looks (assets/cardStyles/<style>.json): a front drawn white where the paper shows,
// since the style's colour tints it, each with its own edge; a back in the look's own colour
// with its icon large in the middle; the icon white (the card tints it) from Game Icons.
const CARD_STYLES = {
  character: {
    icon: 'person', back: '#6B4F3A',
    edge: '<rect x="3" y="3" width="506" height="762" rx="40" fill="#ffffff" stroke="#CDBB9C" ' +
      'stroke-width="6"/><rect x="22" y="22" width="468" height="724" rx="26" fill="none" ' +
      'stroke="#CDBB9C" stroke-width="3"/>',
  },
  event: {
    icon: 'campfire', back: '#4A5A66',
    edge: '<rect x="3" y="3" width="506" height="762" rx="40" fill="#ffffff" stroke="#B9C0C6" ' +
      'stroke-width="6"/>',
  },
  crisis: {
    icon: 'hazard-sign', back: '#7A2A20',
    edge: '<polygon points="52,7 460,7 505,52 505,716 460,761 52,761 7,716 7,52" fill="#ffffff" ' +
      'stroke="#A8483A" stroke-width="14" stroke-linejoin="round"/>' +
      '<polygon points="60,30 452,30 482,60 482,708 452,738 60,738 30,708 30,60" fill="none" ' +
      'stroke="#A8483A" stroke-width="3"/>',
  },
  item: {
    icon: 'cardboard-box', back: '#4F5F3A',
    edge: '<rect x="3" y="3" width="506" height="762" rx="24" fill="#ffffff" stroke="#A7B48F" ' +
      'stroke-width="6"/><rect x="20" y="20" width="472" height="728" rx="14" fill="none" ' +
      'stroke="#A7B48F" stroke-width="4" stroke-dasharray="18 12"/>',
  },
};
const STYLE_ICON_SIZE = 64;

function glyph(iconName, x, y, size, fill) {
  const icon = iconOf(gameIcons, iconName);
  return `<svg x="${x}" y="${y}" width="${size}" height="${size}" ` +
    `viewBox="0 0 ${icon.width} ${icon.height}">${icon.body.replaceAll('currentColor', fill)}</svg>`;
}

function writeCardStyles(artDir) {
  for (const [style, look] of Object.entries(CARD_STYLES)) {
    const dir = path.join(artDir, 'cards', 'styles');
    writePng(path.join(dir, `${style}_front.png`), svgDocument(512, 768, '0 0 512 768', look.edge));
    writePng(path.join(dir, `${style}_back.png`), svgDocument(512, 768, '0 0 512 768',
      `<rect x="3" y="3" width="506" height="762" rx="40" fill="${look.back}" stroke="#F4EBD9" ` +
      'stroke-width="6"/><rect x="30" y="30" width="452" height="708" rx="24" fill="none" ' +
      'stroke="#F4EBD9" stroke-opacity="0.45" stroke-width="4"/>' +
      glyph(look.icon, 136, 264, 240, '#F4EBD9')));
    writePng(path.join(dir, `${style}_icon.png`), meterSvg(look.icon, STYLE_ICON_SIZE));
  }
}

// ---- the camp skyline behind the table (our own shapes) ----

// The strip between the meters and the card: 1080x180, drawn in the table's muted colours. The
// ground with its palisade is always there; the tents grow with the followers and the guards on
// their posts come with the soldiers (each picture a layer of its own, transparent elsewhere).
const CAMP_WIDTH = 1080;
const CAMP_HEIGHT = 180;

function stakes(fromX, toX, baseY, height) {
  let out = '';
  for (let x = fromX; x < toX; x += 18) {
    const h = height - ((x * 7) % 11);
    out += `<path d="M${x} ${baseY} v${-h} l7 -10 l7 10 v${h} z" fill="#5A4A3A"/>`;
  }
  return out;
}

function tent(x, baseY, width, fill) {
  const h = width * 0.62;
  return `<path d="M${x} ${baseY} L${x + width / 2} ${baseY - h} L${x + width} ${baseY} z" fill="${fill}"/>` +
    `<path d="M${x + width / 2} ${baseY - h} L${x + width * 0.42} ${baseY} L${x + width * 0.58} ${baseY} z" ` +
    'fill="#3A3226"/>';
}

function campfire(x, baseY) {
  return `<path d="M${x - 14} ${baseY} l28 0 l-4 -5 l-20 0 z" fill="#5A4A3A"/>` +
    `<path d="M${x} ${baseY - 5} c-10 -8 -6 -18 0 -28 c6 10 10 20 0 28 z" fill="#E0923A"/>` +
    `<path d="M${x} ${baseY - 5} c-5 -5 -3 -10 0 -15 c3 5 5 10 0 15 z" fill="#F4D27A"/>`;
}

function tentRow(count) {
  const places = [[430, 120, '#A38E68'], [560, 104, '#8C7A5B'], [300, 96, '#8C7A5B'],
    [690, 112, '#A38E68'], [190, 84, '#A38E68'], [800, 90, '#8C7A5B']];
  let body = '';
  for (const [x, w, fill] of places.slice(0, count)) body += tent(x, 150, w, fill);
  return body + campfire(540, 166);
}

function skyDocument(top, horizon) {
  return svgDocument(CAMP_WIDTH, CAMP_HEIGHT, `0 0 ${CAMP_WIDTH} ${CAMP_HEIGHT}`,
    `<defs><linearGradient id="g" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="${top}"/>` +
    `<stop offset="1" stop-color="${horizon}"/></linearGradient></defs>` +
    `<rect width="${CAMP_WIDTH}" height="${CAMP_HEIGHT}" fill="url(#g)"/>`);
}

const CAMP_PICTURES = {
  ground: svgDocument(CAMP_WIDTH, CAMP_HEIGHT, `0 0 ${CAMP_WIDTH} ${CAMP_HEIGHT}`,
    '<path d="M0 110 C160 70 300 96 430 80 C600 58 760 98 900 76 C980 66 1040 80 1080 74 V180 H0 z" ' +
    'fill="#353B33"/>' +
    '<rect x="0" y="150" width="1080" height="30" fill="#3E463B"/>' +
    stakes(0, 150, 172, 46) + stakes(930, 1080, 172, 46)),
  tents_few: svgDocument(CAMP_WIDTH, CAMP_HEIGHT, `0 0 ${CAMP_WIDTH} ${CAMP_HEIGHT}`, tentRow(1)),
  tents_some: svgDocument(CAMP_WIDTH, CAMP_HEIGHT, `0 0 ${CAMP_WIDTH} ${CAMP_HEIGHT}`, tentRow(3)),
  tents_many: svgDocument(CAMP_WIDTH, CAMP_HEIGHT, `0 0 ${CAMP_WIDTH} ${CAMP_HEIGHT}`, tentRow(6)),
  // The sky over the camp, behind the ground: the colour of the hour (dawn, day, dusk by the days
  // the reign has lasted) and a grey sky of lean times.
  sky_dawn: skyDocument('#6E7F99', '#D9A77A'),
  sky_day: skyDocument('#5D87AE', '#A9C3D3'),
  sky_dusk: skyDocument('#2E3150', '#B8615A'),
  sky_storm: skyDocument('#3B3F44', '#6E7377'),
  // The crow on the ridge behind the tents, 48x36, facing left.
  crow: svgDocument(48, 36, '0 0 48 36',
    '<path d="M6 14 l-6 3 l7 1 c2 6 8 10 16 11 l14 5 l-3 -6 c5 -3 8 -8 6 -14 c-6 2 -12 2 -18 0 ' +
    'c-2 -6 -8 -9 -12 -6 z" fill="#15171A"/>' +
    '<path d="M18 34 l1 -6 M24 34 l0 -5" stroke="#15171A" stroke-width="2"/>' +
    '<circle cx="9" cy="14" r="1.3" fill="#C9B27A"/>'),
  // A puff of smoke over the camp's fire, 60x60, soft-edged.
  smoke: svgDocument(60, 60, '0 0 60 60',
    '<defs><radialGradient id="s"><stop offset="0" stop-color="#B9B4AA" stop-opacity="0.8"/>' +
    '<stop offset="1" stop-color="#B9B4AA" stop-opacity="0"/></radialGradient></defs>' +
    '<circle cx="30" cy="30" r="30" fill="url(#s)"/>'),
  // A guard on a watch post, 60x150: the post's legs and platform, the figure with a spear.
  guard: svgDocument(60, 150, '0 0 60 150',
    '<path d="M10 150 L18 70 h6 L18 150 z M50 150 L42 70 h-6 L42 150 z" fill="#5A4A3A"/>' +
    '<rect x="6" y="64" width="48" height="8" fill="#6B5A45"/>' +
    '<circle cx="30" cy="26" r="8" fill="#1E221D"/>' +
    '<path d="M20 64 L22 38 Q30 32 38 38 L40 64 z" fill="#1E221D"/>' +
    '<rect x="44" y="8" width="3" height="56" fill="#1E221D"/>' +
    '<path d="M45.5 2 l4 8 h-8 z" fill="#1E221D"/>'),
};

function writeCampPictures(artDir) {
  for (const [name, svg] of Object.entries(CAMP_PICTURES)) {
    writePng(path.join(artDir, 'camp', `${name}.png`), svg);
  }
}

// ---- font licence ----

// The copyright notice the licence asks to travel with the font is the font's own name entry 0.
function fontCopyright(file) {
  const font = fs.readFileSync(file);
  const tableCount = font.readUInt16BE(4);
  for (let i = 0; i < tableCount; i++) {
    const record = 12 + 16 * i;
    if (font.toString('latin1', record, record + 4) === 'name') {
      return windowsName(font, font.readUInt32BE(record + 8), 0);
    }
  }
  throw new Error(`${file} has no name table`);
}

function windowsName(font, table, nameId) {
  const count = font.readUInt16BE(table + 2);
  const strings = table + font.readUInt16BE(table + 4);
  for (let i = 0; i < count; i++) {
    const record = table + 6 + 12 * i;
    if (font.readUInt16BE(record) === 3 && font.readUInt16BE(record + 6) === nameId) {
      const start = strings + font.readUInt16BE(record + 10);
      const text = Buffer.from(font.subarray(start, start + font.readUInt16BE(record + 8)));
      return text.swap16().toString('utf16le'); // Windows names are UTF-16 big-endian
    }
  }
  throw new Error(`no Windows name ${nameId}`);
}

// The Debian copyright file holds the licence as an indented paragraph with "." for blank lines.
function oflBody(copyrightFile) {
  const lines = fs.readFileSync(copyrightFile, 'utf8').split('\n');
  const start = lines.indexOf('License: OFL-1.1');
  if (start < 0) throw new Error(`${copyrightFile} has no OFL-1.1 licence`);
  const body = [];
  for (const line of lines.slice(start + 1)) {
    if (!line.startsWith(' ')) break;
    body.push(line === ' .' ? '' : line.slice(1).trimEnd());
  }
  return body.join('\n');
}

function writeFontLicence(fontsDir) {
  const notice = fontCopyright(path.join(fontsDir, 'Lato-Regular.ttf')).trim();
  const text = `${notice}\n\n` +
    'This Font Software is licensed under the SIL Open Font License, Version 1.1.\n' +
    'This license is copied below, and is also available with a FAQ at:\n' +
    'https://openfontlicense.org\n\n' +
    '-----------------------------------------------------------\n' +
    'SIL OPEN FONT LICENSE Version 1.1 - 26 February 2007\n' +
    '-----------------------------------------------------------\n\n' +
    `${oflBody(latoCopyrightFile)}\n`;
  fs.writeFileSync(path.join(fontsDir, 'OFL.txt'), text);
}

const artDir = path.join(contentDir, 'art');
writeMeterIcons(artDir);
writeTableIcons(artDir);
writeAchievementStages(artDir);
writeItemIcons(artDir);
writeCardPortraits(artDir);
writePictures(artDir, 'history', HISTORY_PICTURES);
writePictures(artDir, 'fallen', FALL_PICTURES);
writePictures(artDir, 'portraits', LEADER_PORTRAITS);
writePictures(artDir, 'portraits', STORY_PORTRAITS);
writePictures(artDir, 'camp', MAP_CAMP_PICTURES);
writeUiShapes(artDir);
writeCardStyles(artDir);
writeCampPictures(artDir);
writeFontLicence(path.join(contentDir, 'fonts'));
