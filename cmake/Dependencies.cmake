# The system libraries. Tools/packages.txt lists the Debian packages that provide them.

find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(BZip2 REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)

pkg_check_modules(ENGINE_LIBRARIES REQUIRED IMPORTED_TARGET
    fmt glesv2 freetype2 harfbuzz libpng libjpeg pugixml zlib libcurl)
pkg_check_modules(GAME_LIBRARIES REQUIRED IMPORTED_TARGET libcrypto libwebp gloox)
pkg_check_modules(VIDEO_LIBRARIES REQUIRED IMPORTED_TARGET libavformat libavcodec libswscale libavutil)
pkg_check_modules(SDL REQUIRED IMPORTED_TARGET sdl2)

# Debian's Python modules belong to this interpreter, which need not be the one on the PATH.
set(PYTHON /usr/bin/python3)

file(GLOB java_homes /usr/lib/jvm/java-17-openjdk-*)
find_path(JAVA_HOME include/jni.h HINTS ${java_homes} ENV JAVA_HOME REQUIRED)
find_library(JVM_LIBRARY jvm HINTS "${JAVA_HOME}/lib/server" REQUIRED)

add_library(engine_dependencies INTERFACE)
target_link_libraries(engine_dependencies INTERFACE PkgConfig::ENGINE_LIBRARIES PkgConfig::VIDEO_LIBRARIES Threads::Threads)

add_library(game_dependencies INTERFACE)
target_link_libraries(game_dependencies INTERFACE PkgConfig::GAME_LIBRARIES BZip2::BZip2)
target_include_directories(game_dependencies SYSTEM INTERFACE "${JAVA_HOME}/include" "${JAVA_HOME}/include/linux")
