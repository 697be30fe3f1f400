# Every package the build needs comes from Debian; scripts/install-deps.sh installs them.
# A missing one stops configuration here with the package to install, rather than
# failing later in a compiler error.
find_package(PkgConfig REQUIRED)

set(QUILLARBOR_MISSING "")
macro(quillarbor_require found what)
  if(NOT ${found})
    list(APPEND QUILLARBOR_MISSING "${what}")
  endif()
endmacro()

find_package(OpenSSL 3)
quillarbor_require(OpenSSL_FOUND "OpenSSL 3 (libssl-dev)")
find_package(SQLite3)
quillarbor_require(SQLite3_FOUND "SQLite 3 (libsqlite3-dev)")
find_package(ICU COMPONENTS uc i18n)
quillarbor_require(ICU_FOUND "ICU (libicu-dev)")
find_package(nlohmann_json 3.11 QUIET)
quillarbor_require(nlohmann_json_FOUND "nlohmann/json 3.11 (nlohmann-json3-dev)")
find_package(fmt QUIET)
quillarbor_require(fmt_FOUND "fmt (libfmt-dev)")
find_package(spdlog QUIET)
quillarbor_require(spdlog_FOUND "spdlog (libspdlog-dev)")
pkg_check_modules(SYSTEMD IMPORTED_TARGET libsystemd)
quillarbor_require(SYSTEMD_FOUND "libsystemd (libsystemd-dev)")
pkg_check_modules(VIPS IMPORTED_TARGET vips>=8.14)
quillarbor_require(VIPS_FOUND "libvips 8.14 (libvips-dev, libheif-dev, libwebp-dev)")
find_package(Threads REQUIRED)

if(QUILLARBOR_BUILD_TESTS OR QUILLARBOR_BUILD_BENCH)
  find_package(GTest QUIET)
  quillarbor_require(GTest_FOUND "GoogleTest (libgtest-dev, libgmock-dev)")
endif()
if(QUILLARBOR_BUILD_BENCH)
  find_package(benchmark QUIET)
  quillarbor_require(benchmark_FOUND "Google Benchmark (libbenchmark-dev)")
endif()

if(QUILLARBOR_MISSING)
  list(JOIN QUILLARBOR_MISSING "\n  " missing_text)
  message(FATAL_ERROR "Missing required packages:\n  ${missing_text}\n"
                      "Run scripts/install-deps.sh to install them.")
endif()
