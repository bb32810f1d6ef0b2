# The Windows installer, made by CPack's NSIS generator: a 64-bit installer (the default
# stubs are 32-bit and would install into Program Files (x86)), a Start-menu entry, an
# uninstaller, and the program's icon.
set(CPACK_GENERATOR NSIS)
set(CPACK_PACKAGE_FILE_NAME Talvirance-${PROJECT_VERSION}-win64)
set(CPACK_PACKAGE_INSTALL_DIRECTORY Talvirance)
set(CPACK_PACKAGE_EXECUTABLES talvirance Talvirance)
set(CPACK_NSIS_DEFINES "Target amd64-unicode")
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_NSIS_PACKAGE_NAME "Talvirance ${PROJECT_VERSION}")
set(CPACK_NSIS_DISPLAY_NAME Talvirance)
set(CPACK_NSIS_MUI_ICON ${PROJECT_SOURCE_DIR}/app/resources/images/talvirance.ico)
set(CPACK_NSIS_MUI_UNIICON ${CPACK_NSIS_MUI_ICON})
set(CPACK_NSIS_INSTALLED_ICON_NAME bin\\\\talvirance.exe)
set(CPACK_NSIS_URL_INFO_ABOUT ${CPACK_PACKAGE_HOMEPAGE_URL})
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
set(CPACK_NSIS_MANIFEST_DPI_AWARE ON)
