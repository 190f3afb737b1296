#!/usr/bin/env python3
"""Run a Google Benchmark program and print how its benchmarks compare, as ratios.

Usage:
    bench/ratios.py BINARY [--pair SUBJECT REFERENCE]... [--json FILE] [-- ARGS...]

Naming convention: a benchmark is named Case_side (for example Copy_BitBlt, Copy_memcpy,
Copy_pixman). Benchmarks that share the Case part (up to the first underscore; any "/arguments"
suffix is kept in the name) form a group. The first of a group, in the order the program
registers them (as --benchmark_list_tests prints them), is the subject (ours); every later
member is a reference. Each subject/reference
pair is printed with:

    speed  = reference time / subject time   (1.00: as fast; 0.80: 80% of the reference's speed)
    time   = subject time / reference time   (1.20: the subject takes 20% longer)

Goals like "0.8x of memcpy or better" read the speed column; goals like "within 1.2x" read the
time column. --pair SUBJECT REFERENCE adds a pair across groups (full benchmark names), printed
after the groups.

Times are the median real time over repetitions: unless ARGS set --benchmark_repetitions, the
program is run with 5 repetitions, in random interleaved order (so that a slow moment of a shared
machine does not fall on one benchmark only), and only the aggregates reported. ARGS after "--" go to the
program unchanged (for example --benchmark_filter=Copy). --json FILE reads an earlier
--benchmark_format=json output instead of running anything.
"""

import argparse
import json
import subprocess
import sys


def run(binary, args):
    command = [binary, "--benchmark_format=json"]
    if not any(a.startswith("--benchmark_repetitions") for a in args):
        command += ["--benchmark_repetitions=5", "--benchmark_report_aggregates_only=true"]
        if not any(a.startswith("--benchmark_enable_random_interleaving") for a in args):
            command.append("--benchmark_enable_random_interleaving=true")
    command += args
    result = subprocess.run(command, stdout=subprocess.PIPE, check=True, text=True)
    return json.loads(result.stdout)


def registered_order(binary, args):
    """Benchmark names in the program's registration order."""
    filters = [a for a in args if a.startswith("--benchmark_filter")]
    result = subprocess.run([binary, "--benchmark_list_tests=true"] + filters,
                            stdout=subprocess.PIPE, check=True, text=True)
    return [line.strip() for line in result.stdout.splitlines() if line.strip()]


def median_times(report):
    """Benchmark name -> median real time in ns, in the order the report lists them."""
    times = {}
    for b in report.get("benchmarks", []):
        name = b.get("run_name", b["name"])
        kind = b.get("run_type", "iteration")
        if kind == "aggregate" and b.get("aggregate_name") != "median":
            continue
        if kind == "iteration" and name in times:
            continue  # repetitions without aggregates: keep the first
        scale = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}[b.get("time_unit", "ns")]
        times[name] = b["real_time"] * scale
    return times


def groups(names):
    ordered = {}
    for name in names:
        ordered.setdefault(name.split("_", 1)[0], []).append(name)
    return [members for members in ordered.values() if len(members) > 1]


def line(subject, reference, times):
    s, r = times[subject], times[reference]
    return f"  {subject:<34} vs {reference:<34} speed {r / s:6.2f}   time {s / r:6.2f}"


def main():
    argv = sys.argv[1:]
    passthrough = []
    if "--" in argv:
        cut = argv.index("--")
        argv, passthrough = argv[:cut], argv[cut + 1:]
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("binary", nargs="?")
    parser.add_argument("--pair", nargs=2, action="append", default=[], metavar=("SUBJECT", "REFERENCE"))
    parser.add_argument("--json", metavar="FILE")
    options = parser.parse_args(argv)
    if not options.binary and not options.json:
        parser.error("give a benchmark program or --json FILE")

    if options.json:
        with open(options.json) as f:
            report = json.load(f)
    else:
        report = run(options.binary, passthrough)
    times = median_times(report)
    if not options.json:
        order = registered_order(options.binary, passthrough)
        times = {name: times[name] for name in order if name in times}

    print("speed = reference time / subject time; time = its inverse (median real times)")
    for members in groups(times):
        print(members[0].split("_", 1)[0] + ":")
        for reference in members[1:]:
            print(line(members[0], reference, times))
    missing = [name for pair in options.pair for name in pair if name not in times]
    if missing:
        print("no such benchmark: " + ", ".join(missing), file=sys.stderr)
        return 1
    if options.pair:
        print("pairs:")
        for subject, reference in options.pair:
            print(line(subject, reference, times))
    return 0


if __name__ == "__main__":
    sys.exit(main())
