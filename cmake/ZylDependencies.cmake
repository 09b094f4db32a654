# Third-party packages, each optional except where a target needs it.
find_package(JPEG)
find_package(GTest CONFIG QUIET)
if(NOT GTest_FOUND)
  find_package(GTest)
endif()
find_package(benchmark CONFIG QUIET)
set(ZYL_HAVE_BENCHMARK ${benchmark_FOUND})

# Coin is used only by tests and benchmarks, as an independent VRML reader.
# The tests need it: without it the read-back tests would silently be gone.
find_package(Coin CONFIG QUIET)
if(Coin_FOUND)
  set(ZYL_HAVE_COIN ON)
  set(ZYL_COIN_TARGET Coin::Coin)
else()
  find_package(PkgConfig QUIET)
  if(PkgConfig_FOUND)
    pkg_check_modules(COIN IMPORTED_TARGET Coin)
  endif()
  if(COIN_FOUND)
    set(ZYL_HAVE_COIN ON)
    set(ZYL_COIN_TARGET PkgConfig::COIN)
  else()
    set(ZYL_HAVE_COIN OFF)
  endif()
endif()
if(ZYL_BUILD_TESTS AND NOT ZYL_HAVE_COIN)
  message(FATAL_ERROR "Coin (libcoin-dev) is required for the tests (ZYL_BUILD_TESTS): "
    "the exported files are read back with it. Install it (scripts/setup.sh) or configure "
    "with -DZYL_BUILD_TESTS=OFF.")
endif()
