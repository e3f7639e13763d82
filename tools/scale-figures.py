#!/usr/bin/env python3
"""The viewer's figures as the cemetery grows: N copies of the sample
(tools/gendata/gendata.py --scale N) for N = 1, 10, 50, 236, 880 (1.5 million
graves, the largest cemeteries' size), each checked
by the record compiler and measured by the release benchmarks
(TW_BENCH_RECORDS=DIR), several runs each; prints the medians with their
ratio to N = 1.

    python3 tools/scale-figures.py [--build build/release] [--runs 3] [--scales 1,10,50,236,880]

Each run is three processes: the start-up alone (its first start-up is the
one a user waits for), the interaction benchmarks with everybody listed
(their process's peak resident memory after the records were read is the
memory figure; the reading's own peak is shown beside it), and the whole
printed document.
"""

import argparse
import json
import os
import re
import statistics
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

INTERACTION = ("^(BM_FitPaint/|BM_ZoomStep/|BM_DragStep/[01]/|BM_RefreshList/[01]/|BM_Hover/"
               "|BM_FillStoneInfo$)")

# (label, target, benchmark name, counter); name None: a peak memory the run wrote.
FIGURES = [
    ("paint at the fit scale, everybody listed, p50 ms", "<= 16", "BM_FitPaint", "p50_ms"),
    ("paint at the fit scale, everybody listed, p95 ms", "", "BM_FitPaint", "p95_ms"),
    ("zoom step p95 ms", "<= 8", "BM_ZoomStep", "p95_ms"),
    ("zoom step CPU p95 ms", "", "BM_ZoomStep", "cpu_p95_ms"),
    ("paint at the fit scale, CPU p95 ms", "", "BM_FitPaint", "cpu_p95_ms"),
    ("drag step, opening view, p95 ms", "", "BM_DragStep/0", "p95_ms"),
    ("drag step, opening view, p99 ms", "<= 4", "BM_DragStep/0", "p99_ms"),
    ("drag step, opening view, CPU p99 ms", "", "BM_DragStep/0", "cpu_p99_ms"),
    ("drag step, zoom bar middle, p95 ms", "", "BM_DragStep/1", "p95_ms"),
    ("drag step, zoom bar middle, p99 ms", "<= 4", "BM_DragStep/1", "p99_ms"),
    ("drag step, zoom bar middle, CPU p99 ms", "", "BM_DragStep/1", "cpu_p99_ms"),
    ("RefreshList, one family listed, p50 ms", "<= 30", "BM_RefreshList/0", "p50_ms"),
    ("RefreshList, one family listed, CPU p50 ms", "", "BM_RefreshList/0", "cpu_p50_ms"),
    ("  (rows listed)", "", "BM_RefreshList/0", "rows"),
    ("RefreshList, everybody listed, p50 ms", "<= 100", "BM_RefreshList/1", "p50_ms"),
    ("RefreshList, everybody listed, CPU p50 ms", "", "BM_RefreshList/1", "cpu_p50_ms"),
    ("hover (StoneAt + FillStoneInfo), p50 ms", "<= 0.1", "BM_Hover", "p50_ms"),
    ("hover, p99 ms", "", "BM_Hover", "p99_ms"),
    ("start to first paint, records read, ms", "<= 1000", "BM_StartUpToFirstPaint",
     "start_first_ms"),
    ("  of which reading the records, ms", "", "BM_StartUpToFirstPaint", "records_ms"),
    ("later start-ups p50 ms", "", "BM_StartUpToFirstPaint", "p50_ms"),
    ("later start-ups CPU p50 ms", "", "BM_StartUpToFirstPaint", "cpu_p50_ms"),
    ("peak resident memory, MB, the windows in use", "< 300", None, "viewer"),
    ("peak resident memory, MB, reading the records", "", None, "reading"),
    ("whole printed document, ms", "report", "BM_PrintWholeDocument", "real_time"),
    ("  pages", "", "BM_PrintWholeDocument", "pages"),
    ("  pages per second", "report", "BM_PrintWholeDocument", "pages_per_s"),
]


def run_bench(bench, records, pattern, extra=()):
    """The benchmarks matching pattern, one process: {name: entry} and the
    peak resident memories it wrote (MB): "reading" the records, "viewer"
    the rest of the run."""
    with tempfile.NamedTemporaryFile(suffix=".json", delete=False) as f:
        out = f.name
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen", TW_BENCH_RECORDS=records)
    cmd = [bench, "--benchmark_filter=" + pattern, "--benchmark_out=" + out,
           "--benchmark_out_format=json"] + list(extra)
    p = subprocess.run(cmd, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                       text=True)
    if p.returncode != 0:
        sys.exit("%s failed (%d):\n%s" % (" ".join(cmd), p.returncode, p.stderr))
    with open(out) as f:
        data = json.load(f)
    os.remove(out)
    entries = {}
    for b in data["benchmarks"]:
        if b.get("error_occurred"):
            sys.exit("%s: %s" % (b["name"], b.get("error_message")))
        entries[b["name"].split("/iterations:")[0].split("/manual_time")[0]] = b
    peaks = {}
    for key, pattern in (("reading", r"while reading the records \(VmHWM\): ([0-9.]+) MB"),
                         ("viewer", r"memory \(VmHWM\): ([0-9.]+) MB")):
        m = re.search(pattern, p.stderr)
        if m:
            peaks[key] = float(m.group(1))
    return entries, peaks


def measure(bench, records, runs):
    """Every figure's runs at one record set."""
    values = {label: [] for label, *_ in FIGURES}
    for _ in range(runs):
        entries, _ = run_bench(bench, records, "^BM_StartUpToFirstPaint/")
        more, peak = run_bench(bench, records, INTERACTION)
        entries.update(more)
        more, _ = run_bench(bench, records, "^BM_PrintWholeDocument$")
        entries.update(more)
        for label, _, name, counter in FIGURES:
            if name is None:
                if counter in peak:
                    values[label].append(peak[counter])
            elif name in entries and counter in entries[name]:
                values[label].append(float(entries[name][counter]))
    return {k: statistics.median(v) for k, v in values.items() if v}


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--build", default=os.path.join(ROOT, "build", "release"))
    ap.add_argument("--runs", type=int, default=3)
    ap.add_argument("--scales", default="1,10,50,236,880")
    ap.add_argument("--out", default=os.path.join(ROOT, "build", "scaled"),
                    help="where the generated record folders go")
    args = ap.parse_args()
    scales = [int(s) for s in args.scales.split(",")]
    bench = os.path.join(args.build, "bench", "tarnwick_bench")
    dbc = os.path.join(args.build, "records", "compiler", "tarnwick-dbc")
    results = {}
    for n in scales:
        folder = os.path.join(args.out, str(n))
        subprocess.run([sys.executable, os.path.join(ROOT, "tools", "gendata", "gendata.py"),
                        "--scale", str(n), "--from", os.path.join(ROOT, "data"), "--out",
                        folder], check=True, stdout=subprocess.DEVNULL)
        with tempfile.TemporaryDirectory() as tmp:
            p = subprocess.run([dbc, folder, tmp], stdout=subprocess.PIPE,
                               stderr=subprocess.STDOUT, text=True)
        if p.returncode != 0:
            sys.exit("the record compiler refused N = %d:\n%s" % (n, p.stdout))
        print("N = %d: measuring %d runs" % (n, args.runs), file=sys.stderr, flush=True)
        results[n] = measure(bench, folder, args.runs)

    base = scales[0]
    head = ["figure", "target"] + ["N = %d" % n for n in scales]
    print("| " + " | ".join(head) + " |")
    print("|" + "---|" * len(head))
    for label, target, *_ in FIGURES:
        cells = [label, target]
        for n in scales:
            v = results[n].get(label)
            if v is None:
                cells.append("-")
                continue
            text = ("%.0f" % v) if v >= 100 else ("%.3g" % v)
            b = results[base].get(label)
            if n != base and b:
                text += " (x%.2g)" % (v / b)
            cells.append(text)
        print("| " + " | ".join(cells) + " |")
    print("\nMedians of %d runs; in brackets the ratio to N = %d." % (args.runs, base))


if __name__ == "__main__":
    main()
