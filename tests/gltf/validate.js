// Runs the Khronos glTF validator on each file named on the command line and
// prints, per file, one line "<errors> <warnings> <file>" followed by the
// errors and warnings, one per line, indented. With --summary, one readable
// line per file instead:
//   FILE: N errors, N warnings, N infos (glTF validator VERSION)
//   node validate.js [--summary] <gltf-validator folder> file...
'use strict';
const fs = require('fs');
const path = require('path');

const args = process.argv.slice(2);
const summary = args[0] === '--summary';
if (summary) args.shift();
const validator = require(path.resolve(args[0]));

(async () => {
  for (const file of args.slice(1)) {
    const report = await validator.validateBytes(new Uint8Array(fs.readFileSync(file)),
                                                 {uri: file, maxIssues: 50});
    const issues = report.issues;
    if (summary) {
      console.log(`${file}: ${issues.numErrors} errors, ${issues.numWarnings} warnings, ` +
                  `${issues.numInfos} infos (glTF validator ${validator.version()})`);
      continue;
    }
    console.log(`${issues.numErrors} ${issues.numWarnings} ${file}`);
    for (const m of issues.messages)
      if (m.severity <= 1) console.log(`  ${m.code}: ${m.message} ${m.pointer || ''}`);
  }
})().catch((error) => {
  console.error(String(error));
  process.exit(2);
});
