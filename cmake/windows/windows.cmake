# The Windows build: the MinGW runtime and Qt pieces that go beside the programs, and,
# when cross-compiling on Linux, the programs and tests run under wine. Included from the
# top-level CMakeLists.txt before any target.

# Installs DLLs into `destination`, stripped: Qt's and MinGW's come with their symbols, which
# more than double their size.
function(talvirance_windows_install_dlls destination)
    install(FILES ${ARGN} DESTINATION ${destination})
    foreach(dll IN LISTS ARGN)
        install(CODE "execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-unneeded
            \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${destination}/$<PATH:GET_FILENAME,${dll}>\"
            COMMAND_ERROR_IS_FATAL ANY)")
    endforeach()
endfunction()

# Every program in one folder, with the DLLs and plugins it needs beside it: the build tree
# runs as the installed program does.
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)

# The compiler's runtime: not part of Windows, it ships with the programs.
set(TALVIRANCE_WINDOWS_RUNTIME)
foreach(dll IN ITEMS libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
                    OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT IS_ABSOLUTE "${path}")
        # libwinpthread lives with the target's system libraries, not the compiler's.
        find_file(path_${dll} ${dll} PATHS ${CMAKE_FIND_ROOT_PATH} PATH_SUFFIXES lib bin
                  NO_DEFAULT_PATH REQUIRED)
        set(path ${path_${dll}})
    endif()
    list(APPEND TALVIRANCE_WINDOWS_RUNTIME ${path})
endforeach()

add_custom_target(talvirance_windows_runtime ALL
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${TALVIRANCE_WINDOWS_RUNTIME}
            ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}
    COMMENT "Copie des DLL de MinGW à côté des programmes"
    VERBATIM)
talvirance_windows_install_dlls(bin ${TALVIRANCE_WINDOWS_RUNTIME})

# The program's icon and version information.
enable_language(RC)

if(CMAKE_CROSSCOMPILING)
    # Tests run through wine in a prefix of the build's own, silent; test discovery waits
    # for ctest, since running each test binary under wine at build time is slow.
    find_program(TALVIRANCE_WINE wine64 PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH REQUIRED)
    # Without its preloader (Debian's wine64-preloader), wine reserves the fixed places Windows
    # programs need only once the C library and the heap have taken random ones: about one
    # start in a few thousand finds the heap on the shared page at 0x7ffe0000 and ends at once
    # with code 1, saying nothing, and a test fails at random.
    find_program(TALVIRANCE_WINE_PRELOADER wine64-preloader PATHS /usr/lib/wine
                 NO_CMAKE_FIND_ROOT_PATH REQUIRED)
    set(TALVIRANCE_WINEPREFIX ${PROJECT_BINARY_DIR}/wineprefix)
    configure_file(${CMAKE_CURRENT_LIST_DIR}/wine-run.sh.in ${PROJECT_BINARY_DIR}/wine-run.sh
                   @ONLY FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
                   GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${PROJECT_BINARY_DIR}/wine-run.sh)
    set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)
endif()

# Qt's DLLs, plugins and French texts beside the programs, given the Qt modules they link;
# the tests' QtTest goes beside them in the build tree only. Qt 6.4 has no deployment helper
# short of windeployqt, so the list is explicit: the platform plugin (windows for the
# program, offscreen for the tests) and the native look.
function(talvirance_windows_deploy_qt)
    set(libraries)
    foreach(module IN LISTS ARGN)
        list(APPEND libraries $<TARGET_FILE:Qt6::${module}>)
    endforeach()
    set(testlib)
    if(BUILD_TESTING)
        set(testlib $<TARGET_FILE:Qt6::Test>)
    endif()
    set(qwindows $<TARGET_FILE:Qt6::QWindowsIntegrationPlugin>)
    set(qoffscreen $<TARGET_FILE:Qt6::QOffscreenIntegrationPlugin>)
    set(qvista $<TARGET_FILE:Qt6::QWindowsVistaStylePlugin>)
    # Qt's French texts: the cross build has no translations, Debian's are the same Qt's.
    find_file(TALVIRANCE_QT_FRENCH qtbase_fr.qm PATHS /usr/share/qt6/translations
              NO_CMAKE_FIND_ROOT_PATH NO_DEFAULT_PATH REQUIRED)
    set(bin ${CMAKE_RUNTIME_OUTPUT_DIRECTORY})
    add_custom_target(talvirance_windows_qt ALL
        COMMAND ${CMAKE_COMMAND} -E make_directory ${bin}/platforms ${bin}/styles
        COMMAND ${CMAKE_COMMAND} -E copy_if_different ${libraries} ${testlib}
                ${TALVIRANCE_QT_FRENCH} ${bin}
        COMMAND ${CMAKE_COMMAND} -E copy_if_different ${qwindows} ${qoffscreen}
                ${bin}/platforms
        COMMAND ${CMAKE_COMMAND} -E copy_if_different ${qvista} ${bin}/styles
        COMMENT "Copie des DLL et des modules de Qt à côté des programmes"
        VERBATIM)

    # talvirance-fiche draws its sheets on the offscreen platform, which needs no display.
    talvirance_windows_install_dlls(bin ${libraries})
    install(FILES ${TALVIRANCE_QT_FRENCH} DESTINATION bin)
    talvirance_windows_install_dlls(bin/platforms ${qwindows} ${qoffscreen})
    talvirance_windows_install_dlls(bin/styles ${qvista})
endfunction()
