# The Debian packages behind these are listed in tools/packages.txt.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(fmt REQUIRED)

pkg_check_modules(ENGINE REQUIRED IMPORTED_TARGET icu-uc icu-i18n libcurl libsodium)
pkg_check_modules(DESKTOP REQUIRED IMPORTED_TARGET sdl2 glesv2 freetype2 openal)
pkg_check_modules(FILE_FORMATS REQUIRED IMPORTED_TARGET stb tinygltf sndfile theoradec theoraenc vorbis vorbisenc vorbisfile ogg)
pkg_check_modules(BACKEND REQUIRED IMPORTED_TARGET libmicrohttpd sqlite3 libsodium)

find_program(RSVG_CONVERT rsvg-convert REQUIRED)
