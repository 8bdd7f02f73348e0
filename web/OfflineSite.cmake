# The site's service worker, which keeps every file of the site for use with
# no network. It is stamped at every build from the files the site folder
# holds by then (rewritten only when one has changed), so it must come after
# every target of this folder that writes into the site: the page's program
# and its files, the search worker's, whichever file defines them.
add_custom_target(zarnith_service_worker ALL
    COMMAND ${CMAKE_COMMAND} -DSITE_DIR=${ZARNITH_SITE_DIR}
            -DTEMPLATE=${CMAKE_CURRENT_SOURCE_DIR}/page/service-worker.js
            -P "${CMAKE_CURRENT_SOURCE_DIR}/StampServiceWorker.cmake"
    COMMENT "Stamping the site's service worker"
    VERBATIM)

function(zarnith_stamp_after_the_site)
    get_property(targets DIRECTORY PROPERTY BUILDSYSTEM_TARGETS)
    # The package zips the site with its worker.
    list(REMOVE_ITEM targets zarnith_service_worker package_web)
    add_dependencies(zarnith_service_worker ${targets})
endfunction()
cmake_language(DEFER CALL zarnith_stamp_after_the_site)
