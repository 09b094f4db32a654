# Third-party packages, each optional except where a target needs it.
# The platform stand-in reads JPEG textures with libjpeg and tessellates
# non-convex polygons with the GLU tessellator (no GL context involved).
find_package(JPEG REQUIRED)
# The import tells texture files by their content and decodes PNG (libpng)
# and GIF (giflib) pictures besides JPEG ones.
find_package(PNG REQUIRED)
find_package(GIF REQUIRED)
# zlib inflates gzip-compressed input where the parser opens a file.
find_package(ZLIB REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(GLU REQUIRED IMPORTED_TARGET glu)
# tinygltf (Debian ships it as a shared library with its CMake package) for
# the glTF export.
find_package(TinyGLTF REQUIRED)
# The test and benchmark packages are looked for only when those are built,
# so that the library and the tool configure where none of them is installed.
set(ZYL_HAVE_BENCHMARK OFF)
set(ZYL_HAVE_COIN OFF)
if(ZYL_BUILD_TESTS)
  find_package(GTest CONFIG QUIET)
  if(NOT GTest_FOUND)
    find_package(GTest REQUIRED)
  endif()
endif()
if(ZYL_BUILD_BENCH)
  find_package(benchmark CONFIG QUIET)
  set(ZYL_HAVE_BENCHMARK ${benchmark_FOUND})
endif()

# Coin is used only by tests and benchmarks, as an independent VRML reader.
# The tests need it: without it the read-back tests would silently be gone.
if(ZYL_BUILD_TESTS OR ZYL_BUILD_BENCH)
  find_package(Coin CONFIG QUIET)
  if(Coin_FOUND)
    set(ZYL_HAVE_COIN ON)
    set(ZYL_COIN_TARGET Coin::Coin)
  else()
    pkg_check_modules(COIN IMPORTED_TARGET Coin)
    if(COIN_FOUND)
      set(ZYL_HAVE_COIN ON)
      set(ZYL_COIN_TARGET PkgConfig::COIN)
    endif()
  endif()
endif()
if(ZYL_BUILD_TESTS AND NOT ZYL_HAVE_COIN)
  message(FATAL_ERROR "Coin (libcoin-dev) is required for the tests (ZYL_BUILD_TESTS): "
    "the exported files are read back with it. Install it (scripts/setup.sh) or configure "
    "with -DZYL_BUILD_TESTS=OFF.")
endif()
