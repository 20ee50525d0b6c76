#!/usr/bin/env python3
"""Runs a benchmark program the way a script would, with Google Benchmark's own flags, and
fails unless the flags take effect and what the program prints stays machine-readable.

    check_benchmark_flags.py PROGRAM FILTER BENCHMARK BASELINE

FILTER selects a few fast benchmarks, BENCHMARK and BASELINE among them; the program is expected
to print the ratio of BENCHMARK to BASELINE.
"""

import csv
import json
import os
import re
import subprocess
import sys
import tempfile

FAST = ["--benchmark_min_time=0.01"]


def run(program, *flags):
    done = subprocess.run([program, *flags], capture_output=True, text=True, timeout=600)
    if done.returncode != 0:
        sys.exit(f"{' '.join([program, *flags])} exited with {done.returncode}:\n{done.stderr}")
    return done.stdout, done.stderr


def ratio_line(benchmark, baseline):
    return re.compile(rf"^{re.escape(benchmark)}: .* = [0-9.]+ x {re.escape(baseline)} ", re.M)


def plain(name):
    """A benchmark's name without the suffix that Google Benchmark gives one timed by hand."""
    return re.sub(r"/manual_time$", "", name)


def check(condition, message):
    if not condition:
        sys.exit(message)


def main():
    program, name_filter, benchmark, baseline = sys.argv[1:5]
    wanted = {benchmark, baseline}
    ratio = ratio_line(benchmark, baseline)

    # JSON on standard output, with the repetitions asked for: it must parse as it is, so the
    # ratio goes to standard error.
    out, err = run(program, f"--benchmark_filter={name_filter}", "--benchmark_format=json",
                   "--benchmark_repetitions=3", *FAST)
    try:
        report = json.loads(out)
    except json.JSONDecodeError as error:
        sys.exit(f"standard output is not JSON ({error}):\n{out}")
    runs = [entry for entry in report["benchmarks"] if entry["run_type"] == "iteration"]
    medians = {plain(entry["run_name"]) for entry in report["benchmarks"]
               if entry.get("aggregate_name") == "median"}
    names = {plain(entry["run_name"]) for entry in runs}
    check(wanted <= names, f"the JSON holds {sorted(names)}, not {sorted(wanted)}")
    unselected = {name for name in names if not re.search(name_filter, name)}
    check(not unselected, f"--benchmark_filter={name_filter} let through {sorted(unselected)}")
    for name in wanted:
        count = sum(1 for entry in runs if plain(entry["run_name"]) == name)
        check(count == 3, f"{name} ran {count} times, not the 3 repetitions asked for")
    check(wanted <= medians, f"no median for each of {sorted(wanted)}: {sorted(medians)}")
    check(ratio.search(err), f"no ratio of {benchmark} to {baseline} on standard error:\n{err}")

    # The console table with the ratio below it, and a CSV copy through --benchmark_out.
    with tempfile.TemporaryDirectory() as folder:
        copy = os.path.join(folder, "runs.csv")
        out, err = run(program, f"--benchmark_filter={name_filter}", "--benchmark_format=console",
                       f"--benchmark_out={copy}", "--benchmark_out_format=csv", *FAST)
        check(ratio.search(out), f"no ratio of {benchmark} to {baseline} below the table:\n{out}")
        check(all(re.search(rf"^{re.escape(name)}(/manual_time)? ", out, re.M) for name in wanted),
              f"the console table lacks {sorted(wanted)}:\n{out}")
        with open(copy, newline="") as table:
            lines = table.read().splitlines()
        header = next(i for i, line in enumerate(lines) if line.startswith("name,"))
        rows = list(csv.DictReader(lines[header:]))
        check(wanted <= {plain(row["name"]) for row in rows},
              f"--benchmark_out wrote {[row['name'] for row in rows]}, not {sorted(wanted)}")


if __name__ == "__main__":
    main()
