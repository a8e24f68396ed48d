#!/usr/bin/env python3
"""Builds the program from the source tree as others build it, not as our
presets do, and checks what each way of building promises:

- debian: the way Debian's dh builds a CMake project: Unix Makefiles,
  CMAKE_BUILD_TYPE=None, the flags of dpkg-buildflags (all hardening on) in
  the environment, no tests, then an install into DESTDIR. The test and
  benchmark libraries are hidden from CMake, so nothing may need them. Checks
  the installed tree, that the distribution's flags reached every unit beside
  our own, and the program's hardening.
- release-makefiles: CMake's default generator (Unix Makefiles) and a Release
  build of everything, tests and benchmarks included, warnings as errors.
- ninja-none: Ninja, CMAKE_BUILD_TYPE=None and dpkg-buildflags' flags, the
  program with warnings as errors.

Usage: check_distro_build.py MODE SOURCE_DIR SCRATCH APP_ID ICON_SIZES
"""

import json
import os
import shlex
import shutil
import subprocess
import sys

from elf_hardening import hardening_problems
from installed_files import installed_files

# What dh_auto_configure passes to CMake for a project (Debian 12).
DH_CMAKE_ARGUMENTS = [
    "-DCMAKE_INSTALL_PREFIX=/usr", "-DCMAKE_VERBOSE_MAKEFILE=ON", "-DCMAKE_BUILD_TYPE=None",
    "-DCMAKE_INSTALL_SYSCONFDIR=/etc", "-DCMAKE_INSTALL_LOCALSTATEDIR=/var",
    "-DCMAKE_EXPORT_NO_PACKAGE_REGISTRY=ON", "-DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF",
    "-DCMAKE_FIND_PACKAGE_NO_PACKAGE_REGISTRY=ON", "-DFETCHCONTENT_FULLY_DISCONNECTED=ON",
    "-DCMAKE_INSTALL_RUNSTATEDIR=/run", "-DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON",
]
# Libraries only the tests and benchmarks use: CMake is told they are not there.
HIDDEN_PACKAGES = ["GTest", "benchmark", "Qt6Test"]
TEST_LIBRARY_MARKS = ["gtest", "gmock", "benchmark", "Qt6Test", "QtTest"]
# Our own flags, which the distribution's must join rather than replace.
OWN_FLAGS = ["-fno-fast-math", "-ffp-contract=off", "-Wall"]

failures = []


def expect(condition, message):
    if not condition:
        failures.append(message)


def run(command, env=None):
    print("+", shlex.join(command), flush=True)
    result = subprocess.run(command, env=env, capture_output=True, text=True)
    if result.returncode != 0:
        raise RuntimeError(f"{shlex.join(command)} failed ({result.returncode}):\n"
                           f"{result.stdout[-4000:]}{result.stderr[-4000:]}")
    return result.stdout


def debian_flags():
    """dpkg-buildflags' flags with every hardening feature, as debhelper hands them to
    CMake: CPPFLAGS folded into CFLAGS and CXXFLAGS, which CMake reads."""
    env = dict(os.environ, DEB_BUILD_MAINT_OPTIONS="hardening=+all")
    flags = {name: run(["dpkg-buildflags", "--get", name], env).strip()
             for name in ("CPPFLAGS", "CFLAGS", "CXXFLAGS", "LDFLAGS")}
    env["CFLAGS"] = f"{flags['CFLAGS']} {flags['CPPFLAGS']}"
    env["CXXFLAGS"] = f"{flags['CXXFLAGS']} {flags['CPPFLAGS']}"
    env["LDFLAGS"] = flags["LDFLAGS"]
    return env, flags


def compile_commands(build):
    with open(os.path.join(build, "compile_commands.json")) as handle:
        return [unit["command"] for unit in json.load(handle)]


def check_flags_kept(build, flags):
    wanted = shlex.split(flags["CXXFLAGS"]) + shlex.split(flags["CPPFLAGS"]) + OWN_FLAGS
    for command in compile_commands(build):
        words = shlex.split(command)
        missing = [flag for flag in wanted if flag not in words]
        expect(not missing, f"flags lost in: {command[:200]}...: {missing}")


def check_no_test_libraries(build):
    commands = compile_commands(build)
    with open(os.path.join(build, "CMakeCache.txt")) as handle:
        cache = handle.read()
    for mark in TEST_LIBRARY_MARKS:
        expect(not any(mark in c for c in commands), f"a unit uses {mark}")
        expect(f"{mark}_DIR:PATH=/" not in cache, f"CMake found {mark}")


def check_hardening(program):
    for problem in hardening_problems(program):
        expect(False, problem)


def check_installed_tree(root, app_id, icon_sizes):
    wanted = [path.lstrip("/") for path in installed_files(app_id, icon_sizes)]
    for path in wanted:
        expect(os.path.isfile(os.path.join(root, path)), f"not installed: /{path}")
    command = os.path.join(root, "usr/bin/quendal")
    expect(os.path.islink(command) and os.readlink(command) == "Quendal",
           "/usr/bin/quendal is not a link to Quendal")
    program = os.path.join(root, "usr/bin/Quendal")
    expect(os.access(program, os.X_OK), "/usr/bin/Quendal is not executable")
    strays = [os.path.relpath(os.path.join(d, f), root) for d, _, files in os.walk(root)
              for f in files if not os.path.relpath(d, root).startswith(("usr/bin", "usr/share"))]
    expect(not strays, f"files outside /usr/bin and /usr/share: {strays}")


def debian(source, scratch, app_id, icon_sizes):
    env, flags = debian_flags()
    build = os.path.join(scratch, "obj-x86_64-linux-gnu")
    hidden = [f"-DCMAKE_DISABLE_FIND_PACKAGE_{name}=ON" for name in HIDDEN_PACKAGES]
    run(["cmake", "-S", source, "-B", build, "-G", "Unix Makefiles", *DH_CMAKE_ARGUMENTS,
         "-DCMAKE_INSTALL_LIBDIR=lib/x86_64-linux-gnu", "-DBUILD_TESTING=OFF", *hidden], env)
    run(["make", "-C", build, "-j2"], env)
    destdir = os.path.join(scratch, "debian", "tmp")
    run(["make", "-C", build, "install", f"DESTDIR={destdir}"], env)
    check_flags_kept(build, flags)
    check_no_test_libraries(build)
    check_installed_tree(destdir, app_id, icon_sizes)
    check_hardening(os.path.join(destdir, "usr/bin/Quendal"))


def release_makefiles(source, scratch, _app_id, _icon_sizes):
    build = os.path.join(scratch, "build")
    run(["cmake", "-S", source, "-B", build, "-DCMAKE_BUILD_TYPE=Release", "-DQUENDAL_WERROR=ON"])
    run(["cmake", "--build", build, "-j2"])


def ninja_none(source, scratch, _app_id, _icon_sizes):
    env, flags = debian_flags()
    build = os.path.join(scratch, "build")
    run(["cmake", "-S", source, "-B", build, "-G", "Ninja", "-DCMAKE_BUILD_TYPE=None",
         "-DQUENDAL_WERROR=ON"], env)
    run(["cmake", "--build", build, "-j2", "--target", "Quendal"], env)
    check_flags_kept(build, flags)
    check_hardening(os.path.join(build, "app", "Quendal"))


MODES = {"debian": debian, "release-makefiles": release_makefiles, "ninja-none": ninja_none}


def main(mode, source, scratch, app_id, icon_sizes):
    shutil.rmtree(scratch, ignore_errors=True)
    os.makedirs(scratch)
    # Whatever the caller's build set (a preset's launcher, say) stays out.
    for name in ("CMAKE_GENERATOR", "CMAKE_BUILD_TYPE", "CMAKE_CXX_COMPILER_LAUNCHER",
                 "CFLAGS", "CXXFLAGS", "LDFLAGS", "CPPFLAGS"):
        os.environ.pop(name, None)
    MODES[mode](source, scratch, app_id, icon_sizes)
    for failure in failures:
        print("FAIL:", failure)
    if not failures:
        print(f"{mode}: built and checked")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
