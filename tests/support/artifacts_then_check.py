#!/usr/bin/env python3
"""Runs test programs into an artifact folder of their own, then a checker
over what they wrote.

usage: artifacts_then_check.py DEFAULT_ROOT NAME [--shards N] [--part K/M]
                               [--filter F] PROGRAM... --then CHECKER ARG...

The folder is NAME under $VENDRIX_TEST_ARTIFACTS (DEFAULT_ROOT without it),
emptied first, so that other runs of the same tests cannot race the check.
Every program runs at once, each split into N shards of its tests (GoogleTest's
own sharding, as separate test processes of a run already share a folder).
With --part K/M the tests are cut into N x M shards and this run takes the
N of part K (1 to M): M entries with parts 1 to M check every test between
them, each over what its own shards wrote. A program that fails is named with the end of its output and the checker
does not run. In the checker's arguments "{}" stands for the folder."""

import os
import shutil
import subprocess
import sys
import tempfile

# A guard against a test program that hangs: ctest's own limit for the
# entry is the measure, this one only keeps the helper from outliving it.
GUARD_SECONDS = 1200
# How much of a failed program's output is shown.
TAIL_LINES = 80


def parse(argv):
    if len(argv) < 4 or "--then" not in argv:
        raise SystemExit(__doc__)
    default_root, name = argv[0], argv[1]
    rest = argv[2:]
    cut = rest.index("--then")
    options, checker = rest[:cut], rest[cut + 1:]
    shards, part, parts, test_filter, programs = 1, 1, 1, None, []
    i = 0
    while i < len(options):
        if options[i] == "--shards":
            shards = int(options[i + 1])
            i += 2
        elif options[i] == "--part":
            part, parts = (int(n) for n in options[i + 1].split("/"))
            i += 2
        elif options[i] == "--filter":
            test_filter = options[i + 1]
            i += 2
        else:
            programs.append(options[i])
            i += 1
    if not programs or not checker or shards < 1 or not 1 <= part <= parts:
        raise SystemExit(__doc__)
    return default_root, name, shards, part, parts, test_filter, programs, checker


def main(argv):
    default_root, name, shards, part, parts, test_filter, programs, checker = parse(argv)
    total = shards * parts
    folder = os.path.join(os.environ.get("VENDRIX_TEST_ARTIFACTS") or default_root, name)
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    env = dict(os.environ, VENDRIX_TEST_ARTIFACTS=folder)
    runs = []
    with tempfile.TemporaryDirectory() as logs:
        for program in programs:
            for shard in range((part - 1) * shards, part * shards):
                log = open(os.path.join(logs, f"{len(runs)}.log"), "w+b")
                own = dict(env, GTEST_TOTAL_SHARDS=str(total), GTEST_SHARD_INDEX=str(shard)) if total > 1 else env
                args = [program] + ([f"--gtest_filter={test_filter}"] if test_filter else [])
                runs.append((program, shard, log, subprocess.Popen(args, env=own, stdout=log, stderr=subprocess.STDOUT)))
        failed = False
        for program, shard, log, process in runs:
            try:
                status = process.wait(timeout=GUARD_SECONDS)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()
                status = f"still running after {GUARD_SECONDS} s"
            if status != 0:
                failed = True
                log.seek(0)
                tail = log.read().decode(errors="replace").splitlines()[-TAIL_LINES:]
                print("\n".join(tail))
                which = f" (shard {shard + 1} of {total})" if total > 1 else ""
                print(f"{program}{which} failed: {status}")
            log.close()
        if failed:
            return 1
    return subprocess.call([arg.replace("{}", folder) for arg in checker])


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
