// Runs the Khronos glTF validator on each file named on the command line and
// prints, per file, one line "<errors> <warnings> <file>" followed by the
// errors and warnings, one per line, indented.
//   node validate.js <gltf-validator folder> file...
'use strict';
const fs = require('fs');
const path = require('path');
const validator = require(path.resolve(process.argv[2]));

(async () => {
  for (const file of process.argv.slice(3)) {
    const report = await validator.validateBytes(new Uint8Array(fs.readFileSync(file)),
                                                 {uri: file, maxIssues: 50});
    const issues = report.issues;
    console.log(`${issues.numErrors} ${issues.numWarnings} ${file}`);
    for (const m of issues.messages)
      if (m.severity <= 1) console.log(`  ${m.code}: ${m.message} ${m.pointer || ''}`);
  }
})().catch((error) => {
  console.error(String(error));
  process.exit(2);
});
