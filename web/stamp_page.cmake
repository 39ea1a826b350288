# Copies the page's files next to the program and stamps them with the build's version: a hash
# of the script, the wasm and the data. The service worker keeps one cache per version, so a new
# build replaces the old cache whole.
foreach(file thumparo.js thumparo.wasm thumparo.data)
  file(SHA256 "${OUT}/${file}" hash)
  string(APPEND hashes "${hash}")
endforeach()
string(SHA256 version "${hashes}")
string(SUBSTRING "${version}" 0 12 VERSION)
foreach(file index.html sw.js manifest.webmanifest)
  configure_file("${PAGE}/${file}" "${OUT}/${file}" @ONLY)
endforeach()
file(WRITE "${OUT}/version.txt" "${VERSION}\n")
