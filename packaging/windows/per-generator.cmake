# Read by cpack once per generator: the portable .zip keeps the package's file name, the
# installer is told apart by "-setup". The installer also gives Apps & features the installed
# size (EstimatedSize, in KiB), measured here on the files it copies, each taking whole KiB; its
# own uninstaller, written on the user's machine, is not counted.
if(CPACK_GENERATOR STREQUAL "NSIS")
    set(CPACK_PACKAGE_FILE_NAME "${CPACK_PACKAGE_FILE_NAME}-setup")
    set(installed_kib 0)
    foreach(installed IN LISTS CPACK_BREAKEVEN_INSTALLED_FILES)
        file(SIZE ${installed} bytes)
        math(EXPR installed_kib "${installed_kib} + (${bytes} + 1023) / 1024")
    endforeach()
    set(CPACK_BREAKEVEN_INSTALLED_KIB ${installed_kib})
endif()
