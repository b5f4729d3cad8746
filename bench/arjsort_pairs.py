#!/usr/bin/env python3
"""arjsort side by side with the least a safe replacement does, in rounds.

Makes the archive of bench/arjsort_bench (100,000 small stored files over 200
directories, by the real arj), then in each round times the floor (cp of the
archive beside a copy of it, an fsync, the rename over the copy) and each
arjsort given, on a fresh synced copy each time (the copy is not timed), the
order turned round every other round. Prints each one's median and the
medians of the ratios of each run to the floor run and to the other arjsort
of its round, pair by pair.

Usage: bench/arjsort_pairs.py ROUNDS NAME=ARJSORT [NAME=ARJSORT ...]
Pin it as a whole to measure on fewer processors: taskset -c 0,1 bench/...
"""
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time


def make_archive(root):
    tree = os.path.join(root, "tree")
    for d in range(200):
        os.makedirs(os.path.join(tree, "DIR%d" % d))
    for i in range(100000):
        with open(os.path.join(tree, "DIR%d" % (i % 200), "F%06d.TXT" % i), "w") as f:
            f.write("file %d\n" % i)
    archive = os.path.join(root, "tree.arj")
    subprocess.run(["/usr/bin/arj", "a", "-m0", "-r", "-y", archive], cwd=tree,
                   env={"HOME": root, "PATH": "/usr/bin:/bin"},
                   stdout=subprocess.DEVNULL, check=True)
    shutil.rmtree(tree)
    return archive


def synced(path):
    fd = os.open(path, os.O_RDONLY)
    os.fsync(fd)
    os.close(fd)


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    rounds = int(sys.argv[1])
    sorts = [word.split("=", 1) for word in sys.argv[2:]]
    root = tempfile.mkdtemp(prefix="kvarjpairs")
    try:
        archive = make_archive(root)
        work, beside = os.path.join(root, "work.arj"), os.path.join(root, "beside.arj")

        def fresh():
            subprocess.run(["/bin/cp", archive, work], check=True)
            synced(work)

        def floor():
            fresh()
            start = time.perf_counter()
            subprocess.run(["/bin/cp", archive, beside], check=True)
            synced(beside)
            os.rename(beside, work)
            return time.perf_counter() - start

        def sort(program):
            fresh()
            start = time.perf_counter()
            done = subprocess.run([program, work, "/F", "/R"], stdout=subprocess.DEVNULL)
            took = time.perf_counter() - start
            if done.returncode != 0:
                sys.exit("%s failed" % program)
            return took

        names = ["floor"] + [name for name, _ in sorts]
        runs = [floor] + [lambda p=program: sort(p) for _, program in sorts]
        times = {name: [] for name in names}
        for r in range(rounds + 1):  # the first round warms up
            order = list(range(len(runs)))
            if r % 2:
                order.reverse()
            took = {names[i]: runs[i]() for i in order}
            if r > 0:
                for name in names:
                    times[name].append(took[name])
        print("rounds %d" % rounds)
        for name in names:
            print("%-10s median %6.1f ms" % (name, 1000 * statistics.median(times[name])))
        for i, a in enumerate(names[1:], 1):
            for b in names[:i]:
                ratios = sorted(x / y for x, y in zip(times[a], times[b]))
                q = len(ratios) // 4
                print("%-10s / %-10s median %.3f (quartiles %.3f to %.3f)"
                      % (a, b, statistics.median(ratios), ratios[q], ratios[-1 - q]))
    finally:
        shutil.rmtree(root)


if __name__ == "__main__":
    main()
