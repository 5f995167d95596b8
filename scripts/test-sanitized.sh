#!/usr/bin/env bash
# Builds the core, the runner and their tests with AddressSanitizer and UndefinedBehaviorSanitizer
# in build-sanitized/ and runs those tests; the window, the one part on Qt Widgets, is left out.
# Any arguments go to ctest, so one test runs alone with the same settings: -R RunReport.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/install-deps.sh"
build="${BUILD_DIR:-$here/build-sanitized}"
# Debug: unoptimised code compiles faster, and the tests wait on the databases more than on our
# code.
cmake -S "$here" -B "$build" -G Ninja -DBUILD_TESTING=ON -DCMAKE_BUILD_TYPE=Debug \
    -DVORLANDA_SANITIZE=ON -DVORLANDA_WINDOW=OFF >/dev/null
cmake --build "$build"
# Exported, so that the runner the command-line tests start is checked as well. Options the
# caller set come after ours and win.
# intercept_tls_get_addr=0: GCC 12's runtime takes a thread-local block that Firebird's plugins
# (loaded with dlopen) get from malloc 16 bytes past a page boundary for one with the header
# older glibc versions put there, reads a bogus range from it, and the leak check crashes at
# exit after the test passed. Without the interception the leak check does not scan those
# plugins' thread-local blocks; ours are in the executables' static ones, which it still scans.
export ASAN_OPTIONS="detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1:intercept_tls_get_addr=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export UBSAN_OPTIONS="print_stacktrace=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
# The list of suppressions used stays unprinted: it would go to the standard error of the
# runner, which the command-line tests compare.
export LSAN_OPTIONS="suppressions=$here/tests/leak-suppressions.txt:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
cd "$build"
ctest --output-on-failure -j "$(nproc)" "$@"
