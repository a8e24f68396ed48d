#!/usr/bin/env python3
"""Runs the core benchmark and reports each routine against its baseline
from the same run. Usage: ratios.py PATH/TO/calc_bench [extra benchmark args]"""

import json
import subprocess
import sys

PAIRS = [
    ("BM_ReadBeatText", "BM_Baseline_strtold", 2.0),
    ("BM_RateText", "BM_Baseline_snprintf_2Lf", 2.0),
]
CALC_TARGET_NS = 1000.0


def main() -> int:
    if len(sys.argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    command = [sys.argv[1], "--benchmark_format=json", "--benchmark_repetitions=5",
               "--benchmark_report_aggregates_only=true", *sys.argv[2:]]
    report = json.loads(subprocess.run(command, check=True, capture_output=True, text=True).stdout)
    median = {b["run_name"]: b["cpu_time"] for b in report["benchmarks"]
              if b.get("aggregate_name") == "median"}
    ok = True
    calc = median["BM_CalcRateText"]
    print(f"{'whole Calc':<28}{calc:9.1f} ns   target < {CALC_TARGET_NS:.0f} ns")
    ok &= calc < CALC_TARGET_NS
    results = {"calc_ns": calc}
    for ours, baseline, limit in PAIRS:
        ratio = median[ours] / median[baseline]
        print(f"{ours:<28}{median[ours]:9.1f} ns   {baseline} {median[baseline]:.1f} ns"
              f"   ratio {ratio:.2f} (target <= {limit})")
        ok &= ratio <= limit
        results[ours + "_ratio"] = round(ratio, 3)
    print(json.dumps(results))
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
