# Writes the site's service worker from its template: the list of every file
# in the site folder, and a stamp, the start of a SHA-256 over each file's
# name and own SHA-256, so that any change of any file makes a new worker
# with a cache of its own. The file is rewritten only when it changes.
#
#   cmake -DSITE_DIR=... -DTEMPLATE=... -P StampServiceWorker.cmake
#
# The worker is written as SITE_DIR/service-worker.js, which it leaves out of
# its own list: the browser fetches the worker itself afresh.
file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE "${SITE_DIR}" "${SITE_DIR}/*")
list(REMOVE_ITEM files service-worker.js)
list(SORT files)
set(digests "")
set(quoted "")
foreach(name IN LISTS files)
    file(SHA256 "${SITE_DIR}/${name}" digest)
    string(APPEND digests "${name} ${digest}\n")
    list(APPEND quoted "'${name}'")
endforeach()
string(SHA256 stamp "${digests}")
string(SUBSTRING "${stamp}" 0 16 ZARNITH_SITE_STAMP)
list(JOIN quoted ", " ZARNITH_SITE_FILE_LIST)
configure_file("${TEMPLATE}" "${SITE_DIR}/service-worker.js" @ONLY)
