# The static site: build/web/zarnith/ with index.html, the program's .js and
# .wasm, the piece art, the sounds and the rules document.
set(ZARNITH_SITE_DIR "${CMAKE_BINARY_DIR}/zarnith")

# What draws on the page and reads the site's files, shared with the test
# page that compares the canvas with the Windows pictures.
add_library(zarnith_web_canvas STATIC CanvasPicture.cpp SiteFiles.cpp)
target_link_libraries(zarnith_web_canvas PUBLIC zarnith_web_picture PRIVATE zarnith_warnings)

# The menu bar and the New Game dialog come from the resource script, read
# at build time, so the page shows what zarnith.exe shows.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(resource_tables "${CMAKE_CURRENT_BINARY_DIR}/ResourceTables.cpp")
set(resource_script "${PROJECT_SOURCE_DIR}/resources/zarnith.rc")
set(rc_tables "${PROJECT_SOURCE_DIR}/tools/rc/rc_tables.py")
add_custom_command(OUTPUT "${resource_tables}"
    COMMAND Python3::Interpreter "${rc_tables}" "${resource_script}" "${resource_tables}"
            --menu IDR_MAINMENU=MAIN_MENU --dialog IDD_NEWGAME=NEW_GAME_DIALOG
    DEPENDS "${resource_script}" "${rc_tables}"
    COMMENT "Reading the menu and dialog tables from zarnith.rc"
    VERBATIM)

add_executable(zarnith_page
    "${resource_tables}"
    BoardCanvas.cpp
    BoardClient.cpp
    DialogWindow.cpp
    EventLoop.cpp
    GameStatus.cpp
    GameStorage.cpp
    GameTimer.cpp
    Main.cpp
    MenuBar.cpp
    MenuCommands.cpp
    MessageBox.cpp
    NewGameDialog.cpp
    PageEvents.cpp
    SearchOnWorker.cpp
    WebServices.cpp)
target_link_libraries(zarnith_page PRIVATE zarnith_web_canvas zarnith_web_picture zarnith_ui zarnith_core
                                           zarnith_search_messages zarnith_warnings)
# One thread, waits that let the browser run (ASYNCIFY), memory that grows
# with the board. Indirect calls never lead to a wait, so the search is left
# as it is, uninstrumented. A wait saves the whole stack of nested loops (a
# box over the dialog's warning over the dialog, say): room for deep ones.
# Every call of the page goes through the bridge (PageBridge.h); the
# functions of it that wait are the only imports that unwind the stack.
set(ZARNITH_PAGE_BRIDGE "${CMAKE_CURRENT_SOURCE_DIR}/PageBridge.js" CACHE INTERNAL
    "The page's JavaScript bridge")
set(ZARNITH_PAGE_LINK_OPTIONS
    -sASYNCIFY=1 -sASYNCIFY_IGNORE_INDIRECT=1 -sASYNCIFY_STACK_SIZE=65536 -sALLOW_MEMORY_GROWTH=1
    "-sASYNCIFY_IMPORTS=[pageNextEvent,pageFetchFile,pagePlaySound,pageWaitForFrame,pageNextSearchEvent]"
    "--js-library=${ZARNITH_PAGE_BRIDGE}"
    -sENVIRONMENT=web -sEXIT_RUNTIME=0 CACHE INTERNAL "Link options of the pages")
target_link_options(zarnith_page PRIVATE ${ZARNITH_PAGE_LINK_OPTIONS})
set_property(TARGET zarnith_page APPEND PROPERTY LINK_DEPENDS "${ZARNITH_PAGE_BRIDGE}")
set_target_properties(zarnith_page PROPERTIES
    OUTPUT_NAME zarnith
    RUNTIME_OUTPUT_DIRECTORY "${ZARNITH_SITE_DIR}$<0:>")

set(ZARNITH_SITE_FILES
    "${CMAKE_CURRENT_SOURCE_DIR}/page/index.html"
    "${CMAKE_CURRENT_SOURCE_DIR}/page/zarnith.css"
    "${CMAKE_CURRENT_SOURCE_DIR}/page/zarnith-page.js"
    "${CMAKE_CURRENT_SOURCE_DIR}/page/manifest.webmanifest"
    "${PROJECT_SOURCE_DIR}/resources/player1.bmp"
    "${PROJECT_SOURCE_DIR}/resources/player2.bmp"
    "${PROJECT_SOURCE_DIR}/resources/replay.bmp"
    "${PROJECT_SOURCE_DIR}/resources/zarnith.ico"
    "${PROJECT_SOURCE_DIR}/resources/zarnith-192.png"
    "${PROJECT_SOURCE_DIR}/resources/zarnith-512.png"
    "${PROJECT_SOURCE_DIR}/resources/sounds/winner.wav"
    "${PROJECT_SOURCE_DIR}/resources/sounds/loser.wav"
    "${PROJECT_SOURCE_DIR}/docs/rules/zarnith-rules.pdf")
set(site_copies)
foreach(file IN LISTS ZARNITH_SITE_FILES)
    get_filename_component(name "${file}" NAME)
    add_custom_command(OUTPUT "${ZARNITH_SITE_DIR}/${name}"
        COMMAND ${CMAKE_COMMAND} -E copy_if_different "${file}" "${ZARNITH_SITE_DIR}/${name}"
        DEPENDS "${file}" VERBATIM)
    list(APPEND site_copies "${ZARNITH_SITE_DIR}/${name}")
endforeach()
add_custom_command(OUTPUT "${ZARNITH_SITE_DIR}/LICENSE.txt"
    COMMAND ${CMAKE_COMMAND} -E copy_if_different "${PROJECT_SOURCE_DIR}/LICENSE"
            "${ZARNITH_SITE_DIR}/LICENSE.txt"
    DEPENDS "${PROJECT_SOURCE_DIR}/LICENSE" VERBATIM)
list(APPEND site_copies "${ZARNITH_SITE_DIR}/LICENSE.txt")
add_custom_target(zarnith_site_files ALL DEPENDS ${site_copies})
add_dependencies(zarnith_page zarnith_site_files)
include(OfflineSite.cmake)

# cmake --build --preset web --target package_web
set(ZARNITH_WEB_PACKAGE_NAME "zarnith-${PROJECT_VERSION}-web")
set(web_stage "${CMAKE_BINARY_DIR}/package/${ZARNITH_WEB_PACKAGE_NAME}")
add_custom_target(package_web
    COMMAND ${CMAKE_COMMAND} -E rm -rf "${web_stage}"
    COMMAND ${CMAKE_COMMAND} -E copy_directory "${ZARNITH_SITE_DIR}" "${web_stage}"
    COMMAND ${CMAKE_COMMAND} -E chdir "${CMAKE_BINARY_DIR}/package"
            ${CMAKE_COMMAND} -E tar cf "${CMAKE_BINARY_DIR}/${ZARNITH_WEB_PACKAGE_NAME}.zip"
            --format=zip "${ZARNITH_WEB_PACKAGE_NAME}"
    DEPENDS zarnith_page zarnith_site_files zarnith_service_worker
    BYPRODUCTS "${CMAKE_BINARY_DIR}/${ZARNITH_WEB_PACKAGE_NAME}.zip"
    COMMENT "Packing ${ZARNITH_WEB_PACKAGE_NAME}.zip"
    VERBATIM)
