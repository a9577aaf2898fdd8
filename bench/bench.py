#!/usr/bin/env python3
"""Benchmark driver: runs boardlst on synthetic host-board data and prints, for each case, the
wall time, the peak RSS and the I/O floor measured in the same run (reading the answer files
with cat, writing a file of the list's size), and the ratios the targets are stated in.

    bench.py BUILD_DIR [--boards N] [--small N] [--worst N] [--repeat R] [--starts N] [--work DIR]
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.dont_write_bytecode = True  # no __pycache__ in the work tree
import gen_answers  # noqa: E402

MB = 1024 * 1024


def config(nodes, sort_line, rule_char="205"):
    """Coded output, two info lines, page headers (first page 20 rows, then 23), no ads."""
    lines = ["Bench BBS", "ANSWER05.001", "C", "9", "E", "B", "F", "3", "B", "N", "Off line",
             "Games", "Files", "Adult", str(nodes), rule_char, "H", "20", "23", "2", "A", "N",
             sort_line]
    return "".join(line + "\r\n" for line in lines).encode("latin-1")


TIME = "/usr/bin/time"


def timed_run(argv, cwd, measure_rss=False):
    """Wall seconds, CPU seconds (user + system) and peak RSS in KiB of one child, start to exit.

    The peak RSS is taken by /usr/bin/time: a child forked from this Python process would report
    the interpreter's own resident size, which survives exec in ru_maxrss.
    """
    report = None
    if measure_rss and os.path.exists(TIME):
        report = tempfile.NamedTemporaryFile("r", suffix=".time")
        argv = [TIME, "-o", report.name, "-f", "%M"] + argv
    start = time.perf_counter()
    child = subprocess.Popen(argv, cwd=cwd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(child.pid, 0)
    elapsed = time.perf_counter() - start
    child.returncode = os.waitstatus_to_exitcode(status)
    if child.returncode != 0:
        raise RuntimeError("%s exited with %d" % (argv, child.returncode))
    rss = int(report.read().split()[-1]) if report else None
    return elapsed, usage.ru_utime + usage.ru_stime, rss


def median(values):
    return statistics.median(values)


def prepare(work, name, boards, nodes, interleaved=False):
    """Generated answer files, kept between runs of the benchmark (they take a while)."""
    directory = os.path.join(work, name)
    stamp = os.path.join(directory, ".complete")
    if not os.path.exists(stamp):
        shutil.rmtree(directory, ignore_errors=True)
        print("generating %s: %d boards over %d node files ..." % (name, boards, nodes),
              file=sys.stderr, flush=True)
        gen_answers.generate(directory, boards, nodes, interleaved)
        open(stamp, "w").close()
    files = sorted(os.path.join(directory, f) for f in os.listdir(directory)
                   if f.startswith("ANSWER05."))
    return directory, files


def io_floor(files, list_bytes, scratch, repeat):
    """Median time to cat the answer files to /dev/null plus time to write list_bytes."""
    reads, writes = [], []
    target = os.path.join(scratch, "floor.out")
    for _ in range(repeat):
        reads.append(timed_run(["cat"] + files, scratch)[0])
        if os.path.exists(target):
            os.remove(target)
        blocks = max(1, list_bytes // (64 * 1024))
        writes.append(timed_run(["dd", "if=/dev/zero", "of=" + target, "bs=64K",
                                 "count=%d" % blocks, "status=none"], scratch)[0])
    os.remove(target)
    return median(reads), median(writes)


def run_case(binary, directory, cfg, repeat):
    """Median wall time, median CPU time, largest peak RSS and the list's size."""
    with open(os.path.join(directory, "boardlst.cfg"), "wb") as out:
        out.write(cfg)
    walls, cpus, rss = [], [], []  # rss holds None without /usr/bin/time
    for _ in range(repeat):
        elapsed, cpu, peak = timed_run([binary], directory, measure_rss=True)
        walls.append(elapsed)
        cpus.append(cpu)
        rss.append(peak)
    size = os.path.getsize(os.path.join(directory, "boardlst.lst"))
    return median(walls), median(cpus), None if None in rss else max(rss), size


def startups(programs, directory, count):
    """Median wall time of each program's whole process, start to exit, in the example setup.

    The programs take turns, so a change in the machine's load falls on all of them alike.
    """
    samples = {program: [] for program in programs}
    for _ in range(count):
        for program in programs:
            samples[program].append(timed_run([program], directory)[0])
    return {program: median(times) for program, times in samples.items()}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    parser.add_argument("--boards", type=int, default=1000000)
    parser.add_argument("--small", type=int, default=100000)
    parser.add_argument("--worst", type=int, default=131072)
    parser.add_argument("--nodes", type=int, default=8)
    parser.add_argument("--repeat", type=int, default=3)
    parser.add_argument("--starts", type=int, default=300)
    parser.add_argument("--work", default=os.path.join(tempfile.gettempdir(), "boardlst-bench"))
    args = parser.parse_args()

    args.build = os.path.abspath(args.build)
    static = os.path.join(args.build, "static", "boardlst")
    shared = os.path.join(args.build, "shared", "boardlst")
    binary = static if os.path.exists(static) else shared
    os.makedirs(args.work, exist_ok=True)
    big, big_files = prepare(args.work, "boards-%d" % args.boards, args.boards, args.nodes)
    small, small_files = prepare(args.work, "boards-%d" % args.small, args.small, args.nodes)
    worst, worst_files = prepare(args.work, "interleaved-%d" % args.worst, args.worst, 1, True)
    for files in (big_files, small_files, worst_files):
        timed_run(["cat"] + files, args.work)  # into the page cache

    print("boardlst benchmark, %s, %s" % (time.strftime("%Y-%m-%d %H:%M"), binary))
    print("machine: %s, %d CPUs, load average %.2f" % (
        os.uname().release, os.cpu_count(), os.getloadavg()[0]))
    print("answer files: %d MB (%d boards), %d MB (%d), %d MB (%d, interleaved)" % (
        sum(map(os.path.getsize, big_files)) // MB, args.boards,
        sum(map(os.path.getsize, small_files)) // MB, args.small,
        sum(map(os.path.getsize, worst_files)) // MB, args.worst))
    print("median of %d runs; time = wall clock, cpu = user + system" % args.repeat)
    header = "%-30s %7s %7s %7s %7s %7s %7s %7s" % (
        "case", "time s", "cpu s", "RSS MB", "list MB", "floor s", "/floor", "/unsort")
    print(header)
    print("-" * len(header))

    def report(name, result, floor=None, unsorted=None):
        wall, cpu, rss, size = result
        shown = "%7.1f" % (rss / 1024) if rss is not None else "    n/a"
        line = "%-30s %7.3f %7.3f %s %7.1f" % (name, wall, cpu, shown, size / MB)
        line += " %7.3f %7.2f" % (floor, wall / floor) if floor else " %7s %7s" % ("", "")
        line += " %7.2f" % (wall / unsorted[0]) if unsorted else ""
        print(line, flush=True)

    unsorted = run_case(binary, big, config(args.nodes, "N"), args.repeat)
    read, write = io_floor(big_files, unsorted[3], big, args.repeat)
    report("unsorted %d" % args.boards, unsorted, read + write)
    report("sorted by name %d" % args.boards,
           run_case(binary, big, config(args.nodes, "SN"), args.repeat), None, unsorted)
    report("sorted by baud %d" % args.boards,
           run_case(binary, big, config(args.nodes, "SB"), args.repeat), None, unsorted)

    small_unsorted = run_case(binary, small, config(args.nodes, "N"), args.repeat)
    small_read, small_write = io_floor(small_files, small_unsorted[3], small, args.repeat)
    report("unsorted %d" % args.small, small_unsorted, small_read + small_write)

    worst_unsorted = run_case(binary, worst, config(1, "N"), args.repeat)
    report("unsorted %d interleaved" % args.worst, worst_unsorted)
    report("sorted %d interleaved" % args.worst,
           run_case(binary, worst, config(1, "SN"), args.repeat), None, worst_unsorted)
    print("floor of %d boards: cat %.3f s + write %.3f s; of %d: %.3f s + %.3f s" % (
        args.boards, read, write, args.small, small_read, small_write))
    if unsorted[2] and small_unsorted[2]:
        print("peak RSS unsorted, %d boards / %d boards: %.2f" % (
            args.boards, args.small, unsorted[2] / small_unsorted[2]))

    demo = tempfile.mkdtemp(prefix="boardlst-demo-")
    try:
        for name in os.listdir(os.path.join(HERE, "..", "examples", "demo")):
            shutil.copy(os.path.join(HERE, "..", "examples", "demo", name), demo)
        programs = ["/bin/true"] + [path for path in (static, shared) if os.path.exists(path)]
        medians = startups(programs, demo, args.starts)
        nothing = medians["/bin/true"]
        print("example setup (examples/demo), median of %d starts; /bin/true %.2f ms" % (
            args.starts, nothing * 1000))
        for label, path in (("static", static), ("shared", shared)):
            if path in medians:
                print("  %-7s %.2f ms, %+.2f ms against /bin/true" % (
                    label, medians[path] * 1000, (medians[path] - nothing) * 1000))
    finally:
        shutil.rmtree(demo)


if __name__ == "__main__":
    main()
