// Prints a database through mdb-reader as JSON: {tables: [...], data: {table: {columns, rows}}}.
// Usage: node mdb_reader_dump.mjs FILE [PASSWORD] [TABLE...]
import { readFileSync } from "node:fs";
import MDBReader from "mdb-reader";

const [file, password, ...only] = process.argv.slice(2);
const reader = new MDBReader(readFileSync(file), password ? { password } : {});
const tables = reader.getTableNames({ normalTables: true, systemTables: true });
const data = {};
for (const name of only.length ? only : reader.getTableNames()) {
  const table = reader.getTable(name);
  const rows = table.getData().map((row) => {
    const out = {};
    for (const [k, v] of Object.entries(row)) {
      out[k] = v instanceof Date ? v.toISOString() : Buffer.isBuffer(v) ? v.toString("hex") : v;
    }
    return out;
  });
  data[name] = { columns: table.getColumnNames(), rows };
}
process.stdout.write(JSON.stringify({ tables, data }));
