# The browser tests: the game's page played in headless Chromium, the test
# pages that compare its pictures with the Windows ones and its search with
# the native one. Everything they serve is gathered in one folder.
set(test_site "${CMAKE_CURRENT_BINARY_DIR}/site")

# Linked as the game's page is, so that its search runs as in the game; the
# waits (ASYNCIFY) let whole games give the page a turn between moves.
set_target_properties(search_outcomes PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${test_site}$<0:>")
target_link_options(search_outcomes PRIVATE ${ZARNITH_PAGE_LINK_OPTIONS})

add_executable(picture_page PicturePage.cpp)
target_link_libraries(picture_page PRIVATE zarnith_picture_cases zarnith_web_canvas
                                           zarnith_warnings)
target_link_options(picture_page PRIVATE ${ZARNITH_PAGE_LINK_OPTIONS})
set_property(TARGET picture_page APPEND PROPERTY LINK_DEPENDS "${ZARNITH_PAGE_BRIDGE}")
set_target_properties(picture_page PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${test_site}$<0:>")

set(test_site_files
    "${CMAKE_CURRENT_SOURCE_DIR}/pictures.html"
    "${CMAKE_CURRENT_SOURCE_DIR}/search.html"
    "${CMAKE_CURRENT_SOURCE_DIR}/search-worker.html"
    "${CMAKE_CURRENT_SOURCE_DIR}/picture_cases.txt"
    "${PROJECT_SOURCE_DIR}/web/page/zarnith-page.js"
    "${PROJECT_SOURCE_DIR}/resources/player1.bmp"
    "${PROJECT_SOURCE_DIR}/resources/player2.bmp"
    "${PROJECT_SOURCE_DIR}/resources/replay.bmp")
set(test_site_copies)
foreach(file IN LISTS test_site_files)
    get_filename_component(name "${file}" NAME)
    add_custom_command(OUTPUT "${test_site}/${name}"
        COMMAND ${CMAKE_COMMAND} -E copy_if_different "${file}" "${test_site}/${name}"
        DEPENDS "${file}" VERBATIM)
    list(APPEND test_site_copies "${test_site}/${name}")
endforeach()
# The game's search worker, for the comparison that searches through it.
foreach(name IN ITEMS zarnith-search.js zarnith-search.wasm)
    add_custom_command(OUTPUT "${test_site}/${name}"
        COMMAND ${CMAKE_COMMAND} -E copy_if_different
                "$<TARGET_FILE_DIR:zarnith_search_worker>/${name}" "${test_site}/${name}"
        DEPENDS zarnith_search_worker VERBATIM)
    list(APPEND test_site_copies "${test_site}/${name}")
endforeach()
add_custom_target(zarnith_test_site ALL DEPENDS ${test_site_copies})

# An interpreter that has Selenium (Debian's python3-selenium belongs to the
# system's python3, which need not be the first python3 on PATH).
set(ZARNITH_SELENIUM_PYTHON "" CACHE FILEPATH "Python interpreter with Selenium for the browser tests")
if(NOT ZARNITH_SELENIUM_PYTHON)
    find_program(path_python NAMES python3 NO_CACHE)
    foreach(candidate IN ITEMS "${Python3_EXECUTABLE}" "${path_python}" /usr/bin/python3)
        if(candidate AND EXISTS "${candidate}")
            execute_process(COMMAND "${candidate}" -c "import selenium"
                            RESULT_VARIABLE no_selenium OUTPUT_QUIET ERROR_QUIET)
            if(no_selenium EQUAL 0)
                set(ZARNITH_SELENIUM_PYTHON "${candidate}" CACHE FILEPATH
                    "Python interpreter with Selenium for the browser tests" FORCE)
                break()
            endif()
        endif()
    endforeach()
endif()

# What the comparisons compare with: the other builds' outputs.
set(ZARNITH_WINDOWS_PICTURES_DIR "${PROJECT_SOURCE_DIR}/build/windows/tests/web/windows-pictures"
    CACHE PATH "The Windows build's pictures (its test windows_pictures_for_web writes them)")
set(ZARNITH_NATIVE_SEARCH_OUTCOMES "${PROJECT_SOURCE_DIR}/build/native/tests/web/search_outcomes"
    CACHE FILEPATH "The native build's search_outcomes")

if(NOT ZARNITH_SELENIUM_PYTHON)
    message(WARNING "No Python with Selenium: the browser tests are left out "
                    "(install python3-selenium, chromium and chromium-driver)")
    return()
endif()

set(browser "${CMAKE_CURRENT_SOURCE_DIR}/browser")
add_test(NAME web_page_plays_like_windows
         COMMAND "${ZARNITH_SELENIUM_PYTHON}" "${browser}/test_page.py" "${CMAKE_BINARY_DIR}/zarnith"
                 "${PROJECT_SOURCE_DIR}/resources/zarnith.rc")
add_test(NAME web_pictures_match_windows
         COMMAND "${ZARNITH_SELENIUM_PYTHON}" "${browser}/test_pictures.py" "${test_site}"
                 "${ZARNITH_WINDOWS_PICTURES_DIR}")
add_test(NAME web_search_matches_native
         COMMAND "${ZARNITH_SELENIUM_PYTHON}" "${browser}/test_search.py" "${test_site}"
                 "${ZARNITH_NATIVE_SEARCH_OUTCOMES}")
add_test(NAME web_page_works_offline
         COMMAND "${ZARNITH_SELENIUM_PYTHON}" "${browser}/test_offline.py" "${CMAKE_BINARY_DIR}/zarnith"
                 "${PROJECT_SOURCE_DIR}/web/StampServiceWorker.cmake" "${CMAKE_COMMAND}")
add_test(NAME web_page_resumes_after_reload
         COMMAND "${ZARNITH_SELENIUM_PYTHON}" "${browser}/test_resume.py" "${CMAKE_BINARY_DIR}/zarnith")
set_tests_properties(web_page_works_offline web_page_resumes_after_reload PROPERTIES
                     TIMEOUT 300 RESOURCE_LOCK chromium)
add_test(NAME web_search_on_worker
         COMMAND "${ZARNITH_SELENIUM_PYTHON}" "${browser}/test_search_worker.py"
                 "${CMAKE_BINARY_DIR}/zarnith")
set_tests_properties(web_search_on_worker PROPERTIES TIMEOUT 300 RESOURCE_LOCK chromium)
set_tests_properties(web_page_plays_like_windows PROPERTIES TIMEOUT 400)
set_tests_properties(web_pictures_match_windows web_search_matches_native PROPERTIES
                     TIMEOUT 300 SKIP_RETURN_CODE 77)
# One Chromium at a time: the page tests time the timer.
set_tests_properties(web_page_plays_like_windows web_pictures_match_windows
                     web_search_matches_native PROPERTIES RESOURCE_LOCK chromium)

# The page on a phone, whose turn it is with keyboard play, and the pages of
# what goes wrong.
add_test(NAME web_page_fits_phones
         COMMAND "${ZARNITH_SELENIUM_PYTHON}" "${browser}/test_phone.py" "${CMAKE_BINARY_DIR}/zarnith")
add_test(NAME web_page_tells_whose_turn_and_plays_by_keyboard
         COMMAND "${ZARNITH_SELENIUM_PYTHON}" "${browser}/test_turn_and_keyboard.py"
                 "${CMAKE_BINARY_DIR}/zarnith")
add_test(NAME web_page_failure_pages
         COMMAND "${ZARNITH_SELENIUM_PYTHON}" "${browser}/test_failure_pages.py"
                 "${CMAKE_BINARY_DIR}/zarnith")
set_tests_properties(web_page_fits_phones web_page_tells_whose_turn_and_plays_by_keyboard
                     web_page_failure_pages PROPERTIES TIMEOUT 300 RESOURCE_LOCK chromium)
