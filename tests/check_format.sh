#!/usr/bin/env bash
# The formatter changes nothing in the project's C++ files.
set -euo pipefail
top=$1
cd "$top"
files=$(find core platform planner report-common report-builder plan-reports cli tests bench \
    -name '*.cpp' -o -name '*.h' | grep -v '/build' | sort)
clang-format --dry-run -Werror $files
echo "format: all files clean"
