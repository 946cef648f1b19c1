# Outside libraries: bzip2, libplist and threads everywhere; SDL2, OpenGL, SDL2_mixer and FFmpeg
# for the window, drawing, sound and movies, and ENet for the network session (not in the
# headless build).
find_package(Threads REQUIRED)
find_package(BZip2 REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_search_module(PLIST REQUIRED IMPORTED_TARGET libplist-2.0 libplist)
# FreeType rasterises the font strips of the data generator.
pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET freetype2)
# The generator's music track is encoded with LAME.
find_library(MP3LAME_LIBRARY mp3lame REQUIRED)

set(VELTARA_EXTERNAL_LIBS BZip2::BZip2 PkgConfig::PLIST Threads::Threads)
if(VELTARA_HEADLESS)
  return()
endif()
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
find_package(OpenGL REQUIRED COMPONENTS OpenGL)
# Sound effects and music (SDL2_mixer) and the movies (FFmpeg's libraries).
pkg_check_modules(SDL2_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
pkg_check_modules(FFMPEG REQUIRED IMPORTED_TARGET libavformat libavcodec libswscale libavutil)
# The network session's reliable connections.
pkg_check_modules(ENET REQUIRED IMPORTED_TARGET libenet)
list(APPEND VELTARA_EXTERNAL_LIBS PkgConfig::SDL2 OpenGL::GL PkgConfig::SDL2_MIXER PkgConfig::FFMPEG
     PkgConfig::ENET)
