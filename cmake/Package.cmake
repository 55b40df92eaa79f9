# The application package. The packer itself knows what changed, so it runs on every build.
# It does not depend on the compiler's settings: all builds share its cache.

add_custom_target(resources ALL
    COMMAND ${PYTHON} -m Tools.packer --out "${PROJECT_BINARY_DIR}" --cache "${PROJECT_SOURCE_DIR}/build/pack-cache"
    WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}"
    COMMENT "Packing resources"
    VERBATIM)
