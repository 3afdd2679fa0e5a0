"""The drift check itself: it names every file out of step, and a builder that cannot be
imported fails the generator instead of writing something else."""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

TOOLS = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'tools', 'scenegen')


def run(script, *args):
    done = subprocess.run([sys.executable, '-B', script] + list(args), capture_output=True, text=True)
    return done.returncode, done.stdout + done.stderr


class DriftCheck(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.mkdtemp(prefix='scenegen-check-')
        self.repo = os.path.join(self.tmp, 'repo')
        code, out = run(os.path.join(TOOLS, 'generate.py'), '--out', self.repo)
        self.assertEqual(code, 0, out)

    def tearDown(self):
        shutil.rmtree(self.tmp)

    def check(self, tools=TOOLS):
        return run(os.path.join(tools, 'check.py'), '--repo', self.repo, '--out', os.path.join(self.tmp, 'out'))

    def test_fresh_output_matches(self):
        code, out = self.check()
        self.assertEqual(code, 0, out)

    def test_every_file_out_of_step_is_named(self):
        splash = os.path.join(self.repo, 'data', 'scenes', 'Splash.json')
        with open(splash) as f:
            text = f.read()
        with open(splash, 'w') as f:
            f.write(text.replace('"Splash"', '"Splash2"', 1))
        os.remove(os.path.join(self.repo, 'tests', 'playthrough', 'level9.json'))
        with open(os.path.join(self.repo, 'data', 'prefabs', 'old.json'), 'w') as f:
            f.write('{}\n')
        code, out = self.check()
        self.assertEqual(code, 1, out)
        named = sorted(line for line in out.splitlines() if line.endswith('.json'))
        self.assertEqual(named, ['differs: data/scenes/Splash.json',
                                 'not checked in: tests/playthrough/level9.json',
                                 'not generated (left over): data/prefabs/old.json'], out)
        self.assertIn('"Splash2"', out)

    def test_a_builder_that_does_not_import_fails_the_generator(self):
        tools = os.path.join(self.tmp, 'tools')
        shutil.copytree(TOOLS, tools)
        with open(os.path.join(tools, 'late_levels.py'), 'a') as f:
            f.write('\nimport no_such_builder\n')
        code, out = self.check(tools)
        self.assertEqual(code, 1, out)
        self.assertIn("No module named 'no_such_builder'", out)
        self.assertIn('generate.py failed', out)
        self.assertFalse(os.path.exists(os.path.join(self.tmp, 'out', 'data')), 'nothing is written')


if __name__ == '__main__':
    unittest.main()
