// ESLint's report as "file:line:col: message [rule]" lines, as flake8 and
// shellcheck write theirs, so check-languages.sh reads all three alike.
'use strict';
const path = require('path');

module.exports = (results) =>
  results
    .flatMap((file) =>
      file.messages.map((m) => {
        const where = `./${path.relative(process.cwd(), file.filePath)}:${m.line ?? 0}:${m.column ?? 0}`;
        return `${where}: ${m.message} [${m.ruleId ?? 'parse'}]`;
      }))
    .join('\n');
