// @ts-check
// text/en: a few of the page's words in English; every other key falls back to
// the Indonesian catalogue.

const LIST = new Intl.ListFormat('en', { style: 'long', type: 'conjunction' });

export default {
  lang: 'en',
  'list.and': ({ items }) => LIST.format(items),
  'prayer.subuh': 'Fajr',
  'prayer.syuruq': 'Sunrise',
  'prayer.zuhur': 'Dhuhr',
  'prayer.asar': 'Asr',
  'prayer.magrib': 'Maghrib',
  'prayer.isya': 'Isha',
  'prayer.imsak': 'Imsak',
  'prayer.dhuha': 'Duha',
};
