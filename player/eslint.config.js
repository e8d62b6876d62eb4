'use strict';
// The player script's house rules: plain ES5 that runs untranspiled in every
// browser, and no name that hides another (a local `step` over the function
// `step`), which the minifier would happily keep. Run: npx eslint (scripts/test.sh).

module.exports = [
  {
    files: ['jukelet.js'],
    languageOptions: {
      ecmaVersion: 5,
      sourceType: 'script',
      globals: { window: 'readonly', document: 'readonly' }
    },
    linterOptions: { reportUnusedDisableDirectives: 'error' },
    rules: {
      'no-shadow': ['error', { builtinGlobals: false, hoist: 'all' }],
      'no-redeclare': 'error',
      'no-undef': 'error',
      'no-unused-vars': ['error', { caughtErrors: 'none' }],
      'no-use-before-define': ['error', { functions: false, variables: true }]
    }
  },
  { ignores: ['minify.js', 'eslint.config.js', 'node_modules/**'] }
];
