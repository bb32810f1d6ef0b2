# What every package of the program shares (name, version, maker, descriptions), then each
# platform's own generator settings. Included last from the top-level CMakeLists.txt, after
# every install() rule.
set(CPACK_PACKAGE_NAME Talvirance)
set(CPACK_PACKAGE_VENDOR "La Tramiche")
set(CPACK_PACKAGE_CONTACT "La Tramiche <talvirance@latramiche.example>")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://latramiche.example/")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "puts messages into the classic codes of scout games")
set(CPACK_PACKAGE_DESCRIPTION [=[
Talvirance puts messages into the classic codes of scout games: Morse,
shifts and numbers, reversed alphabet, reversed text and binary. Type or
paste a message, pick a code and its options, and get the coded message,
ready to copy. Its tools read Morse and binary back, find the key of a
shifted message, print game sheets or save them as PDF, and play Morse as
sound and light. The talvirance-cli command runs the same codes for scripts.
The program speaks French. It saves no message; it keeps only the settings
of its game sheets, in ~/.config/Talvirance/Talvirance.conf (delete the file
to forget them).

Talvirance met vos messages dans les codes classiques des jeux scouts :
Morse, décalages et nombres, alphabet inversé, texte renversé et binaire. On
tape ou on colle un message, on choisit un code et ses options, et le
message codé s'affiche, prêt à être copié. Ses outils relisent le Morse et
le binaire, retrouvent la clé d'un message codé par décalage, impriment des
fiches de jeu ou les enregistrent en PDF, et font entendre et voir le Morse.
La commande talvirance-cli applique les mêmes codes dans les scripts. Le
programme n'enregistre aucun message ; il ne garde que les réglages de ses
fiches de jeu, dans ~/.config/Talvirance/Talvirance.conf (supprimer ce
fichier les fait oublier).]=])
set(CPACK_STRIP_FILES ON)

# Debian: the libraries' packages found by dpkg-shlibdeps from the binaries themselves.
set(CPACK_DEBIAN_PACKAGE_NAME talvirance)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Not libraries, so shlibdeps cannot find them: Qt's own dialogs in French, and the faces the
# game sheets are set in.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

if(WIN32 AND EXISTS ${CMAKE_CURRENT_LIST_DIR}/windows/nsis.cmake)
    include(${CMAKE_CURRENT_LIST_DIR}/windows/nsis.cmake)
endif()

include(CPack)
