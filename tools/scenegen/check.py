"""Fails when the checked-in generated files are not what generate.py writes now.

    python3 tools/scenegen/check.py --repo . --out build/scenegen

Runs generate.py into OUT (emptied first) and compares every file it wrote with the file at the
same path under REPO, byte for byte. Files where only generated files belong that the generator
does not write count as differences too. Each difference is one line naming the file."""
import argparse
import difflib
import glob
import os
import shutil
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
# Where only generated files belong: anything else matching these is left over.
GENERATED_ONLY = ('data/prefabs/*', 'data/scenes/*', 'tests/playthrough/*.json')


def files_below(root):
    """Paths (relative, with forward slashes) of every file below root."""
    found = set()
    for folder, _, names in os.walk(root):
        for name in names:
            found.add(os.path.relpath(os.path.join(folder, name), root).replace(os.sep, '/'))
    return found


def first_difference(checked_in, generated):
    """The first change regenerating would make, as a short unified-diff excerpt."""
    with open(checked_in) as old, open(generated) as new:
        lines = list(difflib.unified_diff(old.readlines(), new.readlines(), 'checked in', 'generated', n=0))
    return ''.join(lines[:5]).rstrip('\n')


def differences(generated, repo):
    """One line per differing, missing or left-over file."""
    made = files_below(generated)
    out = []
    for rel in sorted(made):
        theirs = os.path.join(repo, rel)
        if not os.path.exists(theirs):
            out.append('not checked in: ' + rel)
            continue
        with open(os.path.join(generated, rel), 'rb') as a, open(theirs, 'rb') as b:
            if a.read() != b.read():
                out.append('differs: %s\n%s' % (rel, first_difference(theirs, os.path.join(generated, rel))))
    for pattern in GENERATED_ONLY:
        for path in sorted(glob.glob(os.path.join(repo, pattern))):
            rel = os.path.relpath(path, repo).replace(os.sep, '/')
            if rel not in made:
                out.append('not generated (left over): ' + rel)
    return out


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n\n')[0])
    parser.add_argument('--repo', required=True, help='the repository holding the checked-in files')
    parser.add_argument('--out', required=True, help='an empty or disposable folder for the fresh output')
    args = parser.parse_args()

    shutil.rmtree(args.out, ignore_errors=True)
    run = subprocess.run([sys.executable, '-B', os.path.join(HERE, 'generate.py'), '--out', args.out])
    if run.returncode != 0:
        print('generate.py failed (exit %d)' % run.returncode)
        return 1
    found = differences(args.out, args.repo)
    for line in found:
        print(line)
    if found:
        print('%d generated file(s) out of step; regenerate with: python3 tools/scenegen/generate.py --out .'
              % len(found))
        return 1
    print('all %d generated files match' % len(files_below(args.out)))
    return 0


if __name__ == '__main__':
    sys.exit(main())
