'use strict';
// ESLint for the engine, the page's modules, the tests and the tools: a small rule
// set for real faults (undefined names, unused variables, accidental globals,
// the one dialect const/let). Run by CTest as lint.eslint.
const globals = require('globals');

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
    // The page's ES modules: every name they use from another file is imported.
    files: ['web/page/js/**/*.js'],
    languageOptions: { sourceType: 'module', globals: { ...globals.browser } },
  },
  // The entry loads the kernel into the engine script (JPL), a classic script
  // that runs before the page's bundle.
  { files: ['web/page/js/ui/main.js'], languageOptions: { globals: { JPL: 'readonly' } } },
  // NativeGeo: the location object a host embedding the page may inject.
  { files: ['web/page/js/ui/location.js'], languageOptions: { globals: { NativeGeo: 'readonly' } } },
  {
    // The map Worker runs after the engine's own script text in the same Worker.
    files: ['web/page/js/worker/**/*.js'],
    languageOptions: { globals: { ...globals.worker, JPL: 'readonly' } },
  },
  {
    files: ['tests/**/*.js', 'tools/**/*.js', 'bench/**/*.js', 'eslint.config.js'],
    languageOptions: { sourceType: 'commonjs', globals: { ...globals.node } },
  },
  {
    // Callbacks handed to page.evaluate run in the browser, inside the page:
    // the browser's own names and the engine script's JPL, nothing of the page.
    files: ['tests/browser/**/*.js', 'tests/windows/**/*.js', 'bench/**/*.js'],
    languageOptions: {
      globals: { ...globals.browser, ...globals.node, JPL: 'readonly' },
    },
  },
];
