# Writes the page and the service worker of a site folder from their templates, both with the
# site's version: by default the start of a SHA-256 over every other file of the site and the
# two templates, so every build that changes any of them is a new version; or VERSION, a name
# given to a site built again over the same game (letters, digits, dots, dashes, underscores).
# Run by the web build with SITE (the folder holding the game's files) and TEMPLATES (the folder
# holding index.html.in and sw.js.in).
file(GLOB names RELATIVE ${SITE} ${SITE}/*)
list(REMOVE_ITEM names index.html sw.js)
list(SORT names)
set(digests "")
foreach(template index.html.in sw.js.in)
  file(SHA256 ${TEMPLATES}/${template} digest)
  string(APPEND digests "${template} ${digest}\n")
endforeach()
# The worker keeps the page and every file beside it.
set(quoted "'index.html'")
foreach(name IN LISTS names)
  file(SHA256 ${SITE}/${name} digest)
  string(APPEND digests "${name} ${digest}\n")
  list(APPEND quoted "'${name}'")
endforeach()
if(DEFINED VERSION)
  if(NOT VERSION MATCHES "^[0-9A-Za-z._-]+$")
    message(FATAL_ERROR "the site's version \"${VERSION}\" is not letters, digits, '.', '-', '_'")
  endif()
  set(COVE_SITE_VERSION ${VERSION})
else()
  string(SHA256 version "${digests}")
  string(SUBSTRING ${version} 0 16 COVE_SITE_VERSION)
endif()
list(JOIN quoted ", " COVE_SITE_FILES)
configure_file(${TEMPLATES}/index.html.in ${SITE}/index.html @ONLY)
configure_file(${TEMPLATES}/sw.js.in ${SITE}/sw.js @ONLY)
