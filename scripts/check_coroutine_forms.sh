#!/usr/bin/env bash
# Finds the coroutine forms that g++ 12 miscompiles (README, developer notes): in a statement that
# holds a co_await, an object built in place with a destructor (a ?: choosing between class
# objects, a braced aggregate, a lambda holding a class by value), and a coroutine's parameter
# defaulted with a braced aggregate. Reads every translation unit of a configured clang build
# with clang-query; prints each place and fails when there is one.
#   scripts/check_coroutine_forms.sh [build folder, default build/sanitize] [jobs]
# (tests/core/utils/coroutine_temporaries_test.cpp holds each form on purpose and is left out.)
set -euo pipefail
cd "$(dirname "$0")/.."

build="${1:-build/sanitize}"
jobs="${2:-$(nproc)}"
if [ ! -f "$build/compile_commands.json" ]; then
  echo "no $build/compile_commands.json: configure (and build) a clang preset first" >&2
  exit 2
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

cat >"$work/forms.query" <<'EOF'
set output diag
set bind-root false
let cls hasType(hasUnqualifiedDesugaredType(recordType()))
let built anyOf(cxxBindTemporaryExpr(), hasDescendant(cxxBindTemporaryExpr()))
let fn forFunction(functionDecl().bind("f"))
let awaited hasAncestor(exprWithCleanups(forFunction(equalsBoundNode("f")), hasDescendant(coawaitExpr(forFunction(equalsBoundNode("f"))))))
match conditionalOperator(cls, anyOf(hasTrueExpression(built), hasFalseExpression(built)), fn, awaited).bind("choice")
match initListExpr(cls, hasParent(cxxBindTemporaryExpr()), fn, awaited).bind("aggregate")
match lambdaExpr(hasParent(cxxBindTemporaryExpr()), fn, awaited).bind("lambda")
match functionDecl(returns(hasDeclaration(namedDecl(hasName("::QCoro::Task")))), hasAnyParameter(parmVarDecl(hasInitializer(hasDescendant(cxxBindTemporaryExpr(has(initListExpr()))))).bind("braced-default")))
EOF

# The tree's own translation units (the unity batches and the sources compiled alone), with a
# precompiled header that is not built yet replaced by its header.
python3 - "$build" "$PWD" "$work" <<'PY'
import json, os, re, sys
build, tree, work = sys.argv[1:4]
units = []
for entry in json.load(open(os.path.join(build, "compile_commands.json"))):
    path = os.path.normpath(os.path.join(entry["directory"], entry["file"]))
    if "_autogen/" in path or not (path.startswith(tree + "/") or path.startswith(os.path.abspath(build) + "/")):
        continue
    command = entry["command"]
    pch = re.search(r"-include-pch (\S+)", command)
    if pch and not os.path.exists(os.path.join(entry["directory"], pch.group(1))):
        command = command.replace(pch.group(0), "-include " + os.path.join(tree, "cmake/kivo_pch.h"))
    units.append(dict(entry, command=command))
json.dump(units, open(os.path.join(work, "compile_commands.json"), "w"))
open(os.path.join(work, "units.txt"), "w").write("".join(u["file"] + "\n" for u in units))
PY

export work
xargs -a "$work/units.txt" -P "$jobs" -I{} sh -c \
  'clang-query-14 -p "$work" -f "$work/forms.query" "$1" 2>&1 | grep -E "binds here|error:" || true' _ {} \
  | sed -E 's/: note: "([a-z-]+)" binds here/: \1/' | python3 -c '
import os, sys
seen = []
for line in sys.stdin:
    line = line.strip()
    place, _, kind = line.rpartition(": ")
    path, _, rest = place.partition(":")
    path = os.path.relpath(os.path.normpath(path))
    # The test that shows the fault holds each form on purpose.
    if path == "tests/core/utils/coroutine_temporaries_test.cpp":
        continue
    line = path + ":" + rest + ": " + kind
    if line not in seen:
        seen.append(line)
for line in sorted(seen):
    print(line)
' >"$work/found.txt"

if [ -s "$work/found.txt" ]; then
  echo "coroutine forms that g++ 12 miscompiles (bind the value to a named local first; default a parameter as T()):"
  cat "$work/found.txt"
  exit 1
fi
echo "no coroutine form that g++ 12 miscompiles in $(wc -l <"$work/units.txt") translation units"
