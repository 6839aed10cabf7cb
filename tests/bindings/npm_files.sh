#!/bin/sh
# What npm would publish of the npm package, as npm itself lists it: the
# package's own files and a library under lib/ for each platform (whose
# places the layout check holds), and nothing else.   npm_files.sh TGZ
set -eu
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
tar -xzf "$1" -C "$work"
(cd "$work/package" && npm publish --dry-run --offline --json 2>/dev/null) \
  > "$work/publish.json"
# npm 10 and later key the report by the package's name; npm 9 gives it
# bare.
node -e '
const report = JSON.parse(require("fs").readFileSync(process.argv[1]));
const files = (report.getsize || report).files.map((f) => f.path);
const own = ["LICENSE", "README.md", "ansi_path.js", "index.d.ts", "index.js",
  "package.json"];
let failed = 0;
for (const name of own.filter((n) => !files.includes(n))) {
  console.log(`FAIL: npm would not publish ${name}`);
  ++failed;
}
for (const name of files.filter((n) => !own.includes(n) &&
         !/^lib\/[^/]+\/(getsize\.dll|libgetsize\.so\.1)$/.test(n))) {
  console.log(`FAIL: npm would publish ${name}`);
  ++failed;
}
console.log(`npm publish: ${files.length} files, ${failed} failed`);
process.exit(failed ? 1 : 0);
' "$work/publish.json"
