#!/usr/bin/env python3
"""Runs the core benchmark and reports, from one run: the whole Calc for each
class of input and for all classes in turn, on the x87 path and the software
path; each text routine on both paths against its C library baseline.
Usage: ratios.py PATH/TO/calc_bench [extra benchmark args]"""

import json
import subprocess
import sys

CLASSES = ["short_integer", "long_fraction", "exponent", "huge_rate", "error", "all_classes"]
BASELINES = [("ReadBeatText", "Baseline/strtold", 2.0), ("RateText", "Baseline/snprintf_2Lf", 2.0)]
CALC_TARGET_NS = 1000.0
SOFTWARE_TARGET_RATIO = 2.0


def main() -> int:
    if len(sys.argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    # Interleaved repetitions spread any load on the machine over both paths alike.
    command = [sys.argv[1], "--benchmark_format=json", "--benchmark_repetitions=9",
               "--benchmark_enable_random_interleaving=true",
               "--benchmark_report_aggregates_only=true", *sys.argv[2:]]
    report = json.loads(subprocess.run(command, check=True, capture_output=True, text=True).stdout)
    median = {b["run_name"]: b["cpu_time"] for b in report["benchmarks"]
              if b.get("aggregate_name") == "median"}
    ok = True
    results = {}
    print(f"{'whole Calc':<16}{'x87 ns':>10}{'software ns':>13}{'ratio':>8}")
    for name in CLASSES:
        hardware, software = median[f"Calc/x87/{name}"], median[f"Calc/software/{name}"]
        print(f"{name:<16}{hardware:10.1f}{software:13.1f}{software / hardware:8.2f}")
        results[name] = {"x87_ns": round(hardware, 1), "software_ns": round(software, 1)}
        # An error costs the throw itself; the targets apply to the rate classes.
        if name not in ("error", "all_classes"):
            ok &= software < CALC_TARGET_NS and software <= SOFTWARE_TARGET_RATIO * hardware
    for routine, baseline, limit in BASELINES:
        for path in ("x87", "software"):
            ratio = median[f"{routine}/{path}"] / median[baseline]
            print(f"{routine + '/' + path:<24}{median[routine + '/' + path]:9.1f} ns   "
                  f"{baseline} {median[baseline]:.1f} ns   ratio {ratio:.2f} (target <= {limit})")
            ok &= ratio <= limit
            results[f"{routine}_{path}_ratio"] = round(ratio, 3)
    print(json.dumps(results))
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
