#!/usr/bin/env python3
"""The functions Asyncify instruments: exactly those that can be on the
stack when a suspending import (the frame wait, the message box) unwinds
it. asyncify.txt names them; everything else is left as it is, which keeps
the .wasm small.

  asyncify.py only LIST OUT
      writes LIST as the response file of emcc's ASYNCIFY_ONLY;
  asyncify.py check LIST WASM SYMBOLS WASM_DIS IMPORT...
      fails unless LIST names exactly the functions of the linked WASM
      (named by its symbol map) that can reach one of the IMPORTs, by
      direct calls or by indirect calls through the table to a function
      of the call's type, which is all an indirect call can reach.

LIST: one function a line as the symbol map names it, demangled, in UTF-8;
'#' starts a comment line.
"""
import re
import subprocess
import sys


def listed(path):
    with open(path, encoding="utf-8") as f:
        return [line.rstrip("\n") for line in f if line.strip() and not line.startswith("#")]


def pattern(name):
    """The name as Binaryen spells it, as a wildcard pattern emcc passes on.

    Binaryen writes a byte above 0x7f as a backslash and two characters,
    of which the first is punctuation ('(' to '/') that its list parser or
    emcc would take apart; a wildcard stands for it. emcc reads '?' as ','.
    """
    out = []
    for byte in name.encode("utf-8"):
        out.append(f"\\*{byte & 15:x}" if byte > 0x7F else chr(byte))
    return "".join(out).replace(".", "*").replace(",", "?")


def binaryen_name(text):
    """A name of the symbol map or of wasm-dis, back to its UTF-8 text."""
    text = re.sub(r"\\([0-9a-f]{2})", lambda m: chr(int(m.group(1), 16)), text)
    out = bytearray()
    i = 0
    while i < len(text):
        if text[i] == "\\" and i + 2 < len(text):
            out.append(((ord(text[i + 1]) - ord("0")) & 15) << 4 | int(text[i + 2], 16))
            i += 3
        else:
            out += text[i].encode("utf-8")
            i += 1
    return out.decode("utf-8", errors="replace")


def signature(text):
    params = re.findall(r"\(param (?:\$\S+ )?([^)]*)\)", text)
    results = re.findall(r"\(result ([^)]*)\)", text)
    return (tuple(" ".join(params).split()), tuple(" ".join(results).split()))


def functions(wat):
    """Each defined function of the module text: name -> (head, body)."""
    parts = re.split(r"^ \(func \$(\S+)(.*)$", wat, flags=re.M)
    return {parts[i]: (parts[i + 1], parts[i + 2]) for i in range(1, len(parts), 3)}


def reaching(wat, targets):
    """The functions of the module text that can call into targets."""
    types = {m.group(1): signature(m.group(2))
             for m in re.finditer(r"^ \(type \$(\S+) \(func(.*)\)\)$", wat, re.M)}
    kinds = {}
    for m in re.finditer(r'^ \(import "[^"]*" "[^"]*" \(func \$(\S+)(.*)\)\)$', wat, re.M):
        kinds[m.group(1)] = signature(m.group(2))
    callees = {}
    for name, (head, body) in functions(wat).items():
        kinds[name] = signature(re.sub(r"\(local .*", "", head))
        direct = set(re.findall(r"\(call \$([^\s()]+)", body))
        indirect = set(re.findall(r"\(call_indirect (?:\$\S+ )?\(type \$(\S+)\)", body))
        callees[name] = (direct, indirect)
    table = {}
    for m in re.finditer(r"^ \(elem [^$]*(.*)\)$", wat, re.M):
        for entry in m.group(1).split():
            table.setdefault(kinds[entry[1:]], set()).add(entry[1:])
    found = set(targets)
    grew = True
    while grew:
        grew = False
        for name, (direct, indirect) in callees.items():
            if name in found:
                continue
            reach = set(direct)
            for t in indirect:
                reach |= table.get(types[t], set())
            if reach & found:
                found.add(name)
                grew = True
    return found - set(targets)


def check(list_path, wasm, symbols, wasm_dis, imports):
    names = {}
    with open(symbols, encoding="utf-8") as f:
        for line in f:
            index, _, name = line.rstrip("\n").partition(":")
            names[int(index)] = binaryen_name(name)
    wat = subprocess.run([wasm_dis, wasm], check=True, capture_output=True, text=True).stdout
    imported = len(re.findall(r'^ \(import "[^"]*" "[^"]*" \(func ', wat, re.M))

    def index(wat_name):
        m = re.fullmatch(r"fimport\$(\d+)", wat_name)
        return int(m.group(1)) if m else int(wat_name) + imported

    targets = {f"fimport${i}" for i in range(imported) if names.get(i) in imports}
    if len(targets) != len(imports):
        sys.exit(f"asyncify.py: {wasm} imports {len(targets)} of {', '.join(imports)}")
    reach = reaching(wat, targets)
    need = {names[index(n)] for n in reach}
    have = set(listed(list_path))
    # An instrumented function reads Asyncify's state, the global that
    # asyncify_start_unwind sets to 1 first: a listed name that Binaryen
    # did not match shows here.
    bodies = {name: body for name, (_, body) in functions(wat).items()}
    start = next(n for n in bodies if names[index(n)] == "asyncify_start_unwind")
    state = re.search(r"\(global.set (\$\S+)\s+\(i32.const 1\)", bodies[start]).group(1)
    bare = sorted(names[index(n)] for n in reach if f"(global.get {state})" not in bodies[n])
    if need == have and not bare:
        return
    lines = [f"asyncify.py: {list_path} does not match what can suspend in {wasm}:"]
    lines += [f"  missing: {n}" for n in sorted(need - have)]
    lines += [f"  not needed: {n}" for n in sorted(have - need)]
    lines += [f"  listed but not instrumented: {n}" for n in bare if n in have]
    lines.append(f"The list it needs, below {list_path}'s comment lines:")
    lines += sorted(need)
    sys.exit("\n".join(lines))


def main(args):
    if len(args) == 3 and args[0] == "only":
        with open(args[2], "w", encoding="utf-8") as f:
            f.writelines(pattern(n) + "\n" for n in listed(args[1]))
    elif len(args) >= 6 and args[0] == "check":
        check(args[1], args[2], args[3], args[4], args[5:])
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main(sys.argv[1:])
