'use strict';
// ESLint for the engine, the page parts, the tests and the tools: a small rule
// set for real faults (undefined names, unused variables, accidental globals,
// the one dialect const/let). Run by CTest as lint.eslint.
const fs = require('node:fs');
const path = require('node:path');
const globals = require('globals');

const PAGE_JS = path.join(__dirname, 'web/page/js');

// The page parts are joined into one inline script, so a name declared at the
// top level of one part is a global for every other part: readonly for
// functions and constants, writable for the shared `let` state.
function pageNames() {
  const byFile = new Map();
  for (const dir of ['logic', 'ui']) {
    for (const f of fs.readdirSync(path.join(PAGE_JS, dir)).filter((n) => n.endsWith('.js'))) {
      const text = fs.readFileSync(path.join(PAGE_JS, dir, f), 'utf8');
      const names = {};
      for (const m of text.matchAll(/^(function\*?|const|let|class)\s*([A-Za-z_$][\w$]*)/gm)) {
        names[m[2]] = m[1] === 'let' ? 'writable' : 'readonly';
      }
      byFile.set(`web/page/js/${dir}/${f}`, names);
    }
  }
  return byFile;
}

const byFile = pageNames();

function pagePartConfigs() {
  return [...byFile.keys()].map((file) => {
    const shared = {};
    for (const [other, names] of byFile) if (other !== file) Object.assign(shared, names);
    for (const own of Object.keys(byFile.get(file))) delete shared[own];
    return { files: [file], languageOptions: { globals: shared } };
  });
}

const faults = {
  'no-undef': 'error',
  'no-unused-vars': ['error', { caughtErrors: 'none' }],
  'no-var': 'error',
  // A destructuring where one name is reassigned stays one let.
  'prefer-const': ['error', { destructuring: 'all' }],
  'no-redeclare': 'error',
  'no-const-assign': 'error',
  'no-global-assign': 'error',
  'no-dupe-keys': 'error',
  'no-unreachable': 'error',
  'no-self-assign': 'error',
  'use-isnan': 'error',
  'valid-typeof': 'error',
};

module.exports = [
  { ignores: ['build/**', 'node_modules/**', 'web/data/**'] },
  { files: ['**/*.js'], rules: faults },
  {
    files: ['web/engine/**/*.js'],
    languageOptions: {
      sourceType: 'script',
      // module: the engine also exports itself when Node requires it.
      globals: { ...globals.browser, module: 'readonly' },
    },
    // The engine is one closure; only JPL reaches the global scope.
    rules: { 'no-implicit-globals': 'error' },
  },
  {
    files: ['web/page/js/**/*.js'],
    languageOptions: {
      sourceType: 'script',
      // JPL: the engine script; NativeGeo: the Android app shell's bridge.
      globals: { ...globals.browser, JPL: 'readonly', NativeGeo: 'readonly' },
    },
    // Top-level names are used by the other parts of the one script.
    rules: { 'no-unused-vars': ['error', { vars: 'local', caughtErrors: 'none' }] },
  },
  ...pagePartConfigs(),
  {
    files: ['tests/**/*.js', 'tools/**/*.js', 'bench/**/*.js', 'eslint.config.js'],
    languageOptions: { sourceType: 'commonjs', globals: { ...globals.node } },
  },
  {
    // Callbacks handed to page.evaluate run in the browser, inside the page
    // (Astronomy: astronomy-engine's browser script, added to the page as a peer).
    files: ['tests/browser/**/*.js', 'tests/windows/**/*.js', 'bench/**/*.js'],
    languageOptions: {
      globals: {
        ...globals.browser, ...globals.node, JPL: 'readonly', Astronomy: 'readonly',
        ...Object.assign({}, ...byFile.values()),
      },
    },
  },
];
