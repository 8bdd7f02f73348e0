# The search's Web Worker: a second module from the same sources, the rules
# and the computer player without the game or the page, as
# zarnith-search.js and zarnith-search.wasm in the site. The page starts it
# and hands it every search, and searches itself when it cannot start.
add_executable(zarnith_search_worker SearchWorker.cpp)
target_link_libraries(zarnith_search_worker PRIVATE zarnith_search_messages zarnith_warnings)
set(search_worker_script "${CMAKE_CURRENT_SOURCE_DIR}/page/zarnith-search-worker.js")
# No waits, no files, no main: a module that the worker's script calls.
target_link_options(zarnith_search_worker PRIVATE
    -sENVIRONMENT=worker -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=0 -sFILESYSTEM=0
    --no-entry "-sEXPORTED_FUNCTIONS=['_malloc','_free']"
    "SHELL:--pre-js ${search_worker_script}")
set_property(TARGET zarnith_search_worker APPEND PROPERTY LINK_DEPENDS "${search_worker_script}")
set_target_properties(zarnith_search_worker PROPERTIES
    OUTPUT_NAME zarnith-search
    RUNTIME_OUTPUT_DIRECTORY "${ZARNITH_SITE_DIR}$<0:>")
add_dependencies(zarnith_page zarnith_search_worker)
add_dependencies(package_web zarnith_search_worker)
