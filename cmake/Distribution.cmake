# What ships beside zarnith.exe, copied next to it in the build so the game
# finds its sounds (by bare name, from its own folder) and its rules, and the
# portable package made from that folder.
set(ZARNITH_SHIPPED_FILES
    "${PROJECT_SOURCE_DIR}/resources/sounds/winner.wav"
    "${PROJECT_SOURCE_DIR}/resources/sounds/loser.wav"
    "${PROJECT_SOURCE_DIR}/docs/rules/zarnith-rules.pdf")

set(shipped_copies)
foreach(file IN LISTS ZARNITH_SHIPPED_FILES)
    get_filename_component(name "${file}" NAME)
    add_custom_command(OUTPUT "${ZARNITH_GAME_DIR}/${name}"
        COMMAND ${CMAKE_COMMAND} -E copy_if_different "${file}" "${ZARNITH_GAME_DIR}/${name}"
        DEPENDS "${file}" VERBATIM)
    list(APPEND shipped_copies "${ZARNITH_GAME_DIR}/${name}")
endforeach()
# Windows users expect a .txt they can open with a double click.
add_custom_command(OUTPUT "${ZARNITH_GAME_DIR}/LICENSE.txt"
    COMMAND ${CMAKE_COMMAND} -E copy_if_different "${PROJECT_SOURCE_DIR}/LICENSE"
            "${ZARNITH_GAME_DIR}/LICENSE.txt"
    DEPENDS "${PROJECT_SOURCE_DIR}/LICENSE" VERBATIM)
list(APPEND shipped_copies "${ZARNITH_GAME_DIR}/LICENSE.txt")

add_custom_target(zarnith_shipped_files ALL DEPENDS ${shipped_copies})
add_dependencies(zarnith zarnith_shipped_files)

# cmake --build --preset windows --target package_zip
set(ZARNITH_PACKAGE_NAME "zarnith-${PROJECT_VERSION}-win64")
set(package_stage "${CMAKE_BINARY_DIR}/package/${ZARNITH_PACKAGE_NAME}")
set(package_files zarnith.exe winner.wav loser.wav zarnith-rules.pdf LICENSE.txt)
add_custom_target(package_zip
    COMMAND ${CMAKE_COMMAND} -E rm -rf "${package_stage}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${package_stage}"
    COMMAND ${CMAKE_COMMAND} -E copy ${package_files} "${package_stage}"
    COMMAND ${CMAKE_COMMAND} -E chdir "${CMAKE_BINARY_DIR}/package"
            ${CMAKE_COMMAND} -E tar cf "${CMAKE_BINARY_DIR}/${ZARNITH_PACKAGE_NAME}.zip"
            --format=zip "${ZARNITH_PACKAGE_NAME}"
    WORKING_DIRECTORY "${ZARNITH_GAME_DIR}"
    DEPENDS zarnith zarnith_shipped_files
    BYPRODUCTS "${CMAKE_BINARY_DIR}/${ZARNITH_PACKAGE_NAME}.zip"
    COMMENT "Packing ${ZARNITH_PACKAGE_NAME}.zip"
    VERBATIM)
