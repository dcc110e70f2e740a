# Writes the service worker from its template: the site's files, and the version they make
# together (the start of a SHA-256 over each file's own). Run by the web build with SITE, FILES
# (a list of names in SITE), TEMPLATE and OUTPUT.
set(digests "")
set(quoted "")
foreach(name IN LISTS FILES)
  file(SHA256 ${SITE}/${name} digest)
  string(APPEND digests "${name} ${digest}\n")
  list(APPEND quoted "'${name}'")
endforeach()
string(SHA256 version "${digests}")
string(SUBSTRING ${version} 0 16 COVE_SITE_VERSION)
list(JOIN quoted ", " COVE_SITE_FILES)
configure_file(${TEMPLATE} ${OUTPUT} @ONLY)
