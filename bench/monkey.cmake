# The monkey on the real window under Xvfb; `make bench` runs it for
# KOMAYUKI_MONKEY_SECONDS seconds.
set(KOMAYUKI_MONKEY_SECONDS 60 CACHE STRING "How long the monkey of `make bench` plays")
if(TARGET komayuki AND TARGET komayuki-solve)
  add_custom_target(
    run_bench_monkey
    COMMAND bash ${PROJECT_SOURCE_DIR}/tools/with-xvfb.sh bash ${CMAKE_CURRENT_LIST_DIR}/monkey.sh
            $<TARGET_FILE:komayuki> $<TARGET_FILE:komayuki-solve> ${KOMAYUKI_MONKEY_SECONDS}
    DEPENDS komayuki komayuki-solve
    USES_TERMINAL
    COMMENT "Monkey on the real window")
  add_dependencies(bench run_bench_monkey)
endif()
