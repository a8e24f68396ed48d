#!/usr/bin/env python3
"""Builds the release .deb twice from the last commit, the way a distribution
would, and checks what a packager checks:

- reproducible: two clones at different paths, configured and built with
  different umasks, give byte-identical packages, time-stamped with the last
  commit's time;
- hardened: the program is a position-independent executable with full RELRO
  and immediate binding and the stack protector, every unit fortified;
- lintian --pedantic reports no error and no warning (the other tags are
  printed; docs/packaging.md explains them).

Only what the package needs is built (release preset, no tests or
benchmarks), two jobs at a time. Exits 77 (skipped) outside a git checkout.

Usage: check_release_deb.py SOURCE_DIR SCRATCH
"""

import filecmp
import glob
import io
import json
import os
import shutil
import subprocess
import sys
import tarfile

from elf_hardening import hardening_problems

SKIP = 77
# What the package installs is built by these; nothing else is needed.
PACKAGE_TARGETS = ("Quendal", "quendal_docs")

failures = []


def expect(condition, message):
    if not condition:
        failures.append(message)


def run(command, cwd=None, umask=None, env=None):
    result = subprocess.run(command, cwd=cwd, env=env, capture_output=True, text=True,
                            preexec_fn=(lambda: os.umask(umask)) if umask is not None else None)
    if result.returncode != 0:
        raise RuntimeError(f"{' '.join(command)} failed ({result.returncode}):\n"
                           f"{result.stdout[-3000:]}{result.stderr[-3000:]}")
    return result.stdout


def build_package(source_dir, clone_dir, umask):
    """Clones the last commit to clone_dir and builds its .deb there; returns its path."""
    run(["git", "clone", "--quiet", source_dir, clone_dir])
    commit = run(["git", "-C", source_dir, "rev-parse", "HEAD"]).strip()
    run(["git", "-C", clone_dir, "checkout", "--quiet", "--detach", commit])
    env = {k: v for k, v in os.environ.items() if k != "SOURCE_DATE_EPOCH"}
    run(["cmake", "--preset", "release", "-DQUENDAL_BUILD_BENCH=OFF"], clone_dir, umask, env)
    run(["cmake", "--build", "--preset", "release", "-j2", "--target", *PACKAGE_TARGETS],
        clone_dir, umask, env)
    out = os.path.join(clone_dir, "deb")
    # CPack gives the .deb's own members the modes its umask leaves; Debian's tools build
    # packages under 022 too (dpkg-buildpackage sets it).
    run(["cpack", "-G", "DEB", "--config", "build/release/CPackConfig.cmake", "-B", out],
        clone_dir, 0o022, env)
    debs = glob.glob(os.path.join(out, "*.deb"))
    if len(debs) != 1:
        raise RuntimeError(f"cpack made {debs}")
    return debs[0]


def differences(first, second, scratch):
    """What differs between two packages: their listings and the files unpacked."""
    found = []
    listings = [run(["dpkg-deb", "--contents", deb]).splitlines() for deb in (first, second)]
    found += [f"listing: {a!r} / {b!r}" for a, b in zip(*listings) if a != b]
    trees = []
    for index, deb in enumerate((first, second)):
        tree = os.path.join(scratch, f"unpacked-{index}")
        run(["dpkg-deb", "--raw-extract", deb, tree])
        trees.append(tree)

    def walk(comparison, relative):
        found.extend(os.path.join(relative, name) for name in comparison.diff_files)
        found.extend(f"only one has {os.path.join(relative, n)}"
                     for n in comparison.left_only + comparison.right_only)
        for name, sub in comparison.subdirs.items():
            walk(sub, os.path.join(relative, name))
    walk(filecmp.dircmp(*trees, ignore=[]), "")
    return found or ["the archive members (ar or tar headers)"]


def check_time_stamps(deb, source_dir):
    epoch = int(run(["git", "-C", source_dir, "log", "-1", "--format=%ct"]).strip())
    data = subprocess.run(["dpkg-deb", "--fsys-tarfile", deb], capture_output=True, check=True).stdout
    with tarfile.open(fileobj=io.BytesIO(data)) as archive:
        stamps = {member.mtime for member in archive.getmembers()}
        owners = {(member.uname, member.gname, member.uid, member.gid)
                  for member in archive.getmembers()}
    expect(stamps == {epoch}, f"time stamps {sorted(stamps)}, want the last commit's {epoch}")
    expect(owners == {("root", "root", 0, 0)}, f"owners {owners}, want root")


def check_hardening(deb, scratch):
    root = os.path.join(scratch, "hardening")
    run(["dpkg-deb", "--extract", deb, root])
    for problem in hardening_problems(os.path.join(root, "usr/bin/Quendal")):
        expect(False, problem)


def check_fortified(clone_dir):
    """Every unit compiled with _FORTIFY_SOURCE and optimised, as fortifying needs. (The
    program calls no fortified variant: each size it passes is either proven safe when it is
    compiled or unknown to the compiler, so no check is left for run time.)"""
    with open(os.path.join(clone_dir, "build/release/compile_commands.json")) as handle:
        commands = [unit["command"] for unit in json.load(handle)]
    unfortified = [c for c in commands if "-D_FORTIFY_SOURCE=2" not in c or " -O" not in c]
    expect(commands and not unfortified, f"units compiled without fortifying: {unfortified[:3]}")


def check_lintian(deb):
    report = subprocess.run(["lintian", "--pedantic", "--display-info", deb],
                            capture_output=True, text=True)
    tags = [line for line in report.stdout.splitlines() if line[:2] in ("E:", "W:", "I:", "P:")]
    bad = [line for line in tags if line[:2] in ("E:", "W:")]
    expect(report.returncode in (0, 1) and not bad,
           f"lintian --pedantic: {bad or report.stderr.strip()}")
    print("lintian --pedantic:", *(tags or ["no tags"]), sep="\n  ")


def main(source_dir, scratch):
    if subprocess.run(["git", "-C", source_dir, "rev-parse", "HEAD"],
                      capture_output=True).returncode != 0:
        print("SKIP: not a git checkout; the build takes its time stamps from the last commit")
        return SKIP
    shutil.rmtree(scratch, ignore_errors=True)
    first = build_package(source_dir, os.path.join(scratch, "a", "quendal"), 0o022)
    second = build_package(source_dir, os.path.join(scratch, "elsewhere", "b", "src"), 0o002)
    with open(first, "rb") as a, open(second, "rb") as b:
        identical = a.read() == b.read()
    expect(identical, "the two builds differ: " + "; ".join(differences(first, second, scratch)))
    check_time_stamps(first, source_dir)
    check_hardening(first, scratch)
    check_fortified(os.path.join(scratch, "a", "quendal"))
    check_lintian(first)
    if identical:
        print(f"reproducible: {os.path.basename(first)} byte-identical from two folders "
              f"({os.path.getsize(first)} bytes)")
    for failure in failures:
        print(f"FAIL: {failure}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
