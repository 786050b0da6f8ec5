# Read by cpack once per generator: the portable .zip keeps the package's file name, the
# installer is told apart by "-setup".
if(CPACK_GENERATOR STREQUAL "NSIS")
    set(CPACK_PACKAGE_FILE_NAME "${CPACK_PACKAGE_FILE_NAME}-setup")
endif()
