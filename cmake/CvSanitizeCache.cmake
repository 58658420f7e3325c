# Initial cache of the sanitizer build (scripts/test.sh --sanitize: cmake -C
# this file): gcc with ASan and UBSan in everything built here; a UBSan
# report ends the program, so it fails its test. float-cast-overflow is not
# part of gcc's "undefined" and is named on its own.
set(CMAKE_BUILD_TYPE RelWithDebInfo CACHE STRING "")
set(cv_sanitize_flags
  "-fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=undefined,float-cast-overflow -fno-omit-frame-pointer")
set(CMAKE_C_FLAGS "${cv_sanitize_flags}" CACHE STRING "")
set(CMAKE_CXX_FLAGS "${cv_sanitize_flags}" CACHE STRING "")
set(CMAKE_EXE_LINKER_FLAGS "-fsanitize=address,undefined" CACHE STRING "")
set(CMAKE_SHARED_LINKER_FLAGS "-fsanitize=address,undefined" CACHE STRING "")
set(CMAKE_MODULE_LINKER_FLAGS "-fsanitize=address,undefined" CACHE STRING "")
