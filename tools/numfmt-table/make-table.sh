#!/usr/bin/env bash
# Writes the number-text reference table from the cases in cases.txt with a real .NET runtime
# (Debian's Mono: apt-get install mono-mcs mono-runtime). Only this tool needs Mono; the table
# it writes is committed and read by the tests.
# Usage: tools/numfmt-table/make-table.sh [TABLE]   (default tests/fixtures/numbers/...)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
table="${1:-$here/../../tests/fixtures/numbers/number_format_table.tsv}"
for tool in mcs mono; do
  command -v "$tool" >/dev/null || { echo "make-table: $tool not found (mono-mcs, mono-runtime)" >&2; exit 1; }
done
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mcs -nologo -out:"$work/NumfmtTable.exe" "$here/NumfmtTable.cs"
mkdir -p "$(dirname "$table")"
{
  echo "# Number texts of $(mono --version | head -1 | sed 's/ (.*//'), invariant culture:"
  echo "# written by tools/numfmt-table/make-table.sh from its cases.txt."
  mono "$work/NumfmtTable.exe" table "$here/cases.txt"
} > "$work/table.tsv"
mv "$work/table.tsv" "$table"
echo "make-table: $(grep -vc '^#' "$table") rows in $table"
