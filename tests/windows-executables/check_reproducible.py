#!/usr/bin/env python3
"""Builds the Windows program and its zip twice from the last commit and checks
that the two are byte-identical: two clones at different paths, built one after
the other (so at different times), with different umasks and time zones.

Also, in the first build: the program's header carries no link time, its text
names neither clone's path, and every entry of the zip, the stripped program's
header too, carries the last commit's time.

Only what the zip needs is built (the preset's program, no tests), two jobs at
a time. Exits 77 (skipped) outside a git checkout.

Usage: check_reproducible.py CMAKE CPACK SOURCE_DIR PRESET SCRATCH
"""

import glob
import os
import shutil
import struct
import subprocess
import sys
import time
import zipfile

SKIP = 77
EXE = "Quendal.exe"

failures = []


def expect(condition, message):
    if not condition:
        failures.append(message)


def run(command, cwd=None, env=None, umask=None):
    result = subprocess.run(command, cwd=cwd, env=env, capture_output=True, text=True,
                            preexec_fn=(lambda: os.umask(umask)) if umask is not None else None)
    if result.returncode != 0:
        raise RuntimeError(f"{' '.join(command)} failed ({result.returncode}):\n"
                           f"{result.stdout[-3000:]}{result.stderr[-3000:]}")
    return result.stdout


def build(tools, source_dir, preset, clone_dir, umask, zone):
    """Clones the last commit to clone_dir and builds the program and its zip there;
    returns (program, zip)."""
    cmake, cpack = tools
    commit = run(["git", "-C", source_dir, "rev-parse", "HEAD"]).strip()
    run(["git", "clone", "--quiet", "--no-checkout", source_dir, clone_dir])
    run(["git", "-C", clone_dir, "checkout", "--quiet", "--detach", commit])
    env = {k: v for k, v in os.environ.items() if k != "SOURCE_DATE_EPOCH"}
    env["TZ"] = zone
    run([cmake, "--preset", preset, "-DBUILD_TESTING=OFF"], clone_dir, env, umask)
    run([cmake, "--build", "--preset", preset, "-j2", "--target", "Quendal"], clone_dir, env, umask)
    out = os.path.join(clone_dir, "zip")
    run([cpack, "--config", f"build/{preset}/CPackConfig.cmake", "-B", out], clone_dir, env, umask)
    zips = glob.glob(os.path.join(out, "*.zip"))
    if len(zips) != 1:
        raise RuntimeError(f"cpack made {zips}")
    return os.path.join(clone_dir, "build", preset, "app", EXE), zips[0]


def link_time(image):
    """The time stamp of a PE file's header."""
    (pe_offset,) = struct.unpack_from("<I", image, 0x3C)
    return struct.unpack_from("<I", image, pe_offset + 8)[0]


def compare(name, first, second):
    with open(first, "rb") as a, open(second, "rb") as b:
        one, other = a.read(), b.read()
    offsets = [i for i, (x, y) in enumerate(zip(one, other)) if x != y]
    expect(one == other, f"the two builds' {name} differ: {len(one)} and {len(other)} bytes, "
           f"{len(offsets)} bytes differ, the first at {offsets[:8]}")
    return one


def check_program(image, clone_dirs):
    expect(link_time(image) == 0, f"{EXE} carries the link time {link_time(image)}")
    for clone_dir in clone_dirs:
        for encoding in ("utf-8", "utf-16-le"):
            expect(clone_dir.encode(encoding) not in image,
                   f"{EXE} names the build's folder {clone_dir} ({encoding})")


def check_zip(path, epoch):
    with zipfile.ZipFile(path) as archive:
        stamps = {info.date_time for info in archive.infolist()}
        program = [info for info in archive.infolist() if info.filename.endswith("/" + EXE)]
        expect(len(program) == 1, f"the zip holds {len(program)} {EXE}")
        stripped = archive.read(program[0]) if program else b""
    want = time.gmtime(epoch - epoch % 2)[:6]  # a zip stores times to two seconds
    expect(stamps == {want}, f"zip entries time-stamped {sorted(stamps)}, want the last "
           f"commit's {want} (UTC)")
    if stripped:
        expect(link_time(stripped) == epoch, f"the zip's {EXE} carries the time "
               f"{link_time(stripped)}, want the last commit's {epoch}")


def main(cmake, cpack, source_dir, preset, scratch):
    if subprocess.run(["git", "-C", source_dir, "rev-parse", "HEAD"],
                      capture_output=True).returncode != 0:
        print("SKIP: not a git checkout; the zip takes its time stamps from the last commit")
        return SKIP
    epoch = int(run(["git", "-C", source_dir, "log", "-1", "--format=%ct"]).strip())
    shutil.rmtree(scratch, ignore_errors=True)
    clone_dirs = [os.path.join(scratch, "a", "quendal"),
                  os.path.join(scratch, "elsewhere", "b", "src")]
    started = time.monotonic()
    first = build((cmake, cpack), source_dir, preset, clone_dirs[0], 0o022, "UTC")
    second = build((cmake, cpack), source_dir, preset, clone_dirs[1], 0o002, "Asia/Tokyo")
    program = compare(EXE, first[0], second[0])
    compare("zips", first[1], second[1])
    check_program(program, clone_dirs)
    check_zip(first[1], epoch)
    for failure in failures:
        print(f"FAIL: {failure}")
    if not failures:
        print(f"reproducible: {EXE} ({len(program)} bytes) and {os.path.basename(first[1])} "
              f"({os.path.getsize(first[1])} bytes) byte-identical from two folders, "
              f"two builds in {time.monotonic() - started:.0f} s")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
