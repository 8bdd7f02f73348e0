# Writes the site's service worker from its template: the list of the site's
# files and a stamp, the start of a SHA-256 over each file's name and own
# SHA-256, so that any change of any file makes a new worker with a cache of
# its own. The file is rewritten only when it changes.
#
#   cmake -DSITE_DIR=... -DFILES=a,b,... -DTEMPLATE=... -DOUTPUT=... -P StampServiceWorker.cmake
string(REPLACE "," ";" files "${FILES}")
set(digests "")
set(quoted "")
foreach(name IN LISTS files)
    if(NOT EXISTS "${SITE_DIR}/${name}")
        message(FATAL_ERROR "The site has no ${name} to keep offline")
    endif()
    file(SHA256 "${SITE_DIR}/${name}" digest)
    string(APPEND digests "${name} ${digest}\n")
    list(APPEND quoted "'${name}'")
endforeach()
string(SHA256 stamp "${digests}")
string(SUBSTRING "${stamp}" 0 16 ZARNITH_SITE_STAMP)
list(JOIN quoted ", " ZARNITH_SITE_FILE_LIST)
configure_file("${TEMPLATE}" "${OUTPUT}" @ONLY)
