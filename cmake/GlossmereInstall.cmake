# The programs look for their data in "share/glossmere" beside their "bin" folder (PlDataFolder), so the
# installed tree keeps that layout whatever GNUInstallDirs would choose, and the build tree gets it too.
set(GLOSSMERE_DATA_SUBDIR share/glossmere)

# A link rather than a copy, so data files edited or added in the repository show at once.
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/share)
file(CREATE_LINK ${PROJECT_SOURCE_DIR}/data ${CMAKE_BINARY_DIR}/${GLOSSMERE_DATA_SUBDIR} SYMBOLIC)

install(TARGETS glossmere-cli RUNTIME DESTINATION bin)
install(TARGETS glossmere RUNTIME DESTINATION bin)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/ DESTINATION ${GLOSSMERE_DATA_SUBDIR})

# The desktop's menu entry, icon and file types, so a lexicon opens from the file manager.
install(FILES ${PROJECT_SOURCE_DIR}/desktop/glossmere.desktop DESTINATION share/applications)
install(FILES ${PROJECT_SOURCE_DIR}/desktop/glossmere.svg DESTINATION share/icons/hicolor/scalable/apps)
install(FILES ${PROJECT_SOURCE_DIR}/desktop/glossmere-mime.xml DESTINATION share/mime/packages
        RENAME glossmere.xml)

if(GLOSSMERE_TESTS)
    # Installs into a scratch prefix and renders a page from the installed program; sh, not a test binary,
    # because what it checks is the installed tree.
    add_test(NAME install.render_finds_icons
             COMMAND ${PROJECT_SOURCE_DIR}/scripts/check-install.sh ${CMAKE_BINARY_DIR})
    find_program(DESKTOP_FILE_VALIDATE desktop-file-validate)
    if(DESKTOP_FILE_VALIDATE)
        add_test(NAME install.desktop_file_valid
                 COMMAND ${DESKTOP_FILE_VALIDATE} ${PROJECT_SOURCE_DIR}/desktop/glossmere.desktop)
        # Hints are printed but do not fail the tool; here they do.
        set_tests_properties(install.desktop_file_valid PROPERTIES FAIL_REGULAR_EXPRESSION ": (error|warning|hint): ")
    endif()
endif()
