// ESLint's settings for the page's scripts; scripts/check-languages.sh runs it.
import js from '@eslint/js';
import globals from 'globals';

// A file the build fills in (sw.js.in) holds @NAME@ holes where values go:
// a number stands in for each, so the rest is checked as the script it becomes.
const buildTemplates = {
  processors: {
    filled: {
      preprocess: (text) => [text.replace(/@[A-Z_]+@/g, '0')],
      postprocess: (messages) => messages.flat(),
    },
  },
};

export default [
  js.configs.recommended,
  {
    // The page's modules, loaded by index.html as <script type="module">.
    files: ['web/page/js/**/*.js'],
    languageOptions: {
      sourceType: 'module',
      globals: {
        ...globals.browser,
        // Emscripten's glue (kestrune.js) reads the Module that page.js sets
        // on globalThis, and adds the program's exports to it.
        Module: 'readonly',
      },
    },
  },
  {
    // The service worker, a classic script.
    files: ['web/page/sw.js.in'],
    plugins: {template: buildTemplates},
    processor: 'template/filled',
    languageOptions: {
      sourceType: 'script',
      globals: {...globals.serviceworker},
    },
  },
  {
    // The program's own JavaScript, which emscripten's linker merges into
    // kestrune.js (--js-library).
    files: ['platform/web/*.js'],
    languageOptions: {sourceType: 'script', globals: {mergeInto: 'readonly', LibraryManager: 'readonly'}},
  },
  {
    // This file and the report's format, which Node loads.
    files: ['eslint.config.mjs'],
    languageOptions: {sourceType: 'module', globals: {...globals.node}},
  },
  {
    files: ['scripts/*.cjs'],
    languageOptions: {sourceType: 'commonjs', globals: {...globals.node}},
  },
];
