# Initial cache of the fuzz build (scripts/fuzz.sh: cmake -C this file):
# clang with libFuzzer hooks, ASan and UBSan in every library of ours and
# the harnesses as libFuzzer programs. Qt and the system libraries stay
# uninstrumented.
set(CMAKE_C_COMPILER clang CACHE STRING "")
set(CMAKE_CXX_COMPILER clang++ CACHE STRING "")
set(CMAKE_BUILD_TYPE RelWithDebInfo CACHE STRING "")
set(CV_FUZZ ON CACHE BOOL "")
set(cv_fuzz_flags "-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer")
set(CMAKE_C_FLAGS "${cv_fuzz_flags}" CACHE STRING "")
set(CMAKE_CXX_FLAGS "${cv_fuzz_flags}" CACHE STRING "")
set(CMAKE_EXE_LINKER_FLAGS "-fsanitize=address,undefined" CACHE STRING "")
set(CMAKE_SHARED_LINKER_FLAGS "-fsanitize=address,undefined" CACHE STRING "")
