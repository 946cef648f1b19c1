# Outside libraries: bzip2, ENet, SDL2, OpenGL, libplist, threads.
find_package(Threads REQUIRED)
find_package(BZip2 REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(ENET REQUIRED IMPORTED_TARGET libenet)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_search_module(PLIST REQUIRED IMPORTED_TARGET libplist-2.0 libplist)
find_package(OpenGL REQUIRED COMPONENTS OpenGL)
# FreeType rasterises the font strips of the data generator.
pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET freetype2)

set(VELTARA_EXTERNAL_LIBS
  BZip2::BZip2 PkgConfig::ENET PkgConfig::SDL2 PkgConfig::PLIST OpenGL::GL Threads::Threads)
# Sound effects and music (SDL2_mixer) and the movies (FFmpeg's libraries).
pkg_check_modules(SDL2_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
pkg_check_modules(FFMPEG REQUIRED IMPORTED_TARGET libavformat libavcodec libswscale libavutil)
list(APPEND VELTARA_EXTERNAL_LIBS PkgConfig::SDL2_MIXER PkgConfig::FFMPEG)
# The generator's music track is encoded with LAME.
find_library(MP3LAME_LIBRARY mp3lame REQUIRED)
