"""scripts/check-languages.sh on a tiny tree of its own: it passes good
JavaScript, Python and shell, and fails on a file any one checker rejects,
naming the file and, on its last line, every checker that failed."""
import os
import shutil
import subprocess
import tempfile
import textwrap
import unittest

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
# What the checker brings along from the top of the tree.
TOOLING = ["scripts/check-languages.sh", "scripts/eslint-line-format.cjs", "eslint.config.mjs", ".flake8",
           "package-lock.json"]

GOOD = {
    # A module of the page, with the optional chaining Debian's own ESLint cannot read.
    "web/page/js/widths.js": """\
        // Widths of the page's boxes.
        export function widthOf(box) {
          return box?.width ?? 0;
        }
        """,
    # A file the build fills in: its @NAME@ holes are no syntax errors.
    "web/page/sw.js.in": """\
        // The service worker.
        'use strict';
        const FILES = @FILES@;
        self.addEventListener('install', (event) => event.waitUntil(caches.open('@VERSION@')
          .then((cache) => cache.addAll(FILES))));
        """,
    "tools/sizes.py": """\
        \"\"\"Sizes.\"\"\"
        import sys


        def main():
            print(len(sys.argv))
        """,
    "scripts/hello.sh": """\
        #!/usr/bin/env bash
        # Greets.
        echo "hello ${1:-}"
        """,
    # Left out of the check whatever they hold.
    "build/generated.py": "import os\n",
    "build/generated.sh": "#!/bin/sh\necho $1\n",
    "build/generated.js": "undefinedName;\n",
}

# (checker, file, text): one file that checker rejects.
BAD = [
    ("ESLint", "web/page/js/typo.js", "export function widthOf(box) {\n  return bx.width;\n}\n"),
    ("ESLint", "web/page/sw.js.in",
     "'use strict';\nconst FILES = @FILES@;\nself.addEventListener('install', () => FILEZ);\n"),
    # ESLint only warns of this one, and a warning fails as well.
    ("ESLint", "web/page/js/stale.js", "export const one = 1; // eslint-disable-line no-undef\n"),
    ("flake8", "tools/unused.py", "import os\n"),
    ("flake8", "tools/long.py", "WIDTH = '" + "x" * 120 + "'\n"),
    ("shellcheck", "scripts/unquoted.sh", "#!/bin/sh\necho $1\n"),
    # A script without an extension is known by its first line.
    ("shellcheck", ".ci/run", "#!/usr/bin/env bash\ncd $1\n"),
]


class CheckLanguagesTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        if not os.path.exists(os.path.join(ROOT, "node_modules", ".bin", "eslint")):
            raise AssertionError("ESLint is not installed: scripts/install-deps.sh test installs it")

    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.make_tree()

    def make_tree(self):
        """A fresh tree of the good files, the checker and its settings."""
        self.tree = tempfile.mkdtemp(dir=self.tmp.name)
        for path in TOOLING:
            os.makedirs(os.path.dirname(os.path.join(self.tree, path)), exist_ok=True)
            shutil.copy2(os.path.join(ROOT, path), os.path.join(self.tree, path))
        os.symlink(os.path.join(ROOT, "node_modules"), os.path.join(self.tree, "node_modules"))
        for path, text in GOOD.items():
            self.write(path, textwrap.dedent(text))

    def tearDown(self):
        self.tmp.cleanup()

    def write(self, path, text):
        full = os.path.join(self.tree, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w", encoding="utf-8") as f:
            f.write(text)

    def check(self, *arguments):
        return subprocess.run([os.path.join(self.tree, "scripts", "check-languages.sh"), *arguments],
                              capture_output=True, text=True, timeout=120, check=False)

    def test_passes_a_good_tree_leaving_build_out(self):
        result = self.check()
        self.assertEqual(result.returncode, 0, result.stderr)
        for line in ["ESLint passes 4 javascript files", "flake8 passes 1 python files",
                     "shellcheck passes 2 shell files"]:
            self.assertIn(line, result.stdout)

    def test_fails_on_a_file_its_checker_rejects_naming_it(self):
        for checker, path, text in BAD:
            with self.subTest(path):
                self.write(path, text)
                result = self.check()
                self.assertEqual(result.returncode, 1, result.stdout)
                self.assertIn(f"{checker} rejects 1 file(s), for the reasons above:\n  ./{path}\n", result.stderr)
                self.assertEqual(result.stderr.splitlines()[-1], f"check-languages.sh: failed: {checker}")
                # The others still ran and passed.
                self.assertEqual(result.stdout.count(" passes "), 2, result.stdout)
                os.remove(os.path.join(self.tree, path))
                self.write("web/page/sw.js.in", textwrap.dedent(GOOD["web/page/sw.js.in"]))

    def test_every_checker_runs_when_an_earlier_one_fails(self):
        for _, path, text in BAD:
            self.write(path, text)
        result = self.check()
        self.assertEqual(result.returncode, 1)
        self.assertEqual(result.stderr.splitlines()[-1], "check-languages.sh: failed: ESLint flake8 shellcheck")
        for _, path, _ in BAD:
            self.assertIn(f"  ./{path}\n", result.stderr)

    def test_fix_lets_eslint_mend_what_it_can(self):
        self.write("web/page/js/cast.js", "export function isSet(x) {\n  if (!!x) return 1;\n  return 0;\n}\n")
        self.assertEqual(self.check().returncode, 1)
        result = self.check("--fix")
        self.assertEqual(result.returncode, 0, result.stderr)
        with open(os.path.join(self.tree, "web/page/js/cast.js"), encoding="utf-8") as f:
            self.assertIn("if (x) return 1;", f.read())

    def test_what_it_cannot_run_is_named(self):
        cases = [
            # (what, change to the tree, arguments, exit code, message)
            ("ESLint not installed", "node_modules", (), 1,
             "ESLint is not installed as package-lock.json pins it (scripts/install-deps.sh test installs it)"),
            ("ESLint installed from another lock file", "package-lock.json", (), 1,
             "ESLint is not installed as package-lock.json pins it"),
            ("an unknown argument", None, ("--fxi",), 2, "usage: "),
        ]
        for what, remove, arguments, code, message in cases:
            with self.subTest(what):
                self.make_tree()
                if remove == "package-lock.json":
                    self.write(remove, "{}\n")
                elif remove:
                    os.remove(os.path.join(self.tree, remove))
                result = self.check(*arguments)
                self.assertEqual(result.returncode, code, result.stderr)
                self.assertIn(message, result.stderr)
                if code == 1:
                    self.assertEqual(result.stderr.splitlines()[-1], "check-languages.sh: failed: ESLint")


if __name__ == "__main__":
    unittest.main()
