#!/usr/bin/env python3
"""The check of the page's Asyncify list (frontend/web/asyncify.py) on a
small module: which functions it finds able to reach a suspending import,
and what it says of a list that is short, long or not applied."""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
SCRIPT = os.path.join(HERE, "..", "..", "frontend", "web", "asyncify.py")
WASM_AS = shutil.which("wasm-as")
WASM_DIS = shutil.which("wasm-dis")

# "instrumented" functions read $state, as Asyncify's own code does.
MODULE = """
(module
 (type $i (func (param i32)))
 (type $i_i (func (param i32) (result i32)))
 (import "a" "a" (func $wait (result i32)))
 (import "a" "b" (func $log (param i32)))
 (global $state (mut i32) (i32.const 0))
 (table 4 funcref)
 (elem (i32.const 1) $refresh $plain $count)
 ;; calls the suspending import with no arguments: "(call $x)" in one piece
 (func $refresh (param i32) (drop (global.get $state)) (drop (call $wait)))
 ;; the same type, in the table, reaching nothing that suspends
 (func $plain (param i32) (call $log (local.get 0)))
 (func $count (param i32) (result i32) (local.get 0))
 ;; an indirect call of refresh's type may reach refresh
 (func $handler (param i32) (drop (global.get $state))
  (call_indirect (type $i) (local.get 0) (i32.const 1)))
 ;; an indirect call of another type reaches only that type's entries
 (func $other (param i32) (result i32) (call_indirect (type $i_i) (local.get 0) (i32.const 3)))
 ;; refresh's type but not in the table: only its direct call counts
 (func $lonely (param i32) (drop (global.get $state)) (call $handler (local.get 0)))
 (func $press (drop (global.get $state)) (call $handler (i32.const 0)))
 (func $start_unwind (param i32) (global.set $state (i32.const 1)))
 (export "c" (func $press))
 (export "d" (func $other))
 (export "e" (func $lonely))
 (export "f" (func $start_unwind))
)
"""


def symbol(name):
    """A name as Binaryen's symbol map writes it."""
    out = ""
    for byte in name.encode("utf-8"):
        out += "\\" + chr(ord("0") + ((byte - 256) >> 4)) + f"{byte & 15:x}" if byte > 0x7F else chr(byte)
    return "".join(f"\\{ord(c):02x}" if c in "\\(), " else c for c in out)


NAMES = ["backend_wait_frame", "backend_log", "Frontend::refresh()", "plain", "count",
         "Form1::他_Click(int, int)", "other", "lonely", "komayuki_press", "asyncify_start_unwind"]
NEEDED = ["Form1::他_Click(int, int)", "Frontend::refresh()", "komayuki_press", "lonely"]


@unittest.skipUnless(WASM_AS and WASM_DIS, "needs Binaryen's wasm-as and wasm-dis")
class AsyncifyCheck(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, self.dir)
        self.wasm = os.path.join(self.dir, "m.wasm")
        self.build(MODULE)
        self.symbols = os.path.join(self.dir, "m.symbols")
        with open(self.symbols, "w", encoding="utf-8") as f:
            f.writelines(f"{i}:{symbol(n)}\n" for i, n in enumerate(NAMES))

    def build(self, module):
        with open(os.path.join(self.dir, "m.wat"), "w") as f:
            f.write(module)
        subprocess.run([WASM_AS, os.path.join(self.dir, "m.wat"), "-o", self.wasm], check=True)

    def check(self, names):
        listed = os.path.join(self.dir, "list.txt")
        with open(listed, "w", encoding="utf-8") as f:
            f.write("# a comment\n" + "".join(n + "\n" for n in names))
        return subprocess.run([sys.executable, SCRIPT, "check", listed, self.wasm, self.symbols,
                               WASM_DIS, "backend_wait_frame"], capture_output=True, text=True)

    def test_the_list_of_what_can_reach_the_import_passes(self):
        run = self.check(NEEDED)
        self.assertEqual(run.returncode, 0, run.stderr)

    def test_a_short_or_long_list_fails_and_says_what_it_needs(self):
        for names, said in [
            (NEEDED[1:], "missing: Form1::他_Click(int, int)"),
            (NEEDED + ["plain"], "not needed: plain"),
            (NEEDED[:-1] + ["other"], "missing: lonely"),
        ]:
            run = self.check(names)
            self.assertNotEqual(run.returncode, 0, names)
            self.assertIn(said, run.stderr)
            self.assertIn("comment lines:\n" + "\n".join(sorted(NEEDED)), run.stderr)

    def test_a_listed_function_left_uninstrumented_fails(self):
        # handler reads no state, as when its pattern matched nothing.
        self.build(MODULE.replace("(func $handler (param i32) (drop (global.get $state))", "(func $handler (param i32)"))
        run = self.check(NEEDED)
        self.assertNotEqual(run.returncode, 0)
        self.assertIn("listed but not instrumented: Form1::他_Click(int, int)", run.stderr)

    def test_patterns_keep_ascii_and_stand_a_wildcard_for_each_escape(self):
        with open(os.path.join(self.dir, "in.txt"), "w", encoding="utf-8") as f:
            f.write("# comment\nFrontend::refresh()\nForm1::他_Click(int, int)\nPlatform::~Platform().1\n")
        subprocess.run([sys.executable, SCRIPT, "only", os.path.join(self.dir, "in.txt"),
                        os.path.join(self.dir, "out.txt")], check=True)
        with open(os.path.join(self.dir, "out.txt"), encoding="utf-8") as f:
            self.assertEqual(f.read().splitlines(), [
                "Frontend::refresh()", "Form1::\\*4\\*b\\*6_Click(int? int)", "Platform::~Platform()*1"])


if __name__ == "__main__":
    unittest.main()
