# komayuki-solve's whole-process time, all seven rounds; `make bench` runs it.
if(TARGET komayuki-solve)
  add_custom_target(
    run_bench_solve_process
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/process.sh $<TARGET_FILE:komayuki-solve>
    DEPENDS komayuki-solve
    USES_TERMINAL
    COMMENT "komayuki-solve as a whole process")
  add_dependencies(bench run_bench_solve_process)
endif()
