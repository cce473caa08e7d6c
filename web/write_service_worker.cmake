# Writes the site's service worker from its template: @FILES@ becomes the JSON list of the files
# it keeps for offline use, @VERSION@ a hash of their contents.
# SPDX-License-Identifier: MIT
set(hashes "")
set(list "")
foreach(file IN LISTS FILES)
    file(SHA256 ${SITE}/${file} hash)
    string(APPEND hashes ${hash})
    string(APPEND list "\"./${file}\", ")
endforeach()
string(SHA256 VERSION "${hashes}")
string(SUBSTRING ${VERSION} 0 16 VERSION)
set(FILES "[\"./\", ${list}]")
string(REPLACE ", ]" "]" FILES "${FILES}")
configure_file(${TEMPLATE} ${SITE}/sw.js @ONLY)
