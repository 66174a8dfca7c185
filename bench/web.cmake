# The web page's bytes, time to first frame and transition frames in
# Chromium; `make bench` runs it. The page is built by `make web`.
if(CMAKE_CROSSCOMPILING)
  return()
endif()
set(bench_web_dir ${CMAKE_CURRENT_BINARY_DIR}/web)
add_custom_target(
  run_bench_web
  COMMAND env -u MAKEFLAGS -u MFLAGS -u MAKELEVEL make -C ${PROJECT_SOURCE_DIR} web
          WEB_BUILD=${bench_web_dir}/cmake WEB_OUT=${bench_web_dir}/page
  COMMAND ${CMAKE_COMMAND} -E make_directory ${bench_web_dir}/node
  COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/tests/web/package.json
          ${PROJECT_SOURCE_DIR}/tests/web/package-lock.json ${bench_web_dir}/node
  COMMAND ${CMAKE_COMMAND} -E chdir ${bench_web_dir}/node env PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1
          npm ci --no-audit --no-fund --loglevel=error
  COMMAND env NODE_PATH=${bench_web_dir}/node/node_modules KOMAYUKI_WEB_DIR=${bench_web_dir}/page
          node ${CMAKE_CURRENT_LIST_DIR}/web_bench.js
  USES_TERMINAL
  COMMENT "Web page benchmark")
add_dependencies(bench run_bench_web)
