#!/usr/bin/env python3
"""Times the computer's level-3 move (depth 6) over random positions.

    bench/move_times.py path/to/drophaven-analyze [POSITIONS_PER_RUN [SEED]]

For every run length on the largest board (10 x 10, runs of 3 to 7) it plays
random games of 0 to 50 pieces, keeps the positions nobody has won yet, asks
the analyser for the move in each with --stats and prints the median, the
99th percentile and the slowest time. Pin it to one core (taskset -c N)."""
import random
import subprocess
import sys

analyze = sys.argv[1]
count = int(sys.argv[2]) if len(sys.argv) > 2 else 1500
rng = random.Random(int(sys.argv[3]) if len(sys.argv) > 3 else 1)
columns = rows = 10

positions = []
for run in range(3, 8):
    for _ in range(count):
        heights = [0] * columns
        moves = []
        for _ in range(rng.randint(0, 50)):
            column = rng.choice([c for c in range(columns) if heights[c] < rows])
            heights[column] += 1
            moves.append(column + 1)
        positions.append((run, f"{columns} {rows} {run} 6 0 " + " ".join(map(str, moves))))

done = subprocess.run([analyze, "--stats"], input="\n".join(p for _, p in positions) + "\n",
                      capture_output=True, text=True, check=True)
answers = done.stdout.split("\n")
stats = iter(done.stderr.split("\n"))  # "nodes N time T ms" for each answered position
times = {}
for (run, _), answer in zip(positions, answers):
    if answer != "invalid":
        times.setdefault(run, []).append(float(next(stats).split()[3]))

print("10 x 10, depth 6   positions   median ms   99% ms   slowest ms")
for run, t in sorted(times.items()):
    t.sort()
    print(f"run of {run}          {len(t):9}   {t[len(t) // 2]:9.3f}   {t[int(len(t) * 0.99)]:6.3f}   {t[-1]:10.3f}")
