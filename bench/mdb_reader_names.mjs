// Reads every recipe name of a database with mdb-reader and prints the time
// the reading took inside Node, in milliseconds (start-up excluded).
// Usage: node mdb_reader_names.mjs FILE [PASSWORD]
import { readFileSync } from "node:fs";
import { createRequire } from "node:module";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";

const here = dirname(fileURLToPath(import.meta.url));
const require = createRequire(join(here, "..", "tests", "oracle", "package.json"));
const { default: MDBReader } = await import(require.resolve("mdb-reader"));

const skipped = new Set(["MSysACEs", "MSysModules", "MSysModules2", "MSysObjects", "MSysQueries",
  "MSysRelationships", "MSysAccessObjects"]);
const [file, password] = process.argv.slice(2);
const t0 = performance.now();
const reader = new MDBReader(readFileSync(file), password ? { password } : {});
let names = 0;
for (const name of reader.getTableNames({ normalTables: true, systemTables: false })) {
  if (skipped.has(name)) continue;
  const table = reader.getTable(name);
  const first = table.getColumnNames()[0];
  for (const row of table.getData({ columns: [first] })) if (row[first] != null) names++;
}
const ms = performance.now() - t0;
process.stdout.write(`${ms.toFixed(3)}\n`);
process.stderr.write(`names: ${names}\n`);
