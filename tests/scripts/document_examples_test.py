#!/usr/bin/env python3
"""Every command the documents show, run on the example setups and compared with what the
documents say it gives: the manual page's examples (commands after "$ " with their output), the
command blocks of README.md and examples/README.md, and the crontab line of the nightly event,
which runs under env -i as cron runs it.

Usage: document_examples_test.py BOARDLST BOARDLST_VIEW SOURCE_DIR
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile

boardlst, viewer, source = sys.argv[1], sys.argv[2], sys.argv[3]
failures = []


def fail(message):
    failures.append(message)
    print("FAIL:", message)


def example_copy(work, setup="demo"):
    folder = tempfile.mkdtemp(dir=work)
    shutil.copytree(os.path.join(source, "examples", setup), folder, dirs_exist_ok=True)
    return folder


def program_folder(work):
    """A folder on PATH with the programs under their installed names."""
    folder = os.path.join(work, "bin")
    os.makedirs(folder, exist_ok=True)
    for name, target in (("boardlst", boardlst), ("boardlst-view", viewer)):
        link = os.path.join(folder, name)
        if not os.path.exists(link):
            os.symlink(target, link)
    return folder


def run_shell(command, folder, path_folder):
    environment = dict(os.environ, PATH=path_folder + ":/usr/bin:/bin")
    return subprocess.run(["sh", "-c", command], cwd=folder, env=environment,
                          capture_output=True, timeout=120)


def unroff(line):
    line = re.sub(r"\\f[BIRP]", "", line)
    return line.replace(r"\-", "-").replace(r"\e", "\\").replace(r"\(dq", '"')


def manual_examples():
    """(block number, [(command, expected output lines)]) for each .nf block with "$ " lines."""
    text = open(os.path.join(source, "doc/boardlst.1"), encoding="utf-8").read()
    blocks = re.findall(r"^\.nf\n(.*?)^\.fi$", text, re.S | re.M)
    examples = []
    for number, block in enumerate(blocks):
        steps = []
        for line in block.splitlines():
            line = unroff(line)
            if line.startswith("$ "):
                steps.append((line[2:], []))
            elif steps:
                steps[-1][1].append(line)
        if steps:
            examples.append((number, steps))
    return examples


def test_manual(work):
    examples = manual_examples()
    if len(examples) < 2:
        fail("the manual page's examples were not found")
    for number, steps in examples:
        folder = example_copy(work)
        for command, expected in steps:
            result = run_shell(command, folder, program_folder(work))
            shown = result.stdout.decode("utf-8", "replace").splitlines()
            if shown != expected:
                fail("boardlst(1), block %d: %r shows\n%s\nwhere the manual says\n%s"
                     % (number, command, "\n".join(shown), "\n".join(expected)))


def test_answer_block():
    """The manual's complete answer block is the first block of the example file, byte for byte."""
    text = open(os.path.join(source, "doc/boardlst.1"), encoding="utf-8").read()
    found = re.search(r"is complete:.*?^\.nf\n(.*?)^\.fi$", text, re.S | re.M)
    if not found:
        fail("boardlst(1) shows no complete answer block")
        return
    shown = [unroff(line) for line in found.group(1).splitlines()]
    lines = open(os.path.join(source, "examples/demo/ANSWER05.001"), "rb").read().decode(
        "cp437").split("\r\n")
    block = lines[:1] + [l for l in lines[1:next(i for i in range(1, len(lines))
                                                  if lines[i].startswith("-"))]]
    if shown != block:
        fail("boardlst(1)'s answer block is not the first block of examples/demo/ANSWER05.001")


# The commands of the READMEs' blocks that this test does not run, and why. Any other command in
# such a block must be one the test runs: a new one fails until it is run or named here.
NOT_RUN = {
    "bash scripts/demo": "builds the source tree itself; CI's scripts/test-all runs it",
    "bash scripts/demo text": "the same",
    "bash scripts/test-all": "is CI itself (.ci/run)",
    "cmake --preset release && cmake --build --preset release && ctest --preset release":
        "is what the suite runs in",
    "sudo cmake --install build/release": "InstallLayout installs the build and checks it",
    "sudo apt install ./dist/boardlst_2.1_amd64.deb":
        "scripts/check-packages installs each .deb into a scratch root",
}


def readme_commands(name):
    text = open(os.path.join(source, name), encoding="utf-8").read()
    commands = []
    for block in re.findall(r"^```sh\n(.*?)^```$", text, re.S | re.M):
        commands += block.splitlines()
    commands += [line[4:] for line in text.splitlines() if line.startswith("    ")]
    return [c.split("  #")[0].strip() for c in commands if c.strip()]


def test_readmes(work):
    golden = os.path.join(source, "tests/golden/demo")
    for name in ("README.md", "examples/README.md"):
        commands = readme_commands(name)
        if not commands:
            fail(name + ": no commands found")
        for command in commands:
            if command in NOT_RUN:
                continue
            if not re.match(r"(boardlst|build/release/viewer/boardlst-view) ", command):
                fail("%s shows %r, which this test neither runs nor names in NOT_RUN"
                     % (name, command))
                continue
            folder = example_copy(work)
            subprocess.run([boardlst], cwd=folder, capture_output=True)
            outside = os.path.join(folder, "srv")
            os.makedirs(os.path.join(outside, "www"))
            runnable = command.replace("/srv/", outside + "/").replace(
                "build/release/viewer/", "")
            result = run_shell(runnable, folder, program_folder(work))
            if result.returncode != 0:
                fail("%s: %r exits %d: %s" % (name, command, result.returncode,
                                               result.stderr.decode(errors="replace")))
            for made, same_as in (("srv/www/boards.json", "boards.json"),
                                  ("boards.csv", "boards.csv")):
                if made.split("/")[-1] in command and os.path.exists(os.path.join(folder, made)):
                    if open(os.path.join(folder, made), "rb").read() != open(
                            os.path.join(golden, same_as), "rb").read():
                        fail("%s: %r does not give the golden %s" % (name, command, same_as))


def crontab_line(name, text):
    lines = [l for l in text.splitlines() if re.match(r"30 4 \* \* \* ", unroff(l))]
    if len(lines) != 1:
        fail("%s shows %d crontab lines, not one" % (name, len(lines)))
        return ""
    return unroff(lines[0])


def test_crontab(work):
    manual = crontab_line("boardlst(1)", open(os.path.join(source, "doc/boardlst.1")).read())
    readme = crontab_line("README.md", open(os.path.join(source, "README.md")).read())
    if manual != readme:
        fail("the README's crontab line is not the manual page's:\n%s\n%s" % (readme, manual))
    command = " ".join(manual.split(" ")[5:])
    cases = (
        ("a good night", mend_demo, 0, True),
        ("a warning", lambda folder: None, 1, False),
    )
    for title, spoil, status, published in cases:
        lists = example_copy(work)
        logs = tempfile.mkdtemp(dir=work)
        home = tempfile.mkdtemp(dir=work)
        old = b"yesterday's list\r\n"
        open(os.path.join(lists, "boardlst.lst"), "wb").write(old)
        spoil(lists)
        job = (command.replace("/bbs/lists", lists).replace("/bbs/logs", logs)
               .replace("/usr/bin/boardlst", boardlst))
        # As cron starts a job: in the home folder, with a bare environment.
        subprocess.run(["env", "-i", "HOME=" + home, "LOGNAME=operator", "SHELL=/bin/sh",
                        "PATH=/usr/bin:/bin", "/bin/sh", "-c", job], cwd=home, timeout=120)
        listed = open(os.path.join(lists, "boardlst.lst"), "rb").read()
        log_path = os.path.join(logs, "boardlst.log")
        log = open(log_path).read() if os.path.exists(log_path) else ""
        if (listed == old) == published:
            fail("crontab, %s: the list is %s" % (title, "new" if listed != old else "old"))
        if published and log:
            fail("crontab, %s: the log holds %r" % (title, log))
        if not published and ("boardlst: warning:" not in log or
                               "exit status %d" % status not in log):
            fail("crontab, %s: the log lacks the warning or the exit status: %r" % (title, log))
        if os.listdir(home):
            fail("crontab, %s: the run left %s in the home folder" % (title, os.listdir(home)))


def mend_demo(folder):
    """The example setup with its slips mended (it keeps them to show --check): no warning."""
    mend = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "mend-demo.sed")
    answers = [os.path.join(folder, name) for name in ("ANSWER05.001", "ANSWER05.002")]
    before = [open(path, "rb").read() for path in answers]
    subprocess.run(["sed", "-i", "-f", mend] + answers, check=True)
    changed = sum(line_a != line_b for path, data in zip(answers, before)
                  for line_a, line_b in zip(data.split(b"\n"), open(path, "rb").read().split(b"\n")))
    assert changed == 5, changed

with tempfile.TemporaryDirectory() as work:
    test_manual(work)
    test_answer_block()
    test_readmes(work)
    test_crontab(work)
if failures:
    print("document examples: %d failure(s)" % len(failures))
    sys.exit(1)
print("document examples: the manual page's, the READMEs' and the crontab line: ok")
