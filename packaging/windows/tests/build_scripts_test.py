#!/usr/bin/env python3
"""The Windows build scripts on a stand-in for Qt's source, in a copy of
their part of the tree: a step that fails stops scripts/windows with that
step's own message and status, nothing built after it; two runs of
scripts/qt-windows at once build Qt once, neither undoing the other.

    packaging/windows/tests/build_scripts_test.py

The stand-in is a small CMake project that apt-get (a stub on PATH) hands
over as Debian's source package would, with a patch series; its build takes
a few seconds, so that a second run comes while the first is building. It
runs on any Debian system with cmake, ninja, patch and xz (no mingw-w64, no
Debian 13: KALMENO_WINDOWS_HERE=1 builds where it is)."""
import importlib.machinery
import importlib.util
import io
import os
import shutil
import subprocess
import sys
import tarfile
import tempfile
import textwrap
import unittest

TOP = os.path.dirname(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))
VERSION = "6.8.2+dfsg-9"
UPSTREAM = "6.8.2"
# The parts of the tree the scripts read; install-deps becomes a stub.
COPIED = ["scripts/windows", "scripts/qt-windows", "packaging/windows/build-root", "packaging/windows/qt-licences",
          "cmake/toolchains/mingw64.cmake"]


def licence_parts():
    loader = importlib.machinery.SourceFileLoader("qt_licences", os.path.join(TOP, "packaging/windows/qt-licences"))
    module = importlib.util.module_from_spec(importlib.util.spec_from_loader("qt_licences", loader))
    loader.exec_module(module)
    return module.PARTS


# The stand-in for qtbase: FAKE_QT_FAIL=configure or build makes that step
# fail with a message of its own; the build takes FAKE_QT_SECONDS.
FAKE_CMAKE = textwrap.dedent("""\
    cmake_minimum_required(VERSION 3.16)
    project(fakeqt NONE)
    if("$ENV{FAKE_QT_FAIL}" STREQUAL "configure")
      message(FATAL_ERROR "simulated failure of Qt's configure")
    endif()
    set(fail "")
    if("$ENV{FAKE_QT_FAIL}" STREQUAL "build")
      set(fail COMMAND ${CMAKE_COMMAND} -E echo "simulated compile error in qstring.cpp"
               COMMAND ${CMAKE_COMMAND} -E false)
    endif()
    add_custom_command(OUTPUT Qt6Core.dll
      COMMAND ${CMAKE_COMMAND} -E sleep $ENV{FAKE_QT_SECONDS}
      ${fail}
      COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_SOURCE_DIR}/patched.txt Qt6Core.dll)
    add_custom_target(core ALL DEPENDS Qt6Core.dll)
    install(FILES ${CMAKE_CURRENT_BINARY_DIR}/Qt6Core.dll DESTINATION bin)
    """)

APT_GET = textwrap.dedent("""\
    #!/bin/sh
    # apt-get as the scripts use it: update, and source --download-only.
    echo "apt-get $*" >> "$FAKE_LOG"
    if [ "${FAKE_QT_FAIL:-}" = fetch ]; then
      echo "E: simulated failure to fetch qt6-base" >&2
      exit 100
    fi
    case " $* " in
      *" source "*) cp "$FAKE_SOURCE"/* . ;;
    esac
    """)

# The version of the host tools, as on a Debian 13 system.
DPKG_QUERY = textwrap.dedent("""\
    #!/bin/sh
    case " $* " in
      *" qt6-base-dev "*) echo "%s" ;;
      *) exec /usr/bin/dpkg-query "$@" ;;
    esac
    """) % VERSION


def write(path, text, mode=0o644):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)
    os.chmod(path, mode)


def read(path):
    try:
        with open(path, encoding="utf-8") as f:
            return f.read()
    except FileNotFoundError:
        return ""


def tar_xz(path, files):
    """A .tar.xz of files, a {name: text} mapping."""
    with tarfile.open(path, "w:xz") as tar:
        for name, text in sorted(files.items()):
            data = text.encode()
            info = tarfile.TarInfo(name)
            info.size = len(data)
            tar.addfile(info, io.BytesIO(data))


class BuildScripts(unittest.TestCase):
    def setUp(self):
        self.work = tempfile.mkdtemp(prefix="kalmeno-build-scripts-")
        self.addCleanup(shutil.rmtree, self.work, ignore_errors=True)
        self.tree = os.path.join(self.work, "tree")
        for path in COPIED:
            os.makedirs(os.path.dirname(os.path.join(self.tree, path)), exist_ok=True)
            shutil.copy(os.path.join(TOP, path), os.path.join(self.tree, path))
        write(os.path.join(self.tree, "scripts/install-deps"), "exit 0\n")
        # The project's own patch, and Debian's series, both on the stand-in.
        write(os.path.join(self.tree, "packaging/windows/qt-patches/own.patch"),
              "--- a/patched.txt\n+++ b/patched.txt\n@@ -1,2 +1,2 @@\n debian\n-upstream\n+own\n")
        stubs = os.path.join(self.work, "stubs")
        write(os.path.join(stubs, "apt-get"), APT_GET, 0o755)
        write(os.path.join(stubs, "dpkg-query"), DPKG_QUERY, 0o755)
        source = os.path.join(self.work, "source")
        os.makedirs(source)
        root = f"qtbase-everywhere-src-{UPSTREAM}/"
        upstream = {root + "CMakeLists.txt": FAKE_CMAKE, root + "patched.txt": "upstream\nupstream\n",
                    root + "LICENSES/LGPL-3.0-only.txt": "LGPL\n", root + "LICENSES/GPL-3.0-only.txt": "GPL\n"}
        for part in licence_parts():
            upstream[root + f"src/3rdparty/{part}/qt_attribution.json"] = (
                f'{{"Id": "{part}", "Name": "{part}", "LicenseId": "MIT", "LicenseFile": "LICENSE", '
                f'"Copyright": "Copyright {part}"}}\n')
            upstream[root + f"src/3rdparty/{part}/LICENSE"] = f"{part} licence\n"
        tar_xz(os.path.join(source, f"qt6-base_{VERSION.rsplit('-', 1)[0]}.orig.tar.xz"), upstream)
        tar_xz(os.path.join(source, f"qt6-base_{VERSION}.debian.tar.xz"), {
            "debian/patches/series": "# fixed upstream\ndebian.patch\n",
            "debian/patches/debian.patch": "--- a/patched.txt\n+++ b/patched.txt\n@@ -1,2 +1,2 @@\n-upstream\n+debian\n upstream\n",
        })
        self.env = dict(os.environ, PATH=stubs + os.pathsep + os.environ["PATH"], KALMENO_WINDOWS_HERE="1",
                        KALMENO_CACHE=os.path.join(self.work, "cache"), FAKE_SOURCE=source,
                        FAKE_LOG=os.path.join(self.work, "apt.log"), FAKE_QT_SECONDS="1", FAKE_QT_FAIL="")
        self.env.pop("CMAKE_BUILD_PARALLEL_LEVEL", None)

    def start(self, script, *args, **env):
        here = tempfile.mkdtemp(dir=self.work, prefix="cwd-")
        process = subprocess.Popen(["sh", os.path.join(self.tree, "scripts", script), *args], cwd=here,
                                   env=dict(self.env, **env), stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                   text=True)
        process.cwd = here
        return process

    def finish(self, process):
        out, err = process.communicate(timeout=600)
        return process.returncode, out, err

    def test_a_failing_step_stops_the_build_with_its_own_message(self):
        cases = [
            ("fetch", 100, "E: simulated failure to fetch qt6-base"),
            ("configure", 1, "simulated failure of Qt's configure"),
            ("build", None, "simulated compile error in qstring.cpp"),
        ]
        for step, status, message in cases:
            with self.subTest(step=step):
                build = os.path.join(self.work, f"build-{step}")
                run = self.start("windows", build, FAKE_QT_FAIL=step)
                code, out, err = self.finish(run)
                said = out + err
                self.assertNotEqual(code, 0, said)
                if status is not None:
                    self.assertEqual(code, status, said)
                self.assertIn(message, said)
                # Nothing after Qt: no GoogleTest, no program, nothing left
                # in the folder it ran from.
                self.assertNotIn("GoogleTest", said)
                self.assertNotIn("building KALMENO", said)
                self.assertFalse(os.path.exists(os.path.join(build, "CMakeCache.txt")))
                self.assertEqual(os.listdir(run.cwd), [])

    def test_two_runs_at_once_build_qt_once(self):
        first = self.start("qt-windows", FAKE_QT_SECONDS="4")
        # The second starts while the first is building.
        log = os.path.join(self.work, "apt.log")
        for _ in range(600):
            if " source " in read(log):
                break
            first.poll()
            self.assertIsNone(first.returncode, "the first run ended before it built")
            subprocess.run(["sleep", "0.1"])
        second = self.start("qt-windows", FAKE_QT_SECONDS="4")
        results = [self.finish(first), self.finish(second)]
        for code, out, err in results:
            self.assertEqual(code, 0, out + err)
        prefixes = {out.strip().splitlines()[-1] for _, out, _ in results}
        self.assertEqual(len(prefixes), 1, prefixes)
        prefix = prefixes.pop()
        self.assertEqual(read(os.path.join(prefix, "bin", "Qt6Core.dll")), "debian\nown\n")
        self.assertTrue(os.path.isfile(os.path.join(prefix, ".complete")))
        self.assertTrue(os.path.isfile(os.path.join(prefix, "licences", "Qt-LGPL-3.0.txt")))
        # One fetched and built; the other found it done.
        self.assertEqual(read(log).count(" source "), 1)
        self.assertEqual(sum("qt-windows: building (" in err for _, _, err in results), 1)
        self.assertEqual(sum("waiting for it" in err for _, _, err in results), 1)


if __name__ == "__main__":
    unittest.main(verbosity=2)
