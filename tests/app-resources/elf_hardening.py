"""The hardening a distribution expects of a Linux program, read with readelf:
a position-independent executable, immediate binding, a RELRO segment and the
stack protector. Shared by the package checks."""

import subprocess


def _readelf(option, program):
    return subprocess.run(["readelf", option, "--wide", program], check=True,
                          capture_output=True, text=True).stdout


def hardening_problems(program):
    """What the program lacks, one message each; empty when it is hardened."""
    header = _readelf("--file-header", program)
    dynamic = _readelf("--dynamic", program)
    segments = _readelf("--program-headers", program)
    symbols = _readelf("--dyn-syms", program)
    flags = [line for line in dynamic.splitlines() if "(FLAGS" in line]
    checks = [
        ("DYN (Position-Independent Executable file)" in header, "not a PIE"),
        (any("BIND_NOW" in line or " NOW" in line for line in flags),
         f"no immediate binding: {flags}"),
        ("GNU_RELRO" in segments, "no RELRO segment"),
        ("__stack_chk_fail" in symbols, "no stack protector"),
    ]
    return [message for passed, message in checks if not passed]
