#!/usr/bin/env bash
# No C++ identifier of ours is reserved to the implementation: none contains a double
# underscore or starts with an underscore and a capital. String literals and comments are left
# out (they hold the game's names), and so are the names that the compiler and its sanitizers
# give us and the struct tags of the C libraries that we forward-declare.
set -uo pipefail
cd "$1"
python3 - runtime setup flow app tests bench fuzz <<'PY'
import pathlib
import re
import sys

TOKENS = re.compile(r'//[^\n]*|/\*.*?\*/|R"(?P<d>[^(\s]*)\(.*?\)(?P=d)"|"(?:\\.|[^"\\\n])*"'
                    r"|'(?:\\.|[^'\\\n])*'|(?P<id>[A-Za-z_]\w*)", re.S)
RESERVED = re.compile(r"__|^_[A-Z]")
IMPLEMENTATION = re.compile(r"^__(has_\w+|builtin_\w+|(sanitizer|asan|lsan|ubsan)_\w+|attribute__|"
                            r"func__|cplusplus|FILE__|LINE__|SANITIZE_\w+__|GNUC\w*__|clang\w*__)$"
                            r"|^_(Pango|Fc|cairo|SDL)\w*$")
hits = []
for folder in sys.argv[1:]:
    for path in sorted(pathlib.Path(folder).rglob("*")):
        if path.suffix not in (".h", ".cpp", ".hpp", ".cc"):
            continue
        text = path.read_text()
        for m in TOKENS.finditer(text):
            name = m.group("id")
            if name and RESERVED.search(name) and not IMPLEMENTATION.match(name):
                hits.append(f"{path}:{text.count(chr(10), 0, m.start()) + 1}: {name}")
for hit in hits[:20]:
    print(hit)
print(f"{len(hits)} reserved identifiers")
sys.exit(1 if hits else 0)
PY
