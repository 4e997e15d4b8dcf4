# Every dependency is a Debian package, found here once for the whole tree.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(CURL REQUIRED)
find_package(PNG REQUIRED)
find_package(Freetype REQUIRED)
find_package(OpenSSL REQUIRED)
find_package(RapidJSON CONFIG QUIET)
pkg_check_modules(QRENCODE REQUIRED IMPORTED_TARGET libqrencode)
pkg_check_modules(SODIUM REQUIRED IMPORTED_TARGET libsodium)
pkg_check_modules(PUGIXML REQUIRED IMPORTED_TARGET pugixml)
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)

find_path(RAPIDJSON_INCLUDE_DIR rapidjson/document.h REQUIRED)
add_library(ulvet_rapidjson INTERFACE)
target_include_directories(ulvet_rapidjson SYSTEM INTERFACE ${RAPIDJSON_INCLUDE_DIR})

# The app font carries the Korean and Chinese glyphs (the "Full" variant of the same package lacks
# Hangul); Latin letters and digits come from the package's fallback font. Both are copied into
# the app package.
find_file(ULVET_FONT_FILE DroidSansFallback.ttf
          PATHS /usr/share/fonts-droid-fallback/truetype NO_DEFAULT_PATH REQUIRED)
find_file(ULVET_FALLBACK_FONT_FILE DejaVuSans.ttf
          PATHS /usr/share/fonts/truetype/dejavu NO_DEFAULT_PATH REQUIRED)
