// A link a teacher shares: ?seed=2024&niveau=2&stoftype=1&opgavetype=3&tid=10.

// The link's tid of each time setting; 0 is the fourth, without a time limit.
export const MINUTES = [5, 10, 15, 0];
const SETTINGS = [
  { key: 'niveau', field: 'level', values: ['1', '2', '3'], text: 'niveau (1, 2 eller 3)' },
  { key: 'stoftype', field: 'substanceType', values: ['1', '2', '3'], text: 'stoftype (1, 2 eller 3)' },
  { key: 'opgavetype', field: 'taskType', values: ['1', '2', '3'], text: 'opgavetype (1, 2 eller 3)' },
  { key: 'tid', field: 'time', values: ['5', '10', '15', '0'], text: 'tid i minutter (5, 10 eller 15, 0 for uden tidsgrænse)' },
];

function settingOf(def, value) {
  return def.key === 'tid' ? MINUTES.indexOf(Number(value)) + 1 : Number(value);
}

// -> {seed: number|null, settings: {level,...} (only those given rightly), notices: [Danish text]}
// A link without any parameters is an ordinary visit: no notices.
export function readLink(search, defaults) {
  const params = new URLSearchParams(search);
  const result = { seed: null, settings: { ...defaults }, notices: [] };
  if ([...params.keys()].length === 0) return result;
  const known = new Set(['seed', ...SETTINGS.map((d) => d.key)]);
  for (const key of params.keys()) {
    if (!known.has(key)) result.notices.push(`Linket har en ukendt parameter, «${key}»; den er sprunget over.`);
  }
  const seed = params.get('seed');
  if (seed === null) {
    result.notices.push('Linket mangler seed: opgaverne trækkes tilfældigt.');
  } else if (/^\d{1,10}$/.test(seed.trim()) && Number(seed) <= 4294967295) {
    result.seed = Number(seed);
  } else {
    result.notices.push(`Linkets seed «${seed}» er ikke et helt tal fra 0 til 4294967295: opgaverne trækkes tilfældigt.`);
  }
  for (const def of SETTINGS) {
    const value = params.get(def.key);
    const standard = def.key === 'tid' ? MINUTES[defaults[def.field] - 1] : defaults[def.field];
    if (value === null) {
      result.notices.push(`Linket mangler ${def.text}; standarden ${standard} bruges.`);
    } else if (!def.values.includes(value.trim())) {
      result.notices.push(`Linkets ${def.key} «${value}» er ikke en mulighed – ${def.text}; standarden ${standard} bruges.`);
    } else {
      result.settings[def.field] = settingOf(def, value.trim());
    }
  }
  return result;
}

export function makeLink(location, seed, s) {
  const url = new URL(location.href);
  url.search = '';
  url.hash = '';
  url.searchParams.set('seed', String(seed));
  url.searchParams.set('niveau', String(s.level));
  url.searchParams.set('stoftype', String(s.substanceType));
  url.searchParams.set('opgavetype', String(s.taskType));
  url.searchParams.set('tid', String(MINUTES[s.time - 1]));
  return url.toString();
}
