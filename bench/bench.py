#!/usr/bin/env python3
"""Benchmark driver: runs boardlst on synthetic host-board data and prints, for each case, the
wall time, the peak RSS (and for sorted runs the bytes it takes per board) and the I/O floor
measured in the same run, and the ratios the targets are stated in. The floor is reading the
answer files with read() in 64 KiB blocks (dd bs=64k) plus writing a file of the list's size;
the older, lower floor that reads with cat is printed beside it.

    bench.py BUILD_DIR [--boards N] [--small N] [--worst N] [--full N] [--repeat R] [--starts N]
             [--work DIR]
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


def config(nodes, sort_line, rule_char="205", info_lines=2):
    """Coded output, two info lines, page headers (first page 20 rows, then 23), no ads."""
    lines = ["Bench BBS", "ANSWER05.001", "C", "9", "E", "B", "F", "3", "B", "N", "Off line",
             "Games", "Files", "Adult", str(nodes), rule_char, "H", "20", "23", str(info_lines),
             "A", "N", sort_line]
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


def prepare(work, name, boards, nodes, interleaved=False, full_width=False):
    """Generated answer files, kept between runs of the benchmark (they take a while)."""
    directory = os.path.join(work, name)
    stamp = os.path.join(directory, ".complete")
    if not os.path.exists(stamp):
        shutil.rmtree(directory, ignore_errors=True)
        print("generating %s: %d boards over %d node files ..." % (name, boards, nodes),
              file=sys.stderr, flush=True)
        gen_answers.generate(directory, boards, nodes, interleaved, full_width=full_width)
        open(stamp, "w").close()
    files = sorted(os.path.join(directory, f) for f in os.listdir(directory)
                   if f.startswith("ANSWER05."))
    return directory, files


def io_floor(files, list_bytes, scratch, repeat):
    """Median times to read the answer files with read() in 64 KiB blocks (dd bs=64k), to cat
    them, both to /dev/null, to write list_bytes, and to write them and put them on the disk
    (fsync, as the run does before it replaces the old list)."""
    reads, cats, writes, durable = [], [], [], []
    target = os.path.join(scratch, "floor.out")
    read_all = "for f; do dd if=\"$f\" of=/dev/null bs=64k status=none; done"
    for _ in range(repeat):
        reads.append(timed_run(["sh", "-c", read_all, "sh"] + files, scratch)[0])
        cats.append(timed_run(["cat"] + files, scratch)[0])
        if os.path.exists(target):
            os.remove(target)
        blocks = max(1, list_bytes // (64 * 1024))
        writes.append(timed_run(["dd", "if=/dev/zero", "of=" + target, "bs=64K",
                                 "count=%d" % blocks, "status=none"], scratch)[0])
        os.remove(target)
        durable.append(timed_run(["dd", "if=/dev/zero", "of=" + target, "bs=64K",
                                  "count=%d" % blocks, "conv=fsync", "status=none"], scratch)[0])
    os.remove(target)
    return median(reads), median(cats), median(writes), median(durable)


def mark(build, name, arguments, scratch, repeat):
    """Median cpu seconds of the mark program name.cc (least_work, purpose_built), given
    arguments with "OUT" standing for its output file. Built beside the deliverables."""
    source = os.path.join(HERE, name + ".cc")
    program = os.path.join(build, name)
    newest = max(os.path.getmtime(p) for p in (source, os.path.join(HERE, "mapped_answers.h")))
    if not os.path.exists(program) or os.path.getmtime(program) < newest:
        subprocess.run(["c++", "-O2", "-std=c++20", "-Wall", "-Wextra", "-Werror", "-o", program,
                        source], check=True)
    target = os.path.join(scratch, name + ".out")
    command = [program] + [target if a == "OUT" else a for a in arguments]
    cpus = [timed_run(command, scratch)[1] for _ in range(repeat)]
    os.remove(target)
    return median(cpus)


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
            samples[program].append(timed_run([program], directory)[:2])
    return {program: (median(t[0] for t in times), median(t[1] for t in times))
            for program, times in samples.items()}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    parser.add_argument("--boards", type=int, default=1000000)
    parser.add_argument("--small", type=int, default=100000)
    parser.add_argument("--worst", type=int, default=131072)
    parser.add_argument("--full", type=int, default=250000)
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
    full, full_files = prepare(args.work, "full-width-%d" % args.full, args.full, args.nodes,
                               full_width=True)
    for files in (big_files, small_files, worst_files, full_files):
        timed_run(["cat"] + files, args.work)  # into the page cache

    print("boardlst benchmark, %s, %s" % (time.strftime("%Y-%m-%d %H:%M"), binary))
    print("machine: %s, %d CPUs, load average %.2f" % (
        os.uname().release, os.cpu_count(), os.getloadavg()[0]))
    print("answer files: %d MB (%d boards), %d MB (%d), %d MB (%d, interleaved), "
          "%d MB (%d, full width)" % (
              sum(map(os.path.getsize, big_files)) // MB, args.boards,
              sum(map(os.path.getsize, small_files)) // MB, args.small,
              sum(map(os.path.getsize, worst_files)) // MB, args.worst,
              sum(map(os.path.getsize, full_files)) // MB, args.full))
    print("median of %d runs; time = wall clock, cpu = user + system; floor = read in 64 KiB "
          "blocks + write, cat floor = cat + write; B/board = peak RSS / boards" % args.repeat)
    header = "%-32s %7s %7s %7s %7s %7s %7s %7s %7s %7s" % (
        "case", "time s", "cpu s", "RSS MB", "B/board", "list MB", "floor s", "/floor",
        "/cat fl", "/unsort")
    print(header)
    print("-" * len(header))

    def report(name, result, boards, floor=None, unsorted=None):
        wall, cpu, rss, size = result
        shown = "%7.1f %7.0f" % (rss / 1024, rss * 1024 / boards) if rss is not None else (
            "    n/a     n/a")
        line = "%-32s %7.3f %7.3f %s %7.1f" % (name, wall, cpu, shown, size / MB)
        if floor:
            line += " %7.3f %7.2f %7.2f" % (floor[0], wall / floor[0], wall / floor[1])
        else:
            line += " %7s %7s %7s" % ("", "", "")
        line += " %7.2f (cpu %.2f)" % (wall / unsorted[0], cpu / unsorted[1]) if unsorted else ""
        print(line, flush=True)

    def floors(files, list_bytes, directory):
        read, cat, write, durable = io_floor(files, list_bytes, directory, args.repeat)
        return read + write, cat + write, (read, cat, write, durable)

    unsorted = run_case(binary, big, config(args.nodes, "N"), args.repeat)
    big_floor = floors(big_files, unsorted[3], big)
    report("unsorted %d" % args.boards, unsorted, args.boards, big_floor)
    report("sorted by name %d" % args.boards,
           run_case(binary, big, config(args.nodes, "SN"), args.repeat), args.boards, None,
           unsorted)
    report("sorted by baud %d" % args.boards,
           run_case(binary, big, config(args.nodes, "SB"), args.repeat), args.boards, None,
           unsorted)

    small_unsorted = run_case(binary, small, config(args.nodes, "N"), args.repeat)
    small_floor = floors(small_files, small_unsorted[3], small)
    report("unsorted %d" % args.small, small_unsorted, args.small, small_floor)

    worst_unsorted = run_case(binary, worst, config(1, "N"), args.repeat)
    report("unsorted %d interleaved" % args.worst, worst_unsorted, args.worst)
    report("sorted %d interleaved" % args.worst,
           run_case(binary, worst, config(1, "SN"), args.repeat), args.worst, None,
           worst_unsorted)

    full_unsorted = run_case(binary, full, config(args.nodes, "N", info_lines=4), args.repeat)
    full_floor = floors(full_files, full_unsorted[3], full)
    report("unsorted %d full width" % args.full, full_unsorted, args.full, full_floor)
    report("sorted %d full width" % args.full,
           run_case(binary, full, config(args.nodes, "SN", info_lines=4), args.repeat), args.full,
           None, full_unsorted)
    # The run puts the list on the disk before it replaces the old one; on a busy machine its wall
    # time also waits for the processor. Its cpu time against the floor, and its wall time against
    # a floor that also waits for the disk, show the program's own share.
    for boards, floor, result in ((args.boards, big_floor, unsorted),
                                  (args.small, small_floor, small_unsorted),
                                  (args.full, full_floor, full_unsorted)):
        read, cat, write, durable = floor[2]
        print("floor of %d boards: read %.3f s (cat %.3f s) + write %.3f s (with fsync %.3f s); "
              "unsorted cpu / floor %.2f, time / floor with fsync %.2f" % (
                  boards, read, cat, write, durable, result[1] / floor[0],
                  result[0] / (read + durable)))
    list_bytes = str(unsorted[3])
    least = mark(args.build, "least_work", [list_bytes, "OUT"] + big_files, big, args.repeat)
    print("least work of %d boards (line ends found with memchr, a file of the list's size "
          "written): cpu %.3f s, %.2f x the floor; unsorted cpu / least work %.2f" % (
              args.boards, least, least / big_floor[0], unsorted[1] / least))
    # "2": the info lines of the big case (config()'s default).
    lean = mark(args.build, "purpose_built", [list_bytes, "OUT", "2"] + big_files, big,
                args.repeat)
    print("purpose-built run of %d boards (the same board lines from one lean loop, none of the "
          "program's rules): cpu %.3f s, %.2f x the floor; unsorted cpu / purpose-built %.2f" % (
              args.boards, lean, lean / big_floor[0], unsorted[1] / lean))
    if unsorted[2] and small_unsorted[2]:
        print("peak RSS unsorted, %d boards / %d boards: %.2f" % (
            args.boards, args.small, unsorted[2] / small_unsorted[2]))

    # The example setup on the disk, as an operator has it, and in a memory file system (tmpfs,
    # where fsync returns at once): the difference is what putting the list on the disk costs.
    places = [("on the disk", None)]
    if os.path.isdir("/dev/shm") and os.access("/dev/shm", os.W_OK):
        places.append(("in memory (tmpfs)", "/dev/shm"))
    for where, parent in places:
        demo = tempfile.mkdtemp(prefix="boardlst-demo-", dir=parent)
        try:
            for name in os.listdir(os.path.join(HERE, "..", "examples", "demo")):
                shutil.copy(os.path.join(HERE, "..", "examples", "demo", name), demo)
            programs = ["/bin/true"] + [path for path in (static, shared) if os.path.exists(path)]
            medians = startups(programs, demo, args.starts)
            nothing, nothing_cpu = medians["/bin/true"]
            print("example setup (examples/demo) %s, median of %d starts; /bin/true %.2f ms "
                  "(cpu %.2f ms)" % (where, args.starts, nothing * 1000, nothing_cpu * 1000))
            for label, path in (("static", static), ("shared", shared)):
                if path in medians:
                    wall, cpu = medians[path]
                    print("  %-7s %.2f ms, %+.2f ms against /bin/true; cpu %+.2f ms" % (
                        label, wall * 1000, (wall - nothing) * 1000, (cpu - nothing_cpu) * 1000))
        finally:
            shutil.rmtree(demo)

if __name__ == "__main__":
    main()
