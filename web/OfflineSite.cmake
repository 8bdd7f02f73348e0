# The site's service worker, which keeps every file of the site for use with
# no network. Its list names each file the page may ask for: the copied
# files and what the targets build into the site.
set(offline_files LICENSE.txt zarnith.js zarnith.wasm)
foreach(file IN LISTS ZARNITH_SITE_FILES)
    get_filename_component(name "${file}" NAME)
    list(APPEND offline_files "${name}")
endforeach()
list(JOIN offline_files "," offline_list)
set(service_worker_template "${CMAKE_CURRENT_SOURCE_DIR}/page/service-worker.js")
add_custom_command(OUTPUT "${ZARNITH_SITE_DIR}/service-worker.js"
    COMMAND ${CMAKE_COMMAND} -DSITE_DIR=${ZARNITH_SITE_DIR} -DFILES=${offline_list}
            -DTEMPLATE=${service_worker_template} -DOUTPUT=${ZARNITH_SITE_DIR}/service-worker.js
            -P "${CMAKE_CURRENT_SOURCE_DIR}/StampServiceWorker.cmake"
    DEPENDS ${site_copies} zarnith_page "${service_worker_template}"
            "${CMAKE_CURRENT_SOURCE_DIR}/StampServiceWorker.cmake"
    COMMENT "Stamping the site's service worker"
    VERBATIM)
add_custom_target(zarnith_service_worker ALL DEPENDS "${ZARNITH_SITE_DIR}/service-worker.js")
