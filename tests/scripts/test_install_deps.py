"""scripts/install-deps.sh against a stand-in apt-get: it names the set and
the packages it installs, waits for another package manager's lock with one
clear message and a time limit, and stops with a clear error when waiting
or installing fails. For the tests it installs ESLint with a stand-in npm, in
a copy of the script in a tree of its own."""
import os
import shutil
import subprocess
import tempfile
import textwrap
import unittest

SCRIPT = os.path.join(os.path.dirname(__file__), "..", "..", "scripts", "install-deps.sh")
LISTS_HELD = "E: Could not get lock /var/lib/apt/lists/lock. It is held by process 4242 (apt-get)"
DPKG_HELD = "Could not get lock /var/lib/dpkg/lock-frontend. It is held by process 4343 (unattended-upgr)"

# The stand-ins log each call to calls.log, one line each. apt-get's behaviour
# comes from files: update-refusals (how many updates find the lists locked),
# update-error, install-waits (seconds of "Waiting for cache lock") and
# install-error. npm fails with npm-error when that file exists.
FAKES = {
    "dpkg-query": """\
        #!/bin/sh
        for package; do :; done  # the last argument
        for p in $FAKE_MISSING; do [ "$p" = "$package" ] && exit 1; done
        echo 'install ok installed'
        """,
    "apt-get": """\
        #!/bin/bash
        cd "$FAKE_DIR"
        echo "apt-get DEBIAN_FRONTEND=${DEBIAN_FRONTEND:-} $*" >> calls.log
        if [[ " $* " == *" update "* ]]; then
          refusals=$(cat update-refusals 2>/dev/null || echo 0)
          if [ "$refusals" -gt 0 ]; then
            echo $((refusals - 1)) > update-refusals
            echo "%(LISTS_HELD)s" >&2
            echo "E: Unable to lock directory /var/lib/apt/lists/" >&2
            exit 100
          fi
          [ -f update-error ] && { cat update-error >&2; exit 100; }
          exit 0
        fi
        for ((i = 0; i < $(cat install-waits 2>/dev/null || echo 0); i++)); do
          echo "Waiting for cache lock: %(DPKG_HELD)s..."
        done
        [ -f install-error ] && { cat install-error >&2; exit 100; }
        echo "Setting up the packages"
        """,
    "npm": """\
        #!/bin/sh
        echo "npm $*" >> "$FAKE_DIR/calls.log"
        [ -f "$FAKE_DIR/npm-error" ] && { cat "$FAKE_DIR/npm-error" >&2; exit 1; }
        mkdir -p node_modules
        """,
    "sleep": """\
        #!/bin/sh
        echo "sleep $*" >> "$FAKE_DIR/calls.log"
        """,
    "id": """\
        #!/bin/sh
        echo 0
        """,
}


class InstallDepsTest(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.dir = self.tmp.name
        os.mkdir(os.path.join(self.dir, "bin"))
        for name, text in FAKES.items():
            path = os.path.join(self.dir, "bin", name)
            with open(path, "w", encoding="utf-8") as f:
                f.write(textwrap.dedent(text) % {"LISTS_HELD": LISTS_HELD, "DPKG_HELD": DPKG_HELD})
            os.chmod(path, 0o755)
        self.tree = os.path.join(self.dir, "tree")
        os.makedirs(os.path.join(self.tree, "scripts"))
        self.script = os.path.join(self.tree, "scripts", "install-deps.sh")
        shutil.copy2(SCRIPT, self.script)
        self.lock('{"lockfileVersion": 3}\n')

    def lock(self, text):
        with open(os.path.join(self.tree, "package-lock.json"), "w", encoding="utf-8") as f:
            f.write(text)

    def tearDown(self):
        self.tmp.cleanup()

    def forget(self):
        """Back to a fresh stand-in: no calls logged, no behaviour given."""
        for name in os.listdir(self.dir):
            if name not in ("bin", "tree"):
                os.remove(os.path.join(self.dir, name))

    def given(self, name, text):
        with open(os.path.join(self.dir, name), "w", encoding="utf-8") as f:
            f.write(text)

    def run_script(self, *arguments, missing=("clang", "googletest"), timeout=None):
        env = dict(os.environ, PATH=os.path.join(self.dir, "bin") + os.pathsep + os.environ["PATH"],
                   FAKE_DIR=self.dir, FAKE_MISSING=" ".join(missing))
        env.pop("KESTRUNE_APT_LOCK_TIMEOUT", None)
        if timeout is not None:
            env["KESTRUNE_APT_LOCK_TIMEOUT"] = timeout
        result = subprocess.run(["bash", self.script, *arguments], env=env, capture_output=True, text=True,
                                timeout=60, check=False)
        try:
            with open(os.path.join(self.dir, "calls.log"), encoding="utf-8") as f:
                calls = f.read().splitlines()
        except FileNotFoundError:
            calls = []
        return result, calls

    def test_names_the_set_and_installs_only_what_is_missing(self):
        result, calls = self.run_script("fuzz")
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertIn("installing 2 of the", result.stdout)
        self.assertIn("fuzz packages: googletest clang\n", result.stdout)
        self.assertEqual(len(calls), 2, calls)
        self.assertIn(" update", calls[0])
        install = calls[1]
        self.assertTrue(install.startswith("apt-get DEBIAN_FRONTEND=noninteractive "), install)
        self.assertIn("-o DPkg::Lock::Timeout=600 ", install)
        self.assertIn("--no-install-recommends", install)
        self.assertTrue(install.endswith(" install googletest clang"), install)

    def test_a_package_of_two_sets_is_installed_once(self):
        # The test set holds play's and web's, which share the build tools.
        result, calls = self.run_script("test", missing=("cmake", "xvfb"))
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertIn(" test packages: cmake xvfb\n", result.stdout)
        self.assertTrue(calls[-2].endswith(" install cmake xvfb"), calls)

    def test_says_so_when_nothing_is_missing(self):
        result, calls = self.run_script("fuzz", missing=())
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertIn("the fuzz packages are all installed", result.stdout)
        self.assertEqual(calls, [])

    def test_the_test_set_installs_eslint_once_for_each_lock_file(self):
        npm_ci = "npm ci --ignore-scripts --no-audit --no-fund"
        runs = [
            # (what, lock file written before the run, missing packages, npm runs, message)
            ("first, after the packages", None, ("flake8",), True, "installing ESLint from package-lock.json"),
            ("again, the lock file unchanged", None, (), False, "ESLint is installed as package-lock.json pins it"),
            ("the lock file changed", '{"lockfileVersion": 3, "packages": {}}\n', (), True,
             "installing ESLint from package-lock.json"),
        ]
        for what, lock, missing, npm_runs, message in runs:
            with self.subTest(what):
                self.forget()
                if lock:
                    self.lock(lock)
                result, calls = self.run_script("test", missing=missing)
                self.assertEqual(result.returncode, 0, result.stderr)
                self.assertIn(message, result.stdout)
                self.assertEqual(calls[-1:] == [npm_ci], npm_runs, calls)
                self.assertEqual(sum(c.startswith("npm ") for c in calls), int(npm_runs), calls)

    def test_eslint_that_npm_cannot_install_is_tried_again_next_time(self):
        self.given("npm-error", "npm ERR! network request failed\n")
        result, calls = self.run_script("test", missing=())
        self.assertEqual(result.returncode, 1)
        self.assertIn("npm ERR! network request failed", result.stderr)
        self.assertIn("npm could not install ESLint from package-lock.json", result.stderr)
        self.forget()
        result, calls = self.run_script("test", missing=())
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(sum(c.startswith("npm ci") for c in calls), 1, calls)

    def test_waits_for_the_package_lists_once_told(self):
        self.given("update-refusals", "3")
        result, calls = self.run_script("fuzz")
        self.assertEqual(result.returncode, 0, result.stderr)
        waiting = [line for line in result.stdout.splitlines() if "waiting" in line]
        self.assertEqual(waiting, ["install-deps.sh: waiting up to 600 s for the package lists' lock: "
                                   + LISTS_HELD[len("E: "):]])
        self.assertEqual(sum(" update" in c for c in calls), 4)
        self.assertEqual(sum(c.startswith("sleep ") for c in calls), 3)
        self.assertTrue(calls[-1].endswith(" install googletest clang"))

    def test_waits_for_dpkg_with_apt_get_and_says_so_once(self):
        self.given("install-waits", "5")
        result, calls = self.run_script("fuzz", timeout="90")
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertIn("-o DPkg::Lock::Timeout=90 ", calls[-1])
        waiting = [line for line in result.stdout.splitlines() if "aiting" in line]
        self.assertEqual(waiting, ["install-deps.sh: waiting up to 90 s for the package manager's lock: " + DPKG_HELD])
        self.assertIn("Setting up the packages", result.stdout)

    def test_failures_stop_it_with_a_clear_error(self):
        cases = [
            # (what, given files, timeout, message, whether install was tried)
            ("the lists stay locked past the limit", {"update-refusals": "99"}, "0",
             "gave up after 0 s waiting for the package lists' lock: " + LISTS_HELD[len("E: "):], False),
            ("update fails for another reason", {"update-error": "E: The repository has no Release file.\n"}, None,
             "E: The repository has no Release file.", False),
            ("dpkg stays locked past the limit",
             {"install-waits": "3", "install-error": "E: Unable to acquire the dpkg frontend lock\n"}, None,
             "could not install the fuzz packages", True),
        ]
        for what, files, timeout, message, installed in cases:
            with self.subTest(what):
                self.forget()
                for name, text in files.items():
                    self.given(name, text)
                result, calls = self.run_script("fuzz", timeout=timeout)
                self.assertNotEqual(result.returncode, 0)
                self.assertIn(message, result.stderr)
                self.assertEqual(any(c.endswith(" install googletest clang") for c in calls), installed, calls)
                self.assertEqual(sum(" update" in c for c in calls), 1, calls)

    def test_bad_arguments_are_named(self):
        cases = [
            (("nonsense",), None, "usage: "),
            ((), None, "usage: "),
            (("fuzz",), "ten minutes", "KESTRUNE_APT_LOCK_TIMEOUT must be a number of seconds, not 'ten minutes'"),
        ]
        for arguments, timeout, message in cases:
            with self.subTest(arguments=arguments, timeout=timeout):
                result, calls = self.run_script(*arguments, timeout=timeout)
                self.assertEqual(result.returncode, 2)
                self.assertIn(message, result.stderr)
                self.assertEqual(calls, [])


if __name__ == "__main__":
    unittest.main()
