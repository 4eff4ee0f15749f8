// Writes the number-text reference table: each case (kind, pattern, value) formatted or parsed
// by the .NET runtime with the invariant culture, one tab-separated row per case.
//   NumfmtTable.exe table CASES   rows for the blocks of the case file (see cases.txt)
//   NumfmtTable.exe rows          rows for "kind<TAB>pattern<TAB>value" lines on stdin
using System;
using System.Collections.Generic;
using System.Globalization;
using System.IO;
using System.Text;

static class NumfmtTable {
    static readonly CultureInfo Invariant = CultureInfo.InvariantCulture;
    static readonly NumberStyles FloatStyles = NumberStyles.Float | NumberStyles.AllowThousands;

    static int Main(string[] args) {
        var output = new StreamWriter(Console.OpenStandardOutput(), new UTF8Encoding(false));
        output.NewLine = "\n";
        try {
            if (args.Length == 2 && args[0] == "table") {
                WriteTable(File.ReadAllLines(args[1], Encoding.UTF8), output);
            } else if (args.Length == 1 && args[0] == "rows") {
                var input = new StreamReader(Console.OpenStandardInput(), new UTF8Encoding(false));
                for (string line; (line = input.ReadLine()) != null;) {
                    string[] cell = line.Split('\t');
                    if (cell.Length != 3) throw new FormatException("not kind, pattern, value: " + line);
                    WriteRow(output, cell[0], Unescape(cell[1]), Unescape(cell[2]));
                }
            } else {
                Console.Error.WriteLine("usage: NumfmtTable.exe table CASES | rows");
                return 2;
            }
        } catch (Exception e) {
            Console.Error.WriteLine("NumfmtTable: " + e.Message);
            return 1;
        }
        output.Flush();
        return 0;
    }

    // A block is a "kinds" line followed by "p <pattern>" and "v <value>" lines (texts escaped
    // as in the table, "\s" a space); it yields every kind x pattern x value. Parse kinds take
    // values only. "#" lines are comments, written through after the file's first paragraph; a
    // blank line ends the block.
    static void WriteTable(string[] lines, StreamWriter output) {
        output.WriteLine("# kind\tpattern\tvalue\tbits\ttext (\"!Exception\" where the runtime refuses)");
        var kinds = new List<string>();
        var patterns = new List<string>();
        var values = new List<string>();
        Action flush = () => {
            foreach (string kind in kinds) {
                foreach (string pattern in kind.StartsWith("parse") ? new List<string> { "" } : patterns)
                    foreach (string value in values) WriteRow(output, kind, pattern, value);
            }
            kinds.Clear();
            patterns.Clear();
            values.Clear();
        };
        bool started = false; // the file's first paragraph is about the case file itself
        foreach (string raw in lines) {
            string line = raw.TrimEnd('\r');
            if (line.Length == 0) {
                flush();
                started = true;
            } else if (line.StartsWith("#")) {
                flush();
                if (started) output.WriteLine(line);
            } else if (line.StartsWith("kinds ")) {
                flush();
                kinds.AddRange(line.Substring(6).Split(new[] { ' ' }, StringSplitOptions.RemoveEmptyEntries));
            } else if (line == "p" || line.StartsWith("p ")) {
                patterns.Add(Unescape(line.Substring(Math.Min(2, line.Length))));
            } else if (line == "v" || line.StartsWith("v ")) {
                values.Add(Unescape(line.Substring(Math.Min(2, line.Length))));
            } else {
                throw new FormatException("unknown case line: " + line);
            }
        }
        flush();
    }

    // One row: the value as given, its bits as the runtime reads it (hex; for parse kinds the
    // bits of the result, "!" where it refuses), and the runtime's text (for parse kinds empty).
    // A value written "-0" is negative zero, which the runtime's parse would make positive.
    static void WriteRow(StreamWriter output, string kind, string pattern, string value) {
        string bits, text;
        try {
            Run(kind, pattern, value, out bits, out text);
        } catch (FormatException e) {
            if (kind.StartsWith("parse")) throw;
            bits = "";
            text = "!" + e.GetType().Name;
        }
        output.WriteLine(kind + "\t" + Escape(pattern) + "\t" + Escape(value) + "\t" + bits + "\t" + Escape(text));
    }

    static void Run(string kind, string pattern, string value, out string bits, out string text) {
        text = "";
        switch (kind) {
        case "float": {
            float v = float.Parse(value, FloatStyles, Invariant);
            if (value == "-0") v = -0.0f;
            bits = Hex(BitConverter.ToUInt32(BitConverter.GetBytes(v), 0), 8);
            text = v.ToString(pattern, Invariant);
            break;
        }
        case "double": {
            double v = double.Parse(value, FloatStyles, Invariant);
            if (value == "-0") v = -0.0;
            bits = Hex((ulong)BitConverter.DoubleToInt64Bits(v), 16);
            text = v.ToString(pattern, Invariant);
            break;
        }
        case "int": {
            int v = int.Parse(value, Invariant);
            bits = Hex((uint)v, 8);
            text = v.ToString(pattern, Invariant);
            break;
        }
        case "long": {
            long v = long.Parse(value, Invariant);
            bits = Hex((ulong)v, 16);
            text = v.ToString(pattern, Invariant);
            break;
        }
        case "parse-float": {
            float v;
            bits = float.TryParse(value, FloatStyles, Invariant, out v)
                ? Hex(BitConverter.ToUInt32(BitConverter.GetBytes(v), 0), 8) : "!";
            break;
        }
        case "parse-double": {
            double v;
            bits = double.TryParse(value, FloatStyles, Invariant, out v)
                ? Hex((ulong)BitConverter.DoubleToInt64Bits(v), 16) : "!";
            break;
        }
        default:
            throw new FormatException("unknown kind: " + kind);
        }
    }

    static string Hex(ulong v, int width) {
        return v.ToString("x" + width, Invariant);
    }

    // Tabs, line breaks and backslashes are written as \t, \n, \r and \\.
    static string Escape(string s) {
        return s.Replace("\\", "\\\\").Replace("\t", "\\t").Replace("\n", "\\n").Replace("\r", "\\r");
    }

    static string Unescape(string s) {
        var b = new StringBuilder(s.Length);
        for (int i = 0; i < s.Length; ++i) {
            if (s[i] != '\\' || i + 1 == s.Length) {
                b.Append(s[i]);
                continue;
            }
            char c = s[++i];
            b.Append(c == 't' ? '\t' : c == 'n' ? '\n' : c == 'r' ? '\r' : c == 's' ? ' ' : c);
        }
        return b.ToString();
    }
}
