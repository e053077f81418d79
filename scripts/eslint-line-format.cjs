// ESLint's report as "file:line:col: level: message [rule]" lines, as
// shellcheck and flake8 write theirs, so check-languages.sh reads all alike.
'use strict';
const path = require('path');

module.exports = (results) =>
  results
    .flatMap((file) =>
      file.messages.map((m) => {
        const where = `./${path.relative(process.cwd(), file.filePath)}:${m.line ?? 0}:${m.column ?? 0}`;
        const level = m.severity === 2 ? 'error' : 'warning';
        // A parse error or an unused eslint-disable has no rule to name.
        return `${where}: ${level}: ${m.message}${m.ruleId ? ` [${m.ruleId}]` : ''}`;
      }))
    .join('\n');
