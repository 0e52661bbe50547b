# The programs look for their data in "share/glossmere" beside their "bin" folder (PlDataFolder), so the
# installed tree keeps that layout whatever GNUInstallDirs would choose, and the build tree gets it too.
set(GLOSSMERE_DATA_SUBDIR share/glossmere)

# A link rather than a copy, so data files edited or added in the repository show at once.
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/share)
file(CREATE_LINK ${PROJECT_SOURCE_DIR}/data ${CMAKE_BINARY_DIR}/${GLOSSMERE_DATA_SUBDIR} SYMBOLIC)

install(TARGETS glossmere-cli RUNTIME DESTINATION bin)
install(TARGETS glossmere RUNTIME DESTINATION bin)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/ DESTINATION ${GLOSSMERE_DATA_SUBDIR})

if(GLOSSMERE_TESTS)
    # Installs into a scratch prefix and renders a page from the installed program; sh, not a test binary,
    # because what it checks is the installed tree.
    add_test(NAME install.render_finds_icons
             COMMAND ${PROJECT_SOURCE_DIR}/scripts/check-install.sh ${CMAKE_BINARY_DIR})
endif()
