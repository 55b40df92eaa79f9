# The thin application that stands in for the phone: the Java activity, and the launcher that hosts it.

file(GLOB_RECURSE java_sources CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/Desktop/*.java")
set(ACTIVITY_JAR "${PROJECT_BINARY_DIR}/activity.jar")
add_custom_command(OUTPUT "${ACTIVITY_JAR}"
    COMMAND ${CMAKE_COMMAND} -E rm -rf java
    COMMAND "${JAVA_HOME}/bin/javac" -Xlint:all -Werror -XDstringConcat=inline -encoding UTF-8 -d java ${java_sources}
    COMMAND "${JAVA_HOME}/bin/jar" --create --no-compress --file "${ACTIVITY_JAR}" -C java .
    DEPENDS ${java_sources}
    COMMENT "Building the Java activity"
    VERBATIM)
add_custom_target(activity DEPENDS "${ACTIVITY_JAR}")

glob_sources(desktop_sources Desktop)
list(FILTER desktop_sources EXCLUDE REGEX "/main\\.cpp$")
add_library(desktop STATIC ${desktop_sources})
target_link_libraries(desktop PUBLIC tivrofashion PkgConfig::SDL "${JVM_LIBRARY}")
add_dependencies(desktop activity)

add_executable(tivro-fashion Desktop/Launcher/main.cpp)
target_link_libraries(tivro-fashion PRIVATE desktop)
add_dependencies(tivro-fashion resources)
