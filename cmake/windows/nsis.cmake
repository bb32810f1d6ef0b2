# The Windows installer, made by CPack's NSIS generator from our own French template
# (packaging/windows/NSIS.template.in): a 64-bit installer (the default stubs are 32-bit and
# would install into Program Files (x86)) with the program's icon.
set(CPACK_GENERATOR NSIS)
set(CPACK_PACKAGE_FILE_NAME Talvirance-${PROJECT_VERSION}-win64)
set(CPACK_PACKAGE_INSTALL_DIRECTORY Talvirance)
set(CPACK_NSIS_DEFINES "Target amd64-unicode")
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_NSIS_MUI_ICON ${PROJECT_SOURCE_DIR}/app/resources/images/talvirance.ico)
set(CPACK_NSIS_MUI_UNIICON ${CPACK_NSIS_MUI_ICON})
set(CPACK_NSIS_URL_INFO_ABOUT ${CPACK_PACKAGE_HOMEPAGE_URL})
set(CPACK_NSIS_MANIFEST_DPI_AWARE ON)
list(PREPEND CMAKE_MODULE_PATH ${PROJECT_SOURCE_DIR}/packaging/windows)

# The licence page: a French sentence saying what the GPL allows, then the GPL itself, in
# UTF-8 with a byte-order mark (how a Unicode NSIS installer knows the text's encoding) and
# Windows line ends. Its paragraphs are joined into long lines: the page's narrow box wraps
# them, where the file's own line breaks would leave ragged half-lines.
file(READ ${PROJECT_SOURCE_DIR}/packaging/windows/licence-fr.txt licence_fr)
file(READ ${PROJECT_SOURCE_DIR}/LICENSE gpl)
set(licence_page "${licence_fr}\n${gpl}")
string(REGEX REPLACE "([^\n])\n +([^\n ])" "\\1 \\2" licence_page "${licence_page}")
string(REGEX REPLACE "([^\n])\n([^\n])" "\\1 \\2" licence_page "${licence_page}")
string(REPLACE "\n" "\r\n" licence_page "${licence_page}")
string(ASCII 239 187 191 bom)
file(WRITE ${PROJECT_BINARY_DIR}/licence-installateur.txt "${bom}${licence_page}")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_BINARY_DIR}/licence-installateur.txt)
